// Damaged files, side files of killed runs and restored copies, and a full disk: a file that is
// not sound is reported at open, and a file is whole in itself after every acknowledged write.
#include "tests/recman/recman_test_env.h"

#include <fstream>
#include <sqlite3.h>
#include <sys/mount.h>

using namespace recman_test;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

// A direct connection to the database under a data file, beside the record manager.
class Direct {
public:
    explicit Direct(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
    ~Direct() { sqlite3_close(m_db); }
    void Run(const char* sql) { Exec(m_db, sql); }
    std::string Text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* m_db = nullptr;
};

// A tmpfs of its own, unmounted at the end of the scope.
class SmallDisk {
public:
    SmallDisk(const std::string& mountPoint, const char* size) : m_mountPoint(mountPoint) {
        std::filesystem::create_directory(mountPoint);
        const std::string options = std::string("size=") + size;
        m_mounted = ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) {
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_mountPoint;
    bool m_mounted = false;
};

class FileSafetyTest : public RecmanTest {
protected:
    void SetUp() override {
        RecmanTest::SetUp();
        m_path = m_dir.File("qz_pers.btw");
        ASSERT_EQ(CreateFile(m_path, EmployeeLayout()), B_OK);
    }
    static std::string Record(uint32_t number) {
        return Employee(number, std::to_string(number), "Name" + std::to_string(number), "V");
    }
    void Insert(const std::string& path, uint32_t from, uint32_t to) {
        OpenFile file(EMPLOYEE_LENGTH);
        ASSERT_EQ(file.Open(path), B_OK);
        for (uint32_t number = from; number <= to; ++number) {
            ASSERT_EQ(file.Insert(Record(number)), B_OK);
        }
        ASSERT_EQ(file.Close(), B_OK);
    }
    // The employee numbers in the file, in key order, after a sound open.
    std::vector<uint32_t> Numbers(const std::string& path) {
        OpenFile file(EMPLOYEE_LENGTH);
        EXPECT_EQ(file.Open(path), B_OK);
        std::vector<uint32_t> numbers;
        for (const std::string& record : Walk(file, 0)) {
            numbers.push_back(GetLong(record, 0));
        }
        file.Close();
        EXPECT_EQ(Direct(path).Text("PRAGMA integrity_check"), "ok");
        return numbers;
    }
    static std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
        std::vector<uint32_t> numbers;
        for (uint32_t number = from; number <= to; ++number) {
            numbers.push_back(number);
        }
        return numbers;
    }
    std::string m_path;
};

} // namespace

// Cutting one byte off loses the last page, an index page: the table still reads, the index
// misses its rows, and an insert would add a second record under a unique key.
TEST_F(FileSafetyTest, FileWithADamagedIndexIsReportedAtOpenAndLeftAlone) {
    Insert(m_path, 1, 3);
    std::filesystem::resize_file(m_path, std::filesystem::file_size(m_path) - 1);
    ASSERT_NE(Direct(m_path).Text("PRAGMA integrity_check"), "ok");
    const std::string damaged = ReadAll(m_path);

    OpenFile file(EMPLOYEE_LENGTH);
    EXPECT_EQ(file.Open(m_path), B_IO_ERROR);
    EXPECT_EQ(file.Insert(Record(1)), B_FILE_NOT_OPEN);
    EXPECT_EQ(ReadAll(m_path), damaged);
}

TEST_F(FileSafetyTest, FileWithoutItsCounterRowRefusesInserts) {
    Insert(m_path, 1, 2);
    Direct(m_path).Run("DELETE FROM counter");
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(m_path), B_OK);
    EXPECT_EQ(file.Insert(Record(3)), B_IO_ERROR);
    EXPECT_EQ(file.Insert(Record(4)), B_IO_ERROR);
    std::string record;
    EXPECT_EQ(file.Find(0, NumberKey(2), record), B_OK) << "what is stored stays readable";
}

TEST_F(FileSafetyTest, CopyOfTheFileAloneHoldsEveryAcknowledgedWrite) {
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(m_path), B_OK);
    for (uint32_t number = 1; number <= 50; ++number) {
        ASSERT_EQ(file.Insert(Record(number)), B_OK);
    }
    std::string record;
    ASSERT_EQ(file.Find(0, NumberKey(7), record), B_OK);
    ASSERT_EQ(file.Update(Employee(7, "7", "Changed", "V")), B_OK);
    const std::string copy = m_dir.File("copy.btw");
    std::filesystem::copy_file(m_path, copy);
    EXPECT_EQ(Numbers(copy), Range(1, 50));
    OpenFile copied(EMPLOYEE_LENGTH);
    ASSERT_EQ(copied.Open(copy), B_OK);
    ASSERT_EQ(copied.Find(0, NumberKey(7), record), B_OK);
    EXPECT_EQ(record, Employee(7, "7", "Changed", "V"));
}

// The database at path with the journal of a writer whose transaction has spilled pages into
// it, copied to image as a kill leaves them.
void KilledWriter(const std::string& path, const char* spill, const std::string& image) {
    const std::string committed = ReadAll(path);
    Direct writer(path);
    writer.Run("PRAGMA cache_size = 1; BEGIN; PRAGMA user_version = 7;");
    writer.Run(spill);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    std::filesystem::copy_file(path, image);
    std::filesystem::copy_file(path + "-journal", image + "-journal");
    writer.Run("ROLLBACK");
    ASSERT_NE(ReadAll(image), committed) << "no page reached the file";
}

constexpr const char* SPILL_RECORDS =
    "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
    "INSERT INTO records(pos, data, k0, k1, k2) SELECT i, zeroblob(677), randomblob(4), "
    "randomblob(20), randomblob(60) FROM n";

// A killed writer leaves a rollback journal. It rolls back the file it was written for; an older
// copy restored beside it, or another file, must not get its pages.
TEST_F(FileSafetyTest, JournalOfAKilledWriterRollsBackItsOwnFileOnly) {
    Insert(m_path, 1, 20);
    const std::string backup = ReadAll(m_path);
    Insert(m_path, 21, 25);
    const std::string killed = m_dir.File("killed.btw");
    KilledWriter(m_path, SPILL_RECORDS, killed);
    const std::string restored = m_dir.File("restored.btw");
    std::ofstream(restored, std::ios::binary) << backup;
    std::filesystem::copy_file(killed + "-journal", restored + "-journal");

    const std::string other = m_dir.File("other.db");
    Direct(other).Run("CREATE TABLE t(x); INSERT INTO t VALUES(zeroblob(50000))");
    KilledWriter(other, "INSERT INTO t SELECT zeroblob(50000) FROM t", m_dir.File("other.image"));
    std::filesystem::copy_file(m_dir.File("other.image-journal"), m_path + "-journal");

    EXPECT_EQ(Numbers(killed), Range(1, 25));
    EXPECT_FALSE(std::filesystem::exists(killed + "-journal.stale"));
    EXPECT_EQ(Numbers(restored), Range(1, 20));
    EXPECT_TRUE(std::filesystem::exists(restored + "-journal.stale"));
    EXPECT_EQ(Numbers(m_path), Range(1, 25));
    EXPECT_TRUE(std::filesystem::exists(m_path + "-journal.stale"));
}

// Files written before were kept in write-ahead-log mode: they open, and turn into files that
// are whole in themselves; a log beside them from a killed run is set aside, never applied.
TEST_F(FileSafetyTest, FileOfTheWriteAheadLogModeIsConvertedAndItsStaleLogNotApplied) {
    Insert(m_path, 1, 10);
    Direct(m_path).Run("PRAGMA journal_mode = WAL");
    const std::string backup = ReadAll(m_path);
    const std::string staleLog = m_dir.File("stale-wal");
    {
        Direct writer(m_path);
        writer.Run("PRAGMA wal_autocheckpoint = 0; DELETE FROM records WHERE pos > 5");
        std::filesystem::copy_file(m_path + "-wal", staleLog);
    }
    ASSERT_GT(std::filesystem::file_size(staleLog), 0u);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << backup;
    std::filesystem::copy_file(staleLog, m_path + "-wal");
    std::filesystem::remove(m_path + "-shm");
    // A log set aside by an earlier open stays as it was.
    std::ofstream(m_path + "-wal.stale", std::ios::binary) << "frueher";

    EXPECT_EQ(Numbers(m_path), Range(1, 10));
    EXPECT_EQ(Direct(m_path).Text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(ReadAll(m_path + "-wal.stale"), "frueher");
    EXPECT_EQ(ReadAll(m_path + "-wal.stale1"), ReadAll(staleLog));
    Insert(m_path, 11, 12);
    EXPECT_EQ(Numbers(m_path), Range(1, 12));
}

// A tmpfs of 64 KiB fills up: every failing write says "disk full", never "I/O Error".
// A small tmpfs filled up to a few KiB: an operation that needs room says "disk full", never
// "I/O Error", and a read needs none.
TEST_F(FileSafetyTest, FullDiskGivesStatus18) {
    const std::string mountPoint = m_dir.File("small");
    const SmallDisk disk(mountPoint, "1m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const std::string path = mountPoint + "/qz_pers.btw";
    ASSERT_EQ(CreateFile(path, EmployeeLayout()), B_OK);
    Insert(path, 1, 20);
    const std::string filler = mountPoint + "/filler";
    for (uint32_t freeKiB : {0u, 8u, 20u}) {
        SCOPED_TRACE(freeKiB);
        std::filesystem::remove(filler);
        {
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(1024, 'x');
            while (fill.write(block.data(), block.size())) {
            }
        }
        const auto filled = std::filesystem::file_size(filler);
        std::filesystem::resize_file(filler, filled - std::min<uintmax_t>(filled, freeKiB * 1024));
        OpenFile file(EMPLOYEE_LENGTH);
        ASSERT_EQ(file.Open(path), B_OK);
        std::string record;
        EXPECT_EQ(file.Find(0, NumberKey(3), record), B_OK);
        int16_t status = B_OK;
        for (uint32_t number = 100; status == B_OK && number < 200; ++number) {
            status = file.Insert(Record(number + 1000 * freeKiB));
        }
        EXPECT_EQ(status, B_DISK_FULL) << "insert";
        EXPECT_EQ(file.Close(), B_OK);
        status = CreateFile(mountPoint + "/other.btw", EmployeeLayout());
        EXPECT_TRUE(status == B_OK || status == B_DISK_FULL) << "create " << status;
        std::filesystem::remove(mountPoint + "/other.btw");
    }
}
