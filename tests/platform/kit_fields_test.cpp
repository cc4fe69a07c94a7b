/*
 * Tests how number texts are read and written, first in the free functions with explicit signs,
 * then in the input fields for real and whole numbers. ReadKitReal sorts a text into valid,
 * unfinished or invalid, and the fields refuse the last two alike when asked for a value. Masks
 * and ranges limit what can be typed, and leaving a field rewrites a valid value in its mask form.
 * The real number field takes its signs from kit-wide settings, so a test that changes them has to
 * put them back.
 */
#include "platform/kit/kit.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// With no range given, SetRange is not called at all. The value counts only for valid cases.
struct RealCase {
    const char* text;
    std::optional<std::pair<double, double>> range;
    bool valid;
    double value;
};

// The signs come with the case, as a user's regional settings would give them.
TEST(KitNumber, ReadsWhatTheRegionalSignsMakeUnambiguous) {
    // The decimal sign comes first and the grouping sign second; a null QChar means that no
    // grouping is accepted or written.
    const KitNumberSigns german{QLatin1Char(','), QLatin1Char('.')};
    const KitNumberSigns english{QLatin1Char('.'), QLatin1Char(',')};
    const KitNumberSigns ungrouped{QLatin1Char(','), QChar()};
    const KitNumberSigns blank{QLatin1Char(','), QLatin1Char(' ')};
    struct Case {
        const char* text;
        const KitNumberSigns* signs;
        KitRealText read;
        double value;
    };
    // In German signs a dot may only group: "3.000" is 3000 because three digits follow it.
    // "3000.50" is refused since four digits stand before the dot, and "3.0000" since four follow
    // it. Reading either as a decimal would change the number by its size, so neither is guessed
    // at. An empty text reads as 0.
    const Case cases[] = {
        {"3.000,00", &german, KitRealText::Valid, 3000.0},
        {"3.000", &german, KitRealText::Valid, 3000.0},
        {"1.000.000,5", &german, KitRealText::Valid, 1000000.5},
        {"-12.345,67", &german, KitRealText::Valid, -12345.67},
        {"3000,50", &german, KitRealText::Valid, 3000.5},
        {"3,", &german, KitRealText::Valid, 3.0},
        {",5", &german, KitRealText::Valid, 0.5},
        {" 7,25 ", &german, KitRealText::Valid, 7.25},
        {"", &german, KitRealText::Valid, 0.0},
        {"3000.50", &german, KitRealText::Invalid, 0},
        {"3.0000", &german, KitRealText::Invalid, 0},
        {"1.000,50,1", &german, KitRealText::Invalid, 0},
        {"3.00,5", &german, KitRealText::Invalid, 0},
        {"1,5.000", &german, KitRealText::Invalid, 0},
        {".500", &german, KitRealText::Invalid, 0},
        {"3..000", &german, KitRealText::Invalid, 0},
        {"1e5", &german, KitRealText::Invalid, 0},
        {"12a", &german, KitRealText::Invalid, 0},
        {"--1", &german, KitRealText::Invalid, 0},
        // A text typed on can still become a number: no value yet, no refusal yet.
        {"3.00", &german, KitRealText::Unfinished, 0},
        {"3.", &german, KitRealText::Unfinished, 0},
        {"12.345.6", &german, KitRealText::Unfinished, 0},
        {"-", &german, KitRealText::Unfinished, 0},
        {",", &german, KitRealText::Unfinished, 0},
        {"3,000.50", &english, KitRealText::Valid, 3000.5},
        {"3.000,00", &english, KitRealText::Invalid, 0},
        {"3000,5", &english, KitRealText::Invalid, 0},
        {"3000,50", &ungrouped, KitRealText::Valid, 3000.5},
        {"3.000", &ungrouped, KitRealText::Invalid, 0},
        {"3 000,5", &blank, KitRealText::Valid, 3000.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // -777 is no value in the table, so finding it afterwards shows that the output is written
        // for valid texts only, not for unfinished ones either.
        double value = -777.0;
        EXPECT_EQ(ReadKitReal(QString::fromUtf8(c.text), *c.signs, value), c.read);
        EXPECT_DOUBLE_EQ(value, c.read == KitRealText::Valid ? c.value : -777.0);
    }
}

TEST(KitNumber, FormatsGroupedSoThatTheTextReadsBack) {
    const KitNumberSigns german{QLatin1Char(','), QLatin1Char('.')};
    const KitNumberSigns english{QLatin1Char('.'), QLatin1Char(',')};
    const KitNumberSigns ungrouped{QLatin1Char(','), QChar()};
    EXPECT_EQ(FormatKitReal(2321534.726, 2, german), "2.321.534,73");
    EXPECT_EQ(FormatKitReal(-1234.5, 1, german), "-1.234,5");
    EXPECT_EQ(FormatKitReal(999, 2, german), "999,00");
    // The value rounds to zero, and the minus has to go with it, or the text would be "-0,00".
    EXPECT_EQ(FormatKitReal(-0.001, 2, german), "0,00");
    EXPECT_EQ(FormatKitReal(1000000, 0, english), "1,000,000");
    EXPECT_EQ(FormatKitReal(1000000, 2, ungrouped), "1000000,00");
    // None of these has more than two decimals, so formatting with two loses nothing. The largest
    // needs 12 significant digits, which a double holds, and the text can therefore read back to
    // the same value.
    for (const double value : {0.0, 12.5, 1000.0, 123456.78, 9999999999.99}) {
        for (const KitNumberSigns* signs : {&german, &english, &ungrouped}) {
            double back = -1.0;
            EXPECT_EQ(ReadKitReal(FormatKitReal(value, 2, *signs), *signs, back),
                      KitRealText::Valid);
            EXPECT_DOUBLE_EQ(back, value);
        }
    }
}

TEST(TbFloat, ReadsTheKitSignsAndChecksTheRange) {
    using R = std::pair<double, double>;
    // Both bounds belong to the range: 1000000 passes and 1000000,01 does not. An empty text
    // counts as 0, so it is valid from 0 to 1000000 but refused from 1 to 99. A lone minus, merely
    // unfinished to the reader, is refused here too.
    const RealCase cases[] = {
        {"12,5", R{0, 1e6}, true, 12.5},   {"12.5", R{0, 1e6}, false, 0},
        {" 7,25 ", R{0, 1e6}, true, 7.25}, {",5", R{0, 1e6}, true, 0.5},
        {"1000000", R{0, 1e6}, true, 1e6}, {"1000000,01", R{0, 1e6}, false, 0},
        {"0,99", R{1.0, 99.0}, false, 0},  {"", R{0, 1e6}, true, 0.0},
        {"", R{1.0, 99.0}, false, 0},      {"-5", R{0, 100}, false, 0},
        {"-5", std::nullopt, true, -5.0},  {"-", std::nullopt, false, 0},
        {"abc", std::nullopt, false, 0},   {"12a", std::nullopt, false, 0},
        {"1,2,3", std::nullopt, false, 0}, {"1.000,50", std::nullopt, true, 1000.5},
        {"1e5", std::nullopt, false, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.text);
        TbFloat field;
        if (c.range)
            field.SetRange(c.range->first, c.range->second);
        field.setText(QString::fromUtf8(c.text));
        double value = -777.0;
        EXPECT_EQ(field.GetValue(value) != 0, c.valid);
        EXPECT_DOUBLE_EQ(value, c.valid ? c.value : -777.0) << "a refused text leaves the value";
    }
}

TEST(TbFloat, ShowsTheMaskDecimalsWithTheKitDecimalSign) {
    TbFloat field;
    ASSERT_TRUE(field.SetMask("9999999999,99"));
    EXPECT_EQ(field.IntegerPlaces(), 10);
    EXPECT_EQ(field.DecimalPlaces(), 2);
    field.SetValue(1234.5);
    EXPECT_EQ(field.text(), "1.234,50");
    field.SetValue(-0.001);
    EXPECT_EQ(field.text(), "0,00");

    // The mask may use a dot whatever the kit's decimal sign is; it only fixes the number of
    // places, and the text still gets the comma.
    ASSERT_TRUE(field.SetMask("99.9"));
    field.SetValue(12.345);
    EXPECT_EQ(field.text(), "12,3");
    EXPECT_FALSE(field.SetMask("99,99,9"));
    EXPECT_FALSE(field.SetMask("abc"));
    EXPECT_EQ(field.DecimalPlaces(), 1) << "a bad mask keeps the old one";

    // A user whose regional settings write 1,234.5.
    KitSetDecimalSign(QLatin1Char('.'));
    KitSetGroupingSign(QLatin1Char(','));
    // The mask has two places before the sign, yet the value set by code appears in full with
    // four. The places limit typing, not SetValue.
    field.SetValue(1234.5);
    EXPECT_EQ(field.text(), "1,234.5");
    double value = 0.0;
    EXPECT_TRUE(field.GetValue(value));
    field.setText("1.234,5");
    EXPECT_FALSE(field.GetValue(value));
    // The signs hold for the whole process and later tests expect the German ones. The checks
    // since the change are EXPECT and not ASSERT, so a failure among them cannot skip this reset.
    KitSetDecimalSign(QLatin1Char(','));
    KitSetGroupingSign(QLatin1Char('.'));
    // Still the value read from "1,234.5": the refused "1.234,5" did not overwrite it.
    EXPECT_DOUBLE_EQ(value, 1234.5);
}

TEST(TbFloat, TypingKeepsToTheMaskAndTheSignOfTheRange) {
    TbFloat field;
    field.SetMask("99.99");
    field.SetRange(0.0, 99.0);
    // Keys that do not fit are dropped one by one: the minus because the range starts at 0, the 3
    // as a third integer digit, the 6 as a third decimal. What remains is "12,45".
    QTest::keyClicks(&field, "-123,456");
    EXPECT_EQ(field.text(), "12,45");

    TbFloat negative;
    negative.SetMask("9999.99");
    negative.SetRange(-50.0, 50.0);
    QTest::keyClicks(&negative, "-7,5");
    EXPECT_EQ(negative.text(), "-7,5");
    // Sent directly to the field, the event needs no visible window or real focus, and it is
    // handled before sendEvent returns.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&negative, &leave);
    EXPECT_EQ(negative.text(), "-7,50") << "leaving the field shows the value in its mask form";
}

// No keystroke that changes what the number means is dropped: the reading refuses the text.
TEST(TbFloat, TypingKeepsEverySeparatorForTheReadingToJudge) {
    struct Case {
        const char* typed;
        bool valid;
        double value;
        const char* shownAfterLeaving;
        bool leftUnfinished;
    };
    // On leaving, a valid text is regrouped, so "3000" becomes "3.000,00", while a refused one
    // stays as typed. Only "3.00" raises the signal, as one more digit would complete it; "3.0000"
    // cannot be completed and raises none.
    const Case cases[] = {
        {"3.000,00", true, 3000.0, "3.000,00", false},
        {"3000", true, 3000.0, "3.000,00", false},
        {"3000.50", false, 0, "3000.50", false},
        {"3.0000", false, 0, "3.0000", false},
        {"3.00", false, 0, "3.00", true},
        {"1,5,3", false, 0, "1,5,3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TbFloat field;
        field.SetMask("9999999999,99");
        field.SetRange(0.0, 1000000.0);
        QSignalSpy left(&field, &TbFloat::leftUnfinished);
        QTest::keyClicks(&field, c.typed);
        // Checked before the field is left, so grouping signs must not appear while the user is
        // still typing.
        EXPECT_EQ(field.text(), c.typed);
        double value = -777.0;
        EXPECT_EQ(field.GetValue(value) != 0, c.valid);
        EXPECT_DOUBLE_EQ(value, c.valid ? c.value : -777.0);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&field, &leave);
        EXPECT_EQ(field.text(), c.shownAfterLeaving);
        EXPECT_EQ(left.count(), c.leftUnfinished ? 1 : 0);
    }
}

TEST(TbInteger, ReadsWithinRangeAndThirtyTwoBits) {
    struct IntegerCase {
        const char* text;
        bool withRange;
        bool valid;
        std::int32_t value;
    };
    // With the range 1 to 12 an empty text fails because it reads as 0; without a range it gives
    // 0. The long numbers sit on the 32-bit limits: 2147483647 fits and one more is refused. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    const IntegerCase cases[] = {
        {"12", true, true, 12},
        {"1", true, true, 1},
        {"13", true, false, 0},
        {"0", true, false, 0},
        {"", true, false, 0},
        {"", false, true, 0},
        {"abc", false, false, 0},
        {"1,5", false, false, 0},
        {"2147483647", false, true, 2147483647},
        {"2147483648", false, false, 0},
        {"-2147483648", false, true, -2147483647 - 1},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        TbInteger field;
        if (c.withRange)
            field.SetRange(1, 12);
        field.setText(c.text);
        std::int32_t value = -777;
        EXPECT_EQ(field.GetValue(value) != 0, c.valid);
        EXPECT_EQ(value, c.valid ? c.value : -777);
    }

    TbInteger field;
    field.SetValue(-42);
    EXPECT_EQ(field.text(), "-42");
    field.SetRange(1, 12);
    // Setting the range comes after "-42" was shown, so the old text is removed before typing; the
    // new keys would otherwise be added to it.
    field.clear();
    QTest::keyClicks(&field, "-7");
    EXPECT_EQ(field.text(), "7") << "no minus when the range has no negative values";
}

} // namespace
