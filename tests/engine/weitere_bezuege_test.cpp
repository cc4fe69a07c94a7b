/*
 * Checks how further payments are worked into a pay record: company car, travel money, direct
 * insurance, capital-forming benefits and simple amount lists. Some tests call the flat-tax and
 * car functions alone; the others fill blocks of a Berechnung and run WeitereBezuegeEinrechnen
 * once. That call adds to the gross, deduction, tax-free and flat-tax fields already in the
 * record, so the expected values include what was there before. The gross is kept twice, for the
 * whole period and per day, and both have to move together where a payment is taxable.
 */
#include "engine/schluessel.h"
#include "engine/weitere_bezuege.h"

#include <gtest/gtest.h>

namespace {

BundeslandParameter Land() {
    BundeslandParameter land;
    land.dPauschLSt = 15;
    land.dKmSatz = 0.52;
    land.dEntfernungSatz = 0.70;
    return land;
}

// Total and per-day gross are equal because m_lTage is 1; tests that use several days set
// m_dBruttoTag again.
Berechnung Monat(double brutto) {
    Berechnung b{};
    b.m_cZeitraum = ZEITRAUM_MONAT;
    b.m_lTage = 1;
    b.m_lJahr = 1995;
    b.m_dBrutto = brutto;
    b.m_dBruttoGesamt = brutto;
    b.m_dBruttoTag = brutto;
    return b;
}

// The rounding differs by tax: the flat wage tax is rounded to the Pfennig, church tax and
// surcharge are cut. For 1996 the surcharge is 0.
TEST(PauschalBesteuern, WageTaxChurchTaxAndSurchargeCutToPfennig) {
    // 15 % of 250 = 37.50; church 7 % of it = 2.625 -> 2.62; surcharge 7.5 % = 2.8125 -> 2.81
    const PauschalSteuern s = PauschalBesteuern(250, 15, 7, 1995);
    EXPECT_DOUBLE_EQ(s.dLSt, 37.50);
    EXPECT_DOUBLE_EQ(s.dKiSt, 2.62);
    EXPECT_DOUBLE_EQ(s.dSoli, 2.81);
    EXPECT_DOUBLE_EQ(PauschalBesteuern(250, 15, 7, 1996).dSoli, 0);
    // the wage tax is rounded: 15 % of 33.33 = 4.9995
    EXPECT_DOUBLE_EQ(PauschalBesteuern(33.33, 15, 7, 1995).dLSt, 5.00);
}

// The car block comes back switched on. entfernung is the one-way distance, and pauschal moves the
// journey part from normal to flat-rate tax.
DienstwagenDaten Wagen(double listenpreis, double zubehoer, int16_t entfernung, int16_t pauschal) {
    DienstwagenDaten dw{};
    dw.bVorhanden = 1;
    dw.dListenpreis = listenpreis;
    dw.dZubehoer = zubehoer;
    dw.nEntfernung = entfernung;
    dw.bPauschal = pauschal;
    dw.dKiStSatz = 7;
    return dw;
}

// The yearly benefit is 12 % of the list price plus accessories, divided by the periods in a year.
// Accessories are added before rounding down to full hundreds: 34950 + 99.99 gives 35000 and so
// 350.00 a month. A week is a 52nd: 4188 / 52 = 80.54.
TEST(Dienstwagen, BenefitPerPeriod) {
    struct Fall {
        const char* name;
        double listenpreis, zubehoer;
        int16_t entfernung, fahrten;
        uint8_t zeitraum;
        int32_t tage;
        double steuerpflichtig;
    };
    const Fall faelle[] = {
        // list price rounded down to 34 900: 0.12 × 34 900 / 12
        {"monat", 34950, 0, 0, 0, ZEITRAUM_MONAT, 1, 349.00},
        {"zubehoerZaehlt", 34950, 99.99, 0, 0, ZEITRAUM_MONAT, 1, 350.00},
        {"jahr", 34950, 0, 0, 0, ZEITRAUM_JAHR, 1, 4188.00},
        {"woche", 34950, 0, 0, 0, ZEITRAUM_WOCHE, 1, 80.54},
        // 360 div 7 = 51 periods: 4188 / 51 = 82.1176...
        {"tage7", 34950, 0, 0, 0, ZEITRAUM_TAG, 7, 82.12},
        // a negative day count as entered: 360 div -7 = -51, RundePf truncates toward zero
        {"tageNegativ", 34950, 0, 0, 0, ZEITRAUM_TAG, -7, -82.11},
        // journeys: (10 × 220 × 2 × 0.52 + 4188) / 12 = 539.666...
        {"fahrten", 34950, 0, 10, 220, ZEITRAUM_MONAT, 1, 539.67},
    };
    for (const Fall& f : faelle) {
        // With the flat-rate flag at 0 the journeys stay in the taxable benefit, so the flat part
        // and its wage tax must be 0.
        const DienstwagenErgebnis e =
            Dienstwagen(Wagen(f.listenpreis, f.zubehoer, f.entfernung, 0), f.fahrten, f.zeitraum,
                        f.tage, 0.52, 0.70, 15, 1995);
        EXPECT_DOUBLE_EQ(e.dSteuerpflichtig, f.steuerpflichtig) << f.name;
        EXPECT_DOUBLE_EQ(e.dSvPflichtig, f.steuerpflichtig) << f.name;
        EXPECT_DOUBLE_EQ(e.dPauschal, 0) << f.name;
        EXPECT_DOUBLE_EQ(e.steuern.dLSt, 0) << f.name;
    }
}

// The flat part counts the one-way distance at 0.70 (10 × 220 = 2200 km), the full benefit both
// ways at 0.52 (2288 DM). The flat part is taken out of the benefit, and dVorteil holds what
// remains.
TEST(Dienstwagen, JourneyPartTaxedAtFlatRate) {
    // J = 2200 / 12 × 0.70 = 128.333...; W = 539.666... - J = 411.333... (not rounded)
    const DienstwagenErgebnis e =
        Dienstwagen(Wagen(34950, 0, 10, 1), 220, ZEITRAUM_MONAT, 1, 0.52, 0.70, 15, 1995);
    EXPECT_DOUBLE_EQ(e.dPauschal, 2200.0 / 12 * 0.70);
    EXPECT_DOUBLE_EQ(e.dSteuerpflichtig, 6476.0 / 12 - 2200.0 / 12 * 0.70);
    EXPECT_DOUBLE_EQ(e.dSvPflichtig, e.dSteuerpflichtig);
    EXPECT_DOUBLE_EQ(e.dVorteil, e.dSteuerpflichtig);
    EXPECT_DOUBLE_EQ(e.steuern.dLSt, 19.25);
    EXPECT_DOUBLE_EQ(e.steuern.dKiSt, 1.34); // 7 % of 19.25 = 1.3475
    EXPECT_DOUBLE_EQ(e.steuern.dSoli, 1.44); // 7.5 % of 19.25 = 1.44375
}

// Both parts are deducted again, since the car is not paid out in cash, but the remaining benefit
// w alone raises the gross; the flat part j counts as tax-free. The per-day gross rises by w / 2
// for the two days.
TEST(Dienstwagen, FoldedIntoRecord) {
    Berechnung b = Monat(4000);
    b.m_cZeitraum = ZEITRAUM_TAG;
    b.m_lTage = 2;
    b.m_dBruttoTag = 2000;
    b.m_nFahrten = 220;
    b.m_Dienstwagen = Wagen(34950, 0, 10, 1);
    // An amount already present shows that the flat tax is added to the field rather than stored
    // over it.
    b.m_dPauschLSt = 1;
    ASSERT_EQ(WeitereBezuegeEinrechnen(b, Land()), 0);
    // 180 periods: (2288 + 4188) / 180 = 35.977...; J = 2200 / 180 × 0.70 = 8.555...
    const double j = 2200.0 / 180 * 0.70;
    const double w = 6476.0 / 180 - j;
    EXPECT_DOUBLE_EQ(b.m_dDienstwagenPauschal, j);
    EXPECT_DOUBLE_EQ(b.m_dDienstwagen, w);
    EXPECT_DOUBLE_EQ(b.m_dSachbezugAbzug, w);
    EXPECT_DOUBLE_EQ(b.m_dSonstigeAbzuege, w + j);
    EXPECT_DOUBLE_EQ(b.m_dSteuerfrei, j);
    EXPECT_DOUBLE_EQ(b.m_dBruttoGesamt, 4000 + w);
    EXPECT_DOUBLE_EQ(b.m_dBruttoTag, 2000 + w / 2);
    EXPECT_DOUBLE_EQ(b.m_dPauschLSt, 1 + 1.28); // 15 % of 8.555... = 1.2833
    EXPECT_DOUBLE_EQ(b.m_dPauschKiSt, 0.08);
    EXPECT_DOUBLE_EQ(b.m_dPauschSoli, 0.09);
}

// 360 div 400 is 0 and could not serve as a divisor, so one period is used and the whole yearly
// 4188 falls into it.
TEST(Dienstwagen, DayCountBeyondAYearCountsAsOnePeriod) {
    const DienstwagenErgebnis e =
        Dienstwagen(Wagen(34950, 0, 0, 0), 0, ZEITRAUM_TAG, 400, 0.52, 0.7, 15, 1995);
    EXPECT_DOUBLE_EQ(e.dSteuerpflichtig, 4188.00);
}

// Kind 0 is taxed normally and raises the gross, per day by 100 / 2 = 50. Kind 1 is taxed at the
// flat rate and leaves the gross alone; its surcharge of 1.125 is cut to 1.12. Kind 2 is booked as
// tax-free.
TEST(Fahrgeld, ByKind) {
    struct Fall {
        int16_t art;
        double bruttoTag, bruttoGesamt, sonstigeBezuege, steuerfrei, lst, kist, soli;
    };
    // 100 DM on a pay of 3000 for 2 days
    const Fall faelle[] = {
        {0, 1550, 3100, 100, 0, 0, 0, 0},
        {1, 1500, 3000, 100, 0, 15.00, 1.05, 1.12},
        {2, 1500, 3000, 0, 100, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        Berechnung b = Monat(3000);
        b.m_cZeitraum = ZEITRAUM_TAG;
        b.m_lTage = 2;
        b.m_dBruttoTag = 1500;
        b.m_Fahrgeld = {1, 100, f.art, 7};
        ASSERT_EQ(WeitereBezuegeEinrechnen(b, Land()), 0);
        EXPECT_DOUBLE_EQ(b.m_dFahrgeld, 100) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dBruttoTag, f.bruttoTag) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dBruttoGesamt, f.bruttoGesamt) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dSonstigeBezuege, f.sonstigeBezuege) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dSteuerfrei, f.steuerfrei) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dPauschLSt, f.lst) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dPauschKiSt, f.kist) << f.art;
        EXPECT_DOUBLE_EQ(b.m_dPauschSoli, f.soli) << f.art;
    }
}

// When the employer bears the flat taxes they go to the m_dPausch fields; otherwise the employee's
// deduction becomes 250 + 42.93 = 292.93. Kind 1 raises the total gross by the premium, kind 2
// does not, and kind 3 takes it from the one-off payment. Without such a payment kind 3 just
// deducts the premium. Code 111 still leaves the computed amounts in the record.
TEST(Direktversicherung, ByKindAndBearer) {
    struct Fall {
        const char* name;
        int16_t art, arbeitgeber;
        double einmalzahlung; // 0: none entered
        int16_t code;
        double bruttoTag, bruttoGesamt, dvAbzug, pauschLSt;
        double betragSV, betragSt, einmalbezug;
    };
    // premium 250: flat wage tax 37.50, church 2.62, surcharge 2.81 (together 42.93)
    const Fall faelle[] = {
        {"umwandlungAG", 1, 1, 0, 0, 3000, 3250, 250, 37.50, 0, 0, 0},
        {"umwandlungAN", 1, 0, 0, 0, 3000 - 42.93, 3250, 292.93, 0, 0, 0, 0},
        {"zusatzAG", 2, 1, 0, 0, 3000, 3000, 250, 37.50, 0, 0, 0},
        {"zusatzAN", 2, 0, 0, 0, 3000 - 42.93, 3000, 292.93, 0, 0, 0, 0},
        {"ausEinmalAG", 3, 1, 1000, 0, 3000, 3000, 250, 37.50, -250, -250, -250},
        {"ausEinmalAN", 3, 0, 1000, 0, 3000, 3000, 292.93, 0, -250, -292.93, -250},
        // the employee's flat taxes make the deduction exceed a payment of 280
        {"uebersteigtAN", 3, 0, 280, 111, 3000, 3000, 292.93, 0, -250, -292.93, -250},
        {"reichtAG", 3, 1, 280, 0, 3000, 3000, 250, 37.50, -250, -250, -250},
        {"ohneEinmal", 3, 0, 0, 0, 3000, 3000, 250, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        Berechnung b = Monat(3000);
        b.m_dSonstigeAbzuege = 20;
        // Filled by position: switch, premium, kind, whether the employer bears the taxes, church
        // tax rate.
        b.m_DV = {1, 250, f.art, f.arbeitgeber, 7};
        b.m_EZ.bVorhanden = f.einmalzahlung > 0;
        b.m_EZ.dBetrag = f.einmalzahlung;
        EXPECT_EQ(WeitereBezuegeEinrechnen(b, Land()), f.code) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dDirektversicherung, 250) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dBruttoTag, f.bruttoTag) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dBruttoGesamt, f.bruttoGesamt) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dDVAbzug, f.dvAbzug) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dSonstigeAbzuege, 20 + f.dvAbzug) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dPauschLSt, f.pauschLSt) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dPauschKiSt, f.pauschLSt > 0 ? 2.62 : 0) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dPauschSoli, f.pauschLSt > 0 ? 2.81 : 0) << f.name;
        EXPECT_DOUBLE_EQ(b.m_EZ.dBetragSV, f.betragSV) << f.name;
        EXPECT_DOUBLE_EQ(b.m_EZ.dBetragSt, f.betragSt) << f.name;
        EXPECT_DOUBLE_EQ(b.m_dEinmalbezug, f.einmalbezug) << f.name;
    }
}

// Switches the block on and fills its first three amounts; a test for a block that is off has to
// clear the switch afterwards.
void Liste(ListenBlock& l, double a, double b, double c) {
    l.bVorhanden = 1;
    l.dBetrag[0] = a;
    l.dBetrag[1] = b;
    l.dBetrag[2] = c;
}

// Of the savings block the subsidy of 52 raises the gross while the full 78 is deducted. The first
// list adds its 60 to the gross and deducts it again; the tax-free lists leave the gross alone.
TEST(WeitereBezuege, SimpleBlocksAndSwitches) {
    Berechnung b = Monat(3000);
    b.m_cZeitraum = ZEITRAUM_TAG;
    b.m_lTage = 2;
    b.m_dBruttoTag = 1500;
    b.m_VWL = {1, 52, 78};
    Liste(b.m_GWV, 10, 20, 30);
    Liste(b.m_StfrBezuege, 1, 2, 3);
    Liste(b.m_StfrAbzuege, 4, 5, 6);
    ASSERT_EQ(WeitereBezuegeEinrechnen(b, Land()), 0);
    EXPECT_DOUBLE_EQ(b.m_dBruttoTag, 1500 + 26 + 30);
    EXPECT_DOUBLE_EQ(b.m_dBruttoGesamt, 3000 + 52 + 60);
    EXPECT_DOUBLE_EQ(b.m_dVWLZuschuss, 52);
    EXPECT_DOUBLE_EQ(b.m_dVWLGesamt, 78);
    EXPECT_DOUBLE_EQ(b.m_dSonstigeBezuege, 60);
    EXPECT_DOUBLE_EQ(b.m_dSteuerfrei, 6);
    EXPECT_DOUBLE_EQ(b.m_dSonstigeAbzuege, 78 + 60 + 15);

    // blocks whose switch is off leave the record alone, whatever they hold
    Berechnung aus = Monat(3000);
    aus.m_VWL = {0, 52, 78};
    Liste(aus.m_GWV, 10, 20, 30);
    aus.m_GWV.bVorhanden = 0;
    aus.m_Dienstwagen = Wagen(34950, 0, 0, 0);
    aus.m_Dienstwagen.bVorhanden = 0;
    aus.m_Fahrgeld = {0, 100, 0, 7};
    aus.m_DV = {0, 250, 1, 0, 7};
    ASSERT_EQ(WeitereBezuegeEinrechnen(aus, Land()), 0);
    EXPECT_DOUBLE_EQ(aus.m_dBruttoTag, 3000);
    EXPECT_DOUBLE_EQ(aus.m_dBruttoGesamt, 3000);
    EXPECT_DOUBLE_EQ(aus.m_dSonstigeAbzuege, 0);
    EXPECT_DOUBLE_EQ(aus.m_dDirektversicherung, 0);
}

} // namespace
