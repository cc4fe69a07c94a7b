/*
 * Converts text one code point at a time between UTF-8 and code page 1252. Both directions share
 * kHighTable for the bytes 0x80 to 0x9F; every other byte equals its code point. The two field
 * functions build on these conversions and add the fixed width and the closing zero.
 */
#include "platform/codec/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes code page 1252 leaves undefined.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The euro sign U+20AC is found at index 0 and becomes byte 0x80. U+0080 itself is refused,
// because its byte already stands for the euro sign.
bool EncodeCodePoint(char32_t cp, std::string& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out.push_back(static_cast<char>(cp));
        return true;
    }
    // The C1 controls that stand for the undefined bytes go back to those bytes.
    if (cp >= 0x80 && cp < 0xA0 && kHighTable[cp - 0x80] == 0) {
        out.push_back(static_cast<char>(cp));
        return true;
    }
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] != 0 && kHighTable[i] == cp) {
            out.push_back(static_cast<char>(0x80 + i));
            return true;
        }
    }
    return false;
}

// Decodes one UTF-8 sequence at pos; returns false on a malformed sequence.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
    // The caller must make sure that pos lies inside the text.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // pos + extra is the sequence's last byte; a text cut off in the middle of a character fails
    // here, before anything beyond its end is read.
    if (pos + extra >= s.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return false;
        // Each following byte adds six bits: E2 82 AC builds up 0x2, 0x82 and then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point for each number of following bytes. It refuses overlong forms such
    // as C0 80, which would decode to 0; surrogates and values above 0x10FFFF are refused as well.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos += extra + 1;
    return true;
}

// Three bytes are the longest form needed, as the largest code point in kHighTable is 0x2122.
void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
    std::string converted;
    converted.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp) || !EncodeCodePoint(cp, converted))
            return false;
    }
    // Reached only when the whole text has converted, which keeps out unchanged on failure.
    out += converted;
    return true;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) {
        // char may be signed; without the cast, bytes from 0x80 up would turn negative and miss
        // the table.
        const auto b = static_cast<unsigned char>(c);
        char32_t cp = b;
        // An undefined byte maps to the C1 control of the same value, so nothing is lost.
        if (b >= 0x80 && b < 0xA0 && kHighTable[b - 0x80] != 0)
            cp = kHighTable[b - 0x80];
        AppendUtf8(cp, out);
    }
    return out;
}

bool PutCp1252Field(std::string_view utf8, char* field, std::size_t width) {
    // Clearing first supplies the closing zero and the padding, and leaves the field empty on
    // failure.
    std::memset(field, 0, width);
    std::string bytes;
    // The extra byte is for the closing zero: a field of 8 takes at most 7 bytes.
    if (!Utf8ToCp1252(utf8, bytes) || bytes.size() + 1 > width)
        return false;
    std::memcpy(field, bytes.data(), bytes.size());
    return true;
}

std::string GetCp1252Field(const char* field, std::size_t width) {
    std::size_t len = 0;
    // A field filled to the last byte has no zero, so the width ends the search too.
    while (len < width && field[len] != '\0')
        ++len;
    return Cp1252ToUtf8(std::string_view(field, len));
}
