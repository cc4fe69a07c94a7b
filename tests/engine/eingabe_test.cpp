/*
 * Tests how a payroll record is made ready for computing: filled with defaults, corrected, checked
 * against limits and state parameters, and only then computed. The cases start from a default
 * record and change just the fields under test, so an expected code can be traced to those
 * changes. State parameters come from a fixed in-memory source that holds only the states a test
 * adds. The last test covers the other end, turning a result code into the text shown to the user.
 */
#include "engine/eingabe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/abrechnung.h"
#include "engine/codes.h"
#include "engine/schluessel.h"
#include "tests/support/feste_parameter.h"

namespace {

// Fills the record with 0x5a bytes before the defaults are set, so a field that
// BerechnungVorbelegen leaves out shows up as a large nonzero value instead of a chance 0. The
// memset is only valid while Berechnung stays trivially copyable; a std::string member, for
// example, would break it.
Berechnung Frisch() {
    Berechnung b;
    std::memset(&b, 0x5a, sizeof b);
    BerechnungVorbelegen(b);
    return b;
}

TEST(Eingabe, FrischeBerechnung) {
    const Berechnung b = Frisch();
    EXPECT_EQ(1, b.m_nBerechnungsart);
    EXPECT_EQ(1, b.m_lMonat);
    EXPECT_EQ(1995, b.m_lJahr);
    EXPECT_EQ(1, b.m_cZeitraum);
    EXPECT_EQ(1, b.m_lTage);
    EXPECT_EQ(1, b.m_cSteuerklasse);
    EXPECT_EQ(1, b.m_nKirche);
    EXPECT_EQ(1, b.m_nZusatztabelle);
    EXPECT_EQ(0, b.m_nBesondereTabelle);
    EXPECT_EQ(1, b.m_nKV);
    EXPECT_EQ(1, b.m_nPV);
    EXPECT_EQ(1, b.m_nRV);
    EXPECT_EQ(1, b.m_nAV);
    // Exact comparison of doubles works here because the defaults are whole numbers that are
    // stored, not computed.
    EXPECT_EQ(12.00, b.m_dKVSatz);
    EXPECT_EQ(1, b.m_lFreibetragAb);
    EXPECT_EQ(0, b.m_dJahresfreibetrag);
    EXPECT_EQ(0, b.m_dKinderfreibetraege);
    EXPECT_EQ(180, b.m_nFahrten);
    EXPECT_EQ(1, b.m_nBundesland);
    EXPECT_EQ(5000.00, b.m_dBrutto);
    EXPECT_EQ(7.00, b.m_Dienstwagen.dKiStSatz);
    EXPECT_EQ(7.00, b.m_DV.dKiStSatz);
    EXPECT_EQ(7.00, b.m_Fahrgeld.dKiStSatz);
    EXPECT_EQ(1, b.m_DV.nArt);
    // One sum can stand for all the flags: an untouched field holds 0x5a bytes, which read as a
    // positive number, so leftovers cannot cancel each other out to 0.
    EXPECT_EQ(0, b.m_DV.bVorhanden + b.m_Dienstwagen.bVorhanden + b.m_Fahrgeld.bVorhanden +
                     b.m_GWV.bVorhanden + b.m_VWL.bVorhanden + b.m_StfrAbzuege.bVorhanden +
                     b.m_StfrBezuege.bVorhanden + b.m_MehrereBruttos.bVorhanden);
    EXPECT_EQ(0, b.m_EZ.bVorhanden);
    EXPECT_EQ(1, b.m_EZ.lArt);
    EXPECT_EQ(30, b.m_EZ.lTageKV);
    EXPECT_EQ(30, b.m_EZ.lTageRV);
    EXPECT_EQ(30, b.m_EZ.lTageAV);
    // Days for care insurance start at 0, unlike the 30 of the other three branches.
    EXPECT_EQ(0, b.m_EZ.lTagePV);
    EXPECT_EQ(1, b.m_EZGespeichert.lArt);
    EXPECT_EQ(30, b.m_EZGespeichert.lTageKV);
    EXPECT_EQ(30, b.m_EZGespeichert.lTageRV);
    EXPECT_EQ(30, b.m_EZGespeichert.lTageAV);
    // Results and everything not named above start at 0.
    EXPECT_EQ(0, b.m_dAuszahlung);
    EXPECT_EQ(0, b.m_dLohnsteuer + b.m_dSVAN + b.m_dAGGesamt + b.m_dSummeBezuege);
    EXPECT_EQ(0, b.m_dKVZuschuss + b.m_dKVAbzug + b.m_nU1 + b.m_nU2);
    for (double wert : b.m_Abrechnung)
        EXPECT_EQ(0, wert);
}

// Only period 3 keeps the days entered, and there just 0 is raised to 1, while -2 passes through.
// In the other periods the days become 1 whatever was entered.
TEST(Eingabe, KorrekturDerTageUndDerLeerenEinmalzahlung) {
    struct Fall {
        uint8_t zeitraum;
        int32_t tage;
        int32_t erwartet;
    };
    const Fall faelle[] = {{1, 5, 1}, {0, 3, 1},   {2, 7, 1}, {3, 5, 5},
                           {3, 0, 1}, {3, -2, -2}, {1, -2, 1}};
    for (const Fall& f : faelle) {
        // The cast makes the period print as a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int(f.zeitraum) << "/" << f.tage);
        Berechnung b = Frisch();
        b.m_cZeitraum = f.zeitraum;
        b.m_lTage = f.tage;
        // False is expected even where the days were changed: the return value reports only a
        // removed one-off payment.
        EXPECT_FALSE(EingabenKorrigieren(b));
        EXPECT_EQ(f.erwartet, b.m_lTage);
    }

    // The steps share one record. An amount of 0.01 still counts as a payment, exactly 0 clears
    // the flag and returns true, and the next call returns false because the flag is already
    // cleared.
    Berechnung b = Frisch();
    b.m_EZ.bVorhanden = 1;
    b.m_EZ.dBetrag = 0.01;
    EXPECT_FALSE(EingabenKorrigieren(b));
    EXPECT_EQ(1, b.m_EZ.bVorhanden);
    b.m_EZ.dBetrag = 0;
    EXPECT_TRUE(EingabenKorrigieren(b));
    EXPECT_EQ(0, b.m_EZ.bVorhanden);
    EXPECT_FALSE(EingabenKorrigieren(b));
}

// State parameters of 1995 with only the chamber kind replaced. In net-to-gross mode kind 1 leads
// to code 112 and kind 2 to 113; kind 0 raises neither.
BundeslandParameter Land(int16_t nummer, int16_t kammer) {
    BundeslandParameter land = West1995(nummer);
    land.nKammer = kammer;
    return land;
}

// Each fault alone gives its code; with several the later check wins, and the chamber
// checks of net-to-gross mode only speak when nothing else failed.
TEST(Eingabe, PruefungenInIhrerReihenfolge) {
    using Aenderung = void (*)(Berechnung&);
    // The allowance starts in month 5 but the pay month is 4. The amount must be nonzero, since
    // without an allowance the start month is not checked.
    const Aenderung freibetrag = [](Berechnung& b) {
        b.m_dJahresfreibetrag = 1200;
        b.m_lFreibetragAb = 5;
        b.m_lMonat = 4;
    };
    const Aenderung klasse6 = [](Berechnung& b) {
        b.m_cSteuerklasse = 6;
        b.m_DV.bVorhanden = 1;
    };
    const Aenderung jahr = [](Berechnung& b) { b.m_lJahr = 1996; };
    const Aenderung monat = [](Berechnung& b) { b.m_lMonat = 13; };
    // Enough on its own, because the default record is already liable for pension and unemployment
    // insurance.
    const Aenderung besondere = [](Berechnung& b) { b.m_nBesondereTabelle = 1; };
    const Aenderung bereich = [](Berechnung& b) {
        b.m_cZeitraum = ZEITRAUM_TAG;
        b.m_dBrutto = 11000.01;
    };
    // With kind 3 the direct insurance needs a one-off payment, which the default record does not
    // have.
    const Aenderung dvOhneEZ = [](Berechnung& b) {
        b.m_DV.bVorhanden = 1;
        b.m_DV.nArt = 3;
    };
    const Aenderung netto = [](Berechnung& b) { b.m_nBerechnungsart = NETTO_BRUTTO; };
    const Aenderung bremen = [](Berechnung& b) { b.m_nBundesland = 5; };
    const Aenderung saarland = [](Berechnung& b) { b.m_nBundesland = 12; };

    struct Fall {
        const char* name;
        std::vector<Aenderung> aenderungen;
        int16_t code;
    };
    // The pairs link neighbouring checks into the chain 90, 18, 80, 70, 100, 110, so the order is
    // not that of the code numbers. A new check needs a pair with each of its neighbours here.
    const Fall faelle[] = {
        {"Gueltig", {}, 0},
        {"FreibetragNachDemMonat", {freibetrag}, 90},
        {"Klasse6MitDV", {klasse6}, 18},
        {"Jahr1996", {jahr}, 80},
        {"Monat13", {monat}, 80},
        {"BesondereMitRV", {besondere}, 70},
        {"TagUeber11000", {bereich}, 100},
        {"DVAusFehlenderEinmalzahlung", {dvOhneEZ}, 110},
        {"NettoBremen", {netto, bremen}, 112},
        {"NettoSaarland", {netto, saarland}, 113},
        {"BruttoBremen", {bremen}, 0},
        {"FreibetragUndKlasse6", {freibetrag, klasse6}, 18},
        {"Klasse6UndJahr", {klasse6, jahr}, 80},
        {"JahrUndBesondere", {jahr, besondere}, 70},
        {"BesondereUndBereich", {besondere, bereich}, 100},
        {"BereichUndDV", {bereich, dvOhneEZ}, 110},
        {"NettoBremenMitJahr", {netto, bremen, jahr}, 80},
        {"NettoBremenMitDV", {netto, bremen, dvOhneEZ}, 110},
    };
    FesteParameter quelle;
    quelle.Land(Land(1, 0)).Land(Land(5, 1)).Land(Land(12, 2));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berechnung b = Frisch();
        // Changes run in list order, so of two that set the same field the last would win. The
        // combinations above touch different fields.
        for (Aenderung aendern : f.aenderungen)
            aendern(b);
        EXPECT_EQ(f.code, EingabenPruefen(b, quelle));
    }
}

// Limits are inclusive: in period 3 a gross of 11000 passes and 11000.01 fails. Kind 1 is checked
// on the gross amount and kind 0 on the payout, each with its own limit, and period 1 accepts even
// 1e6. An allowance may start in the pay month itself; period 0 ignores its start month.
TEST(Eingabe, GrenzenDerPruefungen) {
    struct Fall {
        const char* name;
        uint8_t zeitraum;
        int16_t art;
        double brutto, auszahlung;
        double freibetrag;
        int32_t ab, monat;
        int16_t code;
    };
    // clang-format off
    const Fall faelle[] = {
        {"TagBrutto11000",        3, 1, 11000,     0,        0,    1,  1, 0},
        {"TagAuszahlung47500",    3, 0, 0,         47500,    0,    1,  1, 0},
        {"TagAuszahlung47500_01", 3, 0, 0,         47500.01, 0,    1,  1, 100},
        {"WocheBrutto700000_01",  2, 1, 700000.01, 0,        0,    1,  1, 100},
        {"WocheAuszahlung200000", 2, 0, 0,         200000,   0,    1,  1, 0},
        {"WocheAuszahlungDarueber",2, 0, 0,        200000.01,0,    1,  1, 100},
        {"MonatOhneGrenze",       1, 1, 1e6,       0,        0,    1,  1, 0},
        {"FreibetragImMonat",     1, 1, 3000,      0,        1200, 4,  4, 0},
        {"FreibetragMonat0",      1, 1, 3000,      0,        1200, 0,  4, 90},
        {"FreibetragMonat13",     1, 1, 3000,      0,        1200, 13, 12, 90},
        {"OhneFreibetragEgal",    1, 1, 3000,      0,        0,    13, 4, 0},
        {"JahrMitFreibetrag",     0, 1, 3000,      0,        1200, 13, 4, 0},
    };
    // clang-format on
    const FesteParameter quelle(Land(1, 0));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berechnung b = Frisch();
        b.m_cZeitraum = f.zeitraum;
        b.m_nBerechnungsart = f.art;
        b.m_dBrutto = f.brutto;
        b.m_dAuszahlung = f.auszahlung;
        b.m_dJahresfreibetrag = f.freibetrag;
        b.m_lFreibetragAb = f.ab;
        b.m_lMonat = f.monat;
        EXPECT_EQ(f.code, EingabenPruefen(b, quelle));
    }
}

TEST(Eingabe, NeuberechnenRechnetNurNachBestandenenPruefungen) {
    const FesteParameter quelle(Land(1, 0));
    Berechnung b = Frisch();
    b.m_dBrutto = 3000;
    // Both this and the empty payment below must be corrected before the checks and the
    // computation run.
    b.m_lTage = 4;
    b.m_EZ.bVorhanden = 1;
    bool entfernt = false;
    ASSERT_EQ(0, Neuberechnen(b, quelle, &entfernt));
    EXPECT_TRUE(entfernt);
    EXPECT_EQ(1, b.m_lTage);
    // One twelfth of 5298, the annual tax on 12 × 3000 = 36000.
    EXPECT_DOUBLE_EQ(441.50, b.m_dLohnsteuer);
    const Berechnung vorher = b;

    b.m_lJahr = 1996;
    // The higher pay would change the tax, so equal results below prove that nothing was computed
    // after the failed check.
    b.m_dBrutto = 4000;
    EXPECT_EQ(80, Neuberechnen(b, quelle, &entfernt));
    // The variable still holds true from the first call, so this also shows that the flag is
    // written when a check fails.
    EXPECT_FALSE(entfernt);
    EXPECT_EQ(vorher.m_dLohnsteuer, b.m_dLohnsteuer);
    EXPECT_EQ(vorher.m_dAuszahlung, b.m_dAuszahlung);

    b.m_lJahr = 1995;
    b.m_nBundesland = 2; // no parameters: the read status comes back
    EXPECT_EQ(FesteParameter::NICHT_GEFUNDEN, Neuberechnen(b, quelle));
}

// Text numbers do not follow the codes strictly: 16 and 17 are swapped. Codes without an entry of
// their own, such as 4 and -1, share text 61280 but keep their number in the status line.
TEST(Codes, TexteDerStatuszeile) {
    struct Fall {
        int16_t code;
        unsigned text;
        const char* zeile;
    };
    // clang-format off
    const Fall faelle[] = {
        {0,   57345, "Hilfe mit F1"},
        {10,  61281, "10 : Ungültige Steuerklasse !"},
        {11,  61282, "11 : Allgemeiner Berechnungsfehler !"},
        {12,  61283, "12 : Allgemeiner Berechnungsfehler !"},
        {13,  61284, "13 : Dieser Abrechnungszeitraum kann nicht berechnet werden !"},
        {14,  61285, "14 : Allgemeiner Berechnungsfehler !"},
        {15,  61286, "15 : Allgemeiner Berechnungsfehler !"},
        {16,  61288, "16 : In den Steuerklassen 5 und 6 dürfen keine Kinderfreibeträge eingetragen werden !"},
        {17,  61287, "17 : In der Steuerklasse 2 muß ein Kinderfreibetrag vorliegen"},
        {18,  61289, "18 : In der Steuerklasse 6 kann keine Direktversicherung berechnet werden !"},
        {70,  61298, "70 : Bei besonderer Tabelle darf keine Renten- oder Arbeitsl.vers. berechnet werden !"},
        {80,  61290, "80 : Für diesen Zeitraum kann keine Berechnung durchgeführt werden"},
        {90,  61299, "90 : Der Freibetrag kann nicht berechnet werden da ungültiger Monat !"},
        {100, 61307, "100 : Maximaler Zahlenbereich erreicht !"},
        {101, 61308, "101 : Die Parameter des Bundeslandes enthalten einen ungültigen Wert !"},
        {102, 61309, "102 : Die Umlagesätze der Firma sind ungültig !"},
        {110, 61306, "110 : Bitte geben Sie noch die Einmalzahlung ein !"},
        {111, 61318, "111 : Die Direktversicherung übersteigt den Betrag der Einmalzahlung !"},
        {112, 61319, "112 : Bei der Berechnungsart Netto auf Brutto kann kein Kammerbeitrag berücksichtigt werden !"},
        {113, 61320, "113 : Bei der Berechnungsart Netto auf Brutto kann kein Kammerbeitrag berücksichtigt werden !"},
        {4,   61280, "4 : Allgemeiner Berechnungsfehler !"},
        {-1,  61280, "-1 : Allgemeiner Berechnungsfehler !"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        EXPECT_EQ(f.text, CodeTextNummer(f.code));
        EXPECT_EQ(f.zeile, CodeStatuszeile(f.code));
        const std::string zeile = f.zeile;
        // The message is the status line without its prefix: for code 10 the separator is found at
        // 2, so the text starts at 5. Code 0 has no prefix and must be left out, since npos + 3
        // wraps to 2 and would cut off the first two letters.
        const std::string meldung = f.code == 0 ? zeile : zeile.substr(zeile.find(" : ") + 3);
        EXPECT_EQ(meldung, CodeMeldung(f.code));
    }
}

} // namespace
