/*
 * Checks that a file returns its records in the right order for each kind of key: collated text,
 * zero-terminated and plain strings, little-endian numbers and dates, and a key joined from two
 * segments. After a check of the weight table itself, each test creates a file from a layout,
 * opens it with the matching record length and inserts records out of order. It then walks a key
 * and compares the sequence with the expected one. Ids or distinct field values in the records
 * show which of several equal keys came first.
 */
#include "tests/recman/recman_test_env.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace recman_test;

namespace {

// The surname starts at offset 24 and ends before the first zero byte. If there is none, the
// length computed from npos is still larger than the rest, and substr stops at the end of the
// record.
std::string Surname(const std::string& record) {
    return record.substr(24, record.find('\0', 24) - 24);
}

std::vector<std::string> Surnames(const std::vector<std::string>& records) {
    std::vector<std::string> names;
    for (const std::string& record : records) {
        names.push_back(Surname(record));
    }
    return names;
}

} // namespace

TEST(CollatingSequence, HeaderAndListedWeights) {
    const auto& sequence = QemS049CollatingSequence();
    EXPECT_EQ(sequence[0], 0xAC);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sequence[1]), 8), "QEM_S049");
    // One leading byte and the eight-character name come before the 256 weights, which are indexed
    // by byte value.
    const uint8_t* weights = &sequence[9];
    // Each letter is followed by its lower case and then by its umlauts: A, a, Ä, ä take 0x41 to
    // 0x44, so B moves to 0x45. Later bytes are pushed up by the umlauts placed before them, and
    // the shift shrinks as their old places are passed: 0x80 gets 0x86, 0xDF gets 0xE2, and 0xFF
    // is back at 0xFF.
    const std::pair<uint8_t, uint8_t> listed[] = {
        {0x00, 0x00}, {'0', '0'},   {0x40, 0x40}, {'A', 0x41},  {'a', 0x42},
        {0xC4, 0x43}, {0xE4, 0x44}, {'B', 0x45},  {'O', 0x5F},  {'o', 0x60},
        {0xD6, 0x61}, {0xF6, 0x62}, {'P', 0x63},  {'U', 0x6D},  {'u', 0x6E},
        {0xDC, 0x6F}, {0xFC, 0x70}, {'V', 0x71},  {'z', 0x7A},  {'[', 0x7B},
        {'`', 0x80},  {'{', 0x81},  {0x80, 0x86}, {0xDF, 0xE2}, {0xFF, 0xFF}};
    for (const auto& [byte, weight] : listed) {
        EXPECT_EQ(weights[byte], weight) << "byte " << int(byte);
    }
    // With 256 different weights, two different bytes never compare as equal.
    EXPECT_EQ(std::set<uint8_t>(weights, weights + 256).size(), 256u) << "weights not distinct";
}

TEST_F(RecmanTest, SurnamesSortThroughTheCollatingSequence) {
    const std::string path = m_dir.File("qz_pers.btw");
    ASSERT_EQ(CreateFile(path, EmployeeLayout()), B_OK);
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(path), B_OK);
    // Code page 1252: 0xFC is u umlaut, 0xC4 A umlaut.
    const std::vector<std::string> inserted = {"M\xFCller",
                                               "muller",
                                               "Zander",
                                               "Mueller",
                                               "\xC4"
                                               "bel",
                                               "abel",
                                               "Abel"};
    uint32_t number = 0;
    for (const std::string& surname : inserted) {
        ASSERT_EQ(file.Insert(Employee(++number, "", surname, "Hans")), B_OK);
    }
    // Case and umlauts count at the first place where names differ. "Mueller" comes before
    // "M\xFCller" because u weighs 0x6E and the umlaut 0x70, and "muller" follows both because m
    // weighs more than M. The literal is split after \xC4 because the letters b and e would
    // otherwise be read as further hex digits.
    const std::vector<std::string> expected = {"Abel",
                                               "abel",
                                               "\xC4"
                                               "bel",
                                               "Mueller",
                                               "M\xFCller",
                                               "muller",
                                               "Zander"};
    EXPECT_EQ(Surnames(Walk(file, 2)), expected);
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    // The backward walk must give the exact mirror image.
    EXPECT_EQ(Surnames(Walk(file, 2, true)), reversed);
}

TEST_F(RecmanTest, ZeroTerminatedKeysCompareUpToTheTerminator) {
    const std::string path = m_dir.File("names.btw");
    // Key 0: unique zero-terminated 10 bytes, bytewise; key 1: plain 10-byte string.
    ASSERT_EQ(
        CreateFile(path, BuildLayout(
                             24, {{1, 10, 0x0100, KT_ZSTRING}, {11, 10, 0x0001}, {21, 4, 0x0004}})),
        B_OK);
    OpenFile file(24);
    ASSERT_EQ(file.Open(path), B_OK);
    // Offsets 0, 10 and 20 are the layout's positions 1, 11 and 21, which count from 1. Unused
    // bytes stay zero and so terminate the short strings.
    auto record = [](const std::string& z, const std::string& plain, uint32_t id) {
        std::string r(24, '\0');
        r.replace(0, z.size(), z);
        r.replace(10, plain.size(), plain);
        PutLong(r, 20, id);
        return r;
    };
    ASSERT_EQ(file.Insert(record(std::string("ab\0x", 4), "b", 1)), B_OK);
    // Key 0 ends at the zero byte, so "ab\0x" and "ab\0y" are the same unique key. The refused
    // record must leave no trace: id 2 is missing from both walks below.
    EXPECT_EQ(file.Insert(record(std::string("ab\0y", 4), "c", 2)), B_DUPLICATE_KEY);
    // The same bytes in key 1 do count behind the zero, which puts id 4 with "ab\0x" before id 3
    // with "ab\0y". The explicit length keeps the literal from ending at its zero byte.
    ASSERT_EQ(file.Insert(record("abc", std::string("ab\0y", 4), 3)), B_OK);
    ASSERT_EQ(file.Insert(record("Z", std::string("ab\0x", 4), 4)), B_OK);
    ASSERT_EQ(file.Insert(record("9", "a", 5)), B_OK);
    ASSERT_EQ(file.Insert(record("10", "", 6)), B_OK);

    std::vector<uint32_t> byZString;
    for (const std::string& r : Walk(file, 0)) {
        byZString.push_back(GetLong(r, 20));
    }
    EXPECT_EQ(byZString, (std::vector<uint32_t>{6, 5, 4, 1, 3})); // "10" "9" "Z" "ab" "abc"
    std::vector<uint32_t> byPlain;
    for (const std::string& r : Walk(file, 1)) {
        byPlain.push_back(GetLong(r, 20));
    }
    EXPECT_EQ(byPlain, (std::vector<uint32_t>{6, 5, 4, 3, 1})); // "", "a", "ab\0x", "ab\0y", "b"

    std::string found;
    // The search key is cut at its terminator as well, so the garbage does not matter. In key 1
    // all ten bytes take part, and "ab\0z" matches no record.
    EXPECT_EQ(file.Find(0, std::string("ab\0garbage", 10), found), B_OK);
    EXPECT_EQ(GetLong(found, 20), 1u);
    EXPECT_EQ(file.Find(1, std::string("ab\0z\0\0\0\0\0\0", 10), found), B_KEY_NOT_FOUND);
}

TEST_F(RecmanTest, BinaryKeysSortAsLittleEndianNumbersAndDates) {
    const std::string path = m_dir.File("dor_bula.btw");
    // Key 0: date (day, month, 16-bit year); key 1: date then 16-bit number; key 2: number.
    ASSERT_EQ(CreateFile(path, BuildLayout(8, {{1, 4, 0x0005}, {1, 6, 0x0004}, {5, 4, 0x0005}})),
              B_OK);
    OpenFile file(8);
    ASSERT_EQ(file.Open(path), B_OK);
    struct Row {
        uint8_t day, month;
        uint16_t year, number;
    };
    // Chosen so that a comparison from the first byte on would fail: 255 is stored as FF 00 and
    // 256 as 00 01, and 31.12.1994 has the larger day and month but lies before 1.1.1995.
    const std::vector<Row> rows = {{1, 1, 1995, 9},   {31, 12, 1994, 9}, {15, 3, 1995, 1},
                                   {1, 2, 1995, 256}, {2, 1, 1995, 255}, {1, 1, 1994, 1},
                                   {1, 7, 1995, 300}};
    for (const Row& row : rows) {
        std::string r(8, '\0');
        r[0] = static_cast<char>(row.day);
        r[1] = static_cast<char>(row.month);
        PutWord(r, 2, row.year);
        PutWord(r, 4, row.number);
        ASSERT_EQ(file.Insert(r), B_OK);
    }
    auto read = [](const std::string& r) {
        // GetLong reads four bytes, so the mask drops the two that follow the 16-bit field.
        return Row{static_cast<uint8_t>(r[0]), static_cast<uint8_t>(r[1]),
                   static_cast<uint16_t>(GetLong(r, 2) & 0xFFFF),
                   static_cast<uint16_t>(GetLong(r, 4) & 0xFFFF)};
    };
    auto date = [](const Row& r) { return std::make_tuple(r.year, r.month, r.day); };
    auto check = [&](int8_t key, auto order) {
        std::vector<Row> expected = rows;
        // Must be stable: the numbers 9 and 1 occur twice each, and for key 2 the expected list
        // has to keep such rows in insertion order.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const Row& a, const Row& b) { return order(a) < order(b); });
        const std::vector<std::string> walked = Walk(file, key);
        // A failure here leaves only the lambda, so the checks of the other keys still run.
        ASSERT_EQ(walked.size(), expected.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            const Row got = read(walked[i]);
            EXPECT_EQ(std::make_tuple(date(got), got.number),
                      std::make_tuple(date(expected[i]), expected[i].number))
                << "key " << int(key) << " place " << i;
        }
    };
    check(0, date);
    // The last bytes weigh most in a little-endian value, so the number behind the date decides
    // first and the date only among equal numbers: with number 1, 1.1.1994 comes before 15.3.1995.
    check(1, [&](const Row& r) { return std::make_tuple(r.number, date(r)); });
    check(2, [](const Row& r) { return r.number; }); // equal numbers in insertion order
}

TEST_F(RecmanTest, ContinuedKeyJoinsBinaryAndCollatedText) {
    const std::string path = m_dir.File("qz_verwa.btw");
    // List type (binary), then name through the collating sequence; duplicates allowed.
    ASSERT_EQ(
        CreateFile(path,
                   BuildLayout(20, {{1, 2, 0x0017}, {3, 10, 0x0123, KT_ZSTRING}, {13, 4, 0x0004}})),
        B_OK);
    OpenFile file(20);
    ASSERT_EQ(file.Open(path), B_OK);
    struct Entry {
        uint16_t type;
        std::string name;
        uint32_t id;
    };
    const std::vector<Entry> entries = {{84, "Abbau", 1},       {65, "vertrieb", 2},
                                        {65, "Vertrieb", 3},    {75, "Abbau", 4},
                                        {65, "\xC4nderung", 5}, {65, "Vertrieb", 6}};
    for (const Entry& entry : entries) {
        std::string r(20, '\0');
        // The type fills bytes 0 and 1, the name starts at byte 2 and the id at byte 12, outside
        // the joined key.
        PutWord(r, 0, entry.type);
        r.replace(2, entry.name.size(), entry.name);
        PutLong(r, 12, entry.id);
        ASSERT_EQ(file.Insert(r), B_OK);
    }
    std::vector<uint32_t> order;
    for (const std::string& r : Walk(file, 0)) {
        order.push_back(GetLong(r, 12));
    }
    // Type 65 first: "Änderung" < "Vertrieb" (twice, in insertion order) < "vertrieb".
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 3, 6, 2, 4, 1}));

    // Two bytes of type and ten of name make up the whole key; the zeros behind "Vertrieb"
    // terminate the name.
    std::string key(12, '\0');
    PutWord(key, 0, 65);
    key.replace(2, 8, "Vertrieb");
    std::string record;
    // Of the two equal keys, the one inserted first is found. It also sets the position from which
    // the next call moves on to the duplicate with id 6.
    ASSERT_EQ(file.Get(B_GET_EQUAL, 0, key, record), B_OK);
    EXPECT_EQ(GetLong(record, 12), 3u);
    ASSERT_EQ(file.Get(B_GET_NEXT, 0, key, record), B_OK);
    EXPECT_EQ(GetLong(record, 12), 6u);
    EXPECT_EQ(key.substr(0, 12), record.substr(0, 12)) << "key buffer holds the found key";
}
