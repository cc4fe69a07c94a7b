// Helpers for driving the record manager in tests: layouts, records and one open
// file with its position block.
#pragma once

#include "platform/recman/btrcall.h"
#include "platform/recman/collating_sequence.h"
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace recman_test {

// One key segment. Positions count from 1 while the record helpers below use offsets from 0, so
// position 25 is offset 24.
struct Segment {
    uint16_t position; // from 1
    uint16_t length;
    uint16_t flags;
    uint8_t type = 0;
};

// Stores the low byte first whatever the host's byte order: 1536 (0x0600) becomes 00 06. The
// string must already reach offset + 1, since nothing here makes it longer.
inline void PutWord(std::string& bytes, std::size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Low byte first as in PutWord: 100001 (0x000186A1) becomes A1 86 01 00. Four bytes must exist
// from offset on.
inline void PutLong(std::string& bytes, std::size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline uint32_t GetLong(const std::string& bytes, std::size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Going from the highest byte down rebuilds what PutLong wrote. The cast to uint8_t keeps
        // a byte of 0x80 or more from being sign-extended into the bits above it.
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

// A file layout as the data-file modules build it: page size 1536, reserved word 101,
// the collating sequence appended when a segment uses it.
inline std::string BuildLayout(uint16_t recordLength, const std::vector<Segment>& segments) {
    uint16_t keys = 0;
    bool collated = false;
    for (const Segment& segment : segments) {
        // A segment with KF_SEGMENTED is continued by the next one, so just the last segment of a
        // key is counted. The employee file's four segments give three keys.
        keys += (segment.flags & KF_SEGMENTED) ? 0 : 1;
        collated = collated || (segment.flags & KF_ALT_COLLATE);
    }
    // A 16-byte header is followed by 16 bytes for each segment, so four segments take 80 bytes
    // before any collating sequence. Bytes not set below stay zero.
    std::string layout(16 + 16 * segments.size(), '\0');
    PutWord(layout, 0, recordLength);
    PutWord(layout, 2, 1536);
    PutWord(layout, 4, keys);
    PutWord(layout, 12, 101);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::size_t at = 16 + 16 * i;
        PutWord(layout, at, segments[i].position);
        PutWord(layout, at + 2, segments[i].length);
        PutWord(layout, at + 4, segments[i].flags);
        layout[at + 10] = static_cast<char>(segments[i].type);
    }
    if (collated) {
        const auto& sequence = QemS049CollatingSequence();
        layout.append(reinterpret_cast<const char*>(sequence.data()), sequence.size());
    }
    return layout;
}

// The employee file: number, personnel number, surname + first name through "QEM_S049".
constexpr uint16_t EMPLOYEE_LENGTH = 677;
// Surname and first name are two 30-byte segments of one key, the third, which is why NameKey
// builds 60 bytes. The positions must agree with the offsets in Employee.
inline std::string EmployeeLayout() {
    return BuildLayout(EMPLOYEE_LENGTH, {{1, 4, 0x0004},
                                         {5, 20, 0x0103, KT_ZSTRING},
                                         {25, 30, 0x0133, KT_ZSTRING},
                                         {55, 30, 0x0123, KT_ZSTRING}});
}

// Text fields in code page 1252 (tests write the bytes as escapes).
inline std::string Employee(uint32_t number, const std::string& personnel,
                            const std::string& surname, const std::string& firstName) {
    std::string record(EMPLOYEE_LENGTH, '\0');
    PutLong(record, 0, number);
    record.replace(4, personnel.size(), personnel);
    record.replace(24, surname.size(), surname);
    record.replace(54, firstName.size(), firstName);
    return record;
}

// The two parts sit at fixed offsets 0 and 30, the surname padded with zeros, just as the segments
// follow each other in the key.
inline std::string NameKey(const std::string& surname, const std::string& firstName) {
    std::string key(60, '\0');
    key.replace(0, surname.size(), surname);
    key.replace(30, firstName.size(), firstName);
    return key;
}

inline std::string NumberKey(uint32_t number) {
    std::string key(4, '\0');
    PutLong(key, 0, number);
    return key;
}

inline int16_t CreateFile(const std::string& path, const std::string& layout, int8_t mode = 0) {
    std::string buffer = layout;
    uint16_t length = static_cast<uint16_t>(buffer.size());
    std::string key = path;
    // The call is told that the key buffer has 255 bytes, so the path is padded with zeros to that
    // size; a longer path would be cut.
    key.resize(255, '\0');
    return BTRCALL(B_CREATE, nullptr, buffer.data(), &length, key.data(), 255, mode);
}

// One file opened through its own position block.
class OpenFile {
public:
    explicit OpenFile(uint16_t recordLength) : m_recordLength(recordLength) {}

    int16_t Open(const std::string& path, int8_t mode = B_OPEN_NORMAL) {
        std::string key = path;
        key.resize(255, '\0');
        // Opening passes no data buffer, hence a length of 0. The position block given here is the
        // one the other methods pass on, so they work on the file this call opened.
        uint16_t length = 0;
        return BTRCALL(B_OPEN, m_positionBlock, nullptr, &length, key.data(), 255, mode);
    }
    int16_t Close() { return Raw(B_CLOSE, nullptr, 0, 0); }

    int16_t Insert(const std::string& record, int8_t key = 0) {
        return Write(B_INSERT, record, key);
    }
    int16_t Update(const std::string& record, int8_t key = 0) {
        return Write(B_UPDATE, record, key);
    }
    int16_t Delete() { return Raw(B_DELETE, nullptr, 0, 0); }

    // A read; keyValue is the key buffer in and out, record receives the record.
    int16_t Get(uint16_t op, int8_t key, std::string& keyValue, std::string& record) {
        // The buffer is given its full size before the call and cut afterwards to the length the
        // call reports. keyValue is widened to 255 bytes because that size is announced; the
        // caller gets it back at that size.
        record.assign(m_recordLength, '\0');
        keyValue.resize(255, '\0');
        uint16_t length = m_recordLength;
        const int16_t status =
            BTRCALL(op, m_positionBlock, record.data(), &length, keyValue.data(), 255, key);
        record.resize(length);
        return status;
    }
    int16_t Get(uint16_t op, int8_t key, std::string& record) {
        // For reads such as Get First or Get Next, whose key value the caller neither supplies nor
        // wants back.
        std::string keyValue;
        return Get(op, key, keyValue, record);
    }
    // Get Equal by a key value.
    int16_t Find(int8_t key, const std::string& value, std::string& record,
                 uint16_t op = B_GET_EQUAL) {
        // Get writes into its key buffer, so a copy goes in and the caller's value stays as it
        // was.
        std::string keyValue = value;
        return Get(op, key, keyValue, record);
    }

    // The current record's position arrives as four bytes, low byte first. It can be handed to
    // Direct or Unlock later on.
    int16_t Position(uint32_t& position) {
        std::string buffer(4, '\0');
        uint16_t length = 4;
        char key[255] = {};
        const int16_t status =
            BTRCALL(B_GET_POSITION, m_positionBlock, buffer.data(), &length, key, 255, 0);
        position = GetLong(buffer, 0);
        return status;
    }
    // The data buffer works both ways: its first four bytes carry the position in, and the record
    // read comes back over them. bias is added to the operation code, as a lock bias is for Get.
    int16_t Direct(uint32_t position, int8_t key, std::string& record, uint16_t bias = 0) {
        record.assign(m_recordLength, '\0');
        PutLong(record, 0, position);
        uint16_t length = m_recordLength;
        char keyBuffer[255] = {};
        return BTRCALL(B_GET_DIRECT + bias, m_positionBlock, record.data(), &length, keyBuffer, 255,
                       key);
    }
    int16_t Unlock(int8_t keyNumber, uint32_t position = 0) {
        std::string buffer(4, '\0');
        PutLong(buffer, 0, position);
        return Raw(B_UNLOCK, buffer.data(), 4, keyNumber);
    }
    int16_t Stat(std::string& layout) {
        // The buffer is larger than the answer needs to be, and the resize below cuts it to the
        // length reported.
        layout.assign(1024, '\0');
        uint16_t length = static_cast<uint16_t>(layout.size());
        char key[255] = {};
        const int16_t status =
            BTRCALL(B_STAT, m_positionBlock, layout.data(), &length, key, 255, 0);
        layout.resize(length);
        return status;
    }
    // For operations without a record. length is a local copy, so a length the call changes does
    // not reach the caller; use Stat or Get where it matters.
    int16_t Raw(uint16_t op, void* data, uint16_t length, int8_t keyNumber) {
        char key[255] = {};
        return BTRCALL(op, m_positionBlock, data, &length, key, 255, keyNumber);
    }
    char* PositionBlock() { return m_positionBlock; }

private:
    int16_t Write(uint16_t op, const std::string& record, int8_t key) {
        // The call takes a non-const data pointer, so it works on a copy of the record. The length
        // sent is that of the string, not m_recordLength, which lets a test send a record of
        // another size.
        std::string buffer = record;
        uint16_t length = static_cast<uint16_t>(buffer.size());
        char keyBuffer[255] = {};
        return BTRCALL(op, m_positionBlock, buffer.data(), &length, keyBuffer, 255, key);
    }

    uint16_t m_recordLength;
    // Ties the object to its open file; two OpenFile objects on one path have separate blocks and
    // so separate current records.
    char m_positionBlock[POS_BLOCK_SIZE] = {};
};

} // namespace recman_test
