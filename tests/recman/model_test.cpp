// Random operations over three keys (unique number, duplicate group, duplicate collated
// name) checked against an in-memory model of the same keys.
#include "tests/recman/recman_test_env.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>

using namespace recman_test;

namespace {

// Bytes 0 to 3 hold the number, 4 and 5 the group, 6 to 11 the name; 12 and 13 belong to no key.
// KeyBytes counts these offsets from 0, the layout given to CreateFile counts from 1, so both have
// to change together.
constexpr uint16_t LENGTH = 14;
constexpr int KEYS = 3;

// The model's view of a key value: a number, or a name's collating weights up to its zero.
using Value = std::vector<uint32_t>;

// A spot on one key path. The value compares first and the sequence breaks ties, so equal values
// stand in the order in which they were assigned. It holds copies, so it stays usable after its
// record has changed or gone.
struct Place {
    Value value;
    uint64_t sequence = 0;
    bool operator<(const Place& other) const {
        return std::tie(value, sequence) < std::tie(other.value, other.sequence);
    }
    bool operator==(const Place& other) const = default;
};

uint32_t Id(const std::string& r) {
    return GetLong(r, 0);
}

Value ValueOf(int key, const std::string& keyBytes) {
    if (key == 0) {
        return {GetLong(keyBytes, 0)};
    }
    // Low byte first: the bytes EE 02 give 0xEE + 0x200 = 750.
    if (key == 1) {
        return {static_cast<uint32_t>(static_cast<uint8_t>(keyBytes[0]) |
                                      (static_cast<uint8_t>(keyBytes[1]) << 8))};
    }
    // The weights begin nine bytes into the sequence. The index goes through uint8_t because a
    // char such as '\xE4' may be negative. Bytes behind the first zero are left out, so two names
    // that differ only there have the same value.
    const uint8_t* weights = &QemS049CollatingSequence()[9];
    Value value;
    for (std::size_t i = 0; i < 6 && keyBytes[i] != '\0'; ++i) {
        value.push_back(weights[static_cast<uint8_t>(keyBytes[i])]);
    }
    return value;
}

std::string KeyBytes(int key, const std::string& record) {
    static constexpr std::size_t offsets[] = {0, 4, 6};
    static constexpr std::size_t lengths[] = {4, 2, 6};
    return record.substr(offsets[key], lengths[key]);
}

struct ModelRecord {
    std::string bytes;
    // One number per key, since an update may move the record on one path and leave it in place on
    // the other. Key 0 is unique and needs no tie-break, so PlaceOn puts 0 there.
    uint64_t sequence[KEYS] = {};
    Place PlaceOn(int key) const {
        return {ValueOf(key, KeyBytes(key, bytes)), key == 0 ? 0 : sequence[key]};
    }
};

class Model {
public:
    // The number is the one unique key, so it alone can cause a refusal. A refused insert leaves
    // the current record and the path as they were.
    int16_t Insert(const std::string& record, int key) {
        if (m_records.count(Id(record))) {
            return B_DUPLICATE_KEY;
        }
        ModelRecord& added = m_records[Id(record)];
        added.bytes = record;
        const uint64_t sequence = ++m_counter;
        // All keys start with the same number. The counter only grows, so a new record goes behind
        // the existing equals on each duplicate path.
        std::fill(std::begin(added.sequence), std::end(added.sequence), sequence);
        MakeCurrent(key, added);
        return B_OK;
    }

    // Both refusals return directly and not through Fail, so the current record survives them and
    // a later update can still succeed.
    int16_t Update(const std::string& record, int key) {
        if (!m_current) {
            return B_INVALID_POSITIONING;
        }
        if (Id(record) != *m_current) {
            return B_MODIFIABLE_KEY_CHANGED;
        }
        ModelRecord& stored = m_records[*m_current];
        std::optional<uint64_t> sequence;
        for (int k = 1; k < KEYS; ++k) {
            // Values are compared, not bytes: a name that changes only behind its zero, or to
            // letters of equal weight, keeps its place among the duplicates.
            if (ValueOf(k, KeyBytes(k, record)) != ValueOf(k, KeyBytes(k, stored.bytes))) {
                // Drawn at the first changed key and shared with the second. Sharing does no harm
                // because sequences are compared within one key only.
                sequence = sequence ? sequence : ++m_counter;
                stored.sequence[k] = *sequence;
            }
        }
        stored.bytes = record;
        // Has to follow the assignment of the bytes, as the place is computed from them: a
        // following get-next then starts from where the record stands now.
        MakeCurrent(key, stored);
        return B_OK;
    }

    int16_t Delete() {
        if (!m_current) {
            return B_INVALID_POSITIONING;
        }
        m_records.erase(*m_current);
        // The path and the place stay, so get-next and get-previous go on from the gap, while a
        // second delete or an update finds no current record.
        m_current.reset();
        return B_OK;
    }

    // Checks the path, sorts all records by their place on the key and lets Choose pick one. A hit
    // becomes the current record and sets the path; a miss drops the current record but keeps the
    // old path and place, so after running off the end get-previous still works.
    int16_t Read(uint16_t op, int key, const std::string& keyBytes, std::string& found) {
        const bool continues = op == B_GET_NEXT || op == B_GET_PREVIOUS;
        if (continues && m_path < 0) {
            return Fail(B_INVALID_POSITIONING);
        }
        if (continues && key != m_path) {
            return Fail(B_DIFFERENT_KEY_NUMBER);
        }
        std::vector<const ModelRecord*> order;
        for (const auto& [id, record] : m_records) {
            order.push_back(&record);
        }
        // No two records share a place on a key: the number is unique on key 0, and a sequence
        // value goes to one record only. The order is therefore fully determined although
        // std::sort is not stable.
        std::sort(order.begin(), order.end(), [key](const ModelRecord* a, const ModelRecord* b) {
            return a->PlaceOn(key) < b->PlaceOn(key);
        });
        const ModelRecord* hit = Choose(op, key, keyBytes, order);
        if (hit == nullptr) {
            return Fail(op == B_GET_EQUAL ? B_KEY_NOT_FOUND : B_END_OF_FILE);
        }
        MakeCurrent(key, *hit);
        found = hit->bytes;
        return B_OK;
    }

    // Walks with Read itself, so it moves the model's position. The empty key bytes are harmless
    // because first and next do not decode them.
    std::vector<std::string> Order(int key) {
        std::vector<std::string> records;
        std::string found;
        for (int16_t s = Read(B_GET_FIRST, key, "", found); s == B_OK;
             s = Read(B_GET_NEXT, key, "", found)) {
            records.push_back(found);
        }
        return records;
    }

    std::optional<uint32_t> Current() const { return m_current; }
    bool Empty() const { return m_records.empty(); }

private:
    const ModelRecord* Choose(uint16_t op, int key, const std::string& keyBytes,
                              const std::vector<const ModelRecord*>& order) const {
        // These four operations ignore the key. Decoding it anyway would read beyond the empty
        // string that Order passes.
        const Value value =
            op == B_GET_FIRST || op == B_GET_LAST || op == B_GET_NEXT || op == B_GET_PREVIOUS
                ? Value{}
                : ValueOf(key, keyBytes);
        // The order is ascending, so a scan from the front finds the first of several equals and
        // the scan from the back below finds the last.
        auto first = [&](auto test) -> const ModelRecord* {
            for (const ModelRecord* r : order) {
                if (test(*r)) {
                    return r;
                }
            }
            return nullptr;
        };
        auto last = [&](auto test) -> const ModelRecord* {
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                if (test(**it)) {
                    return *it;
                }
            }
            return nullptr;
        };
        auto valueOf = [key](const ModelRecord& r) { return r.PlaceOn(key).value; };
        switch (op) {
        case B_GET_EQUAL:
            return first([&](const ModelRecord& r) { return valueOf(r) == value; });
        case B_GET_GE:
            return first([&](const ModelRecord& r) { return valueOf(r) >= value; });
        case B_GET_GREATER:
            return first([&](const ModelRecord& r) { return valueOf(r) > value; });
        case B_GET_LESS:
            return last([&](const ModelRecord& r) { return valueOf(r) < value; });
        // With values A1 B2 B3 C4, asking for B gives B2, the first of the equals, but asking for
        // something between B and C gives B3, the last record below it.
        case B_GET_LE: {
            const ModelRecord* equal =
                first([&](const ModelRecord& r) { return valueOf(r) == value; });
            return equal ? equal : last([&](const ModelRecord& r) { return valueOf(r) < value; });
        }
        case B_GET_FIRST:
            return order.empty() ? nullptr : order.front();
        case B_GET_LAST:
            return order.empty() ? nullptr : order.back();
        // Compares places and not records, so it works even if the record at m_place was deleted.
        // The strict comparison skips the record just read.
        case B_GET_NEXT:
            return first([&](const ModelRecord& r) { return m_place < r.PlaceOn(key); });
        default:
            return last([&](const ModelRecord& r) { return r.PlaceOn(key) < m_place; });
        }
    }

    int16_t Fail(int16_t status) {
        m_current.reset();
        return status;
    }

    // Keeps the number and a copy of the place instead of a pointer, so erasing the record from
    // the map leaves nothing dangling.
    void MakeCurrent(int key, const ModelRecord& record) {
        m_path = key;
        m_place = record.PlaceOn(key);
        m_current = Id(record.bytes);
    }

    std::map<uint32_t, ModelRecord> m_records;
    uint64_t m_counter = 0;
    // Stays -1 until a first insert or read succeeds; up to then get-next and get-previous are
    // refused.
    int m_path = -1;
    Place m_place;
    std::optional<uint32_t> m_current;
};

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}
    int Below(int n) { return static_cast<int>(m_random() % n); }

    // Zero to three letters from a small set, so that equal and nearly equal names turn up often.
    // For length 2 the letters are at 0 and 1, the zero at 2 and, half the time, a digit at 3.
    std::string Name() {
        static const char letters[] = {'a', 'A', 'b', 'B', '\xE4', '\xC4', 'z', 'M'};
        std::string name(6, '\0');
        const int length = Below(4);
        for (int i = 0; i < length; ++i) {
            name[i] = letters[Below(sizeof letters)];
        }
        if (length < 5 && Below(2)) {
            name[length + 1] = static_cast<char>('0' + Below(10)); // no key looks past the zero
        }
        return name;
    }
    std::string Record(uint32_t id) {
        std::string r(LENGTH, '\0');
        PutLong(r, 0, id);
        // Gives 0, 250, 500 or 750. Stored as FA 00, F4 01 and EE 02, the last three would sort
        // backwards if compared byte by byte.
        PutWord(r, 4, static_cast<uint16_t>(Below(4) * 250));
        r.replace(6, 6, Name());
        PutWord(r, 12, static_cast<uint16_t>(m_random()));
        return r;
    }
    // Cut from a whole random record, so the key asked for may or may not exist in the file.
    std::string KeyFor(int key) { return KeyBytes(key, Record(1 + Below(40))); }

private:
    std::mt19937 m_random;
};

class ModelTest : public RecmanTest, public ::testing::WithParamInterface<unsigned> {};

} // namespace

TEST_P(ModelTest, RandomOperationsMatchTheModel) {
    const std::string path = m_dir.File("model.btw");
    ASSERT_EQ(
        CreateFile(path, BuildLayout(LENGTH,
                                     {{1, 4, 0x0004}, {5, 2, 0x0007}, {7, 6, 0x0123, KT_ZSTRING}})),
        B_OK);
    OpenFile file(LENGTH);
    ASSERT_EQ(file.Open(path), B_OK);
    Model model;
    Generator generate(GetParam());
    constexpr uint16_t reads[] = {B_GET_EQUAL, B_GET_GE,    B_GET_GREATER, B_GET_LESS,
                                  B_GET_LE,    B_GET_FIRST, B_GET_LAST};
    for (int step = 0; step < 3000; ++step) {
        // Out of 100 steps about 25 insert, 15 update, 8 delete, 22 seek, 18 go forward and 12 go
        // back.
        const int choice = generate.Below(100);
        const int key = generate.Below(KEYS);
        const std::string label = "step " + std::to_string(step) + " choice " +
                                  std::to_string(choice) + " key " + std::to_string(key);
        if (choice < 25) {
            const std::string record = generate.Record(1 + generate.Below(40));
            ASSERT_EQ(file.Insert(record, key), model.Insert(record, key)) << label;
        } else if (choice < 40) {
            // One time in eight the number is drawn afresh, which mostly asks for a forbidden
            // change of key 0. Without a current record it is drawn too, and both sides have to
            // refuse the update.
            const bool sameId = generate.Below(8) != 0 && model.Current();
            const std::string record =
                generate.Record(sameId ? *model.Current() : 1 + generate.Below(40));
            ASSERT_EQ(file.Update(record, key), model.Update(record, key)) << label;
        } else if (choice < 48) {
            ASSERT_EQ(file.Delete(), model.Delete()) << label;
        } else {
            const bool walk = choice >= 70;
            const uint16_t op = walk ? uint16_t(choice < 88 ? B_GET_NEXT : B_GET_PREVIOUS)
                                     : reads[generate.Below(std::size(reads))];
            std::string keyValue = generate.KeyFor(key);
            const std::string asked = keyValue;
            std::string expected, got;
            const int16_t status = model.Read(op, key, asked, expected);
            ASSERT_EQ(file.Get(op, static_cast<int8_t>(key), keyValue, got), status)
                << label << " op " << op;
            if (status == B_OK) {
                ASSERT_EQ(got, expected) << label << " op " << op;
                // The key buffer has to return the raw key bytes of the record found, including
                // those behind the zero of a name, and not merely a value that collates the same.
                ASSERT_EQ(keyValue.substr(0, KeyBytes(key, got).size()), KeyBytes(key, got));
            }
        }
    }
    // Compares the full order on each key at the end, which also covers records that the random
    // reads did not touch.
    for (int key = 0; key < KEYS; ++key) {
        EXPECT_EQ(Walk(file, static_cast<int8_t>(key)), model.Order(key)) << "key " << key;
    }
}

// The seed fixes all draws, so a failing step comes back when the same seed is run again.
INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest, ::testing::Values(1u, 2u, 3u));
