/*
 * Checks the helpers for assertions, the status line, month names, number formatting and path
 * shortening by comparing their results with fixed German texts. A MeldungRecorder stands at the
 * receiving end of assertions and status texts, so the tests read back what a user would have
 * seen. Status texts, the idle flag and the wait cursor hook are state outside the test objects,
 * which is why the status tests share a fixture that clears the flag and the hook. The tests that
 * read regional settings supply their own Windows directory first.
 */
#include "qz_lib/wtools.h"

#include "resources/texte.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/meldung_recorder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Thousands separator first, decimal character second.
const RegionalSeparators kGerman{".", ","};

TEST(CheckAssert, ShowsTheBoxOnlyForAFalseCondition) {
    MeldungRecorder recorder;
    EXPECT_EQ(CheckAssert(true, "pCombo NE NULL", "ddx.cpp", 10), 0);
    EXPECT_TRUE(recorder.assertions.empty());
    // The result is 0 for a failed condition too; only the recorded entry tells the two cases
    // apart.
    EXPECT_EQ(CheckAssert(false, "pCombo NE NULL", "ddx.cpp", 42), 0);
    ASSERT_EQ(recorder.assertions.size(), 1u);
    EXPECT_EQ(recorder.assertions[0].expression, "pCombo NE NULL");
    EXPECT_EQ(recorder.assertions[0].module, "ddx.cpp");
    EXPECT_EQ(recorder.assertions[0].line, 42);
}

class StatusTextTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Tests register the address of a local flag and a hook that refers to a local vector.
        // Both end with the test body, so they are unregistered before another test can set a
        // status text.
        SetStatusIdleFlag(nullptr);
        SetWaitCursorHook(nullptr);
    }
    MeldungRecorder recorder;
};

TEST_F(StatusTextTest, SaveShowRestore) {
    SetStatusText("Bereit");
    CSavedStatusText saved;
    SaveStatusText(saved);
    EXPECT_EQ(saved.m_fSaved, 1);
    SetStatusTextId(IDS_IDLE_MESSAGE);
    EXPECT_EQ(recorder.StatusText(), "Hilfe mit F1");
    RestoreStatusText(saved);
    EXPECT_EQ(recorder.StatusText(), "Bereit");
    EXPECT_TRUE(recorder.assertions.empty());
}

TEST_F(StatusTextTest, IdleLineIsSavedAsTheHelpPrompt) {
    std::int16_t idle = 1;
    SetStatusIdleFlag(&idle);
    SetStatusText("");
    EXPECT_EQ(idle, 0); // any text ends the idle state
    idle = 1;
    CSavedStatusText saved;
    // With the flag at 1 the help prompt is saved instead of the empty text set above.
    SaveStatusText(saved);
    EXPECT_EQ(saved.m_sText, "Hilfe mit F1");
}

TEST_F(StatusTextTest, RestoringWhatWasNeverSavedIsAnInternalError) {
    SetStatusText("Arbeite");
    // A default-constructed object has no saved mark, so the restore reports the assertion and
    // leaves the current text alone.
    RestoreStatusText(CSavedStatusText{});
    ASSERT_EQ(recorder.assertions.size(), 1u);
    EXPECT_EQ(recorder.assertions[0].expression, "m_fSaved");
    EXPECT_EQ(recorder.StatusText(), "Arbeite");
}

TEST_F(StatusTextTest, BusyStatusShowsTextAndWaitCursorUntilItEnds) {
    std::vector<bool> cursor;
    SetWaitCursorHook([&cursor](bool busy) { cursor.push_back(busy); });
    SetStatusText("Bereit");
    {
        CBusyStatus outer("Speichere");
        EXPECT_EQ(recorder.StatusText(), "Speichere");
        {
            // Each object saves the text it finds and restores it at its end, so the texts unwind
            // in the order "Lese", "Speichere", "Bereit". The hook is called only for the
            // outermost object: true at its start, false at its end.
            CBusyStatus inner("Lese");
            EXPECT_EQ(recorder.StatusText(), "Lese");
        }
        EXPECT_EQ(recorder.StatusText(), "Speichere");
        EXPECT_EQ(cursor, std::vector<bool>{true}); // nested: still the same wait cursor
    }
    EXPECT_EQ(recorder.StatusText(), "Bereit");
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EndWaitCursor(); // unbalanced end is ignored
    EXPECT_EQ(cursor.size(), 2u);
}

TEST_F(StatusTextTest, AroundADialogTheStatusTextComesWithoutTheWaitCursor) {
    std::vector<bool> cursor;
    SetWaitCursorHook([&cursor](bool busy) { cursor.push_back(busy); });
    SetStatusText("Bereit");
    {
        // The cursor choice affects only the hook, which is not called at all here; the text is
        // still saved and restored.
        CBusyStatus dialog("Bearbeiten", StatusCursor::Normal);
        EXPECT_EQ(recorder.StatusText(), "Bearbeiten");
    }
    EXPECT_EQ(recorder.StatusText(), "Bereit");
    EXPECT_TRUE(cursor.empty());
}

// Months count from 1, and numbers outside 1 to 12 give "---" in both forms. The short form is
// three characters: in UTF-8, three bytes of "März" would be only "Mä".
TEST(MonthNames, LongShortAndOutOfRange) {
    const struct {
        int month;
        bool shortName;
        const char* expected;
    } cases[] = {{1, false, "Januar"}, {3, false, "März"}, {12, false, "Dezember"},
                 {3, true, "Mär"},     {10, true, "Okt"},  {12, true, "Dez"},
                 {0, false, "---"},    {13, false, "---"}, {-1, true, "---"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMonthName(c.month, c.shortName), c.expected) << c.month;
}

// Grouping counts from the right end of the integer digits, so "-100" gets no separator behind its
// sign, and the decimals of "1234567.891" stay ungrouped. Text before or after the number passes
// through unchanged.
TEST(InsertSeparators, GroupsThousandsAndSetsTheDecimalCharacter) {
    const struct {
        const char* number;
        const char* expected;
    } cases[] = {
        {"999", "999"},
        {"1000", "1.000"},
        {"-100000", "-100.000"},
        {"-100", "-100"},
        {"1234.50", "1.234,50"},
        {"-1000.00", "-1.000,00"},
        {"1234567.891", "1.234.567,891"},
        {"0.5", "0,5"},
        {"", ""},
        {"1.2.3", "1,2.3"}, // only the first point is the decimal point
        {"1234 %", "1.234 %"},
        {"Summe 12345", "Summe 12.345"},
        {"   1234.5", "   1.234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertSeparators(c.number, kGerman), c.expected) << c.number;

    // An empty thousands separator turns grouping off, and an empty decimal character leaves the
    // point as it is.
    EXPECT_EQ(InsertSeparators("1234567.5", RegionalSeparators{"", ","}), "1234567,5");
    EXPECT_EQ(InsertSeparators("1234.5", RegionalSeparators{",", ""}), "1,234.5");
}

TEST(InsertSeparators, ReadsTheRegionalSettings) {
    TempWindowsDirectory dir;
    // The calls without explicit separators take them from this section, so the file must exist
    // before the first of them.
    dir.Write("WIN.INI", "[intl]\r\nsThousand=.\r\nsDecimal=,\r\n");
    EXPECT_EQ(InsertSeparators("1234.5"), "1.234,5");
    EXPECT_EQ(FormatLong(-1234567, true), "-1.234.567");
    EXPECT_EQ(FormatLong(-1234567, false), "-1234567");
    std::string text;
    ASSERT_TRUE(FormatNumber(text, "%.2lf", 1234.5));
    EXPECT_EQ(text, "1.234,50");
    ASSERT_TRUE(FormatNumber(text, "%1.2lf", -1000));
    EXPECT_EQ(text, "-1.000,00");
    // "%%" is accepted as a literal percent sign beside the one real conversion, and the plus sign
    // does not disturb the grouping.
    ASSERT_TRUE(FormatNumber(text, "%+.0f %%", 1234));
    EXPECT_EQ(text, "+1.234 %");
}

TEST(FormatNumber, RefusesFormatsThatAreNotOneRealNumber) {
    TempWindowsDirectory dir;
    for (const char* format : {"%s", "%d", "%n", "%.2lf %.2lf", "%*f", "%Lf", "text", "%", "%.2",
                               "%99999f", "%.2lf%s"}) {
        std::string text = "old";
        // A refused format also clears the output, so the old text cannot be mistaken for a
        // result.
        EXPECT_FALSE(FormatNumber(text, format, 1.5)) << format;
        EXPECT_EQ(text, "") << format;
    }
}

// Directories are dropped from the left until the rest fits into max. "C:/../DIR/qz_firma.btw" has
// 22 characters and fits 24; keeping "SUB/" as well makes 26, which fits only from 26 on. The root
// and the file name are kept even when they exceed max.
TEST(ShortenPath, LeavesOutLeadingDirectories) {
    const std::string path = "C:/DATEN/SUB/DIR/qz_firma.btw";
    const struct {
        std::string path;
        std::size_t max;
        const char* expected;
    } cases[] = {
        {path, 20, "C:/../qz_firma.btw"},
        {path, 24, "C:/../DIR/qz_firma.btw"},
        {path, 26, "C:/../SUB/DIR/qz_firma.btw"},
        {path, 40, "C:/DATEN/SUB/DIR/qz_firma.btw"},
        {path, 29, "C:/DATEN/SUB/DIR/qz_firma.btw"},
        {path, 5, "C:/../qz_firma.btw"}, // head and tail alone are longer
        {"/home/anna/daten/qz_pers.btw", 22, "/../daten/qz_pers.btw"},
        {"qz_firma_mit_langem_namen.btw", 10, "qz_firma_mit_langem_namen.btw"},
        {"C:/qz_firma.btw", 5, "C:/qz_firma.btw"},     // nothing between to leave out
        {"C:/D/qz_firma.btw", 5, "C:/D/qz_firma.btw"}, // would only get longer
        {"/ä/ö/ü/ß/x", 9, "/../ü/ß/x"},                // length counts characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(c.path, c.max), c.expected) << c.path << " " << c.max;
}

} // namespace
