// The first start of the installed program on an account without an installation: slda-setup
// beside the program makes one in the user's data directory, and the program then works in
// its program directory.
#include "shell/erstinstallation.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Without the variable the setup program is looked for in the current directory.
std::string BinDir() {
    const char* bin = std::getenv("SLDA_BIN_DIR");
    return bin ? bin : ".";
}

class Erstinstallation : public ::testing::Test {
protected:
    // Both variables point into the temporary directory, so the account's own settings and data
    // stay untouched. Neither of the two directories is created here, which is what makes the
    // account look fresh.
    void SetUp() override {
        ASSERT_TRUE(m_temp.Ok());
        m_sKonfiguration = m_temp.Path() + "/config/soldara95/";
        m_sZiel = m_temp.Path() + "/data/soldara95/";
        setenv("SLDA_WINDIR", m_sKonfiguration.c_str(), 1);
        setenv("SLDA_INSTALL_DIR", m_sZiel.c_str(), 1);
        m_vorher = fs::current_path();
    }
    void TearDown() override {
        // A test may have moved the process into the temporary installation; it has to leave
        // before m_temp is destroyed, which happens after TearDown.
        fs::current_path(m_vorher);
        unsetenv("SLDA_WINDIR");
        unsetenv("SLDA_INSTALL_DIR");
    }

    TempDir m_temp{"slda-erststart"};
    MeldungRecorder m_meldungen;
    std::string m_sKonfiguration;
    std::string m_sZiel;
    fs::path m_vorher;
};

TEST_F(Erstinstallation, AFreshAccountGetsAnInstallationAndStartsInItsProgramDirectory) {
    ASSERT_TRUE(EigeneInstallationBereitstellen(BinDir() + "/slda-setup"));
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_TRUE(fs::is_regular_file(m_sKonfiguration + "SLDA.INI"));
    EXPECT_TRUE(fs::is_regular_file(m_sZiel + "Prog/qz_land.btw"));
    EXPECT_TRUE(fs::is_regular_file(m_sZiel + "Daten/dor_pers.btw"));
    EXPECT_TRUE(fs::is_regular_file(m_sZiel + "Prog/SLDA_index.html"));

    InsProgrammverzeichnisWechseln();
    // current_path() reports the path with symbolic links resolved, so the expected one is
    // resolved too.
    EXPECT_EQ(fs::current_path(), fs::canonical(m_sZiel + "Prog"));

    // The second start finds the settings and leaves the installation alone.
    std::ofstream(m_sZiel + "Prog/notiz.txt") << "bleibt";
    // The setup program named here does not exist, so success shows that existing settings keep it
    // from being started.
    ASSERT_TRUE(EigeneInstallationBereitstellen(m_temp.Path() + "/kein-setup"));
    EXPECT_TRUE(fs::exists(m_sZiel + "Prog/notiz.txt"));
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(Erstinstallation, WithoutSettingsAfterwardsTheStartStopsWithWhatTheSetupSaid) {
    const struct {
        const char* fall;
        std::string setup;
        void (*vorbereiten)(const std::string& ziel);
        const char* gemeldet;
    } faelle[] = {
        {"no setup program", m_temp.Path() + "/kein-setup", [](const std::string&) {},
         "kein-setup kann nicht ausgeführt werden"},
        {"an installation without settings", BinDir() + "/slda-setup",
         [](const std::string& ziel) { fs::create_directories(ziel + "Daten"); },
         "ist bereits vorhanden"},
        {"a target that is a file", BinDir() + "/slda-setup",
         [](const std::string& ziel) {
             // ziel ends in a slash, so the first parent_path() merely drops it and gives
             // data/soldara95; the second gives data. The file is then written under the very name
             // that the installation directory needs.
             fs::create_directories(fs::path(ziel).parent_path().parent_path());
             std::ofstream(fs::path(ziel).parent_path()) << "keine Installation";
         },
         "Das Verzeichnis kann nicht angelegt werden:"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // A target left by the case before would change the reason why the setup refuses.
        fs::remove_all(m_temp.Path() + "/data");
        f.vorbereiten(m_sZiel);
        m_meldungen.boxes.clear();

        EXPECT_FALSE(EigeneInstallationBereitstellen(f.setup));
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        const std::string& text = m_meldungen.boxes[0].text;
        // rfind with position 0 compares the beginning of the text without searching the rest.
        EXPECT_EQ(text.rfind("Die eigene Installation wurde nicht angelegt:\n", 0), 0u) << text;
        EXPECT_NE(text.find(f.gemeldet), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(m_sKonfiguration + "SLDA.INI"));
    }
}

} // namespace
