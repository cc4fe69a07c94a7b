/*
 * Runs the QzBula parameter records of the federal states through reading, adding, copying,
 * updating and listing, mostly on a freshly created default file. A BulaSatz carries the key into
 * a call and the found record out of it, so tests fill the key again before a new lookup. Message
 * boxes are collected in m_meldungen, and the tests check the status together with whether the
 * user was told. A table of damaged files then shows that a start leaves them as they are, and the
 * closing test follows stored values into the parameter structures that CDateiParameterQuelle
 * returns.
 */
#include "platform/codec/cp1252.h"
#include "qz_lib/datei_parameter.h"
#include "tests/qzlib/db_fixture.h"
#include "tests/qzlib/state_combo_liste.h"
#include "tests/support/gepackt.h"

#include <fcntl.h>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class QzBulaTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Only the path is set here and no file is created, so one test can meet the empty
        // directory; the others create the defaults themselves.
        QzBula().SetPath(m_sDaten);
    }

    // Fields outside the key stay zero. A lookup by name also needs szName, which the caller fills
    // in.
    static BulaSatz Key(int16_t nummer, CDate datum) {
        BulaSatz satz{};
        satz.nNummer = nummer;
        satz.GueltigAb = datum;
        return satz;
    }

    // Adds a record dated datum for nummer with the name of its default record.
    static void AddYear(int16_t nummer, CDate datum, double bbg) {
        // The default record of 1 January 1993 serves as a template, so the default file must
        // exist. A failed ASSERT leaves only this helper, and the calling test goes on.
        BulaSatz satz = Key(nummer, CDate(1, 1, 1993));
        ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
        satz.GueltigAb = datum;
        satz.dBBG = bbg;
        ASSERT_EQ(QzBula().InsertStateParameters(satz), 0);
    }

    static int CountRecords() {
        int count = 0;
        // The search starts from an all-zero key; each call leaves the found record in satz, and
        // that is the starting point of the next call.
        BulaSatz satz{};
        int16_t status;
        // Key 3 is unique, so Get Greater by it visits every record once.
        while ((status = QzBula().GetNextStateParameters(BULA_KEY_DATUM_NUMMER, satz)) == 0) {
            ++count;
        }
        // The loop ends on any status but 0, so this check keeps a read error from passing as a
        // smaller count.
        EXPECT_EQ(status, B_END_OF_FILE);
        return count;
    }
};

TEST_F(QzBulaTest, FreshDirectoryGetsTheDefaultsAfterTheOpenFailureBox) {
    ASSERT_EQ(QzBula().PrepareStateFile(), 0);
    // The missing file is reported once, although the preparation then succeeds and returns 0.
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("Operation:\tDatei öffnen\nFehler:\tDie Datei kann "
                                             "nicht gefunden werden"),
              std::string::npos);
    // The preparation closes the file again, and the reads that follow work without an explicit
    // open.
    EXPECT_FALSE(QzBula().IsOpen());
    // 19 states with one record each for 1993 and 1994 make 38.
    EXPECT_EQ(CountRecords(), 38);

    BulaSatz satz = Key(16, CDate(1, 1, 1994));
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    EXPECT_EQ(GetCp1252Field(satz.szName, 60), "Thüringen");
    // The value is 1 << 15 for state 16 and does not fit a signed 16-bit field.
    EXPECT_EQ(satz.nLandBit, 32768);
    EXPECT_EQ(satz.bOst, 1);
    EXPECT_EQ(Wert(satz.dBBG), 0.0);

    // A second start finds the file and leaves it as it is.
    m_meldungen.boxes.clear();
    ASSERT_EQ(QzBula().PrepareStateFile(), 0);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_EQ(CountRecords(), 38);
}

TEST_F(QzBulaTest, ValidRecordIsTheLatestNotAfterTheDay) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    BulaSatz satz = Key(9, CDate(15, 3, 1995));
    ASSERT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    EXPECT_EQ(satz.nNummer, 9);
    EXPECT_EQ(satz.GueltigAb, CDate(1, 1, 1994));
    EXPECT_EQ(GetCp1252Field(satz.szName, 60), "Niedersachsen");

    // The same day, 15 March 1995, gave the 1994 record above; with this one in the file it must
    // give 1 January 1995.
    AddYear(9, CDate(1, 1, 1995), 93600);
    struct Case {
        CDate tag;
        CDate gueltigAb;
    };
    // A record counts from its own date on: 31 December 1994 still gives the 1994 record, 1
    // January 1995 already the new one.
    const Case cases[] = {
        {CDate(31, 12, 1994), CDate(1, 1, 1994)},
        {CDate(1, 1, 1995), CDate(1, 1, 1995)},
        {CDate(15, 3, 1995), CDate(1, 1, 1995)},
        {CDate(1, 1, 1993), CDate(1, 1, 1993)},
    };
    for (const Case& c : cases) {
        // The call replaces the date in satz with that of the found record, so the key is built
        // anew for each case.
        satz = Key(9, c.tag);
        ASSERT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
        EXPECT_EQ(satz.nNummer, 9);
        EXPECT_EQ(satz.GueltigAb, c.gueltigAb) << c.tag.Format(DATE_FULLYEAR);
    }
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(QzBulaTest, DayBeforeEveryRecordOfTheStateIsNotFound) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    BulaSatz satz = Key(9, CDate(31, 12, 1992));
    // The two statuses differ with the place in the key: records of lower states lie before state
    // 9, but nothing lies before state 1.
    EXPECT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), B_KEY_NOT_FOUND);
    // On failure the caller's number and date remain, so a neighbouring state's record cannot be
    // mistaken for the result.
    EXPECT_EQ(satz.nNummer, 9);
    EXPECT_EQ(satz.GueltigAb, CDate(31, 12, 1992));
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    satz = Key(1, CDate(31, 12, 1992));
    EXPECT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), B_END_OF_FILE);
    EXPECT_EQ(m_meldungen.boxes.size(), 2u);
}

TEST_F(QzBulaTest, CopyTakesTheLatestSetToTheNewDate) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    for (int16_t nummer = 1; nummer <= BULA_ANZAHL_DEFAULT; ++nummer) {
        // Each state gets its own amount, 1001 to 1019, so the copy shows which state and which
        // year it was taken from.
        AddYear(nummer, CDate(1, 1, 1995), 1000.0 + nummer);
    }
    BulaSatz satz{};
    // B_KEY_NOT_FOUND is the normal end of a complete copy, when no further state is found; that
    // is why no box appears. Callers must not treat it as a failure.
    EXPECT_EQ(QzBula().CopyStateParameters(CDate(1, 7, 1995), satz), B_KEY_NOT_FOUND);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // Four dates for each of the 19 states: the two defaults, 1 January 1995 and 1 July 1995.
    EXPECT_EQ(CountRecords(), 19 * 4);
    satz = Key(19, CDate(1, 7, 1995));
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    EXPECT_EQ(Wert(satz.dBBG), 1019.0);
    EXPECT_EQ(GetCp1252Field(satz.szName, 60), "Bremerhaven Stadt");

    // Copying onto a date that exists is refused by the unique key and reported.
    EXPECT_EQ(QzBula().CopyStateParameters(CDate(1, 7, 1995), satz), B_DUPLICATE_KEY);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("Datensatz einfügen (Insert)"), std::string::npos);
    // The refused copy added nothing, so the count stays at 76.
    EXPECT_EQ(CountRecords(), 19 * 4);
}

TEST_F(QzBulaTest, UpdateChangesOnlyTheStoredRecordOfDateAndNumber) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    BulaSatz satz = Key(13, CDate(1, 1, 1994));
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    satz.dPVAGAnteil = 50;
    ASSERT_EQ(QzBula().UpdateStateParameters(satz), 0);

    // A record that is not there is reported and nothing is overwritten in its place.
    BulaSatz other = Key(12, CDate(1, 1, 1994));
    // This read makes state 12 the last record touched. An update that relied on the current
    // position instead of the key would write the value 99 there, which the check of state 12
    // below would show.
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, other), 0);
    BulaSatz missing = Key(13, CDate(1, 1, 1999));
    missing.dPVAGAnteil = 99;
    EXPECT_EQ(QzBula().UpdateStateParameters(missing), B_KEY_NOT_FOUND);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);

    satz = Key(13, CDate(1, 1, 1994));
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    EXPECT_EQ(Wert(satz.dPVAGAnteil), 50);
    other = Key(12, CDate(1, 1, 1994));
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, other), 0);
    EXPECT_EQ(Wert(other.dPVAGAnteil), 0);
    EXPECT_EQ(CountRecords(), 38);

    // Key number 5 does not exist for this file and must give its own status, not a lookup by some
    // other key.
    EXPECT_EQ(QzBula().GetStateParameters(5, satz), B_INVALID_KEY_NUMBER);
}

TEST_F(QzBulaTest, LookupByDateAndName) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    // The number is no part of this key: it goes in as 0 and comes back as 14 from the found
    // record.
    BulaSatz satz = Key(0, CDate(1, 1, 1994));
    PutCp1252Field("Sachsen Anhalt", satz.szName, sizeof satz.szName);
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NAME, satz), 0);
    EXPECT_EQ(satz.nNummer, 14);
    EXPECT_EQ(satz.GueltigAb, CDate(1, 1, 1994));
}

TEST_F(QzBulaTest, StateListShowsEveryNameOnceInCollatingOrder) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    ComboListe combo;
    // The 38 records shrink to 19 entries, because each state has two dates but one name. 16 is
    // the number to be preselected.
    ASSERT_EQ(QzBula().FillStateCombo(combo, 16, true), 0);
    ASSERT_EQ(combo.items.size(), 19u);
    const char* first[] = {
        "Baden Württemberg",      "Bayern", "Berlin",           "Berlin mit Zulage", "Brandenburg",
        "Brandenburg mit Zulage", "Bremen", "Bremerhaven Stadt"};
    for (std::size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(combo.items[i].text, first[i]);
    }
    // Number 17 stands in fourth place, right behind Berlin, so the order comes from the names and
    // not from the numbers.
    EXPECT_EQ(combo.items[3].data, 17);
    EXPECT_EQ(combo.items.back().text, "Thüringen");
    // An ASSERT, because a selection of -1 must not be used as an index in the next check.
    ASSERT_GE(combo.selection, 0);
    EXPECT_EQ(combo.items[combo.selection].data, 16);

    // No state has the number 42, so the first entry is selected instead.
    ASSERT_EQ(QzBula().FillStateCombo(combo, 42, true), 0);
    EXPECT_EQ(combo.selection, 0);
    EXPECT_FALSE(QzBula().IsOpen());
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(QzBulaTest, ShortListLeavesOutMarkedRecords) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    for (int16_t nummer : {17, 18}) {
        // Only the 1993 records are marked. That is enough to keep both states out of the short
        // list, although their 1994 records carry no mark.
        BulaSatz satz = Key(nummer, CDate(1, 1, 1993));
        ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
        satz.cNurVollstaendig = 1;
        ASSERT_EQ(QzBula().UpdateStateParameters(satz), 0);
    }
    ComboListe combo;
    // The number to preselect is itself left out, so the selection falls back to the first entry.
    ASSERT_EQ(QzBula().FillStateCombo(combo, 17, false), 0);
    EXPECT_EQ(combo.items.size(), 17u);
    for (const auto& item : combo.items) {
        EXPECT_NE(item.data, 17);
        EXPECT_NE(item.data, 18);
    }
    EXPECT_EQ(combo.selection, 0);
}

TEST_F(QzBulaTest, FullComboBoxGives2000AndTheMemoryMessage) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    // Five entries are fewer than the 19 states, so adding fails in the middle of the list.
    ComboListe combo(5);
    EXPECT_EQ(QzBula().FillStateCombo(combo, 1, true), 2000);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "\nEs steht nicht genug Speicher zur Auflistung der "
                                         "Bundesländer zur Verfügung !");
    EXPECT_EQ(m_meldungen.boxes[0].style, unsigned{MB_ICONSTOP});
    // The early exit must close the file as well.
    EXPECT_FALSE(QzBula().IsOpen());
}

// What lies at a path, without following a link: kind, link target and content.
std::string Fingerprint(const std::string& path) {
    struct stat info {};
    // With stat a dangling link would look absent and a link to /dev/zero like a device; lstat
    // describes the link itself.
    if (::lstat(path.c_str(), &info) != 0) {
        return "absent";
    }
    if (S_ISLNK(info.st_mode)) {
        std::error_code ignored;
        return "link " + std::filesystem::read_symlink(path, ignored).string();
    }
    // Must come before the file is opened: opening a FIFO for reading would block until a writer
    // appears.
    if (!S_ISREG(info.st_mode)) {
        return "mode " + std::to_string(info.st_mode);
    }
    std::ifstream in(path, std::ios::binary);
    return "file " + std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are written out
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A write-ahead log of another database, as a killed run of another program leaves it.
std::string ForeignWriteAheadLog(const std::string& directory) {
    const std::string other = directory + "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; CREATE TABLE t(x); "
                 "INSERT INTO t VALUES(randomblob(20000));",
                 nullptr, nullptr, nullptr);
    // The log has to be read while the connection is open, since SQLite normally removes it when
    // the last connection closes.
    std::ifstream in(other + "-wal", std::ios::binary);
    std::string log(std::istreambuf_iterator<char>(in), {});
    sqlite3_close(db);
    return log;
}

// Each entry spoils a valid default file and names the status the next start must return. With
// unreadable set, that start runs as an ordinary user.
struct StateFileDamage {
    const char* name;
    void (*damage)(const std::string& path, const std::string& directory);
    int16_t status;
    bool unreadable = false;
};

const StateFileDamage STATE_FILE_DAMAGES[] = {
    {"flipped header byte",
     [](const std::string& path, const std::string&) {
         // Opening with in and out together does not truncate, so just the first byte changes.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(0);
         file.put('X');
     },
     B_NOT_A_RECORD_FILE},
    {"truncated",
     [](const std::string& path, const std::string&) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     },
     B_IO_ERROR},
    {"zero length", [](const std::string& path, const std::string&) { WriteBytes(path, ""); },
     B_NOT_A_RECORD_FILE},
    {"foreign SQLite file",
     [](const std::string& path, const std::string&) {
         // Without the removal sqlite3_open would open the existing state file and add the table
         // to it.
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE kunden(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     B_NOT_A_RECORD_FILE},
    {"dangling symlink",
     [](const std::string& path, const std::string& directory) {
         std::filesystem::remove(path);
         // The target lies in a directory that does not exist; the test later checks that the
         // start did not create it.
         std::filesystem::create_symlink(directory + "nowhere/dor_bula.btw", path);
     },
     B_FILE_NOT_FOUND},
    {"FIFO",
     [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         ::mkfifo(path.c_str(), 0600);
     },
     B_INVALID_FILE_NAME},
    {"link to /dev/zero",
     [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         // Reading to the end of this device would never finish, so the kind of file has to be
         // checked before its content.
         std::filesystem::create_symlink("/dev/zero", path);
     },
     B_INVALID_FILE_NAME},
    {"foreign write-ahead log beside it",
     [](const std::string& path, const std::string& directory) {
         WriteBytes(path + "-wal", ForeignWriteAheadLog(directory));
     },
     B_OK},
    {"no read permission",
     [](const std::string& path, const std::string& directory) {
         // The user's own directory, a file the user may not read, no lock file yet.
         ::chmod((directory + "..").c_str(), 0755);
         ::chmod(directory.c_str(), 0777);
         ::chmod(path.c_str(), 0);
         std::filesystem::remove(path + ".lck");
     },
     B_PERMISSION_ERROR, true},
};

// The preparation as an ordinary user: root reads every file.
int16_t PrepareStateFileWithoutPrivileges() {
    if (::geteuid() != 0) {
        return QzBula().PrepareStateFile();
    }
    // Dropped privileges cannot be regained, so this happens in a child and the parent can go on
    // with the next case. The child leaves through _exit, which skips exit handlers and buffered
    // output copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group goes first, because after giving up the user id the process may no longer
        // change its group.
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0) {
            ::_exit(255); // never a status of the record manager
        }
        ::_exit(QzBula().PrepareStateFile());
    }
    int wait = 0;
    ::waitpid(child, &wait, 0);
    // An exit code carries only eight bits, enough for statuses from 0 to 255. A child ended by a
    // signal gives -1, which matches no expected status.
    return WIFEXITED(wait) ? static_cast<int16_t>(WEXITSTATUS(wait)) : int16_t{-1};
}

// Only a file that is not there is made anew: whatever else lies at the path stays as it is,
// and its status is reported.
TEST_F(QzBulaTest, StartLeavesAStateFileThatCannotBeOpenedUntouched) {
    const std::string path = QzBula().GetPathName();
    for (const StateFileDamage& damage : STATE_FILE_DAMAGES) {
        SCOPED_TRACE(damage.name);
        // Each case starts from an empty directory, so a log, link or FIFO of the previous one
        // cannot influence it.
        std::filesystem::remove_all(m_sDaten);
        std::filesystem::create_directories(m_sDaten);
        ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
        damage.damage(path, m_sDaten);
        // Taken after the damage: the spoiled state, not the default file, is what must survive
        // the start.
        const std::string before = Fingerprint(path);
        const std::string walBefore = Fingerprint(path + "-wal");
        m_meldungen.boxes.clear();

        const int16_t status =
            damage.unreadable ? PrepareStateFileWithoutPrivileges() : QzBula().PrepareStateFile();

        EXPECT_EQ(status, damage.status) << "255: the test could not drop its privileges";
        // The unprivileged run shows no box here, since the child collects its messages in its own
        // copy of m_meldungen. An accepted file has nothing to report.
        EXPECT_EQ(m_meldungen.boxes.size(), damage.unreadable || damage.status == B_OK ? 0u : 1u);
        // EXPECT_TRUE on the comparison keeps the binary content of the file out of a failure
        // message.
        EXPECT_TRUE(Fingerprint(path) == before) << "replaced";
        // A side file is kept, if need be set aside where it is never applied.
        const std::string walAfter = Fingerprint(path + "-wal") == "absent"
                                         ? Fingerprint(path + "-wal.stale")
                                         : Fingerprint(path + "-wal");
        EXPECT_TRUE(walAfter == walBefore);
        EXPECT_EQ(Fingerprint(m_sDaten + "nowhere"), "absent");
        EXPECT_FALSE(QzBula().IsOpen());
    }
}

// Adds nothing but a suite name of its own; set-up and helpers are those of QzBulaTest.
class DateiParameterTest : public QzBulaTest {};

TEST_F(DateiParameterTest, StateAndCompanyParametersFromTheFiles) {
    ASSERT_EQ(QzBula().CreateDefaultStateFile(m_sDaten), 0);
    BulaSatz satz = Key(13, CDate(1, 1, 1994));
    // The 1994 record is the template, so fields not set below, such as bOst, come from the
    // defaults.
    ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), 0);
    satz.GueltigAb = CDate(1, 1, 1995);
    // The values all differ from one another, so two fields swapped on the way to
    // BundeslandParameter would show.
    satz.dPauschLSt = 15;
    satz.dPauschKiSt = 7;
    satz.dKirchensteuer = 9;
    satz.dBBG = 76800;
    satz.dGeringverdiener = 470;
    satz.dRVSatz = 18.6;
    satz.dAVSatz = 6.5;
    satz.dKmSatz = 0.52;
    satz.dEntfernungSatz = 0.70;
    satz.cKammer = 2;
    satz.dKiStMinTag = 0.02;
    satz.nKiStMinRegel = 'B';
    satz.dPVSatz = 1.0;
    satz.dPVAGAnteil = 0;
    ASSERT_EQ(QzBula().InsertStateParameters(satz), 0);

    ASSERT_EQ(QzFirma().Create(m_sDaten), 0);
    FirmaSatz firma{};
    firma.lFirmaNr = 3;
    firma.nSatzart = FIRMA_SATZ_UMLAGE;
    firma.umlage.dU1Satz = 2.5;
    firma.umlage.dU2Satz = 0.2;
    firma.umlage.nUmlageGrenze = 1;
    InsertRaw(QzFirma().GetPathName(), &firma, sizeof firma);

    // The source is bound to company 3, the lFirmaNr of the record just inserted.
    CDateiParameterQuelle quelle(3);
    BundeslandParameter p;
    // After the state come day, month and year: 1 March 1995 selects the record of 1 January 1995.
    ASSERT_EQ(quelle.Bundesland(13, 1, 3, 1995, p), 0);
    EXPECT_EQ(p.nNummer, 13);
    EXPECT_EQ(p.bOst, 1);
    EXPECT_EQ(p.dPauschLSt, 15);
    EXPECT_EQ(p.dPauschKiSt, 7);
    EXPECT_EQ(p.dKirchensteuer, 9);
    EXPECT_EQ(p.dBBG, 76800);
    EXPECT_EQ(p.dGeringverdiener, 470);
    EXPECT_EQ(p.dRVSatz, 18.6);
    EXPECT_EQ(p.dAVSatz, 6.5);
    EXPECT_EQ(p.dPVSatz, 1.0);
    EXPECT_EQ(p.dPVAGAnteil, 0);
    EXPECT_EQ(p.dKmSatz, 0.52);
    EXPECT_EQ(p.dEntfernungSatz, 0.70);
    EXPECT_EQ(p.nKammer, 2);
    EXPECT_EQ(p.dKiStMinTag, 0.02);
    EXPECT_EQ(p.cKiStMinRegel, 'B');

    // 1 December 1994 selects the default record. The same p is reused, so 0 and a blank also show
    // that no 1995 values remain.
    ASSERT_EQ(quelle.Bundesland(13, 1, 12, 1994, p), 0);
    EXPECT_EQ(p.dBBG, 0);
    EXPECT_EQ(p.cKiStMinRegel, ' ');

    FirmenParameter f;
    ASSERT_EQ(quelle.Firma(f), 0);
    EXPECT_EQ(f.dU1Satz, 2.5);
    EXPECT_EQ(f.dU2Satz, 0.2);
    EXPECT_EQ(f.nUmlageGrenze, 1);
    EXPECT_TRUE(m_meldungen.boxes.empty());

    CDateiParameterQuelle ohneFirma(4);
    // A leftover value is planted to show that a failed read sets the structure back to 0.
    f.dU1Satz = 9;
    EXPECT_EQ(ohneFirma.Firma(f), B_KEY_NOT_FOUND);
    EXPECT_EQ(f.dU1Satz, 0);
    EXPECT_EQ(f.nUmlageGrenze, 0);
    // A missing company record is passed on as a status without a box, while a missing state
    // record, as in the last call, is also reported to the user.
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_EQ(quelle.Bundesland(13, 31, 12, 1992, p), B_KEY_NOT_FOUND);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);
}

} // namespace
