/*
 * Runs the slda-calc tool on a temporary installation and checks that parameters read from its
 * data files give the same answers as the same parameters written into the JSON input. Most tests
 * go through Rechnen, which calls the tool with or without --data and parses its output. Nrw and
 * MUSTERFIRMA hold by hand what the files should contain, so a run without files serves as the
 * expected result. The remaining tests cover batch runs on several threads, the longest target
 * path and a directory that does not exist. SLDA_WINDIR is set for the whole process and has to
 * name the installation in use before the tool starts.
 */
#include "tests/support/temp_installation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

using nlohmann::json;

namespace {

// Nordrhein Westfalen as the installation holds it for 1995 and 1994.
json Nrw(double bbg, double geringverdiener, double rv, double pv, double pvAG) {
    // The parameters are the values that differ between 1995 and 1994; the rest is the same for
    // both years. If the state file's contents change, these values have to follow or the
    // comparisons fail.
    return {{"number", 10},
            {"name", "Nordrhein Westfalen"},
            {"east", 0},
            {"flat_wage_tax", 15},
            {"flat_church_tax", 7},
            {"church_tax", 9},
            {"pension_ceiling", bbg},
            {"low_earner_limit", geringverdiener},
            {"pension_rate", rv},
            {"unemployment_rate", 6.5},
            {"care_rate", pv},
            {"care_employer_share", pvAG},
            {"car_per_km", 0.52},
            {"car_per_distance_km", 0.70},
            {"chamber_rule", 0},
            {"church_min_per_day", 0},
            {"church_min_rule", "A"}};
}

// The levy rates of the sample company that setup installs, needed where a run has no files to
// read them from.
const json MUSTERFIRMA = {{"u1_rate", 2.5}, {"u2_rate", 0.2}, {"levy_ceiling", 0}};

class CalcDataTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so m_inst is a fresh installation every time
    // and this runs after its setup has finished.
    void SetUp() override {
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        // The record manager's start reads the installation's settings, not the user's.
        setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
    }
    void TearDown() override { unsetenv("SLDA_WINDIR"); }

    // Without mitDaten the tool gets no --data, so the objects in anfrage are its one source of
    // state and company values. Output that is not JSON gives a discarded value instead of an
    // exception, which is why callers check is_object() before they look into the result.
    json Rechnen(const json& anfrage, bool mitDaten) {
        std::vector<std::string> args;
        if (mitDaten) {
            args = {"--data", m_inst.Root()};
        }
        const ToolErgebnis ergebnis = RunTool("slda-calc", args, anfrage.dump());
        EXPECT_EQ(ergebnis.exitCode, 0) << ergebnis.err;
        EXPECT_EQ(ergebnis.err, "");
        return json::parse(ergebnis.out, nullptr, false);
    }

    TempInstallation m_inst;
};

TEST_F(CalcDataTest, ClassIInNrwJanuary1995TakesTheStateAndCompanyFiles) {
    const json record = {{"m_dBrutto", 3000.0}, {"m_cSteuerklasse", 1}, {"m_nBundesland", 10},
                         {"m_lMonat", 1},       {"m_lJahr", 1995},      {"m_nU1", 1},
                         {"m_nU2", 1}};
    const json ausDateien = Rechnen({{"record", record}}, true);
    const json ausObjekt = Rechnen(
        {{"record", record}, {"state", Nrw(93600, 580, 18.6, 1.0, 50)}, {"company", MUSTERFIRMA}},
        false);

    ASSERT_TRUE(ausDateien.is_object());
    EXPECT_EQ(ausDateien["code"], 0);
    // Compares the whole answers, so a difference in a field not checked below is noticed as well.
    EXPECT_EQ(ausDateien, ausObjekt);
    const json& r = ausDateien["record"];
    EXPECT_DOUBLE_EQ(r["m_dRVAN"].get<double>(), 279.0); // 18.6 % halved
    EXPECT_DOUBLE_EQ(r["m_dPVAN"].get<double>(), 15.0);  // care began in 1995
    // 2.5 % of 3000 is 75, and the 0.2 % of the next line gives 6; both rates come from the
    // company file.
    EXPECT_DOUBLE_EQ(r["m_dUmlageU1"].get<double>(), 75.0);
    EXPECT_DOUBLE_EQ(r["m_dUmlageU2"].get<double>(), 6.0);
}

TEST_F(CalcDataTest, TheMarchClauseReadsThe1994Record) {
    const json record = {{"m_dBrutto", 6000.0},
                         {"m_nBundesland", 10},
                         {"m_lMonat", 2},
                         {"m_lJahr", 1995},
                         {"m_EZ",
                          {{"bVorhanden", 1},
                           {"dBetrag", 8000.0},
                           {"dJahresbrutto", 72000.0},
                           {"lArt", 2},
                           {"bMaerzklausel", 1},
                           {"lTageKV", 360},
                           {"lTageRV", 360},
                           {"lTageAV", 360},
                           {"dEntgeltKV", 66000.0},
                           {"dEntgeltRV", 66000.0},
                           {"dEntgeltAV", 66000.0},
                           {"nPflichtKV", 1},
                           {"nPflichtRV", 1},
                           {"nPflichtAV", 1},
                           {"dKVSatzVorjahr", 13.2}}}};
    const json ausDateien = Rechnen({{"record", record}}, true);
    // The 1994 values go in as state_previous_year. The run with files gets no such object and
    // must find that record by itself.
    const json ausObjekt = Rechnen({{"record", record},
                                    {"state", Nrw(93600, 580, 18.6, 1.0, 50)},
                                    {"state_previous_year", Nrw(91200, 560, 19.2, 0, 0)},
                                    {"company", MUSTERFIRMA}},
                                   false);
    ASSERT_TRUE(ausDateien.is_object());
    EXPECT_EQ(ausDateien, ausObjekt);
    // The same input without the 1994 record must end with another code. Otherwise the two answers
    // above could agree simply because neither used it.
    const json ohneVorjahr =
        Rechnen({{"record", record}, {"state", Nrw(93600, 580, 18.6, 1.0, 50)}}, false);
    EXPECT_NE(ausDateien["code"], ohneVorjahr["code"]) << "the previous year's record was used";
}

TEST_F(CalcDataTest, ObjectsOfTheInputComeFirstAndTheFilesAnswerTheRest) {
    const json record = {{"m_dBrutto", 3000.0}, {"m_nBundesland", 10}, {"m_lMonat", 1},
                         {"m_lJahr", 1995},     {"m_nU1", 1},          {"m_nU2", 1}};
    // Rates unlike those of the company file show which source won: 1 % of 3000 is 30 and 0.5 % is
    // 15, where the file would give 75 and 6.
    const json eigeneFirma = {{"u1_rate", 1.0}, {"u2_rate", 0.5}, {"levy_ceiling", 0}};
    const json mitFirma = Rechnen({{"record", record}, {"company", eigeneFirma}}, true);
    ASSERT_TRUE(mitFirma.is_object());
    EXPECT_DOUBLE_EQ(mitFirma["record"]["m_dUmlageU1"].get<double>(), 30.0);
    EXPECT_DOUBLE_EQ(mitFirma["record"]["m_dUmlageU2"].get<double>(), 15.0);
    EXPECT_DOUBLE_EQ(mitFirma["record"]["m_dRVAN"].get<double>(), 279.0) << "state from the file";

    // A state of the input without the previous year's: the March clause reads the file's.
    json maerz = record;
    maerz["m_lMonat"] = 2;
    maerz["m_EZ"] = {{"bVorhanden", 1},
                     {"dBetrag", 8000.0},
                     {"dJahresbrutto", 36000.0},
                     {"lArt", 2},
                     {"bMaerzklausel", 1},
                     {"lTageKV", 60},
                     {"lTageRV", 60},
                     {"lTageAV", 60},
                     {"dEntgeltKV", 3000.0},
                     {"dEntgeltRV", 3000.0},
                     {"dEntgeltAV", 3000.0},
                     {"nPflichtKV", 1},
                     {"nPflichtRV", 1},
                     {"nPflichtAV", 1}};
    const json staat = Nrw(93600, 580, 18.6, 1.0, 50);
    // Here the state comes from the input, while the previous year's state and the company must
    // come from the files. The run after it gets all of them as objects and no files, so equal
    // answers prove that each gap was filled.
    const json teils = Rechnen({{"record", maerz}, {"state", staat}}, true);
    const json ganz = Rechnen({{"record", maerz},
                               {"state", staat},
                               {"state_previous_year", Nrw(91200, 560, 19.2, 0, 0)},
                               {"company", MUSTERFIRMA}},
                              false);
    ASSERT_TRUE(teils.is_object());
    EXPECT_EQ(teils["code"], 0);
    EXPECT_EQ(teils, ganz);
}

// The longest target slda-setup accepts: its "QZDaten" entry has the 99 characters that
// SLDA.INI gives back.
// The workers of a batch take turns at the installation's files: every state and month on
// several threads gives the lines of one thread.
TEST_F(CalcDataTest, ABatchOnSeveralThreadsReadsTheFilesInTurn) {
    std::string stapel;
    for (int i = 0; i < 400; ++i) {
        const json record = {{"m_dBrutto", 1500.0 + 17 * i},
                             {"m_nBundesland", 1 + i % 16},
                             {"m_lMonat", 1 + i % 12},
                             {"m_nU1", 1},
                             {"m_nU2", i % 2}};
        stapel += json({{"record", record}}).dump() + "\n";
    }
    const std::vector<std::string> daten = {"--data", m_inst.Root(), "--batch"};
    std::vector<std::string> einer = daten;
    einer.insert(einer.end(), {"--jobs", "1"});
    std::vector<std::string> viele = daten;
    viele.insert(viele.end(), {"--jobs", "8"});
    const ToolErgebnis eins = RunTool("slda-calc", einer, stapel);
    const ToolErgebnis acht = RunTool("slda-calc", viele, stapel);
    EXPECT_EQ(eins.exitCode, 0) << eins.err;
    EXPECT_EQ(acht.exitCode, 0) << acht.err;
    EXPECT_EQ(std::count(eins.out.begin(), eins.out.end(), '\n'), 400);
    // Equal text also means equal order: eight workers must put out their lines in the order of
    // the input. EXPECT_TRUE keeps a failure from printing both outputs in full.
    EXPECT_TRUE(eins.out == acht.out);
    // The company file answered: the first line's levy comes from its rate.
    const json erste = json::parse(eins.out.substr(0, eins.out.find('\n')), nullptr, false);
    EXPECT_EQ(erste["code"], 0);
    EXPECT_DOUBLE_EQ(erste["record"]["m_dUmlageU1"].get<double>(), 37.5); // 2.5 % of 1500
}

TEST_F(CalcDataTest, TheLongestAcceptedTargetWorks) {
    TempInstallation lang(90);
    ASSERT_TRUE(lang.Ok()) << lang.Fehler();
    // The 90 characters of the target and a closing slash. "QZDaten/" adds 8 more, which makes the
    // 99 that the settings can give back.
    ASSERT_EQ(lang.Root().size(), 91u);
    // Replaces the value from SetUp, since this test uses its own installation; TearDown removes
    // it as usual.
    setenv("SLDA_WINDIR", lang.Config().c_str(), 1);
    const json record = {{"m_dBrutto", 3000.0}, {"m_nBundesland", 10}, {"m_lMonat", 1},
                         {"m_lJahr", 1995},     {"m_nU1", 1},          {"m_nU2", 1}};
    const ToolErgebnis ergebnis =
        RunTool("slda-calc", {"--data", lang.Root()}, json({{"record", record}}).dump());
    EXPECT_EQ(ergebnis.exitCode, 0) << ergebnis.err;
    const json antwort = json::parse(ergebnis.out, nullptr, false);
    ASSERT_TRUE(antwort.is_object()) << ergebnis.out;
    EXPECT_EQ(antwort["code"], 0);
    EXPECT_DOUBLE_EQ(antwort["record"]["m_dUmlageU1"].get<double>(), 75.0);
}

TEST_F(CalcDataTest, ADirectoryWithoutInstallationIsRefused) {
    const ToolErgebnis ergebnis =
        RunTool("slda-calc", {"--data", m_inst.Root() + "fehlt"}, R"({"record":{}})");
    // The call fails with a message on the error stream and no partial answer on standard output.
    EXPECT_EQ(ergebnis.exitCode, 2);
    EXPECT_NE(ergebnis.err, "");
    EXPECT_EQ(ergebnis.out, "");
}

} // namespace
