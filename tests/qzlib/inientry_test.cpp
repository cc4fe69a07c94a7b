/*
 * Reads and writes single INI values through CIniEntry and checks the value together with
 * Failed(). The fixture places SLDA.INI in a temporary Windows directory; EntryWith fills it and
 * returns an entry set to its key, and Written reads the result back past the class under test.
 * Failed() describes the latest read or write, so it has to be asked before the next one.
 */
#include "qz_lib/inientry.h"

#include "platform/profile/profile.h"
#include "qz_lib/wtools.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/meldung_recorder.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class IniEntryTest : public ::testing::Test {
protected:
    // An entry on key "Wert" of section "Test" in SLDA.INI, after the file has been given value.
    CIniEntry EntryWith(const std::string& value) {
        // Replaces the whole file, so a value from an earlier loop pass cannot leak into the next.
        dir.Write("SLDA.INI", "[Test]\nWert=" + value + "\n");
        CIniEntry entry;
        entry.SetSection("Test");
        entry.SetKey("Wert");
        return entry;
    }
    std::string Written() {
        // The default "<fehlt>" keeps a missing key apart from an empty value.
        return GetPrivateProfileString("Test", "Wert", "<fehlt>", 200, "SLDA.INI");
    }
    TempWindowsDirectory dir;
};

// The whole word counts, in either case: "j" and "jaa" fail. Failure also returns false, so
// Failed() alone tells it from a real "nein". Surrounding quotes do not belong to the value.
TEST_F(IniEntryTest, ReadsYesNo) {
    const struct {
        const char* text;
        bool value;
        int failed;
    } cases[] = {{"ja", true, 0},    {"Ja", true, 0},    {"JA", true, 0},     {"jA", true, 0},
                 {"nein", false, 0}, {"NEIN", false, 0}, {"Nein", false, 0},  {"1", false, 1},
                 {"", false, 1},     {"jaa", false, 1},  {"\"ja\"", true, 0}, {"j", false, 1}};
    for (const auto& c : cases) {
        CIniEntry entry = EntryWith(c.text);
        EXPECT_EQ(entry.ReadBool(), c.value) << c.text;
        EXPECT_EQ(entry.Failed(), c.failed) << c.text;
    }
}

// A number out of range is returned and flagged. 70000 has to be limited to 32767 and still fail,
// although 32767 is in range; wrapped to 16 bits it would be 70000 - 65536 = 4464 and pass as
// valid.
TEST_F(IniEntryTest, ReadsIntegersAndChecksTheRange) {
    const struct {
        const char* text;
        std::int16_t min, max;
        std::int16_t value;
        int failed;
    } cases[] = {
        {"2", 0, 1, 2, 1}, // out of range: the number is still returned
        {"1", 0, 1, 1, 0},
        {" 7abc", 0, 10, 7, 0}, // read as "%d" does
        {"-5", -10, 10, -5, 0},
        {"+3", 0, 10, 3, 0},
        {"x", 0, 10, 0, 1},
        {"", 0, 10, 0, 1},
        {"-", 0, 10, 0, 1},
        {"70000", 0, 32767, 32767, 1}, // beyond 16 bits: limited, not wrapped
        {"-70000", -32768, 0, -32768, 1},
    };
    for (const auto& c : cases) {
        CIniEntry entry = EntryWith(c.text);
        EXPECT_EQ(entry.ReadInt(c.min, c.max), c.value) << c.text;
        EXPECT_EQ(entry.Failed(), c.failed) << c.text;
    }
}

// Reading stops at the first character that does not fit, so "12,5" gives 12 without failure.
// 2147483648 is one too many and comes back limited and flagged.
TEST_F(IniEntryTest, ReadsLongs) {
    const struct {
        const char* text;
        std::int32_t value;
        int failed;
    } cases[] = {{"2147483647", 2147483647, 0},
                 {"-1", -1, 0},
                 {"2147483648", 2147483647, 1},
                 {"99999999999999999999999", 2147483647, 1},
                 {"-2", -2, 1},
                 {"12,5", 12, 0}};
    for (const auto& c : cases) {
        CIniEntry entry = EntryWith(c.text);
        EXPECT_EQ(entry.ReadLong(-1, 2147483647), c.value) << c.text;
        EXPECT_EQ(entry.Failed(), c.failed) << c.text;
    }
}

TEST_F(IniEntryTest, ReadsReals) {
    const struct {
        const char* text;
        double value;
        int failed;
    } cases[] = {{"5000.5", 5000.5, 0},   {" 1e3", 1000, 0}, {"+9.5", 9.5, 0}, {"5000,50", 5000, 0},
                 {"2000000", 2000000, 1}, {"-0.5", -0.5, 1}, {"abc", 0, 1},    {"", 0, 1}};
    for (const auto& c : cases) {
        CIniEntry entry = EntryWith(c.text);
        EXPECT_DOUBLE_EQ(entry.ReadReal(0, 1000000), c.value) << c.text;
        EXPECT_EQ(entry.Failed(), c.failed) << c.text;
    }
    // Kept out of the table because EXPECT_DOUBLE_EQ does not match NaN with NaN. NaN is neither
    // below 0 nor above 1000000, yet it must count as out of range.
    CIniEntry notANumber = EntryWith("nan");
    EXPECT_TRUE(std::isnan(notANumber.ReadReal(0, 1000000)));
    EXPECT_EQ(notANumber.Failed(), 1);
}

TEST_F(IniEntryTest, ReadsStringsAndDirectories) {
    CIniEntry entry = EntryWith("/daten");
    EXPECT_EQ(entry.ReadDirectory(), "/daten/");
    EXPECT_EQ(entry.Failed(), 0);
    entry = EntryWith("/daten/");
    EXPECT_EQ(entry.ReadDirectory(), "/daten/");
    // An empty value must not turn into "/", which would name the root directory.
    entry = EntryWith("");
    EXPECT_EQ(entry.ReadDirectory(), "");
    EXPECT_EQ(entry.Failed(), 1);
    EXPECT_EQ(entry.ReadString(), "");
    EXPECT_EQ(entry.Failed(), 1);

    // Text beyond 99 characters is dropped without setting Failed().
    entry = EntryWith(std::string(120, 'x'));
    EXPECT_EQ(entry.ReadString(), std::string(99, 'x'));
    EXPECT_EQ(entry.Failed(), 0);

    entry.SetKey("Fehlt");
    EXPECT_EQ(entry.ReadString(), "");
    EXPECT_EQ(entry.Failed(), 1);
}

TEST_F(IniEntryTest, WritesEachValueForm) {
    CIniEntry entry = EntryWith("");
    entry.WriteInt(-12);
    EXPECT_EQ(Written(), "-12");
    entry.WriteLong(2147483647);
    EXPECT_EQ(Written(), "2147483647");
    entry.WriteReal(4000);
    EXPECT_EQ(Written(), "4000.000000");
    entry.WriteReal(2.5, 1);
    EXPECT_EQ(Written(), "2.5");
    entry.WriteMoney(1234.5);
    EXPECT_EQ(Written(), "1234.50");
    entry.WriteBool(true);
    EXPECT_EQ(Written(), "Ja");
    entry.WriteBool(false);
    EXPECT_EQ(Written(), "Nein");
    entry.WriteString("Baden-Württemberg");
    EXPECT_EQ(Written(), "Baden-Württemberg");
    EXPECT_EQ(entry.Failed(), 0);
    // Looks at the raw file: the ü of the UTF-8 source is stored as the single byte FC. One line
    // remains after all the writes, since each replaces the value before it.
    EXPECT_EQ(dir.Read("SLDA.INI"), "[Test]\nWert=Baden-W\xFCrttemberg\n");
}

TEST_F(IniEntryTest, RefusedWriteSetsFailed) {
    CIniEntry entry = EntryWith("1");
    // Ł and ź have no place in the file's single-byte encoding, so the write is refused. The next
    // successful write resets Failed().
    entry.WriteString("Łódź");
    EXPECT_EQ(entry.Failed(), 1);
    entry.WriteString("Lodz");
    EXPECT_EQ(entry.Failed(), 0);
    entry.SetFile(dir.File("fehlt/SLDA.INI"));
    entry.WriteInt(1);
    EXPECT_EQ(entry.Failed(), 1);
}

TEST_F(IniEntryTest, FileIsSldaIniInTheWindowsDirectoryUnlessSet) {
    EXPECT_EQ(CIniEntry().File(), "SLDA.INI");
    // With false the entry has no file, so SetFile has to come before the first access.
    EXPECT_EQ(CIniEntry(false).File(), "");
    CIniEntry entry(false);
    entry.SetFile(dir.File("anders.ini"));
    entry.SetSection("Drucker");
    entry.SetKey("Editor");
    entry.WriteString("xdg-open");
    EXPECT_EQ(dir.Read("anders.ini"), "[Drucker]\nEditor=xdg-open\n");
}

TEST_F(IniEntryTest, ShowReadErrorNamesSectionAndKey) {
    MeldungRecorder recorder;
    CIniEntry entry = EntryWith("ja");
    // Section and key are switched to names that the file lacks, which makes the read fail. The
    // second half shows that a successful read raises no further box.
    entry.SetSection("Steuerklassenwahl");
    entry.SetKey("Kinderfreibetrag");
    entry.ReadReal(0, 9.5);
    entry.ShowReadError();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              "Fehler beim lesen von \n [Steuerklassenwahl] \n Kinderfreibetrag=");
    EXPECT_EQ(recorder.boxes[0].style, static_cast<unsigned>(MB_OK));

    entry = EntryWith("ja");
    entry.ReadBool();
    entry.ShowReadError();
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

// The user interface sets the user's locale; numbers in files and printouts keep the point.
TEST_F(IniEntryTest, NumbersIgnoreTheProgramLocale) {
    // Copied into a string because the text setlocale returns may be overwritten by the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    dir.Write("WIN.INI", "[intl]\nsThousand=\nsDecimal=.\n");
    CIniEntry entry = EntryWith("");
    entry.WriteReal(5000.5);
    const double read = entry.ReadReal(0, 1000000);
    std::string formatted;
    FormatNumber(formatted, "%.2lf", 1234.5);
    // Restored before the checks, so that they and later tests run in the usual locale. Under the
    // German one a plain printf would have written "5000,500000", and a plain strtod would stop at
    // the point and give 5000.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(Written(), "5000.500000");
    EXPECT_DOUBLE_EQ(read, 5000.5);
    EXPECT_EQ(formatted, "1234.50");
}

} // namespace
