/*
 * Checks what slda-setup creates: data files, forms, settings and sample records, and how it
 * behaves on a second run, on wrong calls and beside another run. The SetupTest cases share one
 * installation and just read it, while tests that change or repeat a setup make their own.
 * InstallationOffen starts the database on an installation and points the global file modules at
 * it; leaving its scope stops the database again. That scope has to end before another
 * installation is opened or setup runs again, because the modules and SLDA_WINDIR belong to the
 * whole process.
 */
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include "platform/profile/profile.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/krank.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"
#include "tests/support/gepackt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The data files of an installation, opened the way the program opens them.
class InstallationOffen {
public:
    // SLDA_WINDIR comes first because starting the database reads the settings found there. The
    // modules are shared objects that keep their path, so each is set anew here; otherwise it
    // would still point at an earlier test's directory.
    explicit InstallationOffen(const TempInstallation& inst) {
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        m_status = StartDatabase(100, 4096, inst.QZDaten());
        QzFirma().SetPath(inst.QZDaten());
        Krank().SetPath(inst.QZDaten());
        QzPers().SetPath(inst.QZDaten());
        Verwalt().SetPath(inst.QZDaten());
        DorPers().SetPath(inst.Daten());
        QzBula().SetPath(inst.Daten());
        Land().SetPath(inst.Prog());
    }
    // Stops the database just when the start succeeded, and removes the variable so that later
    // tests do not inherit a directory that may be gone.
    ~InstallationOffen() {
        if (m_status == 0) {
            StopDatabase();
        }
        unsetenv("SLDA_WINDIR");
    }
    int16_t Status() const { return m_status; }

private:
    int16_t m_status;
};

class SetupTest : public ::testing::Test {
protected:
    // Setup runs once for all tests of this suite. They may therefore not change its files, or the
    // result would depend on the order of the tests.
    static void SetUpTestSuite() { s_inst = std::make_unique<TempInstallation>(); }
    static void TearDownTestSuite() { s_inst.reset(); }

    // Checked before each test and not when the suite starts, so a failed setup makes every test
    // fail with its message instead of running on missing files.
    void SetUp() override { ASSERT_TRUE(s_inst->Ok()) << s_inst->Fehler(); }

    static std::unique_ptr<TempInstallation> s_inst;
    MeldungRecorder m_meldungen;
};

std::unique_ptr<TempInstallation> SetupTest::s_inst;

TEST_F(SetupTest, EveryDataFileOpensWhereTheProgramLooksForIt) {
    InstallationOffen offen(*s_inst);
    ASSERT_EQ(offen.Status(), 0);
    // Prog, Daten and QZDaten each hold some of these files. Open works on the path given to
    // SetPath, so a file that setup put in the wrong directory fails here, with its full path in
    // the message.
    CDbFile* module[] = {&QzFirma(), &Krank(),  &QzPers(), &Verwalt(),
                         &DorPers(), &QzBula(), &Land()};
    for (CDbFile* modul : module) {
        EXPECT_EQ(modul->Open(""), 0) << modul->GetPathName();
        EXPECT_EQ(modul->Close(), 0) << modul->GetPathName();
    }
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_TRUE(fs::is_directory(s_inst->Prog() + "STANDARD"));
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers have to rule that out themselves.
std::string DateiInhalt(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

TEST_F(SetupTest, TheShippedFormsLieInTheProgramDirectoryWithPristineCopies) {
    const char* formulare[] = {"ABRECH.FOR", "ABRECH.FDR", "ABRECH.FCR", "AG.FOR",
                               "AG.FDR",     "AG.FCR",     "SLDA.FOR",   "Wahl.FOR"};
    for (const char* name : formulare) {
        const std::string quelle = DateiInhalt(fs::path(SLDA_FORMULAR_QUELLE) / name);
        // Without this check a missing source and a missing copy would both read as empty and
        // count as equal.
        ASSERT_FALSE(quelle.empty()) << name;
        EXPECT_EQ(DateiInhalt(s_inst->Prog() + name), quelle) << name;
        EXPECT_EQ(DateiInhalt(s_inst->Prog() + "STANDARD/" + name), quelle) << name;
        // Forms are code page 1252: an umlaut is one byte, never a UTF-8 sequence.
        EXPECT_EQ(quelle.find('\xC3'), std::string::npos) << name;
        EXPECT_NE(quelle.find("@STANDARDSCHRIFT"), std::string::npos) << name;
    }
}

TEST_F(SetupTest, SettingsPointAtTheInstallationWithGermanSeparators) {
    const std::string ini = s_inst->SldaIni();
    // The default is empty, so a missing entry cannot pass for the expected path.
    EXPECT_EQ(GetPrivateProfileString("Verzeichnisse", "Prog", "", 260, ini), s_inst->Prog());
    EXPECT_EQ(GetPrivateProfileString("Verzeichnisse", "Daten", "", 260, ini), s_inst->Daten());
    EXPECT_EQ(GetPrivateProfileString("Verzeichnisse", "QZDaten", "", 260, ini), s_inst->QZDaten());
    EXPECT_EQ(GetPrivateProfileString("Grundwerte", "SpeichernEZ", "", 10, ini), "Ja");
    EXPECT_EQ(GetPrivateProfileString("Grundwerte", "Bundesland", "", 60, ini),
              "Baden Württemberg");
    const std::string win = s_inst->Config() + "WIN.INI";
    EXPECT_EQ(GetPrivateProfileString("intl", "sThousand", "", 10, win), ".");
    EXPECT_EQ(GetPrivateProfileString("intl", "sDecimal", "", 10, win), ",");

    // For these entries it matters that they exist, whatever their value. A lookup with a default
    // could not tell a missing entry from an empty one, hence FindPrivateProfileValue below.
    const char* schluessel[][2] = {
        {"Firma", "AutoLaden"},
        {"Firma", "FirmaNr"},
        {"Optionen", "Netz"},
        {"Optionen", "GemeinsameDB"},
        {"Optionen", "Virus"},
        {"Optionen", "VGroesse"},
        {"Optionen", "VPruef"},
        {"Mitarbeiter", "AutoLaden"},
        {"Mitarbeiter", "AutoAnzeige"},
        {"Mitarbeiter", "Pers1"},
        {"Mitarbeiter", "Pers2"},
        {"Mitarbeiter", "Pers3"},
        {"Btrieve", "Pagesize"},
        {"Btrieve", "Locks"},
        {"Btrieve", "Init"},
        {"Grundwerte", "Gesetzt"},
        {"Grundwerte", "AktDatum"},
        {"Grundwerte", "Monat"},
        {"Grundwerte", "Jahr"},
        {"Grundwerte", "Bruttogehalt"},
        {"Grundwerte", "Fahrten"},
        {"Grundwerte", "Tabelle"},
        {"Grundwerte", "GrafikDim"},
        {"Steuerklassenwahl", "Kinderfreibetrag"},
        {"Steuerklassenwahl", "Einkommen Mann"},
        {"Steuerklassenwahl", "Einkommen Frau"},
        {"Steuerklassenwahl", "Freibetrag Mann"},
        {"Steuerklassenwahl", "Freibetrag Frau"},
        {"Steuerklassenwahl", "Besondere Tabelle Mann"},
        {"Steuerklassenwahl", "Besondere Tabelle Frau"},
        {"Steuerklassenwahl", "Zusatztabelle Mann"},
        {"Steuerklassenwahl", "Zusatztabelle Frau"},
        {"Start", "Delay"},
        {"Start", "LastDelay"},
    };
    for (const auto& [section, key] : schluessel) {
        EXPECT_TRUE(FindPrivateProfileValue(section, key, ini)) << section << "/" << key;
    }
}

TEST_F(SetupTest, SampleCompanyAndInsurersAreThere) {
    InstallationOffen offen(*s_inst);
    ASSERT_EQ(offen.Status(), 0);
    FirmaSatz adresse{};
    // nSatzart goes in as the search value and decides which part of the record is read
    // afterwards: adresse for this kind, umlage for the next.
    adresse.nSatzart = FIRMA_SATZ_ADRESSE;
    ASSERT_EQ(QzFirma().GetCompany(adresse), 0);
    EXPECT_STREQ(adresse.adresse.szName, "Musterfirma GmbH");
    FirmaSatz umlage{};
    umlage.nSatzart = FIRMA_SATZ_UMLAGE;
    ASSERT_EQ(QzFirma().GetCompany(umlage), 0);
    EXPECT_EQ(Wert(umlage.umlage.dU1Satz), 2.5);
    EXPECT_EQ(Wert(umlage.umlage.dU2Satz), 0.2);
    EXPECT_EQ(umlage.umlage.nUmlageGrenze, 0);

    KrankSatz kasse{};
    int anzahl = 0;
    // The walk starts from a zeroed record and hands the record just found back in to get the next
    // one, so kasse must not be cleared inside the loop.
    while (Krank().GetNextInsurer(0, kasse) == 0) {
        ++anzahl;
        // 14 is the length of "Beispielkasse " with its blank; what follows may differ from one
        // insurer to the next.
        EXPECT_EQ(std::strncmp(kasse.szName, "Beispielkasse ", 14), 0) << kasse.szName;
        EXPECT_EQ(kasse.Saetze[0].GueltigAb, CDate(1, 1, 1995));
        // The rates run from the newest to the oldest: 1995, then 1994, and the third slot is
        // unused.
        EXPECT_EQ(kasse.Saetze[1].GueltigAb, CDate(1, 1, 1994));
        EXPECT_GT(Wert(kasse.Saetze[0].dSatz), 10);
        EXPECT_TRUE(kasse.Saetze[2].GueltigAb.IsEmpty());
    }
    // The checks in the loop prove nothing if it did not run, so at least one insurer is required.
    EXPECT_GE(anzahl, 1);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

// One lookup and its expected record. The table below fills the members by position, so a member
// added or moved here shifts the values in every row.
struct LandesFall {
    int16_t land;
    // The day asked for, which need not be a validity date: 15.3.1994 has to find the record valid
    // from 1.1.1994, and 31.12.1993 the one from 1.1.1993.
    CDate tag;
    CDate gueltigAb; // of the record found
    double bbg, geringverdiener, rv, pv, pvAG, kirchensteuer, kiStMinTag;
    int kammer;
};

// West/East, the care share of Sachsen, Hamburg's church-tax minimum, the Saarland chamber,
// and the 1994 records the March clause reads.
const LandesFall LANDES_FAELLE[] = {
    {10, {1, 1, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 9, 0, 0},
    {10, {15, 3, 1994}, {1, 1, 1994}, 91200, 560, 19.2, 0, 0, 9, 0, 0},
    {4, {1, 6, 1995}, {1, 1, 1995}, 76800, 470, 18.6, 1.0, 50, 9, 0, 0},
    {4, {1, 3, 1994}, {1, 1, 1994}, 70800, 440, 19.2, 0, 0, 9, 0, 0},
    {13, {1, 1, 1995}, {1, 1, 1995}, 76800, 470, 18.6, 1.0, 0, 9, 0.02, 0},
    {13, {1, 1, 1994}, {1, 1, 1994}, 70800, 440, 19.2, 0, 0, 9, 0.02, 0},
    {6, {1, 2, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 8, 0.02, 0},
    {12, {1, 1, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 9, 0, 2},
    {5, {1, 1, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 8, 0, 1},
    {7, {1, 12, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 9, 0.01, 0},
    {3, {1, 1, 1995}, {1, 1, 1995}, 93600, 580, 18.6, 1.0, 50, 9, 0, 0},
    {1, {31, 12, 1993}, {1, 1, 1993}, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST_F(SetupTest, FederalStateParametersOf1994And1995) {
    InstallationOffen offen(*s_inst);
    ASSERT_EQ(offen.Status(), 0);
    for (const LandesFall& fall : LANDES_FAELLE) {
        // Names the row in a failure message, since all rows pass through the same checks.
        SCOPED_TRACE("state " + std::to_string(fall.land) + " on " +
                     fall.tag.Format(DATE_FULLYEAR));
        BulaSatz satz{};
        satz.nNummer = fall.land;
        // The record carries the question and the answer: the day asked for goes in through
        // GueltigAb and is replaced by the validity date of the record found, which is compared
        // below.
        satz.GueltigAb = fall.tag;
        ASSERT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
        EXPECT_EQ(satz.nNummer, fall.land);
        EXPECT_EQ(satz.GueltigAb, fall.gueltigAb);
        EXPECT_EQ(Wert(satz.dBBG), fall.bbg);
        EXPECT_EQ(Wert(satz.dGeringverdiener), fall.geringverdiener);
        EXPECT_EQ(Wert(satz.dRVSatz), fall.rv);
        EXPECT_EQ(Wert(satz.dPVSatz), fall.pv);
        EXPECT_EQ(Wert(satz.dPVAGAnteil), fall.pvAG);
        EXPECT_EQ(Wert(satz.dKirchensteuer), fall.kirchensteuer);
        EXPECT_EQ(Wert(satz.dKiStMinTag), fall.kiStMinTag);
        EXPECT_EQ(Wert(satz.cKammer), fall.kammer);
        // The row of 1993 expects a record of zeros, so the values common to the later years are
        // checked just for rows with a ceiling.
        if (fall.bbg != 0) {
            EXPECT_EQ(Wert(satz.dAVSatz), 6.5);
            EXPECT_EQ(Wert(satz.dPauschLSt), 15);
            EXPECT_EQ(Wert(satz.dPauschKiSt), 7);
            EXPECT_EQ(Wert(satz.dKmSatz), 0.52);
            EXPECT_EQ(Wert(satz.dEntfernungSatz), 0.70);
            EXPECT_EQ(satz.nKiStMinRegel, 'A');
        }
    }

    // 19 states on each of the three validity dates.
    BulaSatz satz{};
    int anzahl = 0;
    // Starts from a zeroed record and passes each one found back in, as with the insurers above.
    // 19 states times three dates make the 57.
    while (QzBula().GetNextStateParameters(BULA_KEY_DATUM_NUMMER, satz) == 0) {
        ++anzahl;
    }
    EXPECT_EQ(anzahl, 57);
}

// Adds a calculation as the program would store one.
void BerechnungSpeichern(const TempInstallation& inst, int32_t persNr) {
    // Open for the length of this function, so the database is stopped again when the caller goes
    // on to run setup on the same files.
    InstallationOffen offen(inst);
    ASSERT_EQ(offen.Status(), 0);
    Berechnung rec{};
    rec.m_dBrutto = 3210;
    DorPersSatz satz;
    // Builds the stored form of the calculation under persNr, the number by which BerechnungLesen
    // looks for it later.
    DorPersSatzAusBerechnung(rec, persNr, true, satz);
    ASSERT_EQ(DorPers().InsertCalculation(satz), 0);
}

// Returns the status of the lookup: 0 if the calculation is there, B_KEY_NOT_FOUND if it is not.
// The database is opened just for this call, so the lookup sees the files as the last setup run
// left them.
int16_t BerechnungLesen(const TempInstallation& inst, int32_t persNr) {
    InstallationOffen offen(inst);
    DorPersSatz satz{};
    satz.lPersNr = persNr;
    return DorPers().GetCalculation(0, satz);
}

TEST(SetupWiederholt, ASecondRunKeepsTheDataAndReplaceStartsAfresh) {
    MeldungRecorder meldungen;
    TempInstallation inst;
    ASSERT_TRUE(inst.Ok()) << inst.Fehler();
    BerechnungSpeichern(inst, 7);
    // Leaves two marks, a calculation for number 7 and a gross salary of 4321. The plain second
    // run must keep both; --replace must lose the calculation and bring the salary back to 5000.
    ASSERT_TRUE(inst.SetIni("Grundwerte", "Bruttogehalt", "4321.000000"));

    const ToolErgebnis zweiter = inst.SetupErneut();
    EXPECT_EQ(zweiter.exitCode, 0);
    // The notice may come on either stream, so both are searched.
    EXPECT_NE((zweiter.out + zweiter.err).find("bereits vorhanden"), std::string::npos)
        << zweiter.out << zweiter.err;
    EXPECT_EQ(BerechnungLesen(inst, 7), 0);
    EXPECT_EQ(GetPrivateProfileString("Grundwerte", "Bruttogehalt", "", 20, inst.SldaIni()),
              "4321.000000");

    const ToolErgebnis ersetzt = inst.SetupErneut({"--replace"});
    EXPECT_EQ(ersetzt.exitCode, 0) << ersetzt.err;
    EXPECT_EQ(BerechnungLesen(inst, 7), B_KEY_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileString("Grundwerte", "Bruttogehalt", "", 20, inst.SldaIni()),
              "5000.000000");
    // Nothing of the build is left beside the installation.
    for (const fs::directory_entry& eintrag : fs::directory_iterator(inst.Root())) {
        const std::string name = eintrag.path().filename().string();
        EXPECT_TRUE(name == "Prog" || name == "Daten" || name == "QZDaten") << name;
    }
    for (const fs::directory_entry& eintrag : fs::directory_iterator(inst.Config())) {
        const std::string name = eintrag.path().filename().string();
        EXPECT_TRUE(name == "SLDA.INI" || name == "WIN.INI") << name;
    }
    EXPECT_TRUE(meldungen.boxes.empty());
}

// One character more than the longest target: SLDA.INI could not give "QZDaten" back whole,
// so setup refuses before it writes anything.
TEST(SetupLaenge, ATargetTooLongForTheSettingsIsRefusedBeforeAnythingIsWritten) {
    // 91 characters, a slash and "QZDaten/" make 100, one more than the settings can give back.
    TempInstallation lang(91);
    EXPECT_FALSE(lang.Ok());
    EXPECT_EQ(lang.SetupErgebnis().exitCode, 1);
    const std::string meldung = lang.SetupErgebnis().err;
    EXPECT_NE(meldung.find("höchstens 99 Zeichen"), std::string::npos) << meldung;
    // The message has to name both limits, 99 for the entry and 90 for the target, together with
    // the path that broke them.
    EXPECT_NE(meldung.find("höchstens 90 Zeichen"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find(lang.QZDaten()), std::string::npos) << meldung;
    EXPECT_FALSE(fs::exists(lang.Root()));
    EXPECT_FALSE(fs::exists(lang.Config()));
}

// What a killed run leaves behind (its build directory, its settings file and the writer's
// temporary copy of it) goes with the next run; names that are not of this form stay.
TEST(SetupWiederholt, LeftOversOfAKilledRunAreRemovedByTheNextOne) {
    MeldungRecorder meldungen;
    TempInstallation inst;
    ASSERT_TRUE(inst.Ok()) << inst.Fehler();
    // Creates the parent directories as well, so one call can build a nested file. The stream is a
    // temporary and closes at the end of its statement, before setup runs.
    const auto anlegen = [](const fs::path& pfad) {
        fs::create_directories(pfad.parent_path());
        std::ofstream(pfad) << "x";
    };
    const std::string root = inst.Root();
    const std::string config = inst.Config();
    const std::vector<std::string> reste = {root + ".slda-setup-Ab12Cd",
                                            config + ".SLDA.INI-Xy34Zw",
                                            config + ".SLDA.INI-Xy34Zw.Qq77Rr"};
    // A file two levels down makes sure that the build directory is removed with its contents, not
    // just when it is empty.
    anlegen(root + ".slda-setup-Ab12Cd/Daten/qz_pers.btw");
    anlegen(config + ".SLDA.INI-Xy34Zw");
    anlegen(config + ".SLDA.INI-Xy34Zw.Qq77Rr");
    // Near misses. The names to be removed end in six characters after the prefix, while "notizen"
    // has seven and "alt" three; "SLDA.INI.Ab12Cd" lacks the leading dot and the hyphen, and
    // "notes.txt" has nothing in common with them.
    const std::vector<std::string> fremde = {root + ".slda-setup-notizen", root + "notes.txt",
                                             config + ".SLDA.INI-alt", config + "SLDA.INI.Ab12Cd",
                                             config + ".SLDA.INI-Xy34Zw.alt"};
    for (const std::string& pfad : fremde) {
        anlegen(pfad);
    }

    const ToolErgebnis ersetzt = inst.SetupErneut({"--replace"});
    EXPECT_EQ(ersetzt.exitCode, 0) << ersetzt.err;
    for (const std::string& pfad : reste) {
        EXPECT_FALSE(fs::exists(pfad)) << pfad;
    }
    for (const std::string& pfad : fremde) {
        EXPECT_TRUE(fs::exists(pfad)) << pfad;
    }
    EXPECT_TRUE(meldungen.boxes.empty());
}

// A run at work holds its target: a second one neither cleans nor builds there.
TEST(SetupWiederholt, ASecondRunOnATargetAtWorkIsRefused) {
    MeldungRecorder meldungen;
    TempInstallation inst;
    ASSERT_TRUE(inst.Ok()) << inst.Fehler();
    const std::string bau = inst.Root() + ".slda-setup-Ab12Cd";
    // Looks like the remains of a killed run, which a free target would lose, as the test above
    // shows. Here it stands for the work of the run that holds the lock.
    fs::create_directories(bau);
    const int fd = open(inst.Root().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // Plays the part of the running setup by locking the target directory itself. The lock has to
    // last until SetupErneut returns, so fd is closed after that call.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    const ToolErgebnis zweiter = inst.SetupErneut({"--replace"});
    close(fd);
    EXPECT_EQ(zweiter.exitCode, 1);
    EXPECT_NE(zweiter.err.find("bereits eine andere Einrichtung"), std::string::npos)
        << zweiter.err;
    // The refused run must have stopped before its cleaning step, even with --replace.
    EXPECT_TRUE(fs::exists(bau));
}

// A call and its exit code: 2 when the command line itself is wrong, 1 when it is well formed but
// the target cannot be used.
struct AufrufFall {
    const char* beschreibung;
    std::vector<std::string> args;
    int exitCode;
};

TEST(SetupAufruf, WrongCallsFailWithAMessageAndCreateNothing) {
    const TempDir temp("slda-setup-aufruf");
    ASSERT_TRUE(temp.Ok());
    const fs::path tmp = temp.Path();
    const std::string datei = (tmp / "datei").string();
    // A plain file where a directory is expected, used as the target itself and as the parent of
    // one.
    std::ofstream(datei) << "x";
    const std::string konfig = (tmp / "config").string();

    const AufrufFall faelle[] = {
        {"no target", {"--config", konfig}, 2},
        {"two targets", {"--config", konfig, (tmp / "a").string(), (tmp / "b").string()}, 2},
        {"unknown option", {"--config", konfig, "--neu", (tmp / "a").string()}, 2},
        {"--config without directory", {(tmp / "a").string(), "--config"}, 2},
        {"target is a file", {"--config", konfig, datei}, 1},
        {"target below a file", {"--config", konfig, datei + "/inst"}, 1},
    };
    // All cases share one directory, and neither the settings file nor "a" exists at the start.
    // Whatever a wrong call created would therefore be found, by its own check or by one of a
    // later case.
    for (const AufrufFall& fall : faelle) {
        const ToolErgebnis ergebnis = RunTool("slda-setup", fall.args);
        EXPECT_EQ(ergebnis.exitCode, fall.exitCode) << fall.beschreibung;
        EXPECT_FALSE(ergebnis.err.empty()) << fall.beschreibung;
        EXPECT_FALSE(fs::exists(konfig + "/SLDA.INI")) << fall.beschreibung;
        EXPECT_FALSE(fs::exists(tmp / "a")) << fall.beschreibung;
    }
}

} // namespace
