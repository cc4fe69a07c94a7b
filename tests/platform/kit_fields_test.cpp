#include "platform/kit/kit.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RealCase {
    const char* text;
    std::optional<std::pair<double, double>> range;
    bool valid;
    double value;
};

TEST(TbFloat, ReadsCommaOrPointAndChecksTheRange) {
    using R = std::pair<double, double>;
    const RealCase cases[] = {
        {"12,5", R{0, 1e6}, true, 12.5},   {"12.5", R{0, 1e6}, true, 12.5},
        {" 7,25 ", R{0, 1e6}, true, 7.25}, {",5", R{0, 1e6}, true, 0.5},
        {"1000000", R{0, 1e6}, true, 1e6}, {"1000000,01", R{0, 1e6}, false, 0},
        {"0,99", R{1.0, 99.0}, false, 0},  {"", R{0, 1e6}, true, 0.0},
        {"", R{1.0, 99.0}, false, 0},      {"-5", R{0, 100}, false, 0},
        {"-5", std::nullopt, true, -5.0},  {"-", std::nullopt, false, 0},
        {"abc", std::nullopt, false, 0},   {"12a", std::nullopt, false, 0},
        {"1,2,3", std::nullopt, false, 0}, {"1.000,50", std::nullopt, false, 0},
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
    EXPECT_EQ(field.text(), "1234,50");
    field.SetValue(-0.001);
    EXPECT_EQ(field.text(), "0,00");

    ASSERT_TRUE(field.SetMask("99.9"));
    field.SetValue(12.345);
    EXPECT_EQ(field.text(), "12,3");
    EXPECT_FALSE(field.SetMask("99,99,9"));
    EXPECT_FALSE(field.SetMask("abc"));
    EXPECT_EQ(field.DecimalPlaces(), 1) << "a bad mask keeps the old one";

    KitSetDecimalSign(QLatin1Char('.'));
    field.SetValue(0.5);
    KitSetDecimalSign(QLatin1Char(','));
    EXPECT_EQ(field.text(), "0.5");
    double value = 0.0;
    ASSERT_TRUE(field.GetValue(value));
    EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST(TbFloat, TypingKeepsToTheMaskAndTheSignOfTheRange) {
    TbFloat field;
    field.SetMask("99.99");
    field.SetRange(0.0, 99.0);
    QTest::keyClicks(&field, "-123,456");
    EXPECT_EQ(field.text(), "12,45");

    TbFloat negative;
    negative.SetMask("9999.99");
    negative.SetRange(-50.0, 50.0);
    QTest::keyClicks(&negative, "-7.5");
    EXPECT_EQ(negative.text(), "-7.5");
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&negative, &leave);
    EXPECT_EQ(negative.text(), "-7,50") << "leaving the field shows the value in its mask form";
}

TEST(TbInteger, ReadsWithinRangeAndThirtyTwoBits) {
    struct IntegerCase {
        const char* text;
        bool withRange;
        bool valid;
        std::int32_t value;
    };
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
    field.clear();
    QTest::keyClicks(&field, "-7");
    EXPECT_EQ(field.text(), "7") << "no minus when the range has no negative values";
}

} // namespace
