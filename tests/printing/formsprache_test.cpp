// The form language: small templates and the text their file output gives, and every error with
// its number, line and column.
#include "tests/printing/druck_fixture.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/fixed_today.h"

#include "resources/stringtable.h"
#include "resources/texte.h"

#include <gtest/gtest.h>

namespace {

// Prints small templates with values from a filled test source and checks either the text that
// comes out or the way the print fails. The first table pairs a template body with its exact
// output; its fixture stores values under a letter and a number, so @lF1 reads the text kept under
// F and 1. The second table pairs a whole template with an error code and a position, and its test
// expects one message box and no text. GoogleTest builds a fresh fixture for each row, so rows
// share no stored values. Two single tests at the end cover messages that give no line.
struct Fall {
    // Becomes the last part of the test's name through the lambda that closes the table, so it has
    // to be unique in its table and made of ASCII letters and digits.
    const char* name;
    std::string vorlage; // after the standard font line
    // The complete output, blanks included. Lines end in a plain \n even where the template uses
    // \r\n, and an empty template line comes out as one blank.
    std::string erwartet;
};

// The rows of the table below rely on the values set here; changing one means recalculating the
// texts that print it.
class Formsprache : public ::testing::TestWithParam<Fall> {
protected:
    Formsprache() {
        // The expected figures use a dot for thousands and a comma for decimals, as in 1.234,568,
        // so the separators are fixed here before anything is printed.
        windir.Write("WIN.INI", "[intl]\nsThousand=.\nsDecimal=,\n");
        auto& d = test.daten;
        d.texte[{'F', 1}] = "Meier";
        d.texte[{'F', 2}] = "ab";
        d.texte[{'F', 3}] = "Grüße";
        // Has more decimals than any row prints, so rounding and cutting show: three decimals give
        // 1.234,568, free width gives 1.234,57, and a seven-character token leaves room for
        // 1.234,5.
        d.zahlen[{'F', 5}] = 1234.5678;
        // Stored as a fraction; the percent format multiplies by 100 and prints 7,50.
        d.zahlen[{'F', 6}] = 0.075;
        // In words this gives Eins-Null-Fünf: the decimals are dropped, as rounding to 106 would
        // end in Sechs.
        d.zahlen[{'F', 7}] = 105.9;
        d.zahlen[{'F', 8}] = 0.0;
        d.ganzzahlen[{'F', 9}] = -42;
        // The pair drives both branches of @IF as well as Ja and Nein and the check mark.
        d.flags[{'T', 1}] = 1;
        d.flags[{'T', 0}] = 0;
        d.daten[{'F', 10}] = CDate(5, 3, 1995);
        // An empty date counts as false in @IF and prints as nothing, not as a row of zeros.
        d.daten[{'F', 11}] = CDate();
        // Index 3 holds the hour and index 2 the minute: 9 and 7 print as 09:07.
        DruckZeit zeit;
        zeit.m_abTeile[2] = 7;
        zeit.m_abTeile[3] = 9;
        d.zeiten[{'F', 12}] = zeit;
        // Three records for the group loop. In its row field 1 prints the running number and field
        // 2 the name, which gives "1 Anna" for the first pass.
        d.gruppen['N'] = {"Anna", "Bert", "Carl"};
        // Present but without records, so the loop body is skipped. Its row puts an inner loop and
        // the unset variable @LQ1 in that body: the inner end must still be matched, and the
        // variable must not raise an error.
        d.gruppen['E'] = {};
    }
    // Members are built in this order and destroyed in reverse, so the Windows directory and the
    // fixed date are there for the whole life of the print object.
    TempWindowsDirectory windir;
    FixedToday heute{21, 12, 1995};
    DruckTest test;
};

TEST_P(Formsprache, PrintsTheExpectedText) {
    const Fall& fall = GetParam();
    const DruckLauf lauf = test.Drucken(STANDARD + fall.vorlage);
    // Stops here on an error, since comparing the text would only add noise. The check for an
    // empty list keeps the failure output from indexing a message that isn't there.
    ASSERT_EQ(lauf.fehler, 0) << (lauf.meldungen.empty() ? "" : lauf.meldungen[0].text);
    EXPECT_EQ(lauf.text, fall.erwartet);
}

// For upper-case format letters such as L, R and P the length of the token is the field width, and
// each further @ adds a column. @LF1 has four characters, so Meier is cut to Meie; @DDATUM has
// seven and shows 21.12.1, while @@@@DDATUM has ten and holds the full date. Lower-case letters
// print at free width. The | after a token makes the padding or the cut visible. Numbers give up
// decimals but not their integral part: @GF5 has four columns and still prints "1.234,".
INSTANTIATE_TEST_SUITE_P(
    Vorlagen, Formsprache,
    ::testing::Values(
        Fall{"PlainText", "Hallo Welt\n", "Hallo Welt\n"},
        Fall{"EmptyLineIsABlank", "a\n\nb\n", "a\n \nb\n"},
        Fall{"WindowsLineBreaks", "a\r\n@VERTANFANG 2\r\nb@NR1\r\n@VERTENDE\r\n", "a\nb1\nb2\n"},
        Fall{"KeywordsIgnoreCase", "@tabsL20 r120\nx\ty\tz\n", "x y z\n"},
        Fall{"AtLineWithoutKeywordIsText", "@lF1 am Anfang\n", "Meier am Anfang\n"},
        Fall{"TabColumnsAfterOneBlank", "@TABS L20 R120 Z\nName\tA\t\tC\n", "Name A C\n"},
        Fall{"ExtraColumnsAreDropped", "@TABS L20\nName\tA\tB\n", "Name A\n"},
        Fall{"Time", "@ZEIT|\n", "12:00|\n"}, Fall{"ShortDateIsCut", "@DDATUM|\n", "21.12.1|\n"},
        Fall{"AtSignsWidenTheDate", "@@@@DDATUM|\n", "21.12.1995|\n"},
        Fall{"LongMonthDate", "@MLDATUM|\n", "21. Dezember 1995|\n"},
        Fall{"ShortMonthDate", "@MKDATUM|\n", "21. Dez. 1995|\n"},
        Fall{"PageNumberFillsTheToken", "@SEITE|\n", "1     |\n"},
        Fall{"PageNumberAtMostSixColumns", "@@@@SEITE|\n", "1     |\n"},
        Fall{"CountLoopWithNr", "@VERTANFANG 3\n@NR1\n@VERTENDE\n", "1\n2\n3\n"},
        Fall{"NestedLoopsReadEachLevel",
             "@VERTANFANG 2\n@VERTANFANG 2\n@NR1.@NR2\n@VERTENDE\n@VERTENDE\n",
             "1.1\n1.2\n2.1\n2.2\n"},
        Fall{"CountBelowOneRunsOnce", "@VERTANFANG 0\nx\n@VERTENDE\n", "x\n"},
        Fall{"HorizontalLoopIsOneLine", "@HORZANFANG 3\n@NR1,\n@HORZENDE\nweiter\n",
             "1,2,3,\nweiter\n"},
        Fall{"GroupLoopWalksTheRecords", "@VERTANFANG n\n@iN1 @lN2\n@VERTENDE\n",
             "1 Anna\n2 Bert\n3 Carl\n"},
        Fall{"EmptyGroupPrintsNothingAndStaysBalanced",
             "@VERTANFANG E\n@VERTANFANG 2\nx @LQ1\n@VERTENDE\n@VERTENDE\nnach\n", "nach\n"},
        Fall{"ConditionalOnOneLine", "@IF (@JT1)ja@ELSEnein@ENDIF\n@IF (@JT0)ja@ELSEnein@ENDIF\n",
             "ja\nnein\n"},
        Fall{"FalseBranchLinesWriteNothing", "@IF (@JT0)\nweg\n@ENDIF@ZA\nda\n", "da\n"},
        Fall{"EndifAloneGivesAnEmptyLine", "@IF (@JT0)\nweg\n@ENDIF\nda\n", " \nda\n"},
        Fall{"NestedConditionalInFalseBranch", "@IF (@JT0)@IF (@JT1)a@ELSEb@ENDIF@ELSEc@ENDIF\n",
             "c\n"},
        Fall{"TestOfAnEmptyDateIsFalse", "@IF (@DF11)voll@ELSEleer@ENDIF\n", "leer\n"},
        Fall{"TestOfZeroIsFalse", "@IF (@GF8)@ELSEnull@ENDIF\n", "null\n"},
        Fall{"NoOutputLine", "weg@ZA\nbleibt\n", "bleibt\n"},
        Fall{"PasteJoinsTheNextLine", "eins @PASTE\nzwei\n", "eins zwei\n"},
        Fall{"FixedWidthTextIsCut", "@LF1|\n", "Meie|\n"},
        Fall{"FreeWidthText", "@lF1|\n", "Meier|\n"},
        Fall{"RightAlignedTextIsPadded", "@RF2|\n", "  ab|\n"},
        Fall{"UpperCaseLeft", "@@@@@AF1|\n", "MEIER   |\n"},
        Fall{"UpperCaseRight", "@@@@BF2|\n", "     AB|\n"},
        Fall{"NoPaddingInTheTabbedPart", "@TABS L10\nx\t@RF2|\n", "x ab|\n"},
        Fall{"NumberWithDecimalsDigit", "@@@@@G3F5|\n", "1.234,568|\n"},
        Fall{"NumberLosesDecimalsToFit", "@@@G3F5|\n", "1.234,5|\n"},
        Fall{"IntegralPartIsNeverCut", "@GF5|\n", "1.234,|\n"},
        Fall{"FreeWidthNumber", "@gF5|\n", "1.234,57|\n"},
        Fall{"Percentage", "@@PF6|\n", " 7,50|\n"},
        Fall{"NumberInWords", "@wF7\n", ">>> Eins-Null-Fünf <<<\n"},
        Fall{"Integer", "@@@IF9|\n", "   -42|\n"},
        Fall{"YesNoAndCheckMark", "@jT1 @jT0 [@XT1] [@xT0]\n", "Ja Nein [   x] [ ]\n"},
        Fall{"Date", "@dF10|\n", "05.03.1995|\n"},
        Fall{"DateWithMonthNames", "@mF10|@mkF10|\n", "05. März 1995|05. Mär. 1995|\n"},
        Fall{"EmptyDatePrintsNothing", "[@dF11]\n", "[]\n"},
        Fall{"TimeValue", "@uF12\n", "09:07\n"},
        Fall{"FormInUtf8", "Grüße @lF3\n", "Grüße Grüße\n"}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

struct FehlerFall {
    const char* name;
    std::string vorlage; // the whole template
    // Doubles as the string table id of the message, which the test loads to build the expected
    // text.
    int16_t code;
    // Counted from 1 over the whole template, the font line included. 0 means that the message
    // carries no position.
    int32_t zeile;
    // Counted from 1 and pointing at the @ of the token: in "ab @1P1" it is 4.
    int32_t spalte;
};

class Formfehler : public ::testing::TestWithParam<FehlerFall> {
protected:
    Formfehler() {
        test.daten.flags[{'T', 1}] = 1;
        // Negative on purpose: the format that writes a number in words refuses it with 14078.
        test.daten.zahlen[{'F', 1}] = -5.0;
        // Makes reading field n of X fail with provider code n, so a row shows its code in the
        // token. @LX2 ends in 14065 and @LX5 in 14119; 9 has no message of its own and ends in
        // 14095, like an unknown format letter.
        test.daten.fehlercodes[{'X', 2}] = 2;
        test.daten.fehlercodes[{'X', 3}] = 3;
        test.daten.fehlercodes[{'X', 4}] = 4;
        test.daten.fehlercodes[{'X', 5}] = 5;
        test.daten.fehlercodes[{'X', 9}] = 9;
    }
    DruckTest test;
};

TEST_P(Formfehler, NamesTheErrorWithLineAndColumn) {
    const FehlerFall& fall = GetParam();
    // The template goes in as it stands, because some rows need a line before the font line or no
    // font line at all.
    const DruckLauf lauf = test.Drucken(fall.vorlage);
    EXPECT_EQ(lauf.fehler, fall.code);
    // Has to be fatal, as the next line takes the first element.
    ASSERT_EQ(lauf.meldungen.size(), 1u);
    const GezeigteMeldung& box = lauf.meldungen[0];
    EXPECT_EQ(box.caption, "Formularvorlage: " + test.FormPfad());
    std::string erwartet = LoadStr(static_cast<unsigned>(fall.code));
    // For code 14060 at 2 and 4 the text ends in "Zeile: 2, Spalte: 4."
    if (fall.zeile > 0)
        erwartet += "\n\nZeile: " + std::to_string(fall.zeile) +
                    ", Spalte: " + std::to_string(fall.spalte) + ".";
    EXPECT_EQ(box.text, erwartet);
    // A failed print leaves no partial text, even in rows where a good line comes before the
    // faulty one, such as LoopEndWithoutStart.
    EXPECT_TRUE(lauf.text.empty());
}

const std::string S = STANDARD;

INSTANTIATE_TEST_SUITE_P(
    Vorlagen, Formfehler,
    ::testing::Values(
        FehlerFall{"EndWithoutStart", S + "@KOPFENDE\n", 14007, 2, 1},
        FehlerFall{"EmptyHead", S + "@KOPFANFANG\n@KOPFENDE\n", 14007, 3, 1},
        FehlerFall{"SecondEnd", S + "@KOPFANFANG\nk\n@KOPFENDE\n@KOPFENDE\n", 14008, 5, 1},
        FehlerFall{"FootEndInHead", S + "@KOPFANFANG\nk\n@FUSSENDE\n", 14008, 4, 1},
        FehlerFall{"VariableEndWithoutStart", S + "@KOPFVARENDE\n", 14007, 2, 1},
        FehlerFall{"ConditionalOpenAtHeadEnd", S + "@KOPFANFANG\n@IF (@JT1)k\n@KOPFENDE\n", 14081,
                   4, 1},
        FehlerFall{"LoopWithoutCount", S + "@VERTANFANG   \n@VERTENDE\n", 14009, 2, 1},
        FehlerFall{"HeadNotClosed", S + "@KOPFANFANG\nk\n", 14012, 3, 1},
        FehlerFall{"VariableFootNotClosed", S + "@FUSSVARANFANG 2 \"10\"\nf\n", 14012, 3, 1},
        FehlerFall{"LoopNotClosed", S + "@VERTANFANG 2\nx\n", 14013, 3, 1},
        FehlerFall{"LoopEndWithoutStart", S + "x\n@VERTENDE\n", 14014, 3, 1},
        FehlerFall{"LoopInHead", S + "@KOPFANFANG\n@VERTANFANG 2\n", 14015, 3, 1},
        FehlerFall{"HeadInLoop", S + "@VERTANFANG 2\n@KOPFANFANG\nk\n@KOPFENDE\n@VERTENDE\n", 14015,
                   3, 1},
        FehlerFall{"TabsBadCharacter", S + "@TABS L20 X\n", 14017, 2, 1},
        FehlerFall{"TabsFourDigits", S + "@TABS L1000\n", 14018, 2, 1},
        FehlerFall{"TabWithoutTabs", S + "a\tb\n", 14019, 2, 1},
        FehlerFall{"TabsDigitFirst", S + "@TABS 20\n", 14020, 2, 1},
        FehlerFall{"TabsTwoKinds", S + "@TABS LR20\n", 14020, 2, 1},
        FehlerFall{"TabsEmpty", S + "@TABS\n", 14022, 2, 1},
        FehlerFall{"TabInHorizontalLoop", S + "@TABS L10\n@HORZANFANG 2\na\tb\n@HORZENDE\n", 14023,
                   4, 1},
        FehlerFall{"NrOutsideLoop", S + "@NR1\n", 14026, 2, 1},
        FehlerFall{"NrAboveDepth", S + "@VERTANFANG 2\n@NR2\n@VERTENDE\n", 14026, 3, 1},
        FehlerFall{"LineTwoStyles", S + "@LINIE A B HU 0,10\n", 14027, 2, 1},
        FehlerFall{"LineNumberBeforeDirection", S + "@LINIE 10 HU 0,10\n", 14028, 2, 1},
        FehlerFall{"LineWithoutPlacement", S + "@LINIE H 0,10\n", 14029, 2, 1},
        FehlerFall{"LinePlacementAfterV", S + "@LINIE V U 0,10\n", 14029, 2, 1},
        FehlerFall{"LineOneNumber", S + "@LINIE HU 10\n", 14030, 2, 1},
        FehlerFall{"LineFourDigits", S + "@LINIE HU 1000,10\n", 14031, 2, 1},
        FehlerFall{"LineNothing", S + "@LINIE\n", 14032, 2, 1},
        FehlerFall{"MarginTooLong", "@RAND O10000\n" + S, 14033, 1, 1},
        FehlerFall{"FontBadSize", S + "@SCHRIFT \"Arial\" \"Fett\" \"1x\"\n", 14034, 2, 1},
        FehlerFall{"FontTwoParameters", S + "@SCHRIFT \"Arial\" \"Fett\"\n", 14035, 2, 1},
        FehlerFall{"FontEmptyName", S + "@SCHRIFT \"\" \"Fett\" \"10\"\n", 14035, 2, 1},
        FehlerFall{"FontBadStyle", S + "@SCHRIFT \"Arial\" \"Schief\" \"10\"\n", 14036, 2, 1},
        FehlerFall{"NoStandardFont", "Text\n", 14047, 0, 0},
        FehlerFall{"DigitForFormat", S + "ab @1P1\n", 14060, 2, 4},
        FehlerFall{"DigitForGroup", S + "ab @I1\n", 14061, 2, 4},
        FehlerFall{"StoredIntegerInvalid", S + "@IX3\n", 14062, 2, 1},
        FehlerFall{"StoredRealInvalid", S + "@GX4\n", 14063, 2, 1},
        FehlerFall{"UnknownVariable", S + "@GP12\n", 14064, 2, 1},
        FehlerFall{"EmployeeFieldTen", S + "@LP10\n", 14064, 2, 1},
        FehlerFall{"DataFileError", S + "x@LX2\n", 14065, 2, 2},
        FehlerFall{"NegativeInWords", S + "@WF1\n", 14078, 2, 1},
        FehlerFall{"EndifWithoutIf", S + "@ENDIF\n", 14080, 2, 1},
        FehlerFall{"IfWithoutEndif", S + "@IF (@JT1)x\n", 14081, 2, 1},
        FehlerFall{"IfWithoutParenthesis", S + "ab@IF x\n", 14082, 2, 3},
        FehlerFall{"IfWithoutVariable", S + "@IF (x)\n", 14083, 2, 1},
        FehlerFall{"ElseWithoutIf", S + "@ELSE\n", 14084, 2, 1},
        FehlerFall{"TwoElse", S + "@IF (@JT1)a@ELSEb@ELSEc@ENDIF\n", 14085, 2, 1},
        FehlerFall{"IfWithoutClosingParenthesis", S + "@IF (@JT1 x@ENDIF\n", 14086, 2, 1},
        FehlerFall{"BadFormat", "@FORMAT \"Schraeg\"\n" + S, 14091, 1, 1},
        FehlerFall{"FormatWithoutQuotes", "@FORMAT Hoch\n" + S, 14091, 1, 1},
        FehlerFall{"UnknownFormatLetter", S + "@QX1\n", 14095, 2, 1},
        FehlerFall{"OtherProviderCode", S + "@LX9\n", 14095, 2, 1},
        FehlerFall{"StandardFontBadSize", "@STANDARDSCHRIFT \"A\" \"Fett\" \"1000\"\n", 14116, 1,
                   1},
        FehlerFall{"StandardFontParameters", "@STANDARDSCHRIFT \"A\" \"Fett\"\n", 14117, 1, 1},
        FehlerFall{"StandardFontStyle", "@STANDARDSCHRIFT \"A\" \"Dick\" \"10\"\n", 14118, 1, 1},
        FehlerFall{"WindowClosed", S + "@LX5\n", 14119, 2, 1},
        FehlerFall{"StandardFontsDiffer", S + "x\n@STANDARDSCHRIFT \"Courier\" \"Fett\" \"10\"\n",
                   14128, 3, 1},
        FehlerFall{"FootVariableSize", S + "@FUSSVARANFANG 2 \"\"\n", 14149, 2, 1},
        FehlerFall{"FootVariableSizeNotADigit", S + "@FUSSVARANFANG 2 \"1x\"\n", 14034, 2, 1},
        FehlerFall{"FootVariableWithoutSize", S + "@FUSSVARANFANG 2\n", 14150, 2, 1},
        FehlerFall{"FootVariableLineCount", S + "@FUSSVARANFANG \"10\"\n", 14152, 2, 1}),
    [](const ::testing::TestParamInfo<FehlerFall>& info) { return std::string(info.param.name); });

// A plain TEST with its own print object, so none of the fixture's values are set. @LQ1 therefore
// is an unknown variable and gives 14064.
TEST(Formfehler, AnErrorInTheVariableHeadSaysSoInsteadOfTheLine) {
    DruckTest test;
    const DruckLauf lauf =
        test.Drucken(STANDARD + "@KOPFVARANFANG\nkopf @LQ1\n@KOPFVARENDE\nrumpf\n");
    EXPECT_EQ(lauf.fehler, 14064);
    ASSERT_EQ(lauf.meldungen.size(), 1u);
    // The hint about the variable head takes the place of the line and column sentence, with
    // nothing between the two strings.
    EXPECT_EQ(lauf.meldungen[0].text, LoadStr(14064) + LoadStr(IDS_DRUCK_FLEXIBLER_KOPF));
}

TEST(Formfehler, AMissingTemplateNamesTheFileError) {
    DruckTest test;
    const DruckLauf lauf = test.DruckenVon(test.verz.File("FEHLT.FOR"));
    EXPECT_EQ(lauf.fehler, IDS_DRUCK_FORM_OEFFNEN);
    ASSERT_EQ(lauf.meldungen.size(), 1u);
    EXPECT_EQ(lauf.meldungen[0].text,
              LoadStr(IDS_DRUCK_FORM_OEFFNEN) + "\n-> Datei nicht gefunden!");
    // A directory exists under its path but can't be used as a template, so it must give the same
    // error as a missing file.
    EXPECT_EQ(test.DruckenVon(test.verz.Path()).fehler, IDS_DRUCK_FORM_OEFFNEN);
    // This device never reaches an end of file; a reader that waited for one would hang the test
    // instead of failing.
    EXPECT_EQ(test.DruckenVon("/dev/zero").fehler, IDS_DRUCK_FORM_OEFFNEN);
}

} // namespace
