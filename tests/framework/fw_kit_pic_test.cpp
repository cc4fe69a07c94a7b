// The kit's masked edit: digits go into the places of the mask, its other characters stay.
#include "platform/kit/tbpic.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FwTbPic, DigitsFillThePlacesOfTheMask) {
    TbPic field;
    field.SetMask("999 999 99");
    EXPECT_EQ(field.Places(), 8);
    QTest::keyClicks(&field, "12a3456789");
    EXPECT_EQ(field.displayText(), "123 456 78");
    EXPECT_EQ(field.Digits(), "12345678");
    EXPECT_TRUE(field.IsComplete());

    EXPECT_TRUE(field.SetDigits("4711"));
    EXPECT_EQ(field.Digits(), "4711");
    EXPECT_FALSE(field.IsComplete());
    EXPECT_FALSE(field.SetDigits("47-11"));
    EXPECT_EQ(field.Digits(), "4711");
}

TEST(FwTbPic, MaskCharactersThatQtWouldReadAsCommandsStayLiteral) {
    TbPic field;
    field.SetMask("A-99/H9");
    EXPECT_TRUE(field.SetDigits("123"));
    EXPECT_EQ(field.displayText(), "A-12/H3");
    EXPECT_EQ(field.Digits(), "123");
}

} // namespace
