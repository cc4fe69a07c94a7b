/*
 * Checks social insurance for one pay period, from the capped contribution base to the employer's
 * total cost. Table-driven tests call the contribution, ceiling and levy functions directly. The
 * split tests build a Berechnung with the employee halves in place, let BeitraegeAufteilen turn
 * them into final shares for both sides, and compare the record. The last tests pass a record with
 * finished shares and taxes to ArbeitgeberAbschluss, which adds company levies and totals. The
 * record carries state from stage to stage, so the fields a stage reads must be set before it
 * runs.
 */
#include "engine/schluessel.h"
#include "engine/sozialversicherung.h"

#include <gtest/gtest.h>

namespace {

struct BeitragFall {
    const char* name;
    double entgelt, satz, jahresgrenze;
    uint8_t zeitraum;
    int32_t tage;
    double basis, halb;
};

// Monthly pay of 6000 DM with a pension ceiling of 60000 (health ceiling 45000): RV 20 %,
// KV 13 %, PV 1 %; then pay below the ceiling, the 0.4999 rounding of the half, and 3 days.
const BeitragFall BEITRAG_FAELLE[] = {
    {"RV", 6000, 0.20, 60000, ZEITRAUM_MONAT, 1, 5000.00, 500.00},
    {"KV", 6000, 0.13, 45000, ZEITRAUM_MONAT, 1, 3750.00, 243.75},
    {"PV", 6000, 0.01, 45000, ZEITRAUM_MONAT, 1, 3750.00, 18.75},
    {"unterGrenze", 3000, 0.13, 45000, ZEITRAUM_MONAT, 1, 3000.00, 195.00},
    // whole 166.6656 -> 166.67; half 83.335 rounds up at the 0.4999 Pfennig fraction
    {"Rundung", 1234.56, 0.135, 45000, ZEITRAUM_MONAT, 1, 1234.56, 83.34},
    // ceiling of 3 days: 93600 × 3 / 360 = 780
    {"dreiTage", 900, 0.186, 93600, ZEITRAUM_TAG, 3, 780.00, 72.54},
    {"privat", 6000, 0, 70200, ZEITRAUM_MONAT, 1, 5850.00, 0},
};

// The base is the smaller of the pay and the yearly ceiling broken down to the period. In the KV
// row 45000 / 12 = 3750 is below 6000, so the half is 3750 × 0.13 / 2 = 243.75.
TEST(SvBeitrag, BaseCappedAtPeriodCeilingAndEmployeeHalf) {
    for (const BeitragFall& f : BEITRAG_FAELLE) {
        // Starting at -1 exposes an output that was not written; the privat row expects a half of
        // 0.
        double basis = -1, halb = -1;
        EXPECT_EQ(SvBeitragHalb(f.entgelt, f.satz, f.zeitraum, f.jahresgrenze, f.tage, basis, halb),
                  0);
        EXPECT_DOUBLE_EQ(basis, f.basis) << f.name;
        EXPECT_DOUBLE_EQ(halb, f.halb) << f.name;
    }
}

TEST(SvBeitrag, VollIsNotHalved) {
    double basis = 0, beitrag = 0;
    SvBeitragVoll(6000, 0.01, ZEITRAUM_MONAT, 45000, 1, basis, beitrag);
    EXPECT_DOUBLE_EQ(basis, 3750.00);
    EXPECT_DOUBLE_EQ(beitrag, 37.50);
}

TEST(SvGrenzen, CeilingAndLowEarnerLimitPerPeriod) {
    struct Fall {
        double betrag;
        uint8_t zeitraum;
        int32_t tage;
        double grenze, gering;
    };
    // GrenzeJeZeitraum(betrag) and GeringverdienerGrenze(betrag) for the same figure
    const Fall faelle[] = {
        {93600, ZEITRAUM_JAHR, 1, 93600, 1123200}, // a year of the low-earner limit is 12 months
        {580, ZEITRAUM_MONAT, 1, 48.33, 580},
        {76800, ZEITRAUM_WOCHE, 1, 1493.33, 17920}, // 76800 × 7/360; 76800 × 7/30
        {470, ZEITRAUM_WOCHE, 1, 9.14, 109.67},     // 470 × 7/30 = 109.666...
        {580, ZEITRAUM_TAG, 3, 4.83, 58.00},
        {70200, ZEITRAUM_TAG, 1, 195.00, 2340.00},
    };
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(GrenzeJeZeitraum(f.betrag, f.zeitraum, f.tage), f.grenze) << f.betrag;
        EXPECT_DOUBLE_EQ(GeringverdienerGrenze(f.betrag, f.zeitraum, f.tage), f.gering) << f.betrag;
    }
}

// The health ceiling is normally three quarters of the amount passed in, as in 91200 × 0.75 =
// 68400. For state 19 in 1995 that would give 45000, but 70200 is expected.
TEST(SvGrenzen, HealthCeilingOfState19In1995IsFixed) {
    EXPECT_DOUBLE_EQ(KVGrenze(19, 1995, 60000), 70200);
    EXPECT_DOUBLE_EQ(KVGrenze(19, 1994, 91200), 68400);
    EXPECT_DOUBLE_EQ(KVGrenze(1, 1995, 93600), 70200);
    EXPECT_DOUBLE_EQ(KVGrenze(4, 1995, 76800), 57600);
}

// The health rate is 0 under KV_PRIVAT although 13.4 is still stored in the record. The care rate
// comes from the state parameters and is 0 for the m_nPV values 0 and 2.
TEST(SvSaetze, PrivateInsuranceUsesRateZero) {
    Berechnung b{};
    BundeslandParameter land;
    land.dPVSatz = 1.0;
    b.m_dKVSatz = 13.4;
    b.m_nKV = 1;
    b.m_nPV = PV_GESETZLICH;
    EXPECT_DOUBLE_EQ(KVSatzVerwendet(b), 13.4);
    EXPECT_DOUBLE_EQ(PVSatzVerwendet(b, land), 1.0);
    b.m_nKV = KV_PRIVAT;
    EXPECT_DOUBLE_EQ(KVSatzVerwendet(b), 0);
    for (int16_t art : {0, 2}) {
        b.m_nPV = art;
        EXPECT_DOUBLE_EQ(PVSatzVerwendet(b, land), 0) << art;
    }
}

// A monthly record whose employee halves the main computation has left in m_dXXAN.
Berechnung MitHaelften(double brutto, double kv, double rv, double av, double pv) {
    Berechnung b{};
    b.m_cZeitraum = ZEITRAUM_MONAT;
    b.m_lTage = 1;
    b.m_lJahr = 1995;
    b.m_nPV = PV_GESETZLICH;
    b.m_dBruttoGesamt = brutto;
    // With m_lTage at 1 the per-day amount equals the pay of the whole period.
    b.m_dBruttoTag = brutto;
    b.m_dKVAN = kv;
    b.m_dRVAN = rv;
    b.m_dAVAN = av;
    b.m_dPVAN = pv;
    return b;
}

// pvAnteil is the employer's part of the care contribution in percent: 0 leaves all of it to the
// employee, 100 to the employer. dPVSatz is in percent too, so 1.0 means 1 %.
BundeslandParameter Land(double pvAnteil) {
    BundeslandParameter land;
    land.dGeringverdiener = 580;
    land.dPVSatz = 1.0;
    land.dPVAGAnteil = pvAnteil;
    return land;
}

struct Anteile {
    double kvAN, kvAG, rvAN, rvAG, avAN, avAG, pvAN, pvAG;
};

// m_dSVAN and m_dSVAG have no expected column of their own; they must equal the sum of the four
// expected shares.
void ErwarteAnteile(const Berechnung& b, const Anteile& a, const char* name) {
    EXPECT_DOUBLE_EQ(b.m_dKVAN, a.kvAN) << name;
    EXPECT_DOUBLE_EQ(b.m_dKVAG, a.kvAG) << name;
    EXPECT_DOUBLE_EQ(b.m_dRVAN, a.rvAN) << name;
    EXPECT_DOUBLE_EQ(b.m_dRVAG, a.rvAG) << name;
    EXPECT_DOUBLE_EQ(b.m_dAVAN, a.avAN) << name;
    EXPECT_DOUBLE_EQ(b.m_dAVAG, a.avAG) << name;
    EXPECT_DOUBLE_EQ(b.m_dPVAN, a.pvAN) << name;
    EXPECT_DOUBLE_EQ(b.m_dPVAG, a.pvAG) << name;
    EXPECT_DOUBLE_EQ(b.m_dSVAN, a.kvAN + a.avAN + a.rvAN + a.pvAN) << name;
    EXPECT_DOUBLE_EQ(b.m_dSVAG, a.kvAG + a.avAG + a.rvAG + a.pvAG) << name;
}

// m_dXXAN holds a half on entry and the final share on exit. At the limit 75.40 becomes 0 for the
// employee and 150.80 for the employer. Care follows pvAnteil above the limit: of 2 × 18.75 =
// 37.50 the employer bears 30 %, or 11.25. In net-to-gross mode m_dPVAN is already the employee's
// final part, so 4.06 is 70 % of a whole 5.80.
TEST(SvAufteilung, SplitByLowEarnerLimitAndCareShare) {
    struct Fall {
        const char* name;
        double brutto, pvAnteil;
        bool nettoBrutto;
        double pvHalb;
        Anteile erwartet;
    };
    const Fall faelle[] = {
        {"ueber50", 6000, 50, false, 18.75, {243.75, 243.75, 500, 500, 97.5, 97.5, 18.75, 18.75}},
        {"ueber0", 6000, 0, false, 18.75, {243.75, 243.75, 500, 500, 97.5, 97.5, 37.50, 0}},
        {"ueber30", 6000, 30, false, 18.75, {243.75, 243.75, 500, 500, 97.5, 97.5, 26.25, 11.25}},
        // exactly at the limit the employer bears both halves; one Pfennig more splits
        {"anGrenze", 580, 50, false, 2.90, {0, 150.80, 0, 215.76, 0, 75.40, 0, 5.80}},
        {"einPfennigDrueber",
         580.01,
         50,
         false,
         2.90,
         {75.40, 75.40, 107.88, 107.88, 37.70, 37.70, 2.90, 2.90}},
        // net-to-gross: m_dPVAN is the search's employee care amount
        {"nbUeber50", 6000, 50, true, 18.75, {243.75, 243.75, 500, 500, 97.5, 97.5, 18.75, 18.75}},
        {"nbUeber0", 6000, 0, true, 37.50, {243.75, 243.75, 500, 500, 97.5, 97.5, 37.50, 0}},
        {"nbUeber30", 6000, 30, true, 26.25, {243.75, 243.75, 500, 500, 97.5, 97.5, 26.25, 11.25}},
        // at the limit the employer bears the whole care contribution, not twice the amount
        {"nbAnGrenze30", 580, 30, true, 4.06, {0, 150.80, 0, 215.76, 0, 75.40, 0, 5.80}},
        {"nbAnGrenze0", 580, 0, true, 5.80, {0, 150.80, 0, 215.76, 0, 75.40, 0, 5.80}},
    };
    for (const Fall& f : faelle) {
        const bool klein = f.brutto < 1000;
        Berechnung b = klein ? MitHaelften(f.brutto, 75.40, 107.88, 37.70, f.pvHalb)
                             : MitHaelften(f.brutto, 243.75, 500, 97.5, f.pvHalb);
        double einmalBasisRV = -1;
        BeitraegeAufteilen(b, Land(f.pvAnteil), 45000, f.nettoBrutto, einmalBasisRV);
        ErwarteAnteile(b, f.erwartet, f.name);
        EXPECT_DOUBLE_EQ(einmalBasisRV, -1) << f.name;
    }
}

// At 100 % the employee's care amount is 0, so the whole cannot be worked back from it. It comes
// from m_dPVBasis times the rate: 580 × 1 % = 5.80.
TEST(SvAufteilung, NetToGrossWithEmployerBearingAllCareTakesWholeContributionFromBase) {
    for (double brutto : {580.0, 6000.0}) {
        Berechnung b = MitHaelften(brutto, 0, 0, 0, 0);
        b.m_dPVBasis = brutto < 1000 ? 580 : 3750;
        double einmalBasisRV = 0;
        BeitraegeAufteilen(b, Land(100), 45000, true, einmalBasisRV);
        EXPECT_DOUBLE_EQ(b.m_dPVAG, brutto < 1000 ? 5.80 : 37.50) << brutto;
        EXPECT_DOUBLE_EQ(b.m_dPVAN, 0) << brutto;
    }
}

TEST(SvAufteilung, CareNotStatutoryHasNoEmployerShare) {
    Berechnung b = MitHaelften(6000, 243.75, 500, 97.5, 0);
    b.m_nPV = PV_PRIVAT;
    double einmalBasisRV = 0;
    BeitraegeAufteilen(b, Land(50), 45000, false, einmalBasisRV);
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 0);
    EXPECT_DOUBLE_EQ(b.m_dPVAG, 0);
    EXPECT_DOUBLE_EQ(b.m_dSVAN, 841.25);
}

// The levy is 0.15 % of the capped pay, cut to the Pfennig: 1365 gives 2.0475 and so 2.04.
TEST(Kammerbeitrag, Rule1OnContributionPayUpToHealthCeiling) {
    struct Fall {
        double entgelt;
        uint8_t zeitraum;
        int32_t tage;
        double erwartet;
    };
    const Fall faelle[] = {
        {499.99, ZEITRAUM_WOCHE, 1, 0}, // below 500 whatever the period
        {500.00, ZEITRAUM_WOCHE, 1, 0.75},
        {2000.00, ZEITRAUM_WOCHE, 1, 2.04}, // capped at 70200 × 7/360 = 1365
        {6000.00, ZEITRAUM_MONAT, 1, 8.77}, // capped at 5850: 0.15 × 5850 = 877.5 Pfennig, cut
        {499.99, ZEITRAUM_JAHR, 1, 0},      // no conversion of the 500 for the year
        {80000.00, ZEITRAUM_JAHR, 1, 105.30},
        {600.00, ZEITRAUM_TAG, 1, 0.29}, // one day's ceiling 195
    };
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(Kammerbeitrag1(f.entgelt, 70200, f.zeitraum, f.tage), f.erwartet)
            << f.entgelt << " " << int(f.zeitraum);
    }
}

// The exemption is 500 a month, scaled to the period: 500 × 7 / 30 = 116.67 for a week. Pay equal
// to it is free; one Pfennig more makes the whole pay liable, not just the excess.
TEST(Kammerbeitrag, Rule2OnTaxablePayAboveExemption) {
    struct Fall {
        double entgelt;
        uint8_t zeitraum;
        int32_t tage;
        double erwartet;
    };
    const Fall faelle[] = {
        {116.67, ZEITRAUM_WOCHE, 1, 0},       {116.68, ZEITRAUM_WOCHE, 1, 0.17},
        {500.00, ZEITRAUM_MONAT, 1, 0},       {500.01, ZEITRAUM_MONAT, 1, 0.75},
        {6000.00, ZEITRAUM_JAHR, 1, 0},       {6000.01, ZEITRAUM_JAHR, 1, 9.00},
        {50.00, ZEITRAUM_TAG, 3, 0},          {50.01, ZEITRAUM_TAG, 3, 0.07},
        {10000.00, ZEITRAUM_MONAT, 1, 15.00},
    };
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(Kammerbeitrag2(f.entgelt, f.zeitraum, f.tage), f.erwartet)
            << f.entgelt << " " << int(f.zeitraum);
    }
}

TEST(Kammerbeitrag, ChosenByRuleAndDeducted) {
    struct Fall {
        int16_t regel;
        double erwartet;
    };
    // contribution pay 3000 + one-off 1000 (rule 1); taxable pay 3500 (rule 2)
    for (const Fall& f : {Fall{0, 0}, Fall{1, 6.00}, Fall{2, 5.25}}) {
        Berechnung b = MitHaelften(3000, 0, 0, 0, 0);
        // Differs from m_dBruttoGesamt so that the rules can be told apart: 4000 × 0.15 % = 6.00
        // against 3500 × 0.15 % = 5.25.
        b.m_dBruttoTag = 3500;
        b.m_EZ.bVorhanden = 1;
        b.m_EZ.dBetragSV = 1000;
        b.m_dSonstigeAbzuege = 10;
        b.m_nKammer = f.regel;
        double einmalBasisRV = 0;
        // the regular pay lies above the limit, so the ordinary split runs
        BeitraegeAufteilen(b, Land(50), 70200, false, einmalBasisRV);
        EXPECT_DOUBLE_EQ(b.m_dKammerbeitrag, f.erwartet) << f.regel;
        EXPECT_DOUBLE_EQ(b.m_dSonstigeAbzuege, 10 + f.erwartet) << f.regel;
    }
}

// With nUmlageGrenze at 1 the pension base replaces the full base, so U1 falls from 6000 × 1.8 % =
// 108 to 5000 × 1.8 % = 90. A levy that is switched off must overwrite the initial -1 with 0.
TEST(Umlagen, LeviesWithAndWithoutCompanyCeiling) {
    struct Fall {
        int16_t grenze, u1, u2;
        double erwartetU1, erwartetU2;
    };
    // base 6000 with a pension base of 5000: 1.8 % and 0.25 %
    const Fall faelle[] = {
        {0, 1, 1, 108.00, 15.00},
        {1, 1, 1, 90.00, 12.50},
        {0, 0, 1, 0, 15.00},
        {1, 1, 0, 90.00, 0},
    };
    for (const Fall& f : faelle) {
        FirmenParameter firma;
        firma.dU1Satz = 1.8;
        firma.dU2Satz = 0.25;
        firma.nUmlageGrenze = f.grenze;
        double u1 = -1, u2 = -1;
        Umlagen(6000, 5000, firma, f.u1, f.u2, u1, u2);
        EXPECT_DOUBLE_EQ(u1, f.erwartetU1);
        EXPECT_DOUBLE_EQ(u2, f.erwartetU2);
    }
}

// The figures agree with each other: the four shares on each side add up to 586.50.
// m_dSummeBezuege exceeds m_dBrutto by 400, which the employer block shows as m_dAGSonstige.
Berechnung Abzurechnen() {
    Berechnung b = MitHaelften(3000, 0, 0, 0, 0);
    b.m_dBrutto = 3000;
    b.m_dSummeBezuege = 3400;
    b.m_dLohnsteuer = 441.50;
    b.m_dKirchensteuer = 39.73;
    b.m_dSoli = 33.11;
    b.m_dSonstigeAbzuege = 50;
    b.m_dKVAN = 195;
    b.m_dRVAN = 279;
    b.m_dAVAN = 97.50;
    b.m_dPVAN = 15;
    b.m_dSVAN = 586.50;
    b.m_dKVAG = 195;
    b.m_dRVAG = 279;
    b.m_dAVAG = 97.50;
    b.m_dPVAG = 15;
    b.m_dSVAG = 586.50;
    b.m_dRVBasis = 3000;
    b.m_nU1 = 1;
    b.m_nU2 = 1;
    b.m_dPauschLSt = 30;
    b.m_dPauschKiSt = 2.10;
    b.m_dPauschSoli = 2.25;
    b.m_EZ.bVorhanden = 1;
    b.m_EZ.dBetragSV = 1000;
    return b;
}

TEST(ArbeitgeberAbschluss, TotalsAndEmployerBlock) {
    Berechnung b = Abzurechnen();
    FirmenParameter firma;
    firma.dU1Satz = 2.0;
    firma.dU2Satz = 0.5;
    firma.nUmlageGrenze = 1; // capped at the pension base 3000, not 4000 with the payment
    ArbeitgeberAbschluss(b, &firma);
    EXPECT_DOUBLE_EQ(b.m_dSummeAbzuege, 586.50 + 441.50 + 39.73 + 50 + 33.11);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU1, 60.00);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU2, 15.00);
    EXPECT_DOUBLE_EQ(b.m_dAGBrutto, 3000);
    EXPECT_DOUBLE_EQ(b.m_dAGSonstige, 400);
    EXPECT_DOUBLE_EQ(b.m_dAGKV, 195);
    EXPECT_DOUBLE_EQ(b.m_dAGRV, 279);
    EXPECT_DOUBLE_EQ(b.m_dAGAV, 97.50);
    EXPECT_DOUBLE_EQ(b.m_dAGPV, 15);
    EXPECT_DOUBLE_EQ(b.m_dAGSV, 586.50);
    EXPECT_DOUBLE_EQ(b.m_dAGGesamt, 586.50 + 3000 + 400 + 60 + 15 + 30 + 2.10 + 2.25);

    firma.nUmlageGrenze = 0; // the one-off payment's liable amount counts
    // A second run on the same record replaces the levies instead of adding to them: 4000 × 2 % =
    // 80, not 60 + 80.
    ArbeitgeberAbschluss(b, &firma);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU1, 80.00);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU2, 20.00);
}

// A null company gives no rates, so both levies become 0. The preset 99 proves that an old figure
// is cleared and does not reach the total.
TEST(ArbeitgeberAbschluss, UnreadableCompanyLeavesLeviesZero) {
    Berechnung b = Abzurechnen();
    b.m_dUmlageU1 = 99; // left over from an earlier calculation
    ArbeitgeberAbschluss(b, nullptr);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU1, 0);
    EXPECT_DOUBLE_EQ(b.m_dUmlageU2, 0);
    EXPECT_DOUBLE_EQ(b.m_dAGGesamt, 586.50 + 3000 + 400 + 30 + 2.10 + 2.25);
}

} // namespace
