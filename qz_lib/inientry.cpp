/*
 * Converts between the text of one settings entry and integers, reals, yes/no values and
 * directories. The caller sets section and key, makes one typed access and then asks Failed().
 * Typed reads fetch their text through ReadString and tighten the flag it sets; typed writes
 * format their value and pass it to WriteString. All accesses share that one flag, so it has to be
 * asked before the next access.
 */
#include "qz_lib/inientry.h"

#include "qz_lib/wtools.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

// Section, key and value each pass through a buffer of 100 characters.
constexpr std::size_t INI_BUFFER = INI_VALUE_MAX + 1;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For "ä", stored as C3
// A4, C3 counts and A4 does not.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::string CutToBuffer(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls just before the 100th character, which leaves 99 whole ones and never
        // splits a multi-byte character.
        if (StartsCharacter(text[i]) && ++characters == INI_BUFFER)
            return text.substr(0, i);
    }
    return text;
}

std::size_t SkipBlanks(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// Reads an integer as "%d" does: blanks, a sign, digits; what follows is ignored. Numbers too
// large for 64 bits saturate.
bool ScanInteger(const std::string& text, long long& number) {
    std::size_t i = SkipBlanks(text);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // A sign without a digit directly after it, as in "- 5", is no number, and the caller's
    // variable stays untouched.
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    number = 0;
    // Below this limit, multiplying by ten and adding a digit cannot overflow. Longer numbers stay
    // at the limit, about 9.2e17, which is far beyond 32 bits, so the range check in ReadLong
    // still rejects them.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10 - 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number < kLimit ? number * 10 + (text[i] - '0') : kLimit;
    if (negative)
        number = -number;
    return true;
}

// Reads a real number as "%lf" does, always with a point as decimal character.
bool ScanReal(const std::string& text, double& number) {
    std::size_t i = SkipBlanks(text);
    // std::from_chars accepts a minus but no plus, so a plus is skipped here. In "+-5" it is left
    // in place so that the text is refused instead of being read as -5.
    if (i < text.size() && text[i] == '+' && (i + 1 >= text.size() || text[i + 1] != '-'))
        ++i;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), number);
    return result.ec == std::errc();
}

template <typename T> T Saturate(long long number) {
    if (number < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (number > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(number);
}

// Only text is folded to lower case, so word must be given in lower case. Both have to end
// together: "JA" matches "ja", "jahr" does not.
bool EqualsAsciiNoCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; i < text.size() && word[i]; ++i) {
        const char a =
            (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
        if (a != word[i])
            return false;
    }
    return i == text.size() && word[i] == '\0';
}

} // namespace

std::size_t IniLength(const std::string& text) {
    std::size_t characters = 0;
    for (const char byte : text) {
        characters += StartsCharacter(byte) ? 1 : 0;
    }
    return characters;
}

CIniEntry::CIniEntry(bool withDefaultFile) {
    if (withDefaultFile)
        m_sFile = SLDA_INI_FILE;
}

void CIniEntry::SetFile(const std::string& file) {
    m_sFile = file;
}

void CIniEntry::SetSection(const std::string& name) {
    m_sSection = CutToBuffer(name);
}

void CIniEntry::SetKey(const std::string& name) {
    m_sKey = CutToBuffer(name);
}

std::string CIniEntry::ReadString() {
    // The empty default makes a missing key look the same as an empty value; a caller that must
    // know why a read failed has to ask the profile itself.
    std::string value = GetPrivateProfileString(m_sSection, m_sKey, "", INI_BUFFER, m_sFile);
    m_fFailed = value.empty() ? 1 : 0;
    return value;
}

void CIniEntry::WriteString(const std::string& text) {
    m_fFailed = WritePrivateProfileString(m_sSection, m_sKey, text, m_sFile) ? 0 : 1;
}

std::int16_t CIniEntry::ReadInt(std::int16_t min, std::int16_t max) {
    // The range is judged on the wide number before it is narrowed. With 0 to 1 as limits, 70000
    // sets the flag and comes back as 32767 instead of wrapping to a small value.
    const std::int32_t number = ReadLong(min, max);
    return Saturate<std::int16_t>(number);
}

void CIniEntry::WriteInt(std::int16_t value) {
    WriteLong(value);
}

std::int32_t CIniEntry::ReadLong(std::int32_t min, std::int32_t max) {
    const std::string text = ReadString();
    long long number = 0;
    if (m_fFailed || !ScanInteger(text, number)) {
        m_fFailed = 1;
        return 0;
    }
    m_fFailed = (number >= min && number <= max) ? 0 : 1;
    return Saturate<std::int32_t>(number);
}

void CIniEntry::WriteLong(std::int32_t value) {
    // The longest text, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    WriteString(text);
}

double CIniEntry::ReadReal(double min, double max) {
    const std::string text = ReadString();
    double number = 0;
    if (m_fFailed || !ScanReal(text, number)) {
        m_fFailed = 1;
        return 0;
    }
    // std::from_chars also accepts "nan". Both comparisons are false for it, so it counts as out
    // of range.
    m_fFailed = (number >= min && number <= max) ? 0 : 1;
    return number;
}

void CIniEntry::WriteReal(double value, int decimals) {
    // The largest double has 309 digits before the point; with sign, point and at most 20 decimals
    // that makes 331 characters, so the limit on precision also keeps the text within the buffer.
    char text[512];
    const int precision = decimals < 0 ? 0 : decimals > 20 ? 20 : decimals;
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    // Nothing is written in this case, so the file keeps its previous value.
    if (result.ec != std::errc()) {
        m_fFailed = 1;
        return;
    }
    WriteString(std::string(text, result.ptr));
}

void CIniEntry::WriteMoney(double value) {
    WriteReal(value, 2);
}

bool CIniEntry::ReadBool() {
    const std::string text = ReadString();
    if (!m_fFailed && EqualsAsciiNoCase(text, "ja"))
        return true;
    // The flag stays 0 only for "nein"; a value such as "1" returns false with the flag set, so
    // callers must ask Failed() to tell the two apart.
    if (m_fFailed || !EqualsAsciiNoCase(text, "nein"))
        m_fFailed = 1;
    return false;
}

void CIniEntry::WriteBool(bool value) {
    WriteString(value ? "Ja" : "Nein");
}

std::string CIniEntry::ReadDirectory() {
    std::string directory = ReadString();
    // The flag is tested first because back() on an empty string is undefined.
    if (!m_fFailed && directory.back() != '/')
        directory += '/';
    return directory;
}

// Does nothing after a successful access. The message names the current section and key, so it
// must come before either is changed.
void CIniEntry::ShowReadError() const {
    if (!m_fFailed)
        return;
    Meldungen().MessageBox(FormatPlaceholders(LoadStr(IDS_READ_ERROR), m_sSection, m_sKey), "",
                           MB_OK);
}
