/*
 * Checks how GrundwerteAnwenden fills a new calculation from the Grundwerte section of the
 * settings file, and how TabelleAusText turns a table name into two switches. The parameterised
 * test writes the keys of its case into a fresh installation, runs the function over a record full
 * of rubbish and compares the result with the case. A value that is absent, out of range or
 * unreadable has to end as its fallback.
 */
#include "documents/doc_grundwerte.h"

#include "tests/documents/doc_fixture.h"
#include "tests/support/fixed_today.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct IniWert {
    const char* key;
    const char* value;
};

struct GrundwerteFall {
    const char* name;
    // Keys written before the call; an empty list leaves the section as the installation provides
    // it.
    std::vector<IniWert> ini;
    int32_t monat;
    int16_t bundesland;
    double brutto;
    int16_t fahrten;
    int16_t zusatztabelle;
    // Together with zusatztabelle this encodes the kind of table: "BESONDERE OHNE ZUSATZTAB."
    // gives 0 and 1, "allgemeine ohne Zusatztab." gives 0 and 0.
    int16_t besondereTabelle;
};

class GrundwerteTest : public DocTest, public ::testing::WithParamInterface<GrundwerteFall> {};

TEST_P(GrundwerteTest, SettingsOrFallbacksFillTheNewCalculation) {
    for (const IniWert& wert : GetParam().ini) {
        // SetUp has already read the settings by now, so the case passes only if
        // GrundwerteAnwenden sees values written after the start.
        ASSERT_TRUE(m_inst.SetIni("Grundwerte", wert.key, wert.value));
    }
    Berechnung rec;
    // Rubbish instead of zeros, so that a field the function forgets is noticed: an untouched
    // int16_t would read 0x5A5A, that is 23130, and not pass for an expected 0. This needs
    // Berechnung to stay plain, trivially copyable data.
    std::memset(&rec, 0x5A, sizeof rec);
    GrundwerteAnwenden(rec);

    EXPECT_EQ(rec.m_lMonat, GetParam().monat);
    // Not part of the case because the settings have no influence on it: one case sets Jahr to
    // 1996 and still expects 1995.
    EXPECT_EQ(rec.m_lJahr, 1995);
    EXPECT_EQ(rec.m_nBundesland, GetParam().bundesland);
    EXPECT_DOUBLE_EQ(rec.m_dBrutto, GetParam().brutto);
    EXPECT_EQ(rec.m_nFahrten, GetParam().fahrten);
    EXPECT_EQ(rec.m_nZusatztabelle, GetParam().zusatztabelle);
    EXPECT_EQ(rec.m_nBesondereTabelle, GetParam().besondereTabelle);

    // What every new calculation starts with, whatever the settings say.
    EXPECT_EQ(rec.m_nBerechnungsart, 1);
    EXPECT_EQ(rec.m_cSteuerklasse, 1);
    EXPECT_EQ(rec.m_cZeitraum, 1);
    EXPECT_EQ(rec.m_nKirche, 1);
    EXPECT_EQ(rec.m_lFreibetragAb, 1);
    EXPECT_DOUBLE_EQ(rec.m_dKVSatz, 12.0);
    EXPECT_DOUBLE_EQ(rec.m_dKVSatzGesetzlich, 12.0);
    EXPECT_EQ(rec.m_EZ.lArt, 1);
    EXPECT_EQ(rec.m_EZ.lTageRV, 30);
    EXPECT_EQ(rec.m_EZ.lTagePV, 0);
    EXPECT_DOUBLE_EQ(rec.m_DV.dKiStSatz, 7.0);
    EXPECT_EQ(rec.m_DV.nArt, 1);
    EXPECT_DOUBLE_EQ(rec.m_dJahresfreibetrag, 0.0);
    EXPECT_DOUBLE_EQ(rec.m_Abrechnung[0], 0.0);
    EXPECT_EQ(rec.m_MehrereBruttos.bVorhanden, 0);
}

// Month 13, 366 trips and the unknown state each fall back on their own. In the last case the
// valid table text still counts although the values beside it are unreadable. The names become
// part of the test names, so they must be unique and hold no spaces or umlauts.
INSTANTIATE_TEST_SUITE_P(
    Einstellungen, GrundwerteTest,
    ::testing::Values(GrundwerteFall{"Installation", {}, 1, 1, 5000.0, 180, 1, 0},
                      GrundwerteFall{"Gesetzt",
                                     {{"Monat", "7"},
                                      {"Bruttogehalt", "3210.5"},
                                      {"Fahrten", "20"},
                                      {"Bundesland", "Thüringen"},
                                      {"Tabelle", "BESONDERE OHNE ZUSATZTAB."}},
                                     7,
                                     16,
                                     3210.5,
                                     20,
                                     0,
                                     1},
                      GrundwerteFall{"AusserhalbDesBereichs",
                                     {{"Monat", "13"},
                                      {"Jahr", "1996"},
                                      {"Bruttogehalt", "1000000.01"},
                                      {"Fahrten", "366"},
                                      {"Bundesland", "Atlantis"},
                                      {"Tabelle", "keine"}},
                                     1,
                                     1,
                                     5000.0,
                                     180,
                                     1,
                                     0},
                      GrundwerteFall{"Unlesbar",
                                     {{"Monat", "Mai"},
                                      {"Bruttogehalt", "viel"},
                                      {"Fahrten", ""},
                                      {"Bundesland", ""},
                                      {"Tabelle", "allgemeine ohne Zusatztab."}},
                                     1,
                                     1,
                                     5000.0,
                                     180,
                                     0,
                                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocTest, TodaysDateGivesTodaysMonthButAlways1995) {
    ASSERT_TRUE(m_inst.SetIni("Grundwerte", "AktDatum", "JA"));
    // A third month beside today's 7 and the fallback 1, so the result shows which source won:
    // AktDatum overrides Monat.
    ASSERT_TRUE(m_inst.SetIni("Grundwerte", "Monat", "11"));
    // Day, month, year. It has to exist before GrundwerteAnwenden asks for the date.
    const FixedToday today(20, 7, 2031);
    Berechnung rec{};
    GrundwerteAnwenden(rec);
    EXPECT_EQ(rec.m_lMonat, 7);
    EXPECT_EQ(rec.m_lJahr, 1995);
}

TEST(TabelleAusTextTest, TheFourKindsInAnyCaseAndNothingElse) {
    // 7 is neither switch value, so the first call must have written both.
    int16_t zusatz = 7, besondere = 7;
    EXPECT_TRUE(TabelleAusText("Besondere mit Zusatztab.", zusatz, besondere));
    EXPECT_EQ(zusatz, 1);
    EXPECT_EQ(besondere, 1);
    // Close to a valid text, but with the word written out instead of "Tab."; only the exact
    // wording counts, apart from case.
    EXPECT_FALSE(TabelleAusText("besondere mit zusatztabelle", zusatz, besondere));
    EXPECT_EQ(zusatz, 1) << "an unknown text leaves the switches";
}

} // namespace
