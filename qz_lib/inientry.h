// Typed access to one key of a settings file, with a failure flag from which callers fall
// back to their defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The program's settings file in the Windows directory.
inline constexpr const char* SLDA_INI_FILE = "SLDA.INI";

// A read gives back at most this many characters of a value (and of a section or key name).
inline constexpr std::size_t INI_VALUE_MAX = 99;
// The length of a UTF-8 text in characters, as a read counts them.
std::size_t IniLength(const std::string& text);

class CIniEntry {
public:
    // With withDefaultFile the file is SLDA.INI in the Windows directory; otherwise none yet.
    explicit CIniEntry(bool withDefaultFile = true);

    // A bare file name lies in the Windows directory; a path is used as given.
    void SetFile(const std::string& file);
    void SetSection(const std::string& name);
    void SetKey(const std::string& name);

    const std::string& File() const { return m_sFile; }
    const std::string& Section() const { return m_sSection; }
    const std::string& Key() const { return m_sKey; }
    // 1 after a read without a usable value or a refused write, 0 after a successful one.
    std::int16_t Failed() const { return m_fFailed; }

    // The value (at most 99 characters); failed when the key is missing or empty.
    std::string ReadString();
    void WriteString(const std::string& text);

    // Failed when missing, not a number or outside min..max; the number read is still returned.
    std::int16_t ReadInt(std::int16_t min, std::int16_t max);
    void WriteInt(std::int16_t value);
    std::int32_t ReadLong(std::int32_t min, std::int32_t max);
    void WriteLong(std::int32_t value);
    double ReadReal(double min, double max);
    // Fixed point with the given decimals (six unless told), a point as decimal character.
    void WriteReal(double value, int decimals = 6);
    void WriteMoney(double value);

    // "ja" yes, "nein" no, in any case; anything else is no with failed set.
    bool ReadBool();
    void WriteBool(bool value);

    // The value with a "/" appended unless it ends with one; failed when missing or empty.
    std::string ReadDirectory();

    // After a failed read: the message "Fehler beim lesen von [section] key=" with OK.
    void ShowReadError() const;

private:
    std::string m_sKey;
    std::string m_sSection;
    std::string m_sFile;
    std::int16_t m_fFailed = 0;
};
