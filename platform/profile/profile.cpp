/*
 * Reads and edits INI files as lists of lines. Names are converted to code page 1252 and trimmed,
 * the file is split into lines, FindSection picks the range of a section and Parse classifies the
 * lines in it. Single-key reads share RawLookUp; writes and deletions change the loaded lines,
 * join them again and replace the file as a whole. No file content is kept between calls, so a
 * read sees what the file holds at that moment. Matching and cutting work on single-byte text;
 * results become UTF-8 only at the end.
 */
#include "platform/profile/profile.h"

#include "platform/codec/cp1252.h"
#include "platform/files/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- Text helpers (on code page 1252 bytes) ---

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Case folding of code page 1252: ASCII, the Latin-1 letters and Š, Œ, Ž, Ÿ.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    // Upper and lower case lie 0x20 apart here, as in ASCII. 0xD7 is the multiplication sign, not
    // a letter; folding it would make it equal to the division sign 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        // These three have their small letters 0x10 higher, for example 0x8A and 0x9A.
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        // The small form of 0x9F lies in the Latin-1 block, so no fixed distance fits it.
        return 0xFF;
    default:
        return c;
    }
}

// Comparing the sizes first is sound because folding maps one byte to one byte.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) !=
            FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A name as the file compares it: code page 1252, without surrounding blanks.
std::optional<std::string> NameBytes(const std::string& utf8) {
    std::string bytes;
    // A name with a character outside code page 1252 cannot occur in the file, so callers get
    // nothing to search for.
    if (!Utf8ToCp1252(utf8, bytes))
        return std::nullopt;
    return Trim(bytes);
}

// C0 controls, DEL and the C1 controls that the undefined bytes of code page 1252 decode to.
bool HoldsControlCharacter(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // In UTF-8 the C1 controls are 0xC2 followed by 0x80 to 0x9F. From 0xA0 on, the same lead
        // byte introduces printable characters and the no-break space, which are allowed.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

std::string WithoutQuotes(std::string value) {
    // The size check keeps a lone quote character from counting as both ends of a pair. Only one
    // pair goes, and blanks inside it stay, which is how a value can keep leading or trailing
    // blanks.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// --- The file as lines ---

struct Line {
    std::string text; // without its line end
    std::string end;  // "\n", "\r\n" or empty for a last line without one
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name; // section or key name
    std::string value;
};

// Classifies one line by its first non-blank character, then by the first "=". Blank lines,
// comments, an unclosed "[" and lines without "=" come back as Other: lookups pass over them,
// while writes carry them along unchanged.
ParsedLine Parse(const std::string& text) {
    ParsedLine parsed;
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == ';')
        return parsed;
    if (trimmed[0] == '[') {
        // The last "]" closes the header, so a section name may itself contain one: "[a]b]" names
        // the section "a]b". Anything behind the last bracket is ignored.
        const std::size_t close = trimmed.rfind(']');
        if (close != std::string::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = Trim(std::string_view(trimmed).substr(1, close - 1));
        }
        return parsed;
    }
    // Only the first "=" separates, so "path=a=b" gives the key "path" and the value "a=b".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = Trim(std::string_view(trimmed).substr(0, equals));
    parsed.value = Trim(std::string_view(trimmed).substr(equals + 1));
    return parsed;
}

// Keeps each line's own end beside its text, so that JoinLines gives back the same bytes for lines
// nobody changed, even in a file with mixed line ends. An empty file gives no lines, and a final
// newline does not add an empty last line.
std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const std::size_t textEnd = crlf ? newline - 1 : newline;
        lines.push_back({bytes.substr(start, textEnd - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
    std::string bytes;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    return bytes;
}

// New lines follow the file's own line ends.
std::string LineEndOf(const std::vector<Line>& lines) {
    // The first line end found decides; "\n" is for a file that is empty or has a single
    // unterminated line.
    for (const Line& line : lines) {
        if (!line.end.empty())
            return line.end;
    }
    return "\n";
}

// Lines [begin, end) of the first section with this name; begin is the header line.
struct SectionRange {
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine header = Parse(lines[i].text);
        if (header.kind != LineKind::Section || !EqualNoCase(header.name, name))
            continue;
        std::size_t end = i + 1;
        // The section runs to the next header of any name or to the end of the file. A second
        // section of the same name is therefore outside the range and is neither read nor changed.
        while (end < lines.size() && Parse(lines[end].text).kind != LineKind::Section)
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// --- File access ---

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before it delivers anything; that is no error, so the
        // read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool MayWrite(const std::string& path) {
    struct stat info {};
    // A file that does not exist can still be created; another stat failure, such as a forbidden
    // directory, counts as not writable.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    // access() alone would say yes to a superuser even for a file with no write bit set, so the
    // permission bits are checked as well.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The settings file is either the old or the new one, never a half-written one. A read-only
// file is left alone: the rename would replace it all the same.
bool ReplaceSettingsFile(const std::string& path, const std::string& bytes) {
    // The check and the replacement both use the resolved target, and the temporary name is built
    // from it too, so the new file starts out in the same directory as the one it replaces.
    const std::string target = ResolvedTarget(path);
    if (!MayWrite(target))
        return false;
    return ReplaceFile(target, target + PROFILE_TEMP_SUFFIX, ModeForReplacement(target),
                       [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

std::optional<std::vector<Line>> LoadLines(const std::string& path) {
    std::string bytes;
    const ReadResult result = ReadWholeFile(path, bytes);
    // Failure must not look like an empty file: a write would then replace the existing settings
    // with just the new key.
    if (result == ReadResult::Failed)
        return std::nullopt;
    return SplitLines(bytes);
}

// The raw (code page 1252) value of key in the first section of that name, control characters
// and quotes included.
std::optional<std::string> RawLookUp(const std::string& sectionUtf8, const std::string& keyUtf8,
                                     const std::string& file) {
    const auto section = NameBytes(sectionUtf8);
    const auto key = NameBytes(keyUtf8);
    if (!section || !key)
        return std::nullopt;
    const auto lines = LoadLines(ProfilePath(file));
    if (!lines)
        return std::nullopt;
    const auto range = FindSection(*lines, *section);
    if (!range)
        return std::nullopt;
    // Starts behind the header and stops at the first match, so the first of several equal keys
    // counts. RemoveKeyLines has to remove them all for the same reason.
    for (std::size_t i = range->begin + 1; i < range->end; ++i) {
        const ParsedLine line = Parse((*lines)[i].text);
        if (line.kind == LineKind::Key && EqualNoCase(line.name, *key))
            return line.value;
    }
    return std::nullopt;
}

// The value of key as reads see it: none when it holds a control character.
std::optional<std::string> LookUp(const std::string& section, const std::string& key,
                                  const std::string& file) {
    const auto raw = RawLookUp(section, key, file);
    // The check runs on the trimmed value before its quotes go. Blanks at the outer ends, a tab
    // included, have already been cut by Parse and do not make a value refused.
    if (!raw || HoldsControlCharacter(*raw))
        return std::nullopt;
    return WithoutQuotes(*raw);
}

bool HasLineBreakOrZero(std::string_view text) {
    // The explicit length of 3 is needed: built from the literal alone, the view would end before
    // the zero byte and never search for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool FitSectionName(const std::string& name) {
    return !name.empty() && !HasLineBreakOrZero(name);
}

// Refuses names that Parse would not give back as this key: an "=" would end the name early, a
// leading ";" would make a comment and a leading "[" a header.
bool FitKeyName(const std::string& name) {
    return !name.empty() && !HasLineBreakOrZero(name) && name.find('=') == std::string::npos &&
           name[0] != ';' && name[0] != '[';
}

// Finds where a new key goes: after the last non-blank line, so that the blank lines before the
// next section stay there. Comments count as content. In a section without any, the result is the
// header itself.
std::size_t LastContentLine(const std::vector<Line>& lines, SectionRange range) {
    std::size_t last = range.begin;
    for (std::size_t i = range.begin + 1; i < range.end; ++i) {
        if (!Trim(lines[i].text).empty())
            last = i;
    }
    return last;
}

void AppendSection(std::vector<Line>& lines, const std::string& section, const std::string& entry,
                   const std::string& lineEnd) {
    if (!lines.empty()) {
        // Without a line end on the former last line, the next text would be glued to it. The
        // blank line added below only separates the sections and is left out when one is already
        // there.
        if (lines.back().end.empty())
            lines.back().end = lineEnd;
        if (!Trim(lines.back().text).empty())
            lines.push_back({"", lineEnd});
    }
    lines.push_back({"[" + section + "]", lineEnd});
    lines.push_back({entry, lineEnd});
}

void SetKeyLine(std::vector<Line>& lines, const std::string& section, const std::string& key,
                const std::string& value) {
    const std::string lineEnd = LineEndOf(lines);
    const auto range = FindSection(lines, section);
    if (!range) {
        AppendSection(lines, section, key + "=" + value, lineEnd);
        return;
    }
    for (std::size_t i = range->begin + 1; i < range->end; ++i) {
        const ParsedLine line = Parse(lines[i].text);
        if (line.kind == LineKind::Key && EqualNoCase(line.name, key)) {
            // Keeps the spelling of the name found in the file and the line's own end. Blanks
            // around the "=" and before the name are dropped: "  Size = 3" becomes "Size=4".
            lines[i].text = line.name + "=" + value;
            return;
        }
    }
    const std::size_t after = LastContentLine(lines, *range);
    // Only the last line of a file can lack an end. For a file holding just "[a]", the new key
    // would otherwise give "[a]k=1", which reads as a header.
    if (lines[after].end.empty())
        lines[after].end = lineEnd;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                 Line{key + "=" + value, lineEnd});
}

// Removes every line of the key in the section; false when there was none.
bool RemoveKeyLines(std::vector<Line>& lines, const std::string& section, const std::string& key) {
    const auto range = FindSection(lines, section);
    if (!range)
        return false;
    bool removed = false;
    // Goes backwards so that an erase does not shift the lines still to be visited. The test
    // compares before it decrements, so the last index visited is begin + 1 and the header stays.
    for (std::size_t i = range->end; i-- > range->begin + 1;) {
        const ParsedLine line = Parse(lines[i].text);
        if (line.kind == LineKind::Key && EqualNoCase(line.name, key)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers, so both lead to the next
    // fallback.
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            home = entry->pw_dir;
    }
    return home;
}

std::string WithOneTrailingSlash(std::string directory) {
    // Keeps a lone "/" as the root directory; "/a//" becomes "/a/".
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

// The first character of a UTF-8 text, or nothing when it does not start with a valid one.
std::string FirstCharacter(std::string_view text) {
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return std::string(1, text[0]);
    // Bytes 0x80 to 0xC1 cannot start a character, and those above 0xF4 would lie beyond the
    // Unicode range.
    if (lead < 0xC2 || lead > 0xF4)
        return {};
    // The lead byte gives the length: 0xE2, the first byte of a right single quotation mark,
    // announces three bytes. The loop below then requires each further byte to have the form
    // 10xxxxxx.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return {};
    }
    return std::string(text.substr(0, length));
}

RegionalSeparators LocaleSeparators() {
    RegionalSeparators separators{"", "."};
    // Loads the user's numeric locale as a separate object, leaving the locale of the process, and
    // with it number formatting elsewhere, as it is.
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return separators;
    // The strings belong to the locale object, so they are copied before it is freed.
    separators.thousands = FirstCharacter(::nl_langinfo_l(THOUSEP, locale));
    separators.decimal = FirstCharacter(::nl_langinfo_l(RADIXCHAR, locale));
    ::freelocale(locale);
    return separators;
}

// $overrideVariable, else the program's directory in the XDG base directory $xdgVariable, else in
// ~/homeFallback.
std::string ProgramDirectory(const char* overrideVariable, const char* xdgVariable,
                             const char* homeFallback) {
    std::string directory = EnvironmentValue(overrideVariable);
    if (directory.empty()) {
        const std::string base = EnvironmentValue(xdgVariable);
        // The override variable is used as it stands; the program's own subdirectory is added only
        // to the XDG base or its fallback below the home directory.
        directory = (base.empty() ? HomeDirectory() + homeFallback : base) + "/soldara95";
    }
    return WithOneTrailingSlash(directory);
}

} // namespace

std::string WindowsDirectory() {
    return ProgramDirectory("SLDA_WINDIR", "XDG_CONFIG_HOME", "/.config");
}

std::string UserInstallationDirectory() {
    return ProgramDirectory("SLDA_INSTALL_DIR", "XDG_DATA_HOME", "/.local/share");
}

std::string ProfilePath(const std::string& file) {
    return file.find('/') == std::string::npos ? WindowsDirectory() + file : file;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize,
                                    const std::string& file) {
    // Also keeps bufferSize - 1 below from wrapping round to a huge number.
    if (bufferSize == 0)
        return {};
    std::string bytes;
    if (const auto found = LookUp(section, key, file)) {
        bytes = *found;
    } else {
        if (!Utf8ToCp1252(defaultValue, bytes))
            return {};
        // Only spaces are cut from the default, and only at its end; quotes and leading blanks in
        // it stay.
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.pop_back();
    }
    // Cut before the conversion, so the limit counts characters and cannot split one: with a
    // bufferSize of 4, "Größe" gives "Grö", which takes 4 bytes in UTF-8.
    if (bytes.size() > bufferSize - 1)
        bytes.resize(bufferSize - 1);
    return Cp1252ToUtf8(bytes);
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file) {
    const auto found = LookUp(section, key, file);
    if (!found || found->empty())
        return defaultValue;
    std::size_t i = 0;
    // The value is already trimmed, but blanks inside removed quotes can still lead it, as in "
    // 12" written with its quotes.
    while (i < found->size() && IsBlank((*found)[i]))
        ++i;
    bool negative = false;
    if (i < found->size() && ((*found)[i] == '-' || (*found)[i] == '+'))
        negative = (*found)[i++] == '-';
    long long number = 0;
    for (; i < found->size() && (*found)[i] >= '0' && (*found)[i] <= '9'; ++i) {
        // Digits stop being added once the number exceeds INT_MAX, which keeps it far inside long
        // long, while the loop still runs on. 99999999999 stops at 9999999999 and is then limited
        // to INT_MAX; with a minus sign it becomes INT_MIN.
        if (number <= INT_MAX)
            number = number * 10 + ((*found)[i] - '0');
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        return INT_MAX;
    return number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

std::optional<std::string> FindPrivateProfileValue(const std::string& section,
                                                   const std::string& key,
                                                   const std::string& file) {
    const auto found = LookUp(section, key, file);
    if (!found)
        return std::nullopt;
    return Cp1252ToUtf8(*found);
}

bool ProfileValueRefused(const std::string& section, const std::string& key,
                         const std::string& file) {
    // Needs the raw value, because LookUp gives the same empty answer for a refused value as for a
    // missing key.
    const auto raw = RawLookUp(section, key, file);
    return raw && HoldsControlCharacter(*raw);
}

std::vector<ProfileEntry> GetPrivateProfileSection(const std::string& sectionUtf8,
                                                   const std::string& file) {
    std::vector<ProfileEntry> entries;
    const auto section = NameBytes(sectionUtf8);
    const auto lines = section ? LoadLines(ProfilePath(file)) : std::nullopt;
    const auto range = lines ? FindSection(*lines, *section) : std::nullopt;
    if (!range)
        return entries;
    std::vector<std::string> seen;
    for (std::size_t i = range->begin + 1; i < range->end; ++i) {
        const ParsedLine line = Parse((*lines)[i].text);
        if (line.kind != LineKind::Key)
            continue;
        bool known = false;
        for (const std::string& name : seen)
            known = known || EqualNoCase(name, line.name);
        if (known)
            continue;
        // Noted before the value is checked: a refused first occurrence also hides later ones,
        // just as LookUp stops at the first match.
        seen.push_back(line.name);
        if (HoldsControlCharacter(line.value))
            continue;
        entries.push_back({Cp1252ToUtf8(line.name), Cp1252ToUtf8(WithoutQuotes(line.value))});
    }
    return entries;
}

bool WritePrivateProfileString(const std::string& sectionUtf8, const std::string& keyUtf8,
                               const std::string& valueUtf8, const std::string& file) {
    const auto section = NameBytes(sectionUtf8);
    const auto key = NameBytes(keyUtf8);
    std::string value;
    // Everything is checked before the file is loaded, so a refused text changes nothing. A line
    // break in the value counts as a control character; left in, it would start a new line and
    // could pass for another key or header.
    if (!section || !key || !FitSectionName(*section) || !FitKeyName(*key) ||
        !Utf8ToCp1252(valueUtf8, value) || HoldsControlCharacter(value))
        return false;
    const std::string path = ProfilePath(file);
    auto lines = LoadLines(path);
    if (!lines)
        return false;
    SetKeyLine(*lines, *section, *key, value);
    return ReplaceSettingsFile(path, JoinLines(*lines));
}

bool ProfileWritable(const std::string& file) {
    return MayWrite(ProfilePath(file));
}

bool DeletePrivateProfileKey(const std::string& sectionUtf8, const std::string& keyUtf8,
                             const std::string& file) {
    const auto section = NameBytes(sectionUtf8);
    const auto key = NameBytes(keyUtf8);
    if (!section || !key)
        return true; // a name the file cannot hold is in no file
    const std::string path = ProfilePath(file);
    auto lines = LoadLines(path);
    if (!lines)
        return false;
    // With nothing removed the file is not rewritten, so deleting an absent key succeeds even in a
    // read-only file.
    if (!RemoveKeyLines(*lines, *section, *key))
        return true;
    return ReplaceSettingsFile(path, JoinLines(*lines));
}

RegionalSeparators GetRegionalSeparators() {
    RegionalSeparators separators = LocaleSeparators();
    // The key's presence decides, not its content: an empty sThousand replaces the locale's
    // character and so turns grouping off. Of a longer value only the first character is used.
    if (const auto thousands = FindPrivateProfileValue("intl", "sThousand", "WIN.INI"))
        separators.thousands = FirstCharacter(*thousands);
    if (const auto decimal = FindPrivateProfileValue("intl", "sDecimal", "WIN.INI"))
        separators.decimal = FirstCharacter(*decimal);
    return separators;
}
