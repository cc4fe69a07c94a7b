// Windows private-profile (INI) files on plain files: "[section]" headers and "key=value"
// lines, section and key names compared without regard to case. Files hold code page 1252;
// every text passed in or out here is UTF-8. A value holding a control character (a zero
// byte, a tab, an escape, ...) is no setting: every read treats its key as missing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The "Windows directory" (configuration directory): $SLDA_WINDIR, else
// $XDG_CONFIG_HOME/soldara95/, else ~/.config/soldara95/; always ends in exactly one "/".
std::string WindowsDirectory();

// Where a user's own installation (program, data and shared data directories) is made:
// $SLDA_INSTALL_DIR, else $XDG_DATA_HOME/soldara95/, else ~/.local/share/soldara95/; always
// ends in exactly one "/".
std::string UserInstallationDirectory();

// A bare file name lies in the Windows directory; a name with a "/" is used as given.
std::string ProfilePath(const std::string& file);

// The value of key in section with surrounding blanks and one pair of enclosing quotes
// removed, or defaultValue (without trailing blanks) when the file, the section or the key is
// missing. Like a buffer of bufferSize characters, the result holds at most bufferSize - 1.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize,
                                    const std::string& file);

// The value read as a decimal number (leading blanks and a sign allowed, anything after the
// digits ignored, 0 when there are no digits); defaultValue when the key is missing or empty.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file);

// The whole value when the key exists, even an empty one; nothing when it is missing.
std::optional<std::string> FindPrivateProfileValue(const std::string& section,
                                                   const std::string& key, const std::string& file);

// True when the key is there but its value holds a control character, so reads treat it as
// missing.
bool ProfileValueRefused(const std::string& section, const std::string& key,
                         const std::string& file);

struct ProfileEntry {
    std::string key;
    std::string value;
};

// The keys of a section in file order, each once (the first occurrence counts, as for reads).
std::vector<ProfileEntry> GetPrivateProfileSection(const std::string& section,
                                                   const std::string& file);

// A write goes through a temporary file beside the target: its name followed by this suffix,
// whose "X"s become letters and digits (mkstemp). A writer killed half-way leaves it behind.
inline constexpr const char* PROFILE_TEMP_SUFFIX = ".XXXXXX";

// Sets key=value, creating the file and the section when needed; every other line of the file
// stays as it was. The file is replaced atomically. False, with the file untouched, when a name
// holds a line break, the value a control character, a name is empty or unfit for its place, a
// text does not fit code page 1252, or the file is read-only or cannot be read or written.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file);

// False when the file exists and may not be written: none of its write permission bits is set
// (a file the user made read-only, even for a caller the system would let write it) or the
// caller has no write access to it. A file that does not exist yet counts as writable.
bool ProfileWritable(const std::string& file);

// Removes the key from the section (true also when it was not there); atomic like a write.
bool DeletePrivateProfileKey(const std::string& section, const std::string& key,
                             const std::string& file);

// Thousands and decimal characters of the regional settings (UTF-8, one character each or
// empty): "sThousand" and "sDecimal" of section "intl" in WIN.INI of the Windows directory,
// each taken from the locale where WIN.INI lacks the key. An empty thousands character means
// no grouping.
struct RegionalSeparators {
    std::string thousands;
    std::string decimal;
};
RegionalSeparators GetRegionalSeparators();
