/*
 * Runs the file modules against a real record manager in a temporary directory: paths, opening and
 * closing, error reports and lookups by key. A test usually creates a file through its module,
 * adds records through a separate connection and then reads them back through the module. The
 * caller fills the key fields of a record, and the read completes that same record. An expected
 * miss is just a status for some modules and a message box for others, so many tests also check
 * the recorded boxes. The modules are shared by the tests, so changed file names and the working
 * directory are put back.
 */
#include "platform/codec/cp1252.h"
#include "qz_lib/wtools.h"
#include "tests/qzlib/db_fixture.h"
#include "tests/support/gepackt.h"

#include <fstream>
#include <unistd.h>

namespace {

using DbFileTest = DbTest;

TEST_F(DbFileTest, StartedDatabaseNamesItselfAndStopClearsTheFlag) {
    EXPECT_EQ(DatabaseStarted(), 1);
    EXPECT_EQ(DbModulTabelle().Describe(DB_MODUL_ALLGEMEIN), "allgemeine Datenbank");
    EXPECT_EQ(StopDatabase(), 0);
    EXPECT_EQ(DatabaseStarted(), 0);
    // The database is started again here so that the test ends in the state in which the fixture
    // left it.
    EXPECT_EQ(StartDatabase(100, 4096, m_sDaten), 0);
    EXPECT_EQ(DatabaseStarted(), 1);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DbFileTest, PathWithOrWithoutTrailingSeparatorAndEmptyDirectory) {
    CQzFirma& firma = QzFirma();
    firma.SetPath("/srv/qzdaten");
    EXPECT_EQ(firma.GetPathName(), "/srv/qzdaten/qz_firma.btw");
    firma.SetPath("/srv/qzdaten/");
    EXPECT_EQ(firma.GetPathName(), "/srv/qzdaten/qz_firma.btw");
    // An empty directory means no change; it does not clear the path.
    firma.SetPath("");
    EXPECT_EQ(firma.GetPathName(), "/srv/qzdaten/qz_firma.btw");
    QzBula().SetPath("/srv/daten");
    QzBula().SetFileName("");
    EXPECT_EQ(QzBula().GetPathName(), "/srv/daten/dor_bula.btw");
    QzBula().SetFileName("bula2.btw");
    EXPECT_EQ(QzBula().GetPathName(), "/srv/daten/bula2.btw");
    // The module keeps its file name beyond this test, so the usual one is restored for the tests
    // that follow.
    QzBula().SetFileName(BULA_DATEINAME);
}

TEST_F(DbFileTest, OperationOpensAClosedFileForItselfAndLeavesAnOpenOneOpen) {
    ASSERT_EQ(Krank().Create(m_sDaten), 0);
    KrankSatz satz{};
    satz.lNummer = 1;
    // The file is closed, so the read opens it and closes it again afterwards. The empty file
    // gives the status of a missing key, which shows that the open itself worked.
    EXPECT_EQ(Krank().GetInsurer(0, satz), B_KEY_NOT_FOUND);
    EXPECT_FALSE(Krank().IsOpen());

    // An empty directory opens the file at the path set by Create. From here on the caller owns
    // the open state, and reads must not close the file.
    ASSERT_EQ(Krank().Open(""), 0);
    EXPECT_EQ(Krank().GetInsurer(0, satz), B_KEY_NOT_FOUND);
    EXPECT_EQ(Krank().GetNextInsurer(0, satz), B_END_OF_FILE);
    EXPECT_TRUE(Krank().IsOpen());
    EXPECT_EQ(Krank().Close(), 0);
    EXPECT_FALSE(Krank().IsOpen());
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // Self-registering modules name their file once they are used.
    EXPECT_EQ(DbModulTabelle().Describe(DB_MODUL_KRANKENKASSE), Krank().GetPathName());
}

TEST_F(DbFileTest, MissingFileIsReportedOnceAndTheOperationEnds) {
    VerwaltSatz satz{};
    satz.lNummer = 1;
    satz.nListe = VERWALT_ABTEILUNG;
    Verwalt().SetPath(m_sDaten);
    // The path is set but no file was created, so the open inside the read fails and its status is
    // returned.
    EXPECT_EQ(Verwalt().GetListEntry(0, satz), B_FILE_NOT_FOUND);
    // One box, not two: after the failed open no read is tried that would report an error of its
    // own.
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].caption,
              "Fehler in Datei <" + ShortenPath(Verwalt().GetPathName(), 20) + ">");
    // Only the start of the text is compared, because the source file and line that follow change
    // with the code.
    EXPECT_NE(m_meldungen.boxes[0].text.find("Operation:\tDatei öffnen\nFehler:\tDie Datei kann "
                                             "nicht gefunden werden\nDatei: "),
              std::string::npos);
    EXPECT_FALSE(Verwalt().IsOpen());
}

// A path with a zero byte is refused whole, wherever the zero lies: nothing is created or
// opened at the part before it.
TEST_F(DbFileTest, PathWithAZeroByteIsRefused) {
    // The length is given explicitly, since a string built from the literal alone would end before
    // the zero and be empty.
    const std::string zero(1, '\0');
    const std::string victim = m_sDaten + "notes.txt";
    std::ofstream(victim, std::ios::binary) << "meine Notizen\n";
    // Cut off at the zero, both paths would name the existing notes.txt: once through the
    // directory part and once through the file name. Creating a file there would destroy its
    // content.
    const struct {
        std::string directory;
        std::string fileName;
    } cases[] = {
        {victim + zero + "/inst/Daten/", BULA_DATEINAME},
        {m_sDaten, "notes.txt" + zero},
    };
    for (const auto& c : cases) {
        m_meldungen.boxes.clear();
        QzBula().SetFileName(c.fileName);
        EXPECT_EQ(QzBula().Create(c.directory), B_INVALID_FILE_NAME);
        EXPECT_EQ(QzBula().Open(""), B_INVALID_FILE_NAME);
        // Create and Open each report their own failure, which makes two boxes per case.
        EXPECT_EQ(m_meldungen.boxes.size(), 2u);
        EXPECT_FALSE(QzBula().IsOpen());
    }
    QzBula().SetFileName(BULA_DATEINAME);
    std::ifstream in(victim, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "meine Notizen\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_sDaten)) {
        ++entries;
    }
    // The fixture's directory starts empty, so the one entry has to be the notes file.
    EXPECT_EQ(entries, 1u);
}

TEST_F(DbFileTest, DamagedFileGivesAStatusAndAnErrorBox) {
    ASSERT_EQ(Krank().Create(m_sDaten), 0);
    {
        // The inner block closes the stream, so the damaged content is on disk before the module
        // opens the file. Truncating removes the valid header that Create wrote.
        std::ofstream damage(Krank().GetPathName(), std::ios::binary | std::ios::trunc);
        damage << std::string(3000, '\x5A');
    }
    KrankSatz satz{};
    satz.lNummer = 1;
    const int16_t status = Krank().GetInsurer(0, satz);
    // The exact status is left open. It only has to be an error, and not the one for a missing
    // key, which would make the damage look like an empty file.
    EXPECT_NE(status, 0);
    EXPECT_NE(status, B_KEY_NOT_FOUND);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_FALSE(Krank().IsOpen());
}

TEST(SortRateTable, NewestFirstEmptyLastEqualDatesInTableOrder) {
    // The filled entries have gaps between them, and two share the date 1.1.1995. Sorting moves 3,
    // 6, 8 and 1 to the places 0 to 3; entry 6 with 13.0 stays before entry 8 with 13.1 because
    // equal dates keep their order.
    KrankSatzEintrag saetze[KRANK_SAETZE] = {};
    saetze[1] = {CDate(1, 1, 1994), 12.5};
    saetze[3] = {CDate(1, 7, 1995), 13.4};
    saetze[6] = {CDate(1, 1, 1995), 13.0};
    saetze[8] = {CDate(1, 1, 1995), 13.1};
    SortRateTable(saetze);
    EXPECT_EQ(saetze[0].GueltigAb, CDate(1, 7, 1995));
    EXPECT_EQ(saetze[1].dSatz, 13.0);
    EXPECT_EQ(Wert(saetze[2].dSatz), 13.1);
    EXPECT_EQ(saetze[3].GueltigAb, CDate(1, 1, 1994));
    // The gaps end up at the back as empty entries, so a reader can stop at the first empty date.
    for (int i = 4; i < KRANK_SAETZE; ++i) {
        EXPECT_TRUE(saetze[i].GueltigAb.IsEmpty()) << i;
        EXPECT_EQ(Wert(saetze[i].dSatz), 0.0) << i;
    }
}

using KrankTest = DbTest;

TEST_F(KrankTest, ReadsSortTheRateTableAndNamesForPrinting) {
    ASSERT_EQ(Krank().Create(m_sDaten), 0);
    KrankSatz kasse{};
    kasse.lNummer = 4;
    PutCp1252Field("Beispielkasse Nord", kasse.szName, sizeof kasse.szName);
    PutCp1252Field("BK Nord", kasse.szKurzname, sizeof kasse.szKurzname);
    // The rates are stored out of order and bypass the module, so a sorted table afterwards can
    // only come from the read.
    kasse.Saetze[0] = {CDate(1, 1, 1994), 12.9};
    kasse.Saetze[1] = {CDate(1, 7, 1995), 13.6};
    kasse.Saetze[2] = {CDate(1, 1, 1995), 13.2};
    // The pattern shows that bytes the module does not interpret still reach the caller unchanged.
    std::memset(kasse.fremd1, 0x33, sizeof kasse.fremd1);
    InsertRaw(Krank().GetPathName(), &kasse, sizeof kasse);

    KrankSatz satz{};
    PutCp1252Field("Beispielkasse Nord", satz.szName, sizeof satz.szName);
    // Key 1 looks up by name, so the number is left at 0 and filled in by the read.
    ASSERT_EQ(Krank().GetInsurer(1, satz), 0);
    EXPECT_EQ(satz.lNummer, 4);
    EXPECT_EQ(satz.Saetze[0].GueltigAb, CDate(1, 7, 1995));
    EXPECT_EQ(satz.Saetze[1].GueltigAb, CDate(1, 1, 1995));
    EXPECT_EQ(satz.Saetze[2].GueltigAb, CDate(1, 1, 1994));
    EXPECT_TRUE(satz.Saetze[3].GueltigAb.IsEmpty());
    EXPECT_EQ(satz.fremd1[174], 0x33);

    // An unsuccessful read sorts the caller's table as well.
    KrankSatz missing{};
    missing.lNummer = 5;
    // The single rate sits at place 4 so that the sort has something to move although no record is
    // found.
    missing.Saetze[4] = {CDate(2, 2, 1992), 1};
    EXPECT_EQ(Krank().GetInsurer(0, missing), B_KEY_NOT_FOUND);
    EXPECT_EQ(missing.Saetze[0].GueltigAb, CDate(2, 2, 1992));
    // This file has the keys 0 and 1 only, so 2 is refused as a key number and not treated as a
    // miss.
    EXPECT_EQ(Krank().GetInsurer(2, missing), B_INVALID_KEY_NUMBER);

    std::string name;
    EXPECT_EQ(Krank().InsurerName(4, false, name), 0);
    EXPECT_EQ(name, "Beispielkasse Nord");
    EXPECT_EQ(Krank().InsurerName(4, true, name), 0);
    EXPECT_EQ(name, "BK Nord");
    EXPECT_EQ(Krank().InsurerName(5, false, name), B_KEY_NOT_FOUND);
    // A miss empties the name, so "BK Nord" from the call before cannot be printed for the wrong
    // insurer.
    EXPECT_EQ(name, "");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(KrankTest, VoluntaryInsuranceIsNamedWithoutTheFile) {
    // The directory does not exist, so any attempt to open the file would fail and leave a box.
    // Numbers of 0 and below must be answered without it.
    Krank().SetPath(m_sDaten + "nirgends/");
    std::string name;
    EXPECT_EQ(Krank().InsurerName(0, false, name), 0);
    EXPECT_EQ(name, "freiw./privat");
    EXPECT_EQ(Krank().InsurerName(-3, true, name), 0);
    EXPECT_EQ(name, "frei-priv");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

using VerwaltTest = DbTest;

TEST_F(VerwaltTest, ListTypeSeparatesEntriesOfTheSameNumberAndDeletedOnesAreFound) {
    ASSERT_EQ(Verwalt().Create(m_sDaten), 0);
    struct Entry {
        int16_t liste;
        const char* name;
        int16_t geloescht;
    };
    // All three records have the number 1 and differ in their list type. If the key were the
    // number alone, the lookups below could not tell them apart.
    for (const Entry& e : {Entry{VERWALT_ABTEILUNG, "Einkauf", 0},
                           Entry{VERWALT_KOSTENSTELLE, "Kostenstelle Nord", 0},
                           Entry{VERWALT_TAETIGKEIT, "Lager", 1}}) {
        VerwaltSatz satz{};
        satz.lNummer = 1;
        satz.nListe = e.liste;
        PutCp1252Field(e.name, satz.szName, sizeof satz.szName);
        satz.bGeloescht = e.geloescht;
        InsertRaw(Verwalt().GetPathName(), &satz, sizeof satz);
    }
    for (const Entry& e : {Entry{VERWALT_ABTEILUNG, "Einkauf", 0},
                           Entry{VERWALT_KOSTENSTELLE, "Kostenstelle Nord", 0},
                           Entry{VERWALT_TAETIGKEIT, "Lager", 1}}) {
        VerwaltSatz satz{};
        satz.lNummer = 1;
        satz.nListe = e.liste;
        // Key 0 needs both the number and the list type filled in before the call.
        ASSERT_EQ(Verwalt().GetListEntry(0, satz), 0);
        EXPECT_EQ(GetCp1252Field(satz.szName, 60), e.name);
        // The deleted mark is only data here: the read returns such a record like any other, and
        // the caller has to check the mark.
        EXPECT_EQ(satz.bGeloescht, e.geloescht);
    }
    VerwaltSatz none{};
    none.lNummer = 2;
    none.nListe = VERWALT_ABTEILUNG;
    EXPECT_EQ(Verwalt().GetListEntry(0, none), B_KEY_NOT_FOUND);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

using LandTest = DbTest;

// The country file has no directory: it is the bare name in the working directory.
TEST_F(LandTest, CountryFromTheWorkingDirectoryAndAMissingCodeIsReported) {
    const std::string previous = std::filesystem::current_path().string();
    // The working directory belongs to the whole process, so it is changed only for this test and
    // set back at the end.
    std::filesystem::current_path(m_sDaten);
    ASSERT_EQ(Land().GetPathName(), "qz_land.btw");
    ASSERT_EQ(Land().Create(""), 0);
    LandSatz deutschland{};
    deutschland.nLand = 49;
    PutCp1252Field("Deutschland", deutschland.szName, sizeof deutschland.szName);
    InsertRaw(Land().GetPathName(), &deutschland, sizeof deutschland);

    LandSatz satz{};
    satz.nLand = 49;
    EXPECT_EQ(Land().GetCountry(0, satz), 0);
    EXPECT_EQ(GetCp1252Field(satz.szName, 50), "Deutschland");
    EXPECT_TRUE(m_meldungen.boxes.empty());

    // The record is cleared first, so nothing from the successful read is left in it.
    satz = LandSatz{};
    satz.nLand = 7;
    EXPECT_EQ(Land().GetCountry(0, satz), B_KEY_NOT_FOUND);
    // Unlike the insurer and list lookups, a missing country is reported to the user as well as
    // returned as a status.
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("Der Datensatz kann nicht gefunden werden"),
              std::string::npos);
    std::filesystem::current_path(previous);
}

} // namespace
