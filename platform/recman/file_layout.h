// The creation layout of a data file: header, key segments, collating sequence.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t LAYOUT_HEADER_SIZE = 16;
constexpr std::size_t LAYOUT_SEGMENT_SIZE = 16;
constexpr std::size_t LAYOUT_RECORD_COUNT_OFFSET = 6;
constexpr std::size_t MAX_KEY_LENGTH = 255;
constexpr std::size_t MAX_KEYS = 24;

enum class SegmentKind { Binary, String, ZString };

struct KeySegment {
    uint16_t offset = 0; // from the record start
    uint16_t length = 0;
    SegmentKind kind = SegmentKind::String;
    bool collated = false;
};

struct KeyDefinition {
    std::vector<KeySegment> segments;
    bool duplicates = false;
    bool modifiable = false;
    uint16_t valueLength = 0; // the segments' lengths added up
};

struct FileLayout {
    uint16_t recordLength = 0;
    std::vector<KeyDefinition> keys;
    bool hasCollatingSequence = false;
    std::array<uint8_t, 256> weights{};
    std::string bytes; // the layout exactly as written
};

// Parses and checks a layout of length bytes; trailing bytes beyond it are not part
// of it. Returns 0 or the status that refuses it.
int16_t ParseFileLayout(const uint8_t* data, std::size_t length, FileLayout& layout);
