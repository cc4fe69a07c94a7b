/*
 * Checks that text survives the way from UTF-8 to code page 1252 and back, that input the page
 * cannot hold is refused, and that string numbers are unique and resolve to their texts.
 */
#include "platform/codec/cp1252.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsGermanAndWindowsCharacters) {
    const std::string utf8 = "Müller, Größe € „Zitat“ – ß";
    std::string bytes;
    ASSERT_TRUE(Utf8ToCp1252(utf8, bytes));
    // The literal is split because a hex escape takes all hex digits behind it, so the e would
    // become part of \xDF.
    EXPECT_EQ(bytes, "M\xFCller, Gr\xF6\xDF"
                     "e \x80 \x84Zitat\x93 \x96 \xDF");
    EXPECT_EQ(Cp1252ToUtf8(bytes), utf8);
}

// Bytes the code page leaves undefined (found in files of other programs) survive a round trip.
TEST(Cp1252, UndefinedBytesComeBackUnchanged) {
    const std::string undefined = "a\x81\x8D\x8F\x90\x9Dz";
    std::string bytes;
    ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(undefined), bytes));
    EXPECT_EQ(bytes, undefined);
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    std::string out = "keep";
    EXPECT_FALSE(Utf8ToCp1252("Łódź", out));     // Polish letters outside the code page
    EXPECT_FALSE(Utf8ToCp1252("\xC3", out));     // truncated sequence
    EXPECT_FALSE(Utf8ToCp1252("\xC0\x80", out)); // overlong zero
    EXPECT_EQ(out, "keep");
}

TEST(Cp1252, FixedFieldsHonourTheirWidth) {
    // Six bytes hold the five of Äpfel and a closing zero; with the exclamation mark no room is
    // left, so the call fails and empties the field.
    char field[6];
    EXPECT_TRUE(PutCp1252Field("Äpfel", field, sizeof field));
    EXPECT_EQ(GetCp1252Field(field, sizeof field), "Äpfel");
    EXPECT_FALSE(PutCp1252Field("Äpfel!", field, sizeof field));
    EXPECT_EQ(field[0], '\0');
}

TEST(StringTable, NumbersAreUniqueAndLookedUp) {
    EXPECT_TRUE(StringTableNumbersUnique());
    EXPECT_EQ(LoadStr(IDS_IDLE_MESSAGE), "Hilfe mit F1");
    EXPECT_EQ(LoadStr(1), "");
}
