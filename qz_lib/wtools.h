// Small helpers used all over the program: the internal-error box, the status-line text
// service, month names, number formatting with the regional separators, path shortening.
#pragma once

#include "platform/profile/profile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Internal-error box of a consistency check: shows the "Assertion-Error" box with expression,
// source module and line when condition is false. The program goes on; always returns 0.
std::int16_t CheckAssert(bool condition, const char* expression, const char* module, int line);
#define CHECK_ASSERT(condition, expression)                                                        \
    CheckAssert((condition), (expression), __FILE__, __LINE__)

// --- Status line (shown through Meldungen()) ---

// A status text saved by SaveStatusText; m_fSaved is 1 once it holds a text.
struct CSavedStatusText {
    std::string m_sText;
    std::int16_t m_fSaved = 0;
};

// The main frame's flag that is set while the status line shows the idle prompt (may be null).
void SetStatusIdleFlag(std::int16_t* idleFlag);
void SetStatusText(const std::string& text);
void SetStatusTextId(unsigned textId);
// Saves the current text, or the idle prompt 57345 while the idle flag is set.
void SaveStatusText(CSavedStatusText& saved);
// Puts the saved text back; an object that holds no text raises the internal-error box.
void RestoreStatusText(const CSavedStatusText& saved);

// The wait cursor belongs to the user interface, which installs a hook (busy true: show it).
// Begin/End nest; the hook hears only the outermost change.
void SetWaitCursorHook(std::function<void(bool busy)> hook);
void BeginWaitCursor();
void EndWaitCursor();

// The wait cursor goes with a long operation; a dialog the user works in keeps the normal one.
enum class StatusCursor { Wait, Normal };

// Saves the status text, shows its own text (with the wait cursor for StatusCursor::Wait) and
// restores both when it ends.
class CBusyStatus {
public:
    explicit CBusyStatus(unsigned textId, StatusCursor cursor = StatusCursor::Wait);
    explicit CBusyStatus(const std::string& text, StatusCursor cursor = StatusCursor::Wait);
    ~CBusyStatus();
    CBusyStatus(const CBusyStatus&) = delete;
    CBusyStatus& operator=(const CBusyStatus&) = delete;

private:
    CSavedStatusText m_saved;
    StatusCursor m_cursor;
};

// --- Texts and numbers ---

// "Januar" ... "Dezember", with shortName "Jan" ... "Dez"; "---" for any other month.
std::string GetMonthName(int month, bool shortName = false);

std::string GetLibraryVersion();

// The value as "%ld", with withSeparators grouped by InsertSeparators.
std::string FormatLong(long value, bool withSeparators);

// The value formatted by a printf format with exactly one floating-point conversion (flags,
// width and precision allowed, "%%" too), then passed through InsertSeparators. Any other
// format is refused: false, destination empty.
bool FormatNumber(std::string& destination, const std::string& format, double value);

// Puts the regional decimal character in place of the first point and groups the digits
// before it in threes with the regional thousands character.
std::string InsertSeparators(const std::string& number);
std::string InsertSeparators(const std::string& number, const RegionalSeparators& separators);

// The text with "%1" and "%2" replaced in one pass, so that a value holding "%2" stays as it is.
std::string FormatPlaceholders(const std::string& pattern, const std::string& first,
                               const std::string& second = {});

// Shortens a long path for a message by leaving out directories after its first "/"
// ("/a/../c/file"); maxLength counts characters.
std::string ShortenPath(const std::string& path, std::size_t maxLength);
