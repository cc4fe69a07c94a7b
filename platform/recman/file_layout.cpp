/*
 * Turns the bytes of a creation layout into a FileLayout, or into the status that refuses them.
 * One offset moves through the header, the segments of each key and, if a segment asks for it, the
 * collating sequence. Where that offset ends is the layout's true size, which decides how many
 * bytes are kept.
 */
#include "platform/recman/file_layout.h"

#include "platform/recman/btrcall.h"
#include "platform/recman/collating_sequence.h"

#include <cstring>

namespace {

constexpr uint16_t SUPPORTED_KEY_FLAGS =
    KF_DUPLICATES | KF_MODIFIABLE | KF_BINARY | KF_SEGMENTED | KF_ALT_COLLATE | KF_EXTENDED_TYPE;

// Low byte first, whatever the byte order of the machine.
uint16_t Word(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool ValidPageSize(uint16_t pageSize) {
    return pageSize >= 512 && pageSize <= 4096 && pageSize % 512 == 0;
}

// The type byte counts only when KF_EXTENDED_TYPE is set; type 0 then means the same as no
// extended type.
int16_t SegmentKindOf(uint16_t flags, uint8_t extendedType, SegmentKind& kind) {
    if (!(flags & KF_EXTENDED_TYPE)) {
        kind = (flags & KF_BINARY) ? SegmentKind::Binary : SegmentKind::String;
        return B_OK;
    }
    if (extendedType == KT_STRING) {
        kind = (flags & KF_BINARY) ? SegmentKind::Binary : SegmentKind::String;
        return B_OK;
    }
    if (extendedType == KT_ZSTRING) {
        kind = SegmentKind::ZString;
        return B_OK;
    }
    return B_INVALID_EXTENDED_TYPE;
}

int16_t ParseSegment(const uint8_t* p, uint16_t recordLength, KeySegment& segment,
                     uint16_t& flags) {
    const uint16_t position = Word(p);
    segment.length = Word(p + 2);
    flags = Word(p + 4);
    if (segment.length == 0 || (flags & ~SUPPORTED_KEY_FLAGS)) {
        return B_INVALID_KEY_LENGTH;
    }
    // Positions count from 1. In a record of 8 bytes, position 5 with length 4 ends exactly at 8
    // and fits; position 6 is refused. The sum is done in int, so it cannot wrap at 16 bits.
    if (position == 0 || position - 1 + segment.length > recordLength) {
        return B_INVALID_KEY_POSITION;
    }
    segment.offset = static_cast<uint16_t>(position - 1);
    segment.collated = (flags & KF_ALT_COLLATE) != 0;
    return SegmentKindOf(flags, p[10], segment.kind);
}

// Reads one key's segments starting at offset; advances offset past them.
int16_t ParseKey(const uint8_t* data, std::size_t length, std::size_t& offset,
                 uint16_t recordLength, KeyDefinition& key) {
    uint16_t flags = 0;
    do {
        if (offset + LAYOUT_SEGMENT_SIZE > length) {
            return B_DATA_BUFFER_LENGTH;
        }
        KeySegment segment;
        if (int16_t status = ParseSegment(data + offset, recordLength, segment, flags)) {
            return status;
        }
        // The first segment decides these two for the whole key; the same flags on later segments
        // are accepted but have no effect.
        if (key.segments.empty()) {
            key.duplicates = (flags & KF_DUPLICATES) != 0;
            key.modifiable = (flags & KF_MODIFIABLE) != 0;
        }
        key.segments.push_back(segment);
        key.valueLength = static_cast<uint16_t>(key.valueLength + segment.length);
        offset += LAYOUT_SEGMENT_SIZE;
    } while (flags & KF_SEGMENTED);
    return key.valueLength > MAX_KEY_LENGTH ? B_INVALID_KEY_LENGTH : B_OK;
}

int16_t ParseCollatingSequence(const uint8_t* data, std::size_t length, std::size_t& offset,
                               FileLayout& layout) {
    if (offset + ACS_SIZE > length) {
        return B_DATA_BUFFER_LENGTH;
    }
    if (data[offset] != ACS_SIGNATURE) {
        return B_INVALID_ALT_SEQUENCE;
    }
    // Just the weights are taken over; the name before them is skipped without a comparison.
    std::memcpy(layout.weights.data(), data + offset + 1 + ACS_NAME_SIZE, layout.weights.size());
    layout.hasCollatingSequence = true;
    offset += ACS_SIZE;
    return B_OK;
}

bool UsesCollatingSequence(const FileLayout& layout) {
    for (const KeyDefinition& key : layout.keys) {
        for (const KeySegment& segment : key.segments) {
            if (segment.collated) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// On a refusal the layout may be partly filled, so use it only after B_OK.
int16_t ParseFileLayout(const uint8_t* data, std::size_t length, FileLayout& layout) {
    layout = FileLayout{};
    if (data == nullptr || length < LAYOUT_HEADER_SIZE) {
        return B_DATA_BUFFER_LENGTH;
    }
    layout.recordLength = Word(data);
    const uint16_t keyCount = Word(data + 4);
    if (layout.recordLength < 4) {
        return B_INVALID_RECORD_LENGTH;
    }
    if (!ValidPageSize(Word(data + 2))) {
        return B_INVALID_PAGE_SIZE;
    }
    if (keyCount == 0 || keyCount > MAX_KEYS) {
        return B_INVALID_NUMBER_OF_KEYS;
    }
    std::size_t offset = LAYOUT_HEADER_SIZE;
    layout.keys.resize(keyCount);
    for (KeyDefinition& key : layout.keys) {
        if (int16_t status = ParseKey(data, length, offset, layout.recordLength, key)) {
            return status;
        }
    }
    // If no segment is collated, bytes after the last segment count as trailing and are not looked
    // at.
    if (UsesCollatingSequence(layout)) {
        if (int16_t status = ParseCollatingSequence(data, length, offset, layout)) {
            return status;
        }
    }
    // One key of one segment keeps 16 + 16 = 32 bytes, or 297 with a collating sequence.
    // FileStore::LoadLayout compares this size with the stored one.
    layout.bytes.assign(reinterpret_cast<const char*>(data), offset);
    return B_OK;
}
