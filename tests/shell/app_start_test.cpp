// Start-up and shut-down rules of the application on a real installation: the settings, the
// data files and the recent-employee list.
#include "platform/codec/cp1252.h"
#include "platform/profile/profile.h"
#include "qz_lib/dbase.h"
#include "qz_lib/einstellungen.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/wtools.h"
#include "shell/datenbank.h"
#include "shell/letzte_pers.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Starts the application's settings and data layer on a temporary installation and checks the
// outcome through the fields of CQemlohnEinstellungen, the recorded message boxes and the files
// left on disk. SLDA_WINDIR links the two sides: a test points it at an installation's Config()
// directory, and the start functions look for SLDA.INI there. Starten runs the steps in their
// fixed order, settings before paths before data files, and DatenbankBeenden undoes them. Tests
// that need a damaged or unusual installation build their own and repoint the variable. The
// LetztePers test needs none of this and works on a settings object in memory.
class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no test runs on a
        // half-built installation; TearDown still runs.
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
    }
    void TearDown() override {
        // Also reached by tests that never started the database or have already ended it, so
        // DatenbankBeenden has to accept a call with nothing open. It runs before the members are
        // destroyed, while m_inst still exists.
        DatenbankBeenden(m_e);
        unsetenv("SLDA_WINDIR");
    }

    void Remove(const char* section, const char* key) {
        // On failure the assertion leaves this helper, not the calling test, which carries on and
        // is reported as failed.
        ASSERT_TRUE(DeletePrivateProfileKey(section, key, m_inst.SldaIni()));
    }
    std::string Ini(const char* section, const char* key) {
        // The default "<fehlt>" makes a missing key distinguishable from a key with an empty
        // value.
        return GetPrivateProfileString(section, key, "<fehlt>", 100, m_inst.SldaIni());
    }
    int16_t Starten() {
        // Later steps use the directories read here, so a failed read ends the start at once and
        // the data files are not touched.
        if (EinstellungenLesen(m_e) != START_OK) {
            return START_FEHLER;
        }
        DateipfadeSetzen(m_e);
        return DatenbankStarten(m_e);
    }
    // Needs a started database. The record begins zeroed, so the number returned is the one
    // InsertEmployee writes into satz.lPersNr.
    int32_t NeuerMitarbeiter(const char* vorname, const char* name) {
        PersSatz satz{};
        EXPECT_TRUE(PutCp1252Field(vorname, satz.szVorname, sizeof(satz.szVorname)));
        EXPECT_TRUE(PutCp1252Field(name, satz.szName, sizeof(satz.szName)));
        EXPECT_EQ(QzPers().InsertEmployee(satz), 0);
        return satz.lPersNr;
    }

    // Members are destroyed in reverse order, so the installation outlives the recorder and the
    // settings object.
    TempInstallation m_inst;
    MeldungRecorder m_meldungen;
    CQemlohnEinstellungen m_e;
};

TEST_F(AppStartTest, InstalledSettingsAreRead) {
    ASSERT_EQ(EinstellungsdateiPruefen(), START_OK);
    ASSERT_EQ(EinstellungenLesen(m_e), START_OK);
    EXPECT_EQ(m_e.m_sProgDir, m_inst.Prog());
    EXPECT_EQ(m_e.m_sDatenDir, m_inst.Daten());
    EXPECT_EQ(m_e.m_sQZDatenDir, m_inst.QZDaten());
    // This 0 comes from the installed FirmaNr key: with the key removed, the fallback test below
    // gets -1.
    EXPECT_EQ(m_e.m_lFirmaNr, 0);
    EXPECT_EQ(m_e.m_nPersAutoLaden, 1);
    EXPECT_EQ(m_e.m_nPageSize, 4096);
    EXPECT_EQ(m_e.m_nLocks, 100);
    EXPECT_EQ(m_e.m_nSpeichernEZ, 1);
    EXPECT_EQ(m_e.m_sVersion, "1.00");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

// The longest target slda-setup accepts: every directory is read back whole and the program
// starts on it.
TEST_F(AppStartTest, TheLongestAcceptedInstallationStarts) {
    TempInstallation lang(90);
    ASSERT_TRUE(lang.Ok()) << lang.Fehler();
    // Replaces the directory set by SetUp; the fixture's own installation stays unused in this
    // test.
    setenv("SLDA_WINDIR", lang.Config().c_str(), 1);
    ASSERT_EQ(Starten(), START_OK);
    EXPECT_EQ(m_e.m_sProgDir, lang.Prog());
    EXPECT_EQ(m_e.m_sDatenDir, lang.Daten());
    EXPECT_EQ(m_e.m_sQZDatenDir, lang.QZDaten());
    // Pins the length, so that a change to the test installation cannot quietly turn this into a
    // check of shorter paths.
    EXPECT_EQ(m_e.m_sQZDatenDir.size(), 99u);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // lang is destroyed at the end of this body, before TearDown runs, so the database has to be
    // ended here while its files exist.
    DatenbankBeenden(m_e);
}

TEST_F(AppStartTest, MissingSettingsFileStopsWithItsDirectory) {
    // Only the file goes and its directory stays, because the message has to name the directory
    // that was searched.
    std::filesystem::remove(m_inst.SldaIni());
    EXPECT_EQ(EinstellungsdateiPruefen(), START_FEHLER);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "Die Datei SLDA.INI ist im Windows Verzeichnis " + m_inst.Config() +
                  " nicht vorhanden.\n\n Das Programm kann nicht gestartet werden.");
    EXPECT_EQ(m_meldungen.boxes[0].style, MB_OK | MB_ICONSTOP);
}

TEST_F(AppStartTest, MissingProgramOrDataDirectoryStops) {
    // QZDaten is not in this list because an empty value there is no error: it falls back to the
    // Daten directory, as the fallback test shows.
    for (const char* key : {"Prog", "Daten"}) {
        SCOPED_TRACE(key);
        // A new installation per round keeps the key emptied in the first round from causing the
        // message of the second.
        TempInstallation inst;
        ASSERT_TRUE(inst.Ok());
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        ASSERT_TRUE(inst.SetIni("Verzeichnisse", key, ""));
        m_meldungen.boxes.clear();
        EXPECT_EQ(EinstellungenLesen(m_e), START_FEHLER);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text, "Der Eintrag   < " + std::string(key) +
                                                 " >   unter dem Abschnit  [Verzeichnisse]  ist "
                                                 "nicht vorhanden.\n\n Das Programm kann nicht "
                                                 "gestartet werden.");
    }
}

// Reads in binary mode so that zero bytes and line ends arrive unchanged. A file that cannot be
// opened gives an empty string.
std::string DateiInhalt(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names of the direct entries only, without descending. They are sorted because the iteration
// order of a directory is unspecified and the lists are compared as a whole.
std::vector<std::string> Eintraege(const std::string& verzeichnis) {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(verzeichnis)) {
        namen.push_back(eintrag.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

// A zero byte in a directory value must not let the record manager reach the file named
// before it: the entry counts as missing and nothing is created or changed anywhere.
TEST_F(AppStartTest, DirectoryWithAZeroByteIsRefusedAndTouchesNoFile) {
    for (const char* key : {"Daten", "QZDaten"}) {
        SCOPED_TRACE(key);
        TempInstallation inst;
        ASSERT_TRUE(inst.Ok());
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        const std::string notizen = inst.Root() + "u/notes.txt";
        std::filesystem::create_directories(inst.Root() + "u");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the start is tried.
        std::ofstream(notizen, std::ios::binary) << "meine Notizen\n";
        std::string ini = DateiInhalt(inst.SldaIni());
        // The search text includes the whole value because "Daten=" alone is also the tail of
        // "QZDaten=" and could hit the wrong line.
        const std::string alt = std::string(key) + "=" +
                                (std::string(key) == "Daten" ? inst.Daten() : inst.QZDaten()) +
                                "\n";
        ASSERT_NE(ini.find(alt), std::string::npos);
        // Spliced into the raw file text, since the zero byte has to reach the file. The value
        // becomes the path of notes.txt, a zero byte, then the real directory; read as a C string
        // it would end at notes.txt.
        ini.replace(ini.find(alt), alt.size(),
                    std::string(key) + "=" + notizen + std::string(1, '\0') + inst.Daten() + "\n");
        std::ofstream(inst.SldaIni(), std::ios::binary | std::ios::trunc) << ini;
        // Taken after the test's own changes, so a difference later can only come from the start.
        const std::vector<std::string> vorher = Eintraege(inst.Root());
        m_meldungen.boxes.clear();

        EXPECT_EQ(Starten(), START_FEHLER);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text,
                  "Der Eintrag   < " + std::string(key) +
                      " >   unter dem Abschnitt  [Verzeichnisse]  enthält ein Steuerzeichen und "
                      "ist ungültig.\n\n Das Programm kann nicht gestartet werden.");
        EXPECT_TRUE(DateiInhalt(notizen) == "meine Notizen\n");
        EXPECT_EQ(Eintraege(inst.Root() + "u"), std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(Eintraege(inst.Root()), vorher);
        // Ends this round before its installation is destroyed and the next one takes over the
        // same settings object.
        DatenbankBeenden(m_e);
    }
}

// A data directory that does not exist is named before the record manager looks into it.
TEST_F(AppStartTest, MissingDataDirectoryIsNamedAndStops) {
    for (const char* key : {"Daten", "QZDaten"}) {
        SCOPED_TRACE(key);
        TempInstallation inst;
        ASSERT_TRUE(inst.Ok());
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        const std::string fehlt = inst.Root() + "fehlt/";
        ASSERT_TRUE(inst.SetIni("Verzeichnisse", key, fehlt));
        m_meldungen.boxes.clear();
        EXPECT_EQ(Starten(), START_FEHLER);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text,
                  "Das Verzeichnis\n" + fehlt + "\naus dem Eintrag  < " + key +
                      " >  unter dem Abschnitt  [Verzeichnisse]  ist nicht vorhanden.\n\n "
                      "Das Programm kann nicht gestartet werden.");
        EXPECT_EQ(m_meldungen.boxes[0].style, MB_OK | MB_ICONSTOP);
        // The start may report the directory but must not create it.
        EXPECT_FALSE(std::filesystem::exists(fehlt));
        DatenbankBeenden(m_e);
    }
}

TEST_F(AppStartTest, FallbacksOfMissingAndInvalidKeys) {
    // An empty QZDaten is replaced by the Daten directory, not reported.
    ASSERT_TRUE(m_inst.SetIni("Verzeichnisse", "QZDaten", ""));
    // Stored without its last character, the separator; the value read back is expected to have it
    // again.
    ASSERT_TRUE(m_inst.SetIni("Verzeichnisse", "Daten",
                              m_inst.Daten().substr(0, m_inst.Daten().size() - 1)));
    Remove("Firma", "FirmaNr");
    // 40000 is not accepted, and the page size comes out as 4096, the same as on an untouched
    // installation.
    ASSERT_TRUE(m_inst.SetIni("Btrieve", "Pagesize", "40000"));
    Remove("Btrieve", "Locks");
    ASSERT_TRUE(m_inst.SetIni("Grundwerte", "SpeichernEZ", "vielleicht"));
    ASSERT_TRUE(m_inst.SetIni("Optionen", "Virus", "3"));
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers1", "17"));
    // An unreadable entry ends the list: 17 is kept, "zwei" gives 0, and the valid 19 behind it is
    // dropped too, so no gap arises.
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers2", "zwei"));
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers3", "19"));

    ASSERT_EQ(EinstellungenLesen(m_e), START_OK);
    EXPECT_EQ(m_e.m_sDatenDir, m_inst.Daten());
    EXPECT_EQ(m_e.m_sQZDatenDir, m_inst.Daten());
    // Company auto-load is on and no company is named: no company.
    EXPECT_EQ(m_e.m_lFirmaNr, -1);
    EXPECT_EQ(m_e.m_nPageSize, 4096);
    EXPECT_EQ(m_e.m_nLocks, 100);
    EXPECT_EQ(m_e.m_nSpeichernEZ, 1);
    EXPECT_EQ(m_e.m_nVirus, 0);
    EXPECT_EQ(m_e.m_alLetztePers[0], 17);
    EXPECT_EQ(m_e.m_alLetztePers[1], 0);
    EXPECT_EQ(m_e.m_alLetztePers[2], 0);
}

TEST_F(AppStartTest, CompanyNumberIsZeroWithoutCompanyAutoLoad) {
    ASSERT_TRUE(m_inst.SetIni("Firma", "AutoLaden", "0"));
    // With auto-load off the number in the file does not count: -1 is stored and 0 comes back.
    ASSERT_TRUE(m_inst.SetIni("Firma", "FirmaNr", "-1"));
    ASSERT_EQ(EinstellungenLesen(m_e), START_OK);
    EXPECT_EQ(m_e.m_lFirmaNr, 0);
}

TEST_F(AppStartTest, DataFilesAreCheckedAndTheEmployeeFileStaysOpen) {
    ASSERT_EQ(Starten(), START_OK);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_EQ(m_e.m_fDbGestartet, 1);
    EXPECT_EQ(m_e.m_fPersOffen, 1);
    EXPECT_TRUE(QzPers().IsOpen());
    // The employee file lies in the shared directory QZDaten, not in Daten.
    EXPECT_EQ(QzPers().GetPathName(), m_inst.QZDaten() + "qz_pers.btw");
    DatenbankBeenden(m_e);
    EXPECT_FALSE(QzPers().IsOpen());
    EXPECT_EQ(DatabaseStarted(), 0);
    EXPECT_EQ(m_e.m_fDbGestartet, 0);
}

TEST_F(AppStartTest, FirstMissingDataFileIsNamed) {
    struct Fall {
        const char* file;
        // Selects the directory the file lives in: QZDaten when true, Daten when false.
        bool shared;
    };
    // Removed in reverse order of the check, so each round finds the file just removed.
    for (const Fall& fall :
         {Fall{"qz_verwa.btw", true}, Fall{"qz_pers.btw", true}, Fall{"dor_pers.btw", false},
          Fall{"dor_kran.btw", true}, Fall{"qz_firma.btw", true}}) {
        SCOPED_TRACE(fall.file);
        // Files removed in earlier rounds stay away. In the second round qz_verwa.btw and
        // qz_pers.btw are both missing and the box must name qz_pers.btw, which proves that it is
        // checked earlier.
        const std::string path = (fall.shared ? m_inst.QZDaten() : m_inst.Daten()) + fall.file;
        ASSERT_TRUE(std::filesystem::remove(path));
        m_meldungen.boxes.clear();
        EXPECT_EQ(Starten(), START_FEHLER);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text,
                  "\nDie Datei\n" + ShortenPath(path, 40) + "\nkann nicht geöffnet werden.");
        EXPECT_EQ(m_meldungen.boxes[0].style, MB_OK | MB_ICONSTOP);
        // Holds in the first round as well, where qz_pers.btw is present and only a file checked
        // after it is missing.
        EXPECT_FALSE(QzPers().IsOpen());
        DatenbankBeenden(m_e);
        EXPECT_EQ(DatabaseStarted(), 0);
    }
}

TEST_F(AppStartTest, MissingStateFileIsCreated) {
    // remove returns true only for a file that existed, so the later check cannot pass on a file
    // that was there all along.
    ASSERT_TRUE(std::filesystem::remove(m_inst.Daten() + "dor_bula.btw"));
    ASSERT_EQ(Starten(), START_OK);
    EXPECT_TRUE(std::filesystem::exists(m_inst.Daten() + "dor_bula.btw"));
}

TEST_F(AppStartTest, RecentEmployeesAreCheckedAndPacked) {
    ASSERT_EQ(Starten(), START_OK);
    const int32_t anna = NeuerMitarbeiter("Anna", "Berg");
    const int32_t paul = NeuerMitarbeiter("Paul", "Adler");
    // The first number belongs to neither new employee. It has to be dropped and the others move
    // up: {unknown, anna, paul} becomes {anna, paul, 0}, with the names in matching slots.
    m_e.m_alLetztePers = {anna + paul + 100, anna, paul};
    LetztePersPruefen(m_e);
    EXPECT_EQ(m_e.m_alLetztePers, (std::array<int32_t, 3>{anna, paul, 0}));
    EXPECT_EQ(m_e.m_asLetztePersName[0], "Anna Berg");
    EXPECT_EQ(m_e.m_asLetztePersName[1], "Paul Adler");
    EXPECT_EQ(m_e.m_asLetztePersName[2], "");

    const std::vector<LetztePersEintrag> menu = LetztePersMenue(m_e);
    // Empty slots give no menu entry. The command ids count up from 32780 and the mnemonic digit
    // from 1.
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].nId, 32780u);
    EXPECT_EQ(menu[0].sText, "&1 Anna Berg");
    EXPECT_EQ(menu[1].nId, 32781u);
    EXPECT_EQ(menu[1].sText, "&2 Paul Adler");
    EXPECT_EQ(menu[1].lPersNr, paul);
}

TEST(LetztePers, MovingToTopAndRemoving) {
    CQemlohnEinstellungen e;
    EXPECT_TRUE(LetztePersMenue(e).empty());
    // 0 marks an empty slot, so it is ignored as an employee number.
    LetztePersNachOben(e, 0, "niemand");
    EXPECT_EQ(e.m_alLetztePers, (std::array<int32_t, 3>{0, 0, 0}));
    LetztePersNachOben(e, 1, "A");
    LetztePersNachOben(e, 2, "B");
    LetztePersNachOben(e, 3, "C");
    EXPECT_EQ(e.m_alLetztePers, (std::array<int32_t, 3>{3, 2, 1}));
    // Already in the list: moves up, nothing drops out.
    LetztePersNachOben(e, 1, "A");
    EXPECT_EQ(e.m_alLetztePers, (std::array<int32_t, 3>{1, 3, 2}));
    EXPECT_EQ(e.m_asLetztePersName, (std::array<std::string, 3>{"A", "C", "B"}));
    // A fourth one pushes the last out.
    LetztePersNachOben(e, 4, "D");
    EXPECT_EQ(e.m_alLetztePers, (std::array<int32_t, 3>{4, 1, 3}));
    // Removing from the middle closes the gap, and the names move with their numbers: {4, 1, 3}
    // becomes {4, 3, 0}.
    LetztePersEntfernen(e, 1);
    EXPECT_EQ(e.m_alLetztePers, (std::array<int32_t, 3>{4, 3, 0}));
    EXPECT_EQ(e.m_asLetztePersName, (std::array<std::string, 3>{"D", "C", ""}));
    LetztePersEntfernen(e, 4);
    LetztePersEntfernen(e, 3);
    EXPECT_TRUE(LetztePersMenue(e).empty());
}

TEST_F(AppStartTest, ComparisonSettingsKeepTheirValueWhenMissing) {
    SteuerklassenEingabe eingabe;
    // Values chosen to show where the result comes from: 123 has to survive the missing key, while
    // the 0 below has to be overwritten by the file's 1.
    eingabe.mann.dFreibetrag = 123;
    eingabe.frau.nZusatztabelle = 0;
    Remove("Steuerklassenwahl", "Freibetrag Mann");
    // 10 is refused as a number of child allowances: the field ends as 0 and a message names the
    // key.
    ASSERT_TRUE(m_inst.SetIni("Steuerklassenwahl", "Kinderfreibetrag", "10"));
    SteuerklassenwahlLesen(eingabe);
    EXPECT_EQ(eingabe.mann.dFreibetrag, 123);
    EXPECT_EQ(eingabe.dKinderfreibetraege, 0);
    EXPECT_EQ(eingabe.mann.dEinkommen, 4000);
    EXPECT_EQ(eingabe.frau.dEinkommen, 2000);
    EXPECT_EQ(eingabe.frau.nZusatztabelle, 1);
    ASSERT_EQ(m_meldungen.boxes.size(), 2u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Fehler beim lesen von \n [Steuerklassenwahl] \n "
                                         "Kinderfreibetrag=");
    EXPECT_EQ(m_meldungen.boxes[1].text, "Fehler beim lesen von \n [Steuerklassenwahl] \n "
                                         "Freibetrag Mann=");

    eingabe.dKinderfreibetraege = 1.5;
    eingabe.frau.nBesondereTabelle = 1;
    eingabe.frau.dEinkommen = 2500.5;
    SteuerklassenwahlSchreiben(eingabe);
    EXPECT_EQ(Ini("Steuerklassenwahl", "Kinderfreibetrag"), "1.5");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Besondere Tabelle Frau"), "Ja");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Einkommen Frau"), "2500.500000");
    // Writing puts back the key removed above, with the value that was kept in memory.
    EXPECT_EQ(Ini("Steuerklassenwahl", "Freibetrag Mann"), "123.000000");
    // A fresh object, so the values compared below can only have come from the file.
    SteuerklassenEingabe gelesen;
    SteuerklassenwahlLesen(gelesen);
    EXPECT_EQ(gelesen.dKinderfreibetraege, 1.5);
    EXPECT_EQ(gelesen.frau.dEinkommen, 2500.5);
    EXPECT_EQ(gelesen.frau.nBesondereTabelle, 1);
}

TEST_F(AppStartTest, CompanyAndRecentEmployeesAreWrittenBack) {
    m_e.m_lFirmaNr = 7;
    m_e.m_alLetztePers = {12, 5, 0};
    FirmaUndLetztePersSchreiben(m_e);
    EXPECT_EQ(Ini("Firma", "FirmaNr"), "7");
    EXPECT_EQ(Ini("Mitarbeiter", "Pers1"), "12");
    EXPECT_EQ(Ini("Mitarbeiter", "Pers2"), "5");
    // Empty slots are written as "0", so an old number cannot stay behind in the file.
    EXPECT_EQ(Ini("Mitarbeiter", "Pers3"), "0");
}

TEST_F(AppStartTest, PreferencesFlag) {
    EXPECT_EQ(GrundwerteGesetzt(), 0);
    GrundwerteGesetztSchreiben();
    EXPECT_EQ(GrundwerteGesetzt(), 1);
    // A missing key counts as set; the 0 at the beginning therefore has to come from an explicit
    // entry in the installed file.
    Remove("Grundwerte", "Gesetzt");
    EXPECT_EQ(GrundwerteGesetzt(), 1);
}

} // namespace
