/*
 * Checks a date value through its text form, its four-byte storage form, its ordering, its
 * calendar check and the way it takes today's date from a clock. Day, month and year go in through
 * the constructor unchecked, so impossible dates can be built and are told apart only by IsValid.
 * The cleared date is a value of its own: it equals a default-constructed one, sorts lowest and is
 * not valid. The clock is shared by the whole process, so a test that replaces it has to put it
 * back.
 */
#include "qz_lib/cdate.h"

#include "tests/support/fixed_today.h"
#include "tests/support/meldung_recorder.h"

#include <cstring>
#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(CDate, FormatsByItsFlags) {
    const CDate march(5, 3, 1995);
    // The flags combine freely, but the short month name wins when both month flags are set, as
    // the last case shows.
    const struct {
        unsigned flags;
        const char* expected;
    } cases[] = {
        {0, "05.03.95"},
        {DATE_FULLYEAR, "05.03.1995"},
        {DATE_MONTHNAME, "05.März.95"},
        {DATE_MONTHNAME | DATE_FULLYEAR, "05.März.1995"},
        {DATE_SHORTMONTHNAME, "05.Mär.95"},
        {DATE_SHORTMONTHNAME | DATE_MONTHNAME | DATE_FULLYEAR, "05.Mär.1995"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(march.Format(c.flags), c.expected) << c.flags;

    EXPECT_EQ(CDate(1, 1, 2005).Format(0), "01.01.05");
    EXPECT_EQ(CDate(1, 1, 2005).Format(DATE_FULLYEAR), "01.01.2005");
    EXPECT_EQ(CDate(31, 12, 2000).Format(0), "31.12.00");
    // Month 0 has no name and is shown as dashes instead of being looked up in a name table.
    EXPECT_EQ(CDate(5, 0, 1995).Format(DATE_MONTHNAME), "05.---.95");
    EXPECT_EQ(CDate().Format(0), "00.00.00");
}

TEST(CDate, IsTheFourBytesOfTheDataFiles) {
    const CDate date(5, 3, 1995);
    unsigned char bytes[4];
    date.ToBytes(bytes);
    // The year is stored low byte first, so 0x07CB becomes CB 07 after the day and the month.
    const unsigned char expected[4] = {5, 3, 0xCB, 0x07}; // 1995 = 0x07CB
    EXPECT_EQ(std::memcmp(bytes, expected, 4), 0);
    EXPECT_EQ(CDate::FromBytes(bytes), date);
    // The year fills the upper 16 bits, then come month and day: 0x07CB, 03, 05. Plain number
    // order is therefore date order for such years.
    EXPECT_EQ(date.AsLong(), 0x07CB0305u);
    EXPECT_EQ(CDate::FromLong(0x07CB0305u), date);

    CDate copy;
    // This works only while the class is exactly these four bytes and trivially copyable. A larger
    // object would read past the end of the array.
    std::memcpy(&copy, expected, sizeof copy); // a record field copied as it is
    EXPECT_EQ(copy, date);
}

TEST(CDate, ComparesChronologically) {
    // The neighbours are chosen so that comparing the wrong part first fails: 31.1.1995 comes
    // before 1.2.1995 although its day is larger.
    const CDate ascending[] = {CDate(),           CDate(1, 1, 1),     CDate(31, 12, 1994),
                               CDate(1, 1, 1995), CDate(2, 1, 1995),  CDate(31, 1, 1995),
                               CDate(1, 2, 1995), CDate(1, 12, 1995), CDate(1, 1, 2005)};
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_LT(ascending[i - 1], ascending[i]) << i;
        EXPECT_GT(ascending[i], ascending[0]) << "a cleared date is lower than every real one";
    }
    CDate cleared(7, 7, 1995);
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared, CDate());
}

TEST(CDate, ValidatesCalendarDates) {
    // The leap year cases cover the century rule: 2000 is divisible by 400 and has a 29 February,
    // 1900 is divisible only by 100 and has none.
    const struct {
        CDate date;
        bool valid;
    } cases[] = {
        {CDate(5, 3, 1995), true},
        {CDate(29, 2, 1996), true},
        {CDate(29, 2, 2000), true},
        {CDate(29, 2, 1995), false},
        {CDate(29, 2, 1900), false},
        {CDate(31, 4, 1995), false},
        {CDate(31, 12, 1995), true},
        {CDate(0, 1, 1995), false},
        {CDate(1, 13, 1995), false},
        {CDate(1, 0, 1995), false},
        {CDate(), false},
        {CDate(1, 1, -5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.IsValid(), c.valid) << c.date.Format(DATE_FULLYEAR);
}

TEST(CDate, SetTodayGivesTheClocksLocalDate) {
    MeldungRecorder recorder;
    const FixedToday leapDay(29, 2, 2032);
    CDate today;
    today.SetToday();
    EXPECT_EQ(today, CDate(29, 2, 2032));
    EXPECT_TRUE(recorder.assertions.empty());
}

TEST(CDate, AClockWithoutTimeGivesTheFirstOf1994AndAnInternalError) {
    MeldungRecorder recorder;
    // -1 is what the standard time function returns when no time is available.
    SetClock([] { return static_cast<std::time_t>(-1); });
    CDate today;
    today.SetToday();
    // The failing clock is removed before the checks, so it cannot reach a later test.
    SetClock({});
    EXPECT_EQ(today, CDate(1, 1, 1994));
    EXPECT_EQ(recorder.assertions.size(), 1u);
}

} // namespace
