/*
 * Gathers a key's bytes from a record and rewrites them so that plain byte comparison sorts them.
 * AppendKeyValue joins the segments, which may lie scattered over the record, into one value;
 * AppendEncodedKey then walks that joined value, not the record. Both add to out without clearing
 * it.
 */
#include "platform/recman/key_codec.h"

#include <cstring>

namespace {

// Little-endian unsigned integer: most significant byte first.
void AppendBinary(const uint8_t* bytes, uint16_t length, std::string& out) {
    // The bytes 02 01, which hold 258, come out as 01 02, so the high byte is compared first.
    for (int i = length - 1; i >= 0; --i) {
        out.push_back(static_cast<char>(bytes[i]));
    }
}

void AppendMapped(const uint8_t* bytes, std::size_t length, const uint8_t* weights,
                  std::string& out) {
    if (weights == nullptr) {
        out.append(reinterpret_cast<const char*>(bytes), length);
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(static_cast<char>(weights[bytes[i]]));
    }
}

// Only the text before the terminating zero counts; padding with zero keeps a prefix first.
void AppendZString(const uint8_t* bytes, uint16_t length, const uint8_t* weights,
                   std::string& out) {
    const void* zero = std::memchr(bytes, 0, length);
    const std::size_t used =
        zero ? static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - bytes) : length;
    // With length 5, the bytes A B 0 x y become the weights of A and B and three zeros, so
    // leftovers after the terminator cannot make equal strings differ.
    AppendMapped(bytes, used, weights, out);
    out.append(length - used, '\0');
}

} // namespace

void AppendKeyValue(const KeyDefinition& key, const uint8_t* record, std::string& out) {
    for (const KeySegment& segment : key.segments) {
        out.append(reinterpret_cast<const char*>(record + segment.offset), segment.length);
    }
}

void AppendEncodedKey(const KeyDefinition& key, const uint8_t* weights, const uint8_t* value,
                      std::string& out) {
    for (const KeySegment& segment : key.segments) {
        const uint8_t* segmentWeights = segment.collated ? weights : nullptr;
        switch (segment.kind) {
        case SegmentKind::Binary:
            AppendBinary(value, segment.length, out);
            break;
        case SegmentKind::String:
            AppendMapped(value, segment.length, segmentWeights, out);
            break;
        case SegmentKind::ZString:
            AppendZString(value, segment.length, segmentWeights, out);
            break;
        }
        // Segments lie back to back here, so segment.offset plays no part.
        value += segment.length;
    }
}
