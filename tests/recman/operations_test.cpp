/*
 * Drives the record manager through its call interface, mostly on a file of 16-byte records, and
 * checks the status of the calls together with the records they hand back. Tests on SmallFileTest
 * begin with an empty open file; Fill adds five records with three equal names, and many expected
 * orders below are written against that set. The current record, the key path and the locks belong
 * to one open, so the order of calls matters: a read comes before an update, a delete or a
 * get-next, and a refused read takes the current record away. A second OpenFile on the same path
 * plays the other user in the tests of locks, conflicts and open modes.
 */
#include "tests/recman/recman_test_env.h"

#include "platform/recman/lock_file.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sqlite3.h>

using namespace recman_test;

namespace {

// Record of 16 bytes: key 0 number (unique, fixed), key 1 name (duplicates, modifiable,
// collated), key 2 code (unique, modifiable).
constexpr uint16_t SMALL_LENGTH = 16;
// Positions count from 1: the code at 13 with length 4 ends at byte 16, the last of the record.
// Moved to 14 it would end at 17, which is the "segment past the record" case below.
std::string SmallLayout() {
    return BuildLayout(SMALL_LENGTH, {{1, 4, 0x0004}, {5, 8, 0x0123, KT_ZSTRING}, {13, 4, 0x0006}});
}
// The name may have up to 8 bytes; a longer one would run into the code at offset 12. Shorter
// names stay padded with zeros.
std::string Small(uint32_t number, const std::string& name, uint32_t code) {
    std::string r(SMALL_LENGTH, '\0');
    PutLong(r, 0, number);
    r.replace(4, name.size(), name);
    PutLong(r, 12, code);
    return r;
}
uint32_t NumberOf(const std::string& record) {
    return GetLong(record, 0);
}

class SmallFileTest : public RecmanTest {
protected:
    void SetUp() override {
        RecmanTest::SetUp();
        m_path = m_dir.File("small.btw");
        ASSERT_EQ(CreateFile(m_path, SmallLayout()), B_OK);
        ASSERT_EQ(m_file.Open(m_path), B_OK);
    }
    // The three Bertas go in as 1, 4, 5, and that order is what the duplicate checks rely on.
    // Codes are 101 to 105. An ASSERT that fails in here leaves this helper only, not the calling
    // test.
    void Fill() {
        // Names in key 1 order: Anna(3) Berta(1) Berta(4) Berta(5) Clara(2)
        for (const auto& [number, name] : std::vector<std::pair<uint32_t, std::string>>{
                 {1, "Berta"}, {2, "Clara"}, {3, "Anna"}, {4, "Berta"}, {5, "Berta"}}) {
            ASSERT_EQ(m_file.Insert(Small(number, name, 100 + number)), B_OK);
        }
        // An insert makes its record current; a fresh open starts without one.
        ASSERT_EQ(m_file.Close(), B_OK);
        ASSERT_EQ(m_file.Open(m_path), B_OK);
    }
    // Pads to the full 8 bytes of key 1, so that the result can be compared with the name field of
    // a record.
    std::string NameKey(const std::string& name) {
        std::string key(8, '\0');
        key.replace(0, name.size(), name);
        return key;
    }
    // Walks with m_file itself, so a test that wants to update or delete afterwards reads its
    // record again.
    std::vector<uint32_t> Numbers(int8_t key) {
        std::vector<uint32_t> numbers;
        for (const std::string& r : Walk(m_file, key)) {
            numbers.push_back(NumberOf(r));
        }
        return numbers;
    }
    std::string m_path;
    OpenFile m_file{SMALL_LENGTH};
};

} // namespace

TEST_F(RecmanTest, CreateRefusesBadLayouts) {
    // Starts from a fresh valid layout for each case, so the one change made is the sole reason
    // for the refusal.
    auto with = [](auto change) {
        std::string layout = SmallLayout();
        change(layout);
        return layout;
    };
    // The offsets used here: record length at 0, page size at 2, number of keys at 4, then 16
    // bytes for each segment from 16 on, so the third begins at 48, and the collating sequence at
    // 64. A cut at 40 therefore ends inside the second segment and a cut at 70 inside the
    // sequence.
    const struct {
        const char* what;
        std::string layout;
        int16_t status;
    } cases[] = {
        {"shorter than the header", std::string(10, '\0'), B_DATA_BUFFER_LENGTH},
        {"segments cut off", SmallLayout().substr(0, 40), B_DATA_BUFFER_LENGTH},
        {"collating sequence cut off", SmallLayout().substr(0, 70), B_DATA_BUFFER_LENGTH},
        {"record length 0", with([](std::string& s) { PutWord(s, 0, 0); }),
         B_INVALID_RECORD_LENGTH},
        {"page size 1000", with([](std::string& s) { PutWord(s, 2, 1000); }), B_INVALID_PAGE_SIZE},
        {"no keys", with([](std::string& s) { PutWord(s, 4, 0); }), B_INVALID_NUMBER_OF_KEYS},
        {"segment past the record", with([](std::string& s) { PutWord(s, 16 + 32, 14); }),
         B_INVALID_KEY_POSITION},
        {"segment at 0", with([](std::string& s) { PutWord(s, 16, 0); }), B_INVALID_KEY_POSITION},
        {"segment length 0", with([](std::string& s) { PutWord(s, 18, 0); }), B_INVALID_KEY_LENGTH},
        {"descending flag", with([](std::string& s) { PutWord(s, 20, 0x0044); }),
         B_INVALID_KEY_LENGTH},
        {"extended type 7", with([](std::string& s) { s[16 + 16 + 10] = 7; }),
         B_INVALID_EXTENDED_TYPE},
        {"sequence signature", with([](std::string& s) { s[64] = 'X'; }), B_INVALID_ALT_SEQUENCE},
    };
    for (const auto& c : cases) {
        // All cases share one path. That works because a refused create leaves no file behind,
        // which the open below confirms each time.
        const std::string path = m_dir.File("bad.btw");
        EXPECT_EQ(CreateFile(path, c.layout), c.status) << c.what;
        OpenFile file(SMALL_LENGTH);
        EXPECT_EQ(file.Open(path), B_FILE_NOT_FOUND) << c.what << ": nothing created";
    }
}

TEST_F(RecmanTest, StatReturnsTheLayoutAsWrittenWithTheRecordCount) {
    const std::string path = m_dir.File("qz_pers.btw");
    std::string layout = EmployeeLayout();
    ASSERT_EQ(layout.size(), 345u);
    // Both offsets lie in the first key segment. The odd values show that the layout is kept byte
    // for byte and not rebuilt from its parsed fields.
    layout[16 + 6] = '\x55'; // bytes a layout leaves unset stay as written
    layout[16 + 15] = '\x66';
    // The extra bytes behind the layout are accepted but have to be missing from the result of
    // Stat.
    ASSERT_EQ(CreateFile(path, layout + "trailing"), B_OK);
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(path), B_OK);
    for (uint32_t n = 1; n <= 3; ++n) {
        ASSERT_EQ(file.Insert(Employee(n, "", "Name", "")), B_OK);
    }
    std::string stat;
    ASSERT_EQ(file.Stat(stat), B_OK);
    std::string expected = layout;
    // The record count at offset 6 is the one field in which the result may differ from the layout
    // written.
    PutLong(expected, 6, 3);
    EXPECT_EQ(stat, expected);

    // 100 bytes cannot hold the 345 of the layout, so the call has to refuse instead of returning
    // a part.
    char small[100];
    EXPECT_EQ(file.Raw(B_STAT, small, sizeof small, 0), B_DATA_BUFFER_LENGTH);
}

TEST_F(SmallFileTest, CreateReplacesAFileUnlessAskedNotTo) {
    Fill();
    EXPECT_EQ(CreateFile(m_path, SmallLayout()), B_FILE_IN_USE) << "open elsewhere";
    ASSERT_EQ(m_file.Close(), B_OK);
    EXPECT_EQ(CreateFile(m_path, SmallLayout(), B_CREATE_NO_REPLACE), B_FILE_EXISTS);
    ASSERT_EQ(CreateFile(m_path, SmallLayout()), B_OK);
    ASSERT_EQ(m_file.Open(m_path), B_OK);
    std::string record;
    // Finding no first record proves that the second create really replaced the file: the five
    // records from Fill are gone.
    EXPECT_EQ(m_file.Get(B_GET_FIRST, 0, record), B_END_OF_FILE);
}

TEST_F(RecmanTest, OpenReportsMissingForeignAndDamagedFiles) {
    OpenFile file(SMALL_LENGTH);
    EXPECT_EQ(file.Open(m_dir.File("missing.btw")), B_FILE_NOT_FOUND);
    EXPECT_EQ(file.Open(""), B_INVALID_FILE_NAME);
    EXPECT_EQ(file.Open(m_dir.File("")), B_INVALID_FILE_NAME) << "a directory";

    const std::string random = m_dir.File("random.btw");
    // A fixed seed, so each run tests the same bytes.
    std::mt19937 generator(7);
    {
        // The inner block closes the stream, so all bytes are in the file before it is opened as a
        // record file.
        std::ofstream out(random, std::ios::binary);
        for (int i = 0; i < 20000; ++i) {
            out.put(static_cast<char>(generator()));
        }
    }
    EXPECT_EQ(file.Open(random), B_NOT_A_RECORD_FILE);
    const std::string empty = m_dir.File("empty.btw");
    std::ofstream(empty).close();
    EXPECT_EQ(file.Open(empty), B_NOT_A_RECORD_FILE);

    const std::string foreign = m_dir.File("foreign.btw");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    // A valid SQLite database that even has a table named layout; this must not be enough to pass
    // as a record file.
    sqlite3_exec(db, "CREATE TABLE layout(bytes BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(file.Open(foreign), B_NOT_A_RECORD_FILE);
}

// A zero byte inside the name would cut it at another file: the call is refused, that file
// stays as it was and nothing appears beside it.
TEST_F(RecmanTest, NameCutByAZeroByteIsRefused) {
    const std::string victim = m_dir.File("notes.txt");
    std::ofstream(victim, std::ios::binary) << "meine Notizen\n";
    // Read as a C string this name ends behind notes.txt, so a create that overlooked the zero
    // would replace the notes.
    const std::string cut = victim + std::string(1, '\0') + m_dir.File("Daten/small.btw");
    EXPECT_EQ(CreateFile(cut, SmallLayout()), B_INVALID_FILE_NAME);
    OpenFile file(SMALL_LENGTH);
    EXPECT_EQ(file.Open(cut), B_INVALID_FILE_NAME);

    std::ifstream in(victim, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "meine Notizen\n");
    std::vector<std::string> names;
    // Lists the whole directory, so a helper file or a half-made file beside the notes would be
    // noticed too.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File(""))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"notes.txt"});
}

// Random bytes over the pages of a filled file: every call answers with a status.
TEST_F(SmallFileTest, DamagedFileGivesStatusesNotACrash) {
    // 2000 records share 50 names, 40 records each, which gives key 1 long runs of duplicates.
    for (uint32_t n = 1; n <= 2000; ++n) {
        ASSERT_EQ(m_file.Insert(Small(n, "N" + std::to_string(n % 50), n)), B_OK);
    }
    ASSERT_EQ(m_file.Close(), B_OK);
    const auto size = std::filesystem::file_size(m_path);
    std::mt19937 generator(11);
    // The file is not restored between rounds, so the damage adds up and later rounds meet a worse
    // file.
    for (int round = 0; round < 8; ++round) {
        std::fstream damage(m_path, std::ios::in | std::ios::out | std::ios::binary);
        for (int i = 0; i < 3000; ++i) {
            // Hits offsets from 100 to the last byte. The first 100 bytes stay whole, so that some
            // rounds may get past the open and reach the reads.
            damage.seekp(static_cast<std::streamoff>(100 + generator() % (size - 100)));
            damage.put(static_cast<char>(generator()));
        }
        damage.close();
        OpenFile file(SMALL_LENGTH);
        const int16_t opened = file.Open(m_path);
        if (opened != B_OK) {
            EXPECT_TRUE(opened == B_IO_ERROR || opened == B_NOT_A_RECORD_FILE) << opened;
            continue;
        }
        std::string record;
        int16_t status = file.Get(B_GET_FIRST, 1, record);
        // The limit lies well above the number of records, so a walk that still succeeds after
        // 3000 steps is going round in circles. The check below demands that it ended, be it with
        // end of file or an error.
        for (int step = 0; step < 3000 && status == B_OK; ++step) {
            status = file.Get(B_GET_NEXT, 1, record);
        }
        EXPECT_NE(status, B_OK);
        // The result is left open on purpose of the damage: the insert may work or fail, it just
        // has to return.
        file.Insert(Small(90000 + round, "X", 90000 + round));
        file.Close();
    }
}

TEST_F(RecmanTest, CallsNeedAnOpenPositionBlock) {
    const std::string path = m_dir.File("small.btw");
    ASSERT_EQ(CreateFile(path, SmallLayout()), B_OK);
    OpenFile file(SMALL_LENGTH);
    std::string record;
    EXPECT_EQ(file.Get(B_GET_FIRST, 0, record), B_FILE_NOT_OPEN) << "never opened";
    std::mt19937 generator(3);
    for (int i = 0; i < POS_BLOCK_SIZE; ++i) {
        file.PositionBlock()[i] = static_cast<char>(generator());
    }
    EXPECT_EQ(file.Get(B_GET_FIRST, 0, record), B_FILE_NOT_OPEN) << "garbage";
    // Here the position block, the length and the key are all null; the block has to be checked
    // before the others are used.
    EXPECT_EQ(BTRCALL(B_GET_FIRST, nullptr, record.data(), nullptr, nullptr, 0, 0),
              B_FILE_NOT_OPEN);

    ASSERT_EQ(file.Open(path), B_OK);
    char copy[POS_BLOCK_SIZE];
    std::memcpy(copy, file.PositionBlock(), POS_BLOCK_SIZE);
    // Changing one bit in a copy leaves the real block intact, which is why the close below still
    // succeeds.
    copy[9] ^= 1; // the handle is right, the token not
    char key[255] = {};
    uint16_t length = SMALL_LENGTH;
    EXPECT_EQ(BTRCALL(B_GET_FIRST, copy, record.data(), &length, key, 255, 0), B_FILE_NOT_OPEN);
    EXPECT_EQ(file.Close(), B_OK);
    EXPECT_EQ(file.Close(), B_FILE_NOT_OPEN);

    ASSERT_EQ(file.Open(path), B_OK);
    // Reset closes the file from the manager's side. The block keeps its bytes, but they no longer
    // stand for an open file.
    EXPECT_EQ(file.Raw(B_RESET, nullptr, 0, 0), B_OK);
    EXPECT_EQ(file.Get(B_GET_FIRST, 0, record), B_FILE_NOT_OPEN) << "after reset";

    EXPECT_EQ(file.Raw(99, nullptr, 0, 0), B_INVALID_OPERATION);
    // A lock may be added to reads; added to an insert it makes an unknown operation.
    EXPECT_EQ(file.Raw(uint16_t{B_INSERT} + B_MULTI_NOWAIT_LOCK, nullptr, 0, 0),
              B_INVALID_OPERATION);

    // Comes last because it stops the manager that the calls above depend on.
    ASSERT_EQ(WBTRVSTOP(), B_OK);
    EXPECT_EQ(file.Open(path), B_RECORD_MANAGER_INACTIVE);
}

TEST_F(SmallFileTest, RecordBytesSurviveWhole) {
    std::string record(SMALL_LENGTH, '\0');
    for (int i = 0; i < SMALL_LENGTH; ++i) {
        // Fills the record with F0 to FF, so a conversion of characters or a sign error would show
        // up in the comparison.
        record[i] = static_cast<char>(0xF0 + i);
    }
    record[4] = 'A'; // name "A" followed by bytes no key looks at
    record[5] = '\0';
    ASSERT_EQ(m_file.Insert(record), B_OK);
    std::string found;
    ASSERT_EQ(m_file.Find(0, record.substr(0, 4), found), B_OK);
    EXPECT_EQ(found, record);
    // Changes the last byte of the code from FF to 01. Key 2 may be modified, so the update is
    // allowed although it moves the record on that key.
    record[15] = '\x01';
    ASSERT_EQ(m_file.Update(record), B_OK);
    // Closing and opening again makes the following read depend on what the file holds and not on
    // the state of the old open.
    ASSERT_EQ(m_file.Close(), B_OK);
    ASSERT_EQ(m_file.Open(m_path), B_OK);
    ASSERT_EQ(m_file.Get(B_GET_FIRST, 1, found), B_OK);
    EXPECT_EQ(found, record);
}

TEST_F(SmallFileTest, InsertChecksLengthAndUniqueKeys) {
    Fill();
    // One byte too few and one too many are both refused: the length has to be exactly 16.
    std::string shorter = Small(9, "X", 9).substr(0, 15);
    EXPECT_EQ(m_file.Insert(shorter), B_DATA_BUFFER_LENGTH);
    EXPECT_EQ(m_file.Insert(Small(9, "X", 9) + "x"), B_DATA_BUFFER_LENGTH);
    // Code 200 is free, so only the number can clash here. In the next line number 6 is free and
    // code 103 belongs to record 3.
    EXPECT_EQ(m_file.Insert(Small(3, "Dora", 200)), B_DUPLICATE_KEY) << "key 0";
    EXPECT_EQ(m_file.Insert(Small(6, "Dora", 103)), B_DUPLICATE_KEY) << "key 2";
    EXPECT_EQ(m_file.Insert(Small(6, "Dora", 106), 3), B_INVALID_KEY_NUMBER);
    EXPECT_EQ(Numbers(0), (std::vector<uint32_t>{1, 2, 3, 4, 5})) << "nothing added";
    // The insert refused on key 2 had a new number and a new name; neither path may keep an entry
    // for Dora.
    EXPECT_EQ(Numbers(1), (std::vector<uint32_t>{3, 1, 4, 5, 2})) << "duplicates in order";
}

TEST_F(SmallFileTest, UpdateActsOnTheCurrentRecordAndGuardsKeys) {
    Fill();
    // Fill opened the file again, so there is no current record yet.
    EXPECT_EQ(m_file.Update(Small(1, "Berta", 101)), B_INVALID_POSITIONING) << "nothing read";
    std::string record;
    ASSERT_EQ(m_file.Find(0, NumberKey(1), record), B_OK);
    EXPECT_EQ(m_file.Update(Small(7, "Berta", 101)), B_MODIFIABLE_KEY_CHANGED);
    // Code 102 belongs to Clara. The refused updates keep record 1 current: otherwise this line
    // and the next would get B_INVALID_POSITIONING.
    EXPECT_EQ(m_file.Update(Small(1, "Berta", 102)), B_DUPLICATE_KEY);
    EXPECT_EQ(m_file.Update(Small(1, "Berta", 101).substr(0, 10)), B_DATA_BUFFER_LENGTH);
    EXPECT_EQ(Numbers(0), (std::vector<uint32_t>{1, 2, 3, 4, 5}));

    // A changed duplicate key goes last among its new equals; an unchanged one keeps its place.
    ASSERT_EQ(m_file.Find(0, NumberKey(1), record), B_OK);
    ASSERT_EQ(m_file.Update(Small(1, "Anna", 901)), B_OK);
    ASSERT_EQ(m_file.Find(0, NumberKey(4), record), B_OK);
    ASSERT_EQ(m_file.Update(Small(4, "Berta", 904)), B_OK);
    EXPECT_EQ(Numbers(1), (std::vector<uint32_t>{3, 1, 4, 5, 2}));
    // By code this is 102, 103, 105, 901, 904, so both updated records have moved behind the
    // others, although record 4 kept its place by name.
    EXPECT_EQ(Numbers(2), (std::vector<uint32_t>{2, 3, 5, 1, 4}));

    ASSERT_EQ(m_file.Find(0, NumberKey(9), record), B_KEY_NOT_FOUND);
    EXPECT_EQ(m_file.Update(Small(4, "Berta", 904)), B_INVALID_POSITIONING)
        << "a failed read leaves no record to overwrite";
}

TEST_F(SmallFileTest, DeleteLeavesThePlaceForGetNext) {
    Fill();
    EXPECT_EQ(m_file.Delete(), B_INVALID_POSITIONING);
    // Reads Berta(1), then Berta(4), and deletes 4. Next has to give 5 from the gap, and previous
    // from there has to give 1, as 4 is gone.
    std::string key = NameKey("Berta");
    std::string record;
    ASSERT_EQ(m_file.Get(B_GET_EQUAL, 1, key, record), B_OK);
    ASSERT_EQ(m_file.Get(B_GET_NEXT, 1, key, record), B_OK);
    EXPECT_EQ(NumberOf(record), 4u);
    ASSERT_EQ(m_file.Delete(), B_OK);
    EXPECT_EQ(m_file.Delete(), B_INVALID_POSITIONING);
    ASSERT_EQ(m_file.Get(B_GET_NEXT, 1, key, record), B_OK);
    EXPECT_EQ(NumberOf(record), 5u);
    ASSERT_EQ(m_file.Get(B_GET_PREVIOUS, 1, key, record), B_OK);
    EXPECT_EQ(NumberOf(record), 1u);
    EXPECT_EQ(Numbers(1), (std::vector<uint32_t>{3, 1, 5, 2}));
}

TEST_F(SmallFileTest, ReadStatuses) {
    std::string record;
    EXPECT_EQ(m_file.Get(B_GET_FIRST, 0, record), B_END_OF_FILE) << "empty file";
    Fill();
    EXPECT_EQ(m_file.Get(B_GET_NEXT, 1, record), B_INVALID_POSITIONING) << "no read yet";
    EXPECT_EQ(m_file.Find(0, NumberKey(8), record), B_KEY_NOT_FOUND);
    EXPECT_EQ(m_file.Find(3, NumberKey(1), record), B_INVALID_KEY_NUMBER);
    EXPECT_EQ(m_file.Find(-1, NumberKey(1), record), B_INVALID_KEY_NUMBER);
    char key[255] = {};
    // One byte less than a record; the read has to fail and not cut the record short.
    char small[SMALL_LENGTH - 1];
    uint16_t length = sizeof small;
    EXPECT_EQ(BTRCALL(B_GET_FIRST, m_file.PositionBlock(), small, &length, key, 255, 0),
              B_DATA_BUFFER_LENGTH);
    char data[SMALL_LENGTH];
    length = sizeof data;
    // Key 1 needs 8 bytes for the name and gets a buffer of 7. The data buffer is large enough, so
    // the key buffer is the reason.
    EXPECT_EQ(BTRCALL(B_GET_FIRST, m_file.PositionBlock(), data, &length, key, 7, 1),
              B_KEY_BUFFER_TOO_SHORT);
    ASSERT_EQ(m_file.Get(B_GET_FIRST, 1, record), B_OK);
    // The last read set the path to key 1, and a get-next may not change over to another key.
    EXPECT_EQ(m_file.Get(B_GET_NEXT, 0, record), B_DIFFERENT_KEY_NUMBER);
    ASSERT_EQ(m_file.Get(B_GET_LAST, 0, record), B_OK);
    EXPECT_EQ(m_file.Get(B_GET_NEXT, 0, record), B_END_OF_FILE);
    ASSERT_EQ(m_file.Get(B_GET_FIRST, 0, record), B_OK);
    EXPECT_EQ(m_file.Get(B_GET_PREVIOUS, 0, record), B_END_OF_FILE);
}

TEST_F(SmallFileTest, SeeksAroundDuplicates) {
    Fill(); // key 1: Anna(3) Berta(1) Berta(4) Berta(5) Clara(2)
    // Each row gives the expected record, then the ones after and before it; 0 means there is
    // none. Bertb lies between Berta and Clara: GE finds Clara(2) with 5 before it, LE finds
    // Berta(5), the last of the equals, with 4 before it. LE with Berta itself gives 1, the first
    // of them.
    const struct {
        uint16_t op;
        const char* name;
        int16_t status;
        uint32_t found, next, previous;
    } cases[] = {
        {B_GET_EQUAL, "Berta", B_OK, 1, 4, 3},   {B_GET_EQUAL, "Bert", B_KEY_NOT_FOUND, 0, 0, 0},
        {B_GET_GE, "Berta", B_OK, 1, 4, 3},      {B_GET_GE, "Bertb", B_OK, 2, 0, 5},
        {B_GET_GREATER, "Berta", B_OK, 2, 0, 5}, {B_GET_GREATER, "Clara", B_END_OF_FILE, 0, 0, 0},
        {B_GET_LE, "Berta", B_OK, 1, 4, 3},      {B_GET_LE, "Bertb", B_OK, 5, 2, 4},
        {B_GET_LESS, "Berta", B_OK, 3, 1, 0},    {B_GET_LESS, "Anna", B_END_OF_FILE, 0, 0, 0},
        {B_GET_LE, "A", B_END_OF_FILE, 0, 0, 0}, {B_GET_GE, "", B_OK, 3, 1, 0},
    };
    for (const auto& c : cases) {
        std::string key = NameKey(c.name);
        std::string record;
        const std::string label = std::to_string(c.op) + " " + c.name;
        ASSERT_EQ(m_file.Get(c.op, 1, key, record), c.status) << label;
        if (c.status != B_OK) {
            continue;
        }
        EXPECT_EQ(NumberOf(record), c.found) << label;
        // The buffer has to hold the name of the record found, not the one asked for; after GE
        // with Bertb that is Clara.
        EXPECT_EQ(key.substr(0, 8), record.substr(4, 8)) << label << ": key buffer";
        std::string walk = key;
        const int16_t next = m_file.Get(B_GET_NEXT, 1, walk, record);
        EXPECT_EQ(next == B_OK ? NumberOf(record) : 0, c.next) << label << " then next";
        // The get-next above has moved the position, so the seek is repeated before going the
        // other way.
        std::string back = NameKey(c.name);
        ASSERT_EQ(m_file.Get(c.op, 1, back, record), B_OK);
        const int16_t previous = m_file.Get(B_GET_PREVIOUS, 1, back, record);
        EXPECT_EQ(previous == B_OK ? NumberOf(record) : 0, c.previous) << label << " then previous";
    }
}

TEST_F(SmallFileTest, GetPositionAndGetDirect) {
    Fill();
    std::string record;
    uint32_t position = 0;
    EXPECT_EQ(m_file.Position(position), B_INVALID_POSITIONING);
    ASSERT_EQ(m_file.Find(0, NumberKey(4), record), B_OK);
    ASSERT_EQ(m_file.Position(position), B_OK);
    ASSERT_EQ(m_file.Get(B_GET_FIRST, 0, record), B_OK);
    // The read before has put the path on key 0. Direct has to change it to key 1, or the get-next
    // on key 1 below would be refused with B_DIFFERENT_KEY_NUMBER.
    ASSERT_EQ(m_file.Direct(position, 1, record), B_OK);
    EXPECT_EQ(NumberOf(record), 4u);
    ASSERT_EQ(m_file.Get(B_GET_NEXT, 1, record), B_OK) << "key path of key 1 from there";
    EXPECT_EQ(NumberOf(record), 5u);
    // Neither address belongs to a record, so both are refused and do not lead to a neighbouring
    // one.
    EXPECT_EQ(m_file.Direct(position + 1000, 0, record), B_INVALID_RECORD_ADDRESS);
    EXPECT_EQ(m_file.Direct(0, 0, record), B_INVALID_RECORD_ADDRESS);
}

// Begin, end and abort go through m_file but count for both files: the inserts through other are
// undone or kept together with those of m_file.
TEST_F(SmallFileTest, TransactionsCommitOrRollBackEveryFile) {
    const std::string otherPath = m_dir.File("other.btw");
    ASSERT_EQ(CreateFile(otherPath, SmallLayout()), B_OK);
    OpenFile other(SMALL_LENGTH);
    ASSERT_EQ(other.Open(otherPath), B_OK);

    EXPECT_EQ(m_file.Raw(B_END_TRANS, nullptr, 0, 0), B_NO_TRANSACTION);
    EXPECT_EQ(m_file.Raw(B_ABORT_TRANS, nullptr, 0, 0), B_NO_TRANSACTION);
    ASSERT_EQ(m_file.Raw(B_BEGIN_TRANS, nullptr, 0, 0), B_OK);
    EXPECT_EQ(m_file.Raw(B_BEGIN_TRANS, nullptr, 0, 0), B_TRANSACTION_ERROR);
    ASSERT_EQ(m_file.Insert(Small(1, "A", 1)), B_OK);
    // The failed insert neither ends the transaction nor undoes the one before it; the second
    // round below shows this by committing after such a failure.
    EXPECT_EQ(m_file.Insert(Small(1, "B", 2)), B_DUPLICATE_KEY) << "fails alone";
    ASSERT_EQ(other.Insert(Small(1, "A", 1)), B_OK);
    // A file cannot be closed while the transaction runs. The refused close leaves it open, so the
    // abort and the walk still work.
    EXPECT_EQ(m_file.Close(), B_TRANSACTION_ERROR);
    ASSERT_EQ(m_file.Raw(B_ABORT_TRANS, nullptr, 0, 0), B_OK);
    EXPECT_TRUE(Numbers(0).empty());
    EXPECT_TRUE(Walk(other, 0).empty());

    ASSERT_EQ(m_file.Raw(B_BEGIN_TRANS, nullptr, 0, 0), B_OK);
    ASSERT_EQ(m_file.Insert(Small(1, "A", 1)), B_OK);
    ASSERT_EQ(m_file.Insert(Small(2, "A", 2)), B_OK);
    EXPECT_EQ(m_file.Insert(Small(2, "B", 3)), B_DUPLICATE_KEY);
    ASSERT_EQ(other.Insert(Small(5, "A", 5)), B_OK);
    ASSERT_EQ(m_file.Raw(B_END_TRANS, nullptr, 0, 0), B_OK);
    EXPECT_EQ(Numbers(0), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Walk(other, 0).size(), 1u);
    EXPECT_EQ(m_file.Close(), B_OK);
}

// m_file first holds two multiple locks, which pile up: reading record 2 does not free record 1.
// Single locks behave differently, as the second half shows.
TEST_F(SmallFileTest, RecordLocksBetweenTwoOpens) {
    Fill();
    OpenFile other(SMALL_LENGTH);
    ASSERT_EQ(other.Open(m_path), B_OK);
    std::string record;
    ASSERT_EQ(m_file.Find(0, NumberKey(1), record, uint16_t{B_GET_EQUAL} + B_MULTI_NOWAIT_LOCK),
              B_OK);
    // Unlocking a single record takes its address, so it is fetched while the record is current.
    uint32_t first = 0;
    ASSERT_EQ(m_file.Position(first), B_OK);
    ASSERT_EQ(m_file.Find(0, NumberKey(2), record, uint16_t{B_GET_EQUAL} + B_MULTI_NOWAIT_LOCK),
              B_OK);
    uint32_t second = 0;
    ASSERT_EQ(m_file.Position(second), B_OK);

    EXPECT_EQ(other.Find(0, NumberKey(1), record, uint16_t{B_GET_EQUAL} + B_MULTI_NOWAIT_LOCK),
              B_RECORD_IN_USE);
    // The refused read left no current record, so the update fails on the position before any lock
    // matters.
    EXPECT_EQ(other.Update(Small(1, "X", 1)), B_INVALID_POSITIONING) << "the refused read";
    ASSERT_EQ(other.Find(0, NumberKey(1), record), B_OK) << "plain reads still work";
    EXPECT_EQ(other.Update(Small(1, "X", 1)), B_RECORD_IN_USE);
    EXPECT_EQ(other.Delete(), B_RECORD_IN_USE);

    // Frees record 1 alone; record 2 has to stay locked, which the two reads after it check.
    ASSERT_EQ(m_file.Unlock(B_UNLOCK_RECORD, first), B_OK);
    EXPECT_EQ(other.Find(0, NumberKey(1), record, uint16_t{B_GET_EQUAL} + B_SINGLE_NOWAIT_LOCK),
              B_OK);
    EXPECT_EQ(other.Find(0, NumberKey(2), record, uint16_t{B_GET_EQUAL} + B_SINGLE_NOWAIT_LOCK),
              B_RECORD_IN_USE);
    ASSERT_EQ(m_file.Unlock(B_UNLOCK_ALL), B_OK);
    // A single lock moves with the next single-lock read and ends with an update.
    ASSERT_EQ(other.Find(0, NumberKey(2), record, uint16_t{B_GET_EQUAL} + B_SINGLE_NOWAIT_LOCK),
              B_OK);
    // Works because other moved its single lock from record 1 to record 2 in the read just before.
    EXPECT_EQ(m_file.Find(0, NumberKey(1), record, uint16_t{B_GET_EQUAL} + B_SINGLE_NOWAIT_LOCK),
              B_OK);
    EXPECT_EQ(m_file.Direct(second, 0, record, B_SINGLE_NOWAIT_LOCK), B_RECORD_IN_USE);
    // The update frees record 2, so m_file can take it below with a multiple lock and hold it for
    // the timing check.
    ASSERT_EQ(other.Update(Small(2, "Clara", 102)), B_OK);
    EXPECT_EQ(m_file.Direct(second, 0, record, B_MULTI_NOWAIT_LOCK), B_OK);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(other.Direct(second, 0, record, B_SINGLE_WAIT_LOCK), B_RECORD_IN_USE);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The waiting lock has to try for the full time before it gives up; 100 ms are allowed for
    // coarse clocks. The upper bound catches a wait that does not end in reasonable time.
    EXPECT_GE(waited, std::chrono::milliseconds(LockFile::RECORD_LOCK_WAIT_MS - 100));
    EXPECT_LT(waited, std::chrono::seconds(10));
    ASSERT_EQ(m_file.Close(), B_OK);
    // m_file still held record 2, so this succeeds only if its close gave up the lock.
    EXPECT_EQ(other.Direct(second, 0, record, B_MULTI_WAIT_LOCK), B_OK) << "close releases";
}

TEST_F(SmallFileTest, ChangesByAnotherOpenSinceTheReadConflict) {
    Fill();
    OpenFile other(SMALL_LENGTH);
    ASSERT_EQ(other.Open(m_path), B_OK);
    std::string record;
    ASSERT_EQ(m_file.Find(0, NumberKey(1), record), B_OK);
    ASSERT_EQ(other.Find(0, NumberKey(1), record), B_OK);
    ASSERT_EQ(other.Update(Small(1, "Berta", 111)), B_OK);
    // Code 121 is free and no lock is held, so the change made through other since the read is the
    // one reason to refuse.
    EXPECT_EQ(m_file.Update(Small(1, "Berta", 121)), B_CONFLICT);
    ASSERT_EQ(m_file.Find(0, NumberKey(2), record), B_OK);
    ASSERT_EQ(other.Find(0, NumberKey(2), record), B_OK);
    ASSERT_EQ(other.Delete(), B_OK);
    EXPECT_EQ(m_file.Delete(), B_CONFLICT);
    // Reading again gives the code 111 written through other: the refused update has not
    // overwritten it.
    ASSERT_EQ(m_file.Find(0, NumberKey(1), record), B_OK);
    EXPECT_EQ(GetLong(record, 12), 111u);
}

TEST_F(SmallFileTest, OpenModes) {
    OpenFile reader(SMALL_LENGTH);
    ASSERT_EQ(reader.Open(m_path, B_OPEN_READ_ONLY), B_OK);
    EXPECT_EQ(reader.Insert(Small(1, "A", 1)), B_ACCESS_DENIED);
    ASSERT_EQ(m_file.Insert(Small(1, "A", 1)), B_OK);
    std::string record;
    // The reader was opened before this insert and still has to see the record. It is now current,
    // so the delete below fails for lack of access and not for lack of a position.
    ASSERT_EQ(reader.Get(B_GET_FIRST, 0, record), B_OK);
    EXPECT_EQ(reader.Delete(), B_ACCESS_DENIED);

    OpenFile exclusive(SMALL_LENGTH);
    // m_file and reader both have the file open, so both are closed before the exclusive open can
    // succeed. After that the exclusive open keeps m_file out in turn.
    EXPECT_EQ(exclusive.Open(m_path, B_OPEN_EXCLUSIVE), B_FILE_IN_USE);
    ASSERT_EQ(reader.Close(), B_OK);
    ASSERT_EQ(m_file.Close(), B_OK);
    ASSERT_EQ(exclusive.Open(m_path, B_OPEN_EXCLUSIVE), B_OK);
    EXPECT_EQ(m_file.Open(m_path), B_FILE_IN_USE);
}
