/*
 * Checks what the payroll print data deliver for a group letter and a field number, and how a
 * print job opens, walks and closes its records. A test fills a TestQuelle or TestAnwendung, hands
 * it to CLohnDruckDaten and reads fields back through Abfrage, which turns value and return code
 * into one comparable string. The calculation groups can be read as soon as m_pQuelle is set.
 * Company, employee and spouse comparison need a data mask and a successful PrepareData first, and
 * FinishData ends the job and closes the files.
 */
#include "tests/printing/lohndruck_fixture.h"

#include "engine/abrechnung.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cstdio>

namespace {

// What a getter delivered, as the table writes it: the text, the integer, the number with two
// decimals, 0 or 1 for a flag; "#n" for any code n other than 0.
std::string Abfrage(CLohnDruckDaten& daten, char art, char gruppe, int32_t feld) {
    int16_t code = 0;
    std::string text;
    switch (art) {
    case 't':
        code = daten.GetString(text, gruppe, feld);
        break;
    case 'i': {
        int32_t wert = 0;
        code = daten.GetLong(wert, gruppe, feld);
        text = std::to_string(wert);
        break;
    }
    case 'g': {
        double wert = 0;
        code = daten.GetDouble(wert, gruppe, feld);
        char puffer[64];
        // Two decimals are enough for the amounts, and 0.7 becomes "0.70". A finer value is
        // rounded, 0.126 to "0.13", so such a field has to be compared through GetDouble directly.
        std::snprintf(puffer, sizeof puffer, "%.2f", wert);
        text = puffer;
        break;
    }
    case 'x': {
        int16_t wert = 0;
        code = daten.GetBool(wert, gruppe, feld);
        text = std::to_string(wert);
        break;
    }
    }
    return code == 0 ? text : "#" + std::to_string(code);
}

// Switch, amounts and texts are set independently, so a list can be switched off and still hold
// amounts. That is how a test tells a getter that looks at the switch from one that reads the
// amount alone.
void Liste(ListenBlock& liste, int16_t an, double a, double b, double c, const char* t1,
           const char* t2, const char* t3) {
    liste.bVorhanden = an;
    liste.dBetrag[0] = a;
    liste.dBetrag[1] = b;
    liste.dBetrag[2] = c;
    PutCp1252Field(t1, liste.szText[0], LISTEN_SLOT);
    PutCp1252Field(t2, liste.szText[1], LISTEN_SLOT);
    PutCp1252Field(t3, liste.szText[2], LISTEN_SLOT);
}

// A record whose printed fields all hold different values, so that a field that reads the
// wrong member shows.
Berechnung Muster() {
    Berechnung b{};
    b.m_lMonat = 3;
    b.m_lJahr = 1995;
    b.m_cZeitraum = ZEITRAUM_MONAT;
    b.m_lTage = 1;
    b.m_dBrutto = 4321.5;
    b.m_cSteuerklasse = 3;
    b.m_nKV = 1;
    b.m_nRV = 1;
    b.m_nAV = 0;
    // Private care insurance is a value of its own beside yes and no; the flag D10 must read 0 for
    // it.
    b.m_nPV = PV_PRIVAT;
    b.m_dKVSatz = 13.4;
    b.m_dKVZuschuss = 111.11;
    // Expected as -222.22 in A32, one of the deductions after net that change their sign on the
    // way out. The record itself holds it positive.
    b.m_dKVAbzug = 222.22;
    b.m_nKirche = 1;
    b.m_dJahresfreibetrag = 2400;
    b.m_lFreibetragAb = 4;
    b.m_dKinderfreibetraege = 1.5;
    b.m_nKammer = 1;
    b.m_dKammerbeitrag = 5.55;
    b.m_Dienstwagen.bVorhanden = 1;
    b.m_dDienstwagenPauschal = 66.6;
    // The kind taken from a one-off payment is the one whose text D56 carries the amount, here "(
    // 1200.00 )".
    b.m_DV = {1, 1200, DV_AUS_EINMALZAHLUNG, 0, 7};
    b.m_Fahrgeld = {1, 77.7, FAHRGELD_STEUERFREI, 7};
    b.m_dFahrgeld = 77.7;
    // The middle entry has a text but the amount 0: the list is on, yet D24 must read 0 while its
    // neighbours D23 and D25 read 1. The three amounts also give the 40.00 expected in R20, as 10
    // + 0 + 30.
    Liste(b.m_GWV, 1, 10, 0, 30, "Kantine", "Leer", "Wohnung");
    b.m_VWL = {1, 52, 78};
    b.m_dVWLZuschuss = 52;
    b.m_dVWLGesamt = 78;
    Liste(b.m_StfrAbzuege, 1, 1, 2, 3, "Vorschuss", "Miete", "Pfändung");
    // Switched off but filled. D30 reads 0, B7 still delivers the 6.00, and the tax-free total R21
    // leaves the list out: 111.11 + 77.70 = 188.81.
    Liste(b.m_StfrBezuege, 0, 4, 5, 6, "Reisekosten", "Auslösung", "Werkzeuggeld");
    b.m_lKrankenkasse = 2;
    b.m_MehrereBruttos.bVorhanden = 1;
    // The two parts add up to the gross pay set above, 4000 + 321.50 = 4321.50.
    b.m_MehrereBruttos.dBetrag[0] = 4000;
    b.m_MehrereBruttos.dBetrag[1] = 321.5;
    PutCp1252Field("Grundgehalt", b.m_MehrereBruttos.szText[0], MEHRERE_BRUTTOS_TEXT);
    PutCp1252Field("Zulage", b.m_MehrereBruttos.szText[1], MEHRERE_BRUTTOS_TEXT);

    EinmalZahlung& ez = b.m_EZ;
    PutCp1252Field("Weihnachtsgeld", ez.szArt, sizeof ez.szArt);
    ez.bVorhanden = 1;
    ez.dBetrag = 2500;
    ez.dJahresbrutto = 51858;
    ez.lArt = 11;
    ez.lTageKV = 330;
    ez.lTageRV = 331;
    ez.lTageAV = 332;
    ez.lTagePV = 333;
    ez.dEntgeltKV = 41000;
    ez.dEntgeltRV = 41001;
    ez.dEntgeltAV = 41002;
    ez.dEntgeltPV = 41003;
    // KV and AV are set, RV and PV stay 0 from the initialisation, so the neighbouring flags E13
    // and E14 must differ: 0 and 1.
    ez.nPflichtKV = 1;
    ez.nPflichtAV = 1;
    // Differs from this year's 13.4 so that E15 shows which of the two it read. bMaerzklausel is
    // still 0, hence the table expects 13.40.
    ez.dKVSatzVorjahr = 12.9;
    ez.dSatzKV = 13.4;
    ez.dSatzRV = 18.6;
    ez.dSatzAV = 6.5;
    ez.dSatzPV = 1.0;
    ez.dBetragSV = 2400;
    ez.dBetragSt = 2300;
    ez.dLStLaufend = 500.5;
    ez.dLStEinmal = 600.6;
    ez.dGrenzeKV = 70200;
    // These bases are read through two groups: R16 expects the 2101 and E24 the 2102, while the
    // 2104 is expected in both R23 and E34. Changing one of them means changing the table in both
    // places.
    ez.dBasisKV = 2101;
    ez.dBasisRV = 2102;
    ez.dBasisAV = 2103;
    ez.dBasisPV = 2104;
    ez.dBeitragKV = 301;
    ez.dBeitragRV = 302;
    ez.dBeitragAV = 303;
    ez.dBeitragPV = 304;

    b.m_dLohnsteuer = 501;
    b.m_dKirchensteuer = 45.09;
    b.m_dKVAN = 280.1;
    b.m_dRVAN = 401.9;
    b.m_dPVAN = 21.6;
    b.m_dAVAN = 140.45;
    // One amount in three places: a deduction in A7, the same with changed sign in A30, and a
    // payment in B1.
    b.m_dSachbezugAbzug = 123.45;
    // Kept apart from the 1200 of m_dDirektversicherung, so that the deduction A10 and the payment
    // B4 cannot be confused.
    b.m_dDVAbzug = 1290;
    b.m_dPVAbzug = 33.3;
    b.m_dDirektversicherung = 1200;
    b.m_dPVZuschuss = 44.4;

    // R4 expects 500.00, a value no field is given: it is this total less the taxes and social
    // insurance, 2000 - 1500.
    b.m_dSummeAbzuege = 2000;
    b.m_dSteuerUndSV = 1500;
    b.m_dNetto = 3000;
    b.m_dAuszahlung = 2800;
    b.m_dBruttoTag = 4700;
    b.m_dBruttoGesamt = 4800;
    b.m_dSummeBezuege = 5200;
    b.m_dNettoBeAbzuege = -200;
    b.m_dGesamtbrutto = 5000;
    b.m_dKVBasis = 5850;
    b.m_dRVBasis = 7800;
    // One more than the RV base, as 5851 is one more than the KV base, so a getter that takes the
    // neighbour is caught.
    b.m_dAVBasis = 7801;
    b.m_dPVBasis = 5851;
    b.m_cGemildert = 1;

    b.m_dKVAG = 281.1;
    b.m_dRVAG = 402.9;
    b.m_dAVAG = 141.45;
    b.m_dPauschLSt = 10.01;
    b.m_dPauschKiSt = 0.7;
    b.m_dAGGesamt = 6500;
    b.m_dUmlageU1 = 80.08;
    b.m_dUmlageU2 = 6.4;
    b.m_dPVAG = 22.6;
    b.m_dAGBrutto = 4321.5;
    b.m_dAGSonstige = 878.5;
    b.m_dPauschSoli = 0.75;
    // Regular values lie at 0 to 9, one-off values at 10 to 19 and totals at 20 to 29, so a
    // printed row takes every tenth element: S1, S2 and S3 expect 0.50, 10.50 and 20.50. The last
    // three rows do not follow the order of the record: S22 reads element 9, S25 element 3 and S30
    // element 28.
    for (int i = 0; i < ABRECHNUNG_WERTE; ++i) {
        b.m_Abrechnung[i] = i + 0.5;
    }
    return b;
}

// One query and its answer. erwartet is written the way Abfrage formats it, so an expected error
// code stands in the same column as a value.
struct Feld {
    char art;
    char gruppe;
    int32_t feld;
    const char* erwartet;
};

// The values come from Muster, so the two must be changed together. Code -1 answers a field asked
// for in the wrong kind, as with D5 read as an integer, and 1 an unknown field, as with S0 and S31
// on either side of the valid range. T7 and C7 give an empty value without an error. The row with
// a small s checks that the group letter may be written in either case.
const Feld MUSTER_FELDER[] = {
    // D: basic data and switches
    {'t', 'D', 1, "März"},
    {'i', 'D', 2, "1995"},
    {'i', 'D', 3, "1"},
    {'t', 'D', 4, "Monatlicher"},
    {'g', 'D', 5, "4321.50"},
    {'i', 'D', 6, "3"},
    {'x', 'D', 7, "1"},
    {'x', 'D', 9, "0"},
    {'x', 'D', 10, "0"}, // private care insurance
    {'g', 'D', 11, "13.40"},
    {'g', 'D', 12, "111.11"},
    {'g', 'D', 13, "222.22"},
    {'x', 'D', 14, "1"},
    {'g', 'D', 15, "2400.00"},
    {'i', 'D', 16, "4"},
    {'g', 'D', 17, "1.50"},
    {'x', 'D', 18, "1"},
    {'x', 'D', 20, "1"},
    {'x', 'D', 21, "1"},
    {'x', 'D', 22, "1"},
    {'x', 'D', 23, "1"},
    {'x', 'D', 24, "0"}, // amount 0
    {'x', 'D', 25, "1"},
    {'x', 'D', 26, "1"},
    {'x', 'D', 29, "1"},
    {'x', 'D', 30, "0"}, // list switched off
    {'t', 'D', 35, "Wohnung"},
    {'t', 'D', 36, "Vorschuss"},
    {'t', 'D', 41, "Werkzeuggeld"},
    {'x', 'D', 50, "1"},
    {'x', 'D', 51, "0"},
    {'x', 'D', 52, "1"},
    {'x', 'D', 53, "0"},
    {'x', 'D', 54, "0"},
    {'x', 'D', 55, "1"},
    {'t', 'D', 56, "Direktversicherung aus Einmalzahlung  ( 1200.00 )"},
    {'t', 'D', 57, "Beispielkasse Süd"},
    {'i', 'D', 58, "3"},
    {'t', 'D', 59, "BK Süd"},
    {'t', 'D', 60, "Monat"},
    {'x', 'D', 61, "1"},
    {'g', 'D', 63, "321.50"},
    {'t', 'D', 67, "Grundgehalt"},
    {'x', 'D', 73, "1"},
    {'x', 'D', 74, "0"},
    // E: one-off payment
    {'x', 'E', 1, "1"},
    {'g', 'E', 2, "2500.00"},
    {'g', 'E', 3, "51858.00"},
    {'i', 'E', 4, "11"},
    {'x', 'E', 5, "0"},
    {'i', 'E', 6, "330"},
    {'i', 'E', 8, "332"},
    {'i', 'E', 30, "333"},
    {'g', 'E', 10, "41001.00"},
    {'g', 'E', 31, "41003.00"},
    {'x', 'E', 13, "0"},
    {'x', 'E', 14, "1"},
    {'x', 'E', 32, "0"},
    {'g', 'E', 15, "13.40"}, // without the March clause: this year's rate
    {'g', 'E', 17, "6.50"},
    {'g', 'E', 33, "1.00"},
    {'g', 'E', 18, "2400.00"},
    {'g', 'E', 19, "2300.00"},
    {'g', 'E', 20, "500.50"},
    {'g', 'E', 21, "600.60"},
    {'g', 'E', 22, "70200.00"},
    {'g', 'E', 24, "2102.00"},
    {'g', 'E', 34, "2104.00"},
    {'g', 'E', 26, "301.00"},
    {'g', 'E', 35, "304.00"},
    {'t', 'E', 29, "Weihnachtsgeld"},
    // A: deductions, and those after net with the sign changed
    {'g', 'A', 1, "501.00"},
    {'g', 'A', 2, "45.09"},
    {'g', 'A', 3, "280.10"},
    {'g', 'A', 4, "401.90"},
    {'g', 'A', 5, "21.60"},
    {'g', 'A', 6, "140.45"},
    {'g', 'A', 7, "123.45"},
    {'g', 'A', 8, "78.00"},
    {'g', 'A', 10, "1290.00"},
    {'g', 'A', 11, "5.55"},
    {'g', 'A', 14, "3.00"},
    {'g', 'A', 15, "10.00"},
    {'g', 'A', 17, "30.00"},
    {'g', 'A', 30, "-123.45"},
    {'g', 'A', 32, "-222.22"},
    {'g', 'A', 34, "-5.55"},
    {'g', 'A', 35, "-1.00"},
    {'g', 'A', 40, "-30.00"},
    {'g', 'A', 41, "-33.30"},
    // B: payments
    {'g', 'B', 1, "123.45"},
    {'g', 'B', 2, "52.00"},
    {'g', 'B', 3, "111.11"},
    {'g', 'B', 4, "1200.00"},
    {'g', 'B', 7, "6.00"},
    {'g', 'B', 8, "10.00"},
    {'g', 'B', 11, "77.70"},
    {'g', 'B', 12, "66.60"},
    {'g', 'B', 13, "44.40"},
    // R: results
    {'g', 'R', 1, "2000.00"},
    {'g', 'R', 2, "1500.00"},
    {'g', 'R', 3, "3000.00"},
    {'g', 'R', 4, "500.00"},
    {'g', 'R', 5, "2800.00"},
    {'g', 'R', 6, "4700.00"},
    {'g', 'R', 7, "4800.00"},
    {'g', 'R', 8, "2000.00"},
    {'g', 'R', 9, "3000.00"},
    {'g', 'R', 10, "5200.00"},
    {'g', 'R', 11, "-200.00"},
    {'g', 'R', 12, "5000.00"},
    {'g', 'R', 13, "5850.00"},
    {'g', 'R', 15, "7801.00"},
    {'g', 'R', 22, "5851.00"},
    {'g', 'R', 16, "2101.00"},
    {'g', 'R', 23, "2104.00"},
    {'x', 'R', 19, "1"},
    {'g', 'R', 20, "40.00"},
    {'g', 'R', 21, "188.81"}, // health subsidy and tax-free travel; the list is switched off
    // G: employer
    {'g', 'G', 1, "281.10"},
    {'g', 'G', 2, "402.90"},
    {'g', 'G', 3, "141.45"},
    {'g', 'G', 4, "10.01"},
    {'g', 'G', 5, "0.70"},
    {'g', 'G', 6, "6500.00"},
    {'g', 'G', 7, "80.08"},
    {'g', 'G', 8, "6.40"},
    {'g', 'G', 9, "22.60"},
    {'g', 'G', 10, "4321.50"},
    {'g', 'G', 11, "878.50"},
    {'g', 'G', 12, "22.60"},
    {'g', 'G', 13, "0.75"},
    // S: statement rows in threes (regular, one-off, total); the record holds i + 0.5 at i
    {'g', 'S', 1, "0.50"},
    {'g', 'S', 2, "10.50"},
    {'g', 'S', 3, "20.50"},
    {'g', 'S', 4, "1.50"},
    {'g', 'S', 7, "2.50"},
    {'g', 'S', 11, "14.50"},
    {'g', 'S', 13, "5.50"},
    {'g', 'S', 18, "26.50"},
    {'g', 'S', 19, "7.50"},
    {'g', 'S', 22, "9.50"},
    {'g', 'S', 24, "29.50"},
    {'g', 's', 25, "3.50"},
    {'g', 'S', 26, "13.50"},
    {'g', 'S', 30, "28.50"},
    // wrong kinds, unknown fields and the groups without data
    {'i', 'D', 5, "#-1"},
    {'g', 'D', 1, "#-1"},
    {'t', 'D', 19, "#1"},
    {'x', 'D', 42, "#1"},
    {'g', 'D', 77, "#1"},
    {'g', 'A', 18, "#1"},
    {'g', 'A', 42, "#1"},
    {'g', 'B', 14, "#1"},
    {'g', 'E', 36, "#1"},
    {'g', 'R', 24, "#1"},
    {'g', 'G', 14, "#1"},
    {'g', 'S', 0, "#1"},
    {'g', 'S', 31, "#1"},
    {'t', 'K', 1, "#-1"},
    {'g', 'K', 7, "#-1"},
    {'t', 'T', 7, ""},
    {'g', 'C', 7, "0.00"},
    {'t', 'X', 1, "#1"},
    {'t', 'P', 10, "#1"},
};

} // namespace

// PrepareData is not called: a source alone is enough for these groups. The insurer texts D57 and
// D59 still need the fixture's paths, because they are looked up by m_lKrankenkasse, here 2.
TEST_F(LohnDruckTest, EveryGroupReadsItsFieldOfTheRecord) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    quelle.m_Berechnung = Muster();
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;
    // EXPECT lets the loop go on after a mismatch, so one run lists all the wrong fields, named by
    // kind, group and number.
    for (const Feld& f : MUSTER_FELDER) {
        EXPECT_EQ(Abfrage(daten, f.art, f.gruppe, f.feld), f.erwartet)
            << f.art << " " << f.gruppe << f.feld;
    }
}

// The number of days enters the text for the day kind, with singular and plural: 1 gives "1 Tag",
// 5 gives "5 Tage". A yearly period has a name in D60 but no adjective in D4, which answers -1.
TEST_F(LohnDruckTest, PeriodTextsFollowThePeriodKind) {
    struct Fall {
        uint8_t zeitraum;
        int32_t tage;
        const char* zeitraumText; // D60
        const char* art;          // D4
    };
    const Fall faelle[] = {
        {ZEITRAUM_JAHR, 1, "Jahr", "#-1"},
        {ZEITRAUM_MONAT, 1, "Monat", "Monatlicher"},
        {ZEITRAUM_WOCHE, 1, "Woche", "Wöchentlicher"},
        {ZEITRAUM_TAG, 1, "1 Tag", "Täglicher"},
        {ZEITRAUM_TAG, 5, "5 Tage", "Täglicher"},
    };
    TestAnwendung anwendung;
    TestQuelle quelle;
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;
    for (const Fall& f : faelle) {
        // The source is changed in place. The print data read it through the pointer at each
        // query, so nothing has to be set up again between the cases.
        quelle.m_Berechnung.m_cZeitraum = f.zeitraum;
        quelle.m_Berechnung.m_lTage = f.tage;
        EXPECT_EQ(Abfrage(daten, 't', 'D', 60), f.zeitraumText);
        EXPECT_EQ(Abfrage(daten, 't', 'D', 4), f.art);
    }
}

// The steps build on one another: b starts zeroed and keeps what earlier lines set, so their order
// matters when one is inserted or moved.
TEST_F(LohnDruckTest, ChoicesOfTheFurtherPaymentsShowInTheirTexts) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    Berechnung& b = quelle.m_Berechnung;
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;

    EXPECT_EQ(Abfrage(daten, 't', 'D', 56), "");
    // Insurer number 0 is a valid choice with fixed texts, a long one in D57 and a short one in
    // D59. A number that is set but not found is an error instead.
    EXPECT_EQ(Abfrage(daten, 't', 'D', 57), "freiw./privat");
    EXPECT_EQ(Abfrage(daten, 't', 'D', 59), "frei-priv");
    b.m_lKrankenkasse = 77; // not in the insurer file
    EXPECT_EQ(Abfrage(daten, 't', 'D', 57), "#-1");
    // For this kind and the next one the text carries no amount, unlike the insurance paid from a
    // one-off payment, so the 80 must not appear.
    b.m_DV = {1, 80, DV_SV_PFLICHTIG, 0, 7};
    EXPECT_EQ(Abfrage(daten, 't', 'D', 56), "Direktversicherung als Barlohnumwandlung");
    b.m_DV.nArt = DV_SV_FREI;
    EXPECT_EQ(Abfrage(daten, 't', 'D', 56), "Direktversicherung als Zusatzleistung");
    EXPECT_EQ(Abfrage(daten, 'x', 'D', 53), "1");
    // The counterpart of the tax-free kind in Muster, where D50 reads 1 and D51 reads 0.
    b.m_Fahrgeld = {1, 40, FAHRGELD_ARBEITGEBER, 7};
    EXPECT_EQ(Abfrage(daten, 'x', 'D', 51), "1");
    EXPECT_EQ(Abfrage(daten, 'x', 'D', 50), "0");
    // With the clause set, E15 switches to the previous year's rate and delivers it divided by
    // 100: 12.6 becomes 0.126. This year's 13.4 is set beside it so that reading the wrong member
    // would show.
    b.m_EZ.bMaerzklausel = 1;
    b.m_EZ.dKVSatzVorjahr = 12.6;
    b.m_EZ.dSatzKV = 13.4;
    double satz = 0;
    // Read without Abfrage, whose two decimals would turn 0.126 into 0.13.
    EXPECT_EQ(daten.GetDouble(satz, 'E', 15), 0);
    EXPECT_DOUBLE_EQ(satz, 0.126); // a fraction, as the rates 16, 17 and 33
    // Without the insurance the stored rate must not be printed: D11 gives 0.00 although the
    // record still holds 13.4.
    b.m_nKV = 0;
    b.m_dKVSatz = 13.4;
    EXPECT_EQ(Abfrage(daten, 'g', 'D', 11), "0.00");
    // The switch decides, not the amount: a contribution of 5 is left in the record and D18 still
    // reads 0.
    b.m_nKammer = 0;
    b.m_dKammerbeitrag = 5;
    EXPECT_EQ(Abfrage(daten, 'x', 'D', 18), "0");
}

// m_pQuelle is never set here. Field 2 is an amount in six of the groups and an integer in D, yet
// the seven all answer 5. Company and employee texts are merely empty before a job is prepared and
// report no error.
TEST_F(LohnDruckTest, WithoutACalculationTheCalculationGroupsSayTheirWindowIsClosed) {
    TestAnwendung anwendung;
    CLohnDruckDaten daten(anwendung);
    for (char gruppe : {'D', 'E', 'A', 'B', 'R', 'G', 'S'}) {
        EXPECT_EQ(Abfrage(daten, 'g', gruppe, 2), "#5") << gruppe;
    }
    EXPECT_EQ(Abfrage(daten, 't', 'F', 1), "");
    EXPECT_EQ(Abfrage(daten, 't', 'P', 25), "");
}

TEST_F(LohnDruckTest, ACalculationPrintReadsCompanyEmployeeAndStoredCalculation) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    quelle.m_lPersNr = s_personal.lMitBerechnung;
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;
    daten.Parameter().m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;

    // An assertion, because the reads below depend on the records PrepareData loads. It returns 1
    // on success, unlike the record calls, which return 0.
    ASSERT_EQ(daten.PrepareData(DRUCK_DATEN_DATEI), 1);
    EXPECT_TRUE(DorPers().IsOpen());
    EXPECT_EQ(Abfrage(daten, 't', 'F', 1), "Musterfirma GmbH");
    EXPECT_EQ(Abfrage(daten, 't', 'F', 2), "Musterstraße 12");
    EXPECT_EQ(Abfrage(daten, 't', 'F', 3), "40210");
    EXPECT_EQ(Abfrage(daten, 't', 'F', 4), "Düsseldorf");
    EXPECT_EQ(Abfrage(daten, 't', 'F', 5), "#1");
    EXPECT_EQ(Abfrage(daten, 't', 'P', 2), "Musterfrau");
    EXPECT_EQ(Abfrage(daten, 't', 'P', 35), "evangelisch");
    // This text comes from the stored calculation, where the fixture put it, and not from the
    // employee record or from the source's own calculation.
    EXPECT_EQ(Abfrage(daten, 't', 'P', 25), "Tarifgruppe K 4");
    // P25 answers a wrong kind with -1, while P61 asked for as text a few lines below gives an
    // empty value without an error. Both behaviours are fixed here.
    EXPECT_EQ(Abfrage(daten, 'g', 'P', 25), "#-1");
    EXPECT_EQ(Abfrage(daten, 'x', 'P', 60), "0");
    EXPECT_EQ(Abfrage(daten, 'x', 'P', 61), "1");
    EXPECT_EQ(Abfrage(daten, 'x', 'P', 62), "0");
    EXPECT_EQ(Abfrage(daten, 't', 'P', 61), ""); // another kind: no value, no error

    // Ending the job closes the files and also drops what was loaded, so the company name is empty
    // again, as before PrepareData.
    daten.FinishData(1);
    EXPECT_FALSE(DorPers().IsOpen());
    EXPECT_EQ(Abfrage(daten, 't', 'F', 1), "");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

// The source keeps the employee number 0. The job must still start, with the company filled and
// the employee fields empty, and must not take the missing employee for an error.
TEST_F(LohnDruckTest, AnUnnamedCalculationPrintsWithoutEmployee) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;
    daten.Parameter().m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;
    ASSERT_EQ(daten.PrepareData(DRUCK_DATEN_VORSCHAU), 1);
    EXPECT_EQ(Abfrage(daten, 't', 'P', 2), "");
    EXPECT_EQ(Abfrage(daten, 't', 'F', 1), "Musterfirma GmbH");
    EXPECT_EQ(Abfrage(daten, 'x', 'P', 60), "0");
    daten.FinishData(1);
}

// Each case lacks just one thing: Otto Neu is an employee without a calculation, the deleted one
// has a calculation without an employee, and company 42 is asked for together with an employee who
// has both. So the message shows which check ended the job.
TEST_F(LohnDruckTest, MissingRecordsEndTheJobWithAMessageAndCloseTheFiles) {
    struct Fall {
        int32_t firma;
        int32_t persNr;
        unsigned meldung;
    };
    const Fall faelle[] = {
        {0, s_personal.lOhneBerechnung, IDS_LOHNDRUCK_BERECHNUNG_FEHLT},
        {0, s_personal.lGeloescht, IDS_LOHNDRUCK_MITARBEITER_FEHLT},
        {42, s_personal.lMitBerechnung, IDS_LOHNDRUCK_FIRMA_FEHLT},
    };
    for (const Fall& f : faelle) {
        // The recorder lives for the whole test, so it is emptied for each case; otherwise the
        // count of one message would fail from the second case on.
        m_meldungen.boxes.clear();
        TestAnwendung anwendung;
        anwendung.m_lFirmaNr = f.firma;
        TestQuelle quelle;
        quelle.m_lPersNr = f.persNr;
        CLohnDruckDaten daten(anwendung);
        daten.Parameter().m_pQuelle = &quelle;
        daten.Parameter().m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;
        EXPECT_EQ(daten.PrepareData(DRUCK_DATEN_DRUCKER), 0) << f.persNr;
        // Asserted, because the next line reads element 0.
        ASSERT_EQ(m_meldungen.boxes.size(), 1u) << f.persNr;
        EXPECT_EQ(m_meldungen.boxes[0].text, LoadStr(f.meldung));
        // FinishData is not called in this test: a PrepareData that fails has to close the files
        // by itself.
        EXPECT_FALSE(DorPers().IsOpen());
        EXPECT_FALSE(QzFirma().IsOpen());
    }
}

// Calculations are stored for Erika Musterfrau, the deleted employee and Hans Beispiel. The walk
// starts at the first, must pass over the second and end after the third, as Otto Neu has none.
TEST_F(LohnDruckTest, TheEmployeeWalkSkipsCalculationsWithoutEmployee) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    quelle.m_lPersNr = s_personal.lMitBerechnung;
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_pQuelle = &quelle;
    daten.Parameter().m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;
    ASSERT_EQ(daten.PrepareData(DRUCK_DATEN_DATEI), 1);
    EXPECT_EQ(daten.FirstRecord('P'), 0);
    // The walk belongs to the employee group; for D there is no next record and the answer is 1.
    EXPECT_EQ(daten.NextRecord('D'), 1);

    // The small letter is accepted here too. After this step the P fields must come from the next
    // employee, without another PrepareData.
    ASSERT_EQ(daten.NextRecord('p'), 0);
    EXPECT_EQ(Abfrage(daten, 't', 'P', 2), "Beispiel");
    EXPECT_EQ(Abfrage(daten, 'x', 'P', 62), "1");
    EXPECT_NE(daten.NextRecord('P'), 0);
    daten.FinishData(1);
    // Passing over the orphaned calculation must stay silent, although the same record ends a job
    // with a message when it is asked for directly.
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(LohnDruckTest, TheSpouseComparisonIsComputedForThePrint) {
    TestAnwendung anwendung;
    SteuerklassenEingabe& e = anwendung.m_Eingabe;
    e.cZeitraum = ZEITRAUM_MONAT;
    e.dKinderfreibetraege = 1;
    // The second and third values choose the tax table texts: 0 and 1 for the husband give
    // "allgemeine mit Zusatztabelle", 1 and 0 for the wife give "besondere ohne Zusatztabelle"
    // below.
    e.mann = {2500, 0, 1, 0};
    e.frau = {4800, 1, 0, 1200};
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_nDatenMaske = DRUCK_MASKE_STEUERKLASSENWAHL;
    // No source is set: with this mask the input comes from the application, and PrepareData
    // computes the comparison itself.
    ASSERT_EQ(daten.PrepareData(DRUCK_DATEN_DRUCKER), 1);

    SteuerklassenErgebnis erwartet;
    // The expected figures come from the same engine function on the same input, so the loop below
    // tests which result lands in which field and not the tax calculation.
    ASSERT_EQ(SteuerklassenVergleich(e, erwartet), 0);
    const struct {
        char art;
        int32_t feld;
        double wert;
    } betraege[] = {
        {'g', 10, erwartet.dMannUngleich},
        {'g', 11, erwartet.dFrauUngleich},
        {'g', 12, erwartet.dSummeUngleich},
        {'g', 14, erwartet.dMannIV},
        {'g', 15, erwartet.dFrauIV},
        {'g', 16, erwartet.dSummeIV},
        {'g', 17, erwartet.dVorteil},
        {'g', 4, 2500},
        {'g', 5, 4800},
        {'g', 9, 1200},
    };
    for (const auto& b : betraege) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", b.wert);
        EXPECT_EQ(Abfrage(daten, b.art, 'H', b.feld), text) << b.feld;
    }
    // Guards the comparison above, which would also hold if both sides were zero.
    EXPECT_GT(erwartet.dFrauUngleich, 0);
    EXPECT_EQ(Abfrage(daten, 'i', 'H', 1), "1995");
    EXPECT_EQ(Abfrage(daten, 't', 'H', 2), "Monat");
    EXPECT_EQ(Abfrage(daten, 'g', 'H', 3), "1.00");
    EXPECT_EQ(Abfrage(daten, 't', 'H', 6), "allgemeine mit Zusatztabelle");
    EXPECT_EQ(Abfrage(daten, 't', 'H', 7), "besondere ohne Zusatztabelle");
    // The wife earns more, 4800 against 2500, so the husband is named first with class V and she
    // gets III.
    EXPECT_EQ(Abfrage(daten, 't', 'H', 13), "Steuerklasse V/III");
    EXPECT_EQ(Abfrage(daten, 't', 'H', 18), LoadStr(erwartet.nUrteilText));
    EXPECT_EQ(Abfrage(daten, 't', 'H', 19), "Nordrhein Westfalen");
    EXPECT_EQ(Abfrage(daten, 't', 'H', 20), "#1");

    // A refused year leaves the last results; a state without parameters ends the job.
    e.lJahr = 1996;
    // The job still counts as prepared although the year was refused, so the return value alone
    // does not show that the figures belong to the earlier input.
    ASSERT_EQ(daten.PrepareData(DRUCK_DATEN_DRUCKER), 1);
    EXPECT_EQ(daten.Vergleich().dSummeIV, erwartet.dSummeIV);
    anwendung.m_nLand = 99;
    // In contrast to the year, an unknown state makes PrepareData return 0, and its name in H19
    // then answers -1.
    EXPECT_EQ(daten.PrepareData(DRUCK_DATEN_DRUCKER), 0);
    EXPECT_EQ(Abfrage(daten, 't', 'H', 19), "#-1");
}
