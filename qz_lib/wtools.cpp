/*
 * Passes status texts and failed checks to Meldungen(), counts nested wait-cursor requests, and
 * turns numbers, paths and patterns into display text. CBusyStatus ties the first group together:
 * its constructor saves the status text, shows its own and may begin the wait cursor, and its
 * destructor undoes this. Real numbers are printed by printf with a plain point first, and
 * InsertSeparators then swaps in the regional characters. The idle flag, the cursor hook and the
 * nesting depth are file-wide state shared by all callers.
 */
#include "qz_lib/wtools.h"

#include "platform/meldung/meldung.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <utility>
#include <vector>

namespace {

// Borrowed, not owned: the flag must outlive its registration, as SetStatusText writes through it
// and SaveStatusText reads it.
std::int16_t* g_idleFlag = nullptr;
std::function<void(bool)> g_waitCursorHook;
// BeginWaitCursor calls still waiting for their EndWaitCursor; never below 0.
int g_waitCursorDepth = 0;

// Characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "Ö" is the bytes C3 96 and counts as 1.
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips up to three digits of a width or precision; false when there are more.
bool SkipSmallNumber(const std::string& format, std::size_t& i) {
    // No digits at all also passes, since width and precision are optional. The limit keeps a
    // format from asking for a huge output: "999" is accepted, "1000" is not.
    std::size_t digits = 0;
    while (i < format.size() && IsDigit(format[i])) {
        ++i;
        ++digits;
    }
    return digits <= 3;
}

// True for a printf format with exactly one conversion of one double and no other (but "%%").
bool IsSingleRealFormat(const std::string& format) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // For "%%" the index now stands on the second percent sign and the loop steps past it. A
        // lone "%" at the end falls through to the conversion check below, which refuses it.
        if (++i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string::npos)
            ++i;
        if (!SkipSmallNumber(format, i))
            return false;
        // The increment steps over the point, and the skip then advances the same index by
        // reference. "%.f" passes with no precision digits.
        if (i < format.size() && format[i] == '.' && !SkipSmallNumber(format, ++i))
            return false;
        if (i < format.size() && format[i] == 'l')
            ++i;
        // Whatever is not a conversion of a double ends here: "%d" and "%s" would read the wrong
        // argument type, "%*f" an extra int, and "%Lf" a long double.
        if (i >= format.size() || std::string_view("fFeEgGaA").find(format[i]) == std::string::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// printf of numbers always with a point, whatever locale the user interface has set.
class CClassicNumbers {
public:
    // uselocale changes the calling thread's locale only and returns the one it replaces, so other
    // threads keep theirs.
    CClassicNumbers() : m_previous(::uselocale(ClassicLocale())) {}
    ~CClassicNumbers() { ::uselocale(m_previous); }
    CClassicNumbers(const CClassicNumbers&) = delete;
    CClassicNumbers& operator=(const CClassicNumbers&) = delete;

private:
    static locale_t ClassicLocale() {
        // Created on first use and kept for the rest of the run, so that each number formatted
        // does not need a new locale object.
        static const locale_t classic =
            ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return classic ? classic : LC_GLOBAL_LOCALE;
    }
    locale_t m_previous;
};

std::string GroupDigits(const std::string& digits, const std::string& thousands) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in front of a digit when the digits left are a multiple of three:
        // "1234567" gets one at i = 1 (six left) and at i = 4 (three left). The test for i > 0
        // keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += thousands;
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

std::int16_t CheckAssert(bool condition, const char* expression, const char* module, int line) {
    if (!condition)
        Meldungen().AssertBox(expression ? expression : "", module ? module : "", line);
    return 0;
}

void SetStatusIdleFlag(std::int16_t* idleFlag) {
    g_idleFlag = idleFlag;
}

void SetStatusText(const std::string& text) {
    // A new text replaces the idle prompt, so the flag has to be cleared with it; otherwise
    // SaveStatusText would save the prompt instead of this text.
    Meldungen().SetStatusText(text);
    if (g_idleFlag)
        *g_idleFlag = 0;
}

void SetStatusTextId(unsigned textId) {
    SetStatusText(LoadStr(textId));
}

void SaveStatusText(CSavedStatusText& saved) {
    saved.m_sText =
        (g_idleFlag && *g_idleFlag) ? LoadStr(IDS_IDLE_MESSAGE) : Meldungen().StatusText();
    saved.m_fSaved = 1;
}

void RestoreStatusText(const CSavedStatusText& saved) {
    // Without this check an unfilled object would blank the status line. The saved text is not
    // used up, so it can be restored again.
    if (!saved.m_fSaved) {
        CHECK_ASSERT(false, "m_fSaved");
        return;
    }
    SetStatusText(saved.m_sText);
}

void SetWaitCursorHook(std::function<void(bool busy)> hook) {
    g_waitCursorHook = std::move(hook);
}

void BeginWaitCursor() {
    // The depth goes up even when no hook is installed, because the increment comes first in the
    // condition.
    if (g_waitCursorDepth++ == 0 && g_waitCursorHook)
        g_waitCursorHook(true);
}

void EndWaitCursor() {
    // A surplus call is ignored. A depth of -1 would make the next BeginWaitCursor miss the
    // outermost change.
    if (g_waitCursorDepth == 0)
        return;
    if (--g_waitCursorDepth == 0 && g_waitCursorHook)
        g_waitCursorHook(false);
}

CBusyStatus::CBusyStatus(unsigned textId, StatusCursor cursor)
    : CBusyStatus(LoadStr(textId), cursor) {}

CBusyStatus::CBusyStatus(const std::string& text, StatusCursor cursor) : m_cursor(cursor) {
    // Must come before SetStatusText, which overwrites the text and clears the idle flag that
    // saving depends on.
    SaveStatusText(m_saved);
    SetStatusText(text);
    if (m_cursor == StatusCursor::Wait)
        BeginWaitCursor();
}

CBusyStatus::~CBusyStatus() {
    if (m_cursor == StatusCursor::Wait)
        EndWaitCursor();
    RestoreStatusText(m_saved);
}

std::string GetMonthName(int month, bool shortName) {
    if (month < 1 || month > 12)
        return "---";
    // Relies on the string table numbering the twelve names of each form consecutively: March is
    // the first number plus 2.
    const unsigned first = shortName ? IDS_FIRST_SHORT_MONTH : IDS_FIRST_MONTH;
    return LoadStr(first + static_cast<unsigned>(month - 1));
}

std::string GetLibraryVersion() {
    return "1.12";
}

std::string FormatLong(long value, bool withSeparators) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    return withSeparators ? InsertSeparators(text) : std::string(text);
}

bool FormatNumber(std::string& destination, const std::string& format, double value) {
    destination.clear();
    if (!IsSingleRealFormat(format))
        return false;
    // Must stay alive through both snprintf calls, so that they agree on the length and
    // InsertSeparators finds a point.
    CClassicNumbers classic;
    // A trial run without a buffer gives the length, as "%f" can print hundreds of digits for a
    // large value. The terminating null is not counted, hence the + 1 below.
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    if (length < 0)
        return false;
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    destination = InsertSeparators(text.data());
    return true;
}

std::string InsertSeparators(const std::string& number) {
    return InsertSeparators(number, GetRegionalSeparators());
}

// The end of the digits the thousands characters go into: those before the decimal point, or
// without a point the first digits of the text.
std::size_t IntegralDigitsEnd(const std::string& number, std::size_t point) {
    if (point != std::string::npos)
        return point;
    std::size_t end = 0;
    while (end < number.size() && !IsDigit(number[end]))
        ++end;
    while (end < number.size() && IsDigit(number[end]))
        ++end;
    return end;
}

// Groups only digits; a sign or text in front of them stays in front, so no thousands
// character can follow a minus sign.
std::string InsertSeparators(const std::string& number, const RegionalSeparators& separators) {
    const std::size_t point = number.find('.');
    const std::size_t end = IntegralDigitsEnd(number, point);
    // Walks back over the digits: "-1234.5" has end 5 and begin 1, so with "." for thousands and
    // "," for decimals it becomes "-1.234,5". A text without digits, such as "inf", comes back
    // unchanged.
    std::size_t begin = end;
    while (begin > 0 && IsDigit(number[begin - 1]))
        --begin;
    const std::string decimal = separators.decimal.empty() ? "." : separators.decimal;
    const std::string rest =
        point == std::string::npos ? number.substr(end) : decimal + number.substr(point + 1);
    return number.substr(0, begin) +
           GroupDigits(number.substr(begin, end - begin), separators.thousands) + rest;
}

std::string ShortenPath(const std::string& path, std::size_t maxLength) {
    const std::size_t first = path.find('/');
    const std::size_t last = path.rfind('/');
    if (CharacterCount(path) <= maxLength || first == std::string::npos || first == last)
        return path;
    const std::string head = path.substr(0, first + 1) + "..";
    const std::string tail = path.substr(last);
    std::string middle = path.substr(first + 1, last - first - 1);
    // The fallback with every middle directory left out; it may still be longer than maxLength.
    std::string shortened = head + tail;
    while (!middle.empty()) {
        // Drops directories from the left until the rest fits. "/a/b/c/file" with maxLength 10
        // tries "/../a/b/c/file" (14) and "/../b/c/file" (12), then takes "/../c/file" (10).
        const std::string candidate = head + "/" + middle + tail;
        if (CharacterCount(candidate) <= maxLength) {
            shortened = candidate;
            break;
        }
        const std::size_t next = middle.find('/');
        middle = next == std::string::npos ? "" : middle.substr(next + 1);
    }
    // The dots can make a short path longer: "/a/f" would become "/../f", so the original is
    // returned.
    return CharacterCount(shortened) < CharacterCount(path) ? shortened : path;
}

std::string FormatPlaceholders(const std::string& pattern, const std::string& first,
                               const std::string& second) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Other percent signs, including one at the very end, are copied as they are; "%12" gives
        // the first value followed by "2".
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += pattern[++i] == '1' ? first : second;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
