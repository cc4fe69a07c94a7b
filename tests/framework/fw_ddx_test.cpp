// Data exchange of the kit's fields: ranges set on loading, the decimal comma, invalid values
// with their stop message and the fail step, radio groups of kit buttons, display transfers.
#include "platform/framework/framework.h"
#include "platform/kit/kit.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "platform/kit/tbradiobtn.h"
#include "shell/dialogs/ddx.h"
#include "tests/support/meldung_recorder.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The exchange functions find a control by these numbers. ID_RADIO is the first of three
// consecutive ids, 111 to 113, so new ids must stay clear of that run and of 998 and 999, which
// one test needs to be unassigned.
constexpr int ID_REAL = 103;
constexpr int ID_INT = 105;
constexpr int ID_LABEL = 117;
constexpr int ID_RADIO = 111;

// A window with one control for each exchange function under test. The controls are created with
// the window as parent, so the raw pointers are valid for as long as the form itself lives.
struct KitFormular {
    KitFormular() {
        real = new TbFloat(&window);
        SetDlgCtrlID(real, ID_REAL);
        integer = new TbInteger(&window);
        SetDlgCtrlID(integer, ID_INT);
        label = new QLabel(&window);
        SetDlgCtrlID(label, ID_LABEL);
        for (int i = 0; i < 3; ++i) {
            radios.push_back(new TbRadioBtn(&window));
            SetDlgCtrlID(radios.back(), ID_RADIO + i);
        }
        // The group mark on the first button opens the group, and the mark on the extra button
        // ends it after three. That extra button is checked on purpose: an exchange running past
        // the group's end would find it at position 3 instead of reporting -1.
        SetDlgGroup(radios.front());
        auto* after = new TbRadioBtn(&window);
        SetDlgGroup(after);
        after->SetCheck(1);
    }
    QWidget window;
    TbFloat* real;
    TbInteger* integer;
    QLabel* label;
    std::vector<TbRadioBtn*> radios;
};

struct RealRangeCase {
    double min, max;
    bool allowNegative;
    bool hasRange;
    double rangeMin, rangeMax;
};

class FwDdxRealRange : public ::testing::TestWithParam<RealRangeCase> {};

TEST_P(FwDdxRealRange, LoadingSetsTheRange) {
    const RealRangeCase c = GetParam();
    KitFormular f;
    double value = 12.5;
    CDataExchange load(&f.window, false);
    // Loading does two jobs in one call: it writes 12.5 into the field and derives the field's
    // range from the two limits and the flag for negative numbers.
    DDX_TbReal(&load, ID_REAL, value, c.min, c.max, c.allowNegative);
    EXPECT_EQ(f.real->HasRange(), c.hasRange);
    if (c.hasRange) {
        EXPECT_DOUBLE_EQ(f.real->RangeMin(), c.rangeMin);
        EXPECT_DOUBLE_EQ(f.real->RangeMax(), c.rangeMax);
    }
    // GetValue reports success by a nonzero result and hands the number out through its argument.
    // 12.5 lies inside each range set by the rows below, so no row may reject it.
    double back = 0.0;
    EXPECT_NE(f.real->GetValue(back), 0);
    EXPECT_DOUBLE_EQ(back, 12.5);
}

// Without negative numbers a lower limit of -5 is raised to 0. The pair 0, 0 then means from 0
// upwards, with 9.9e+90 as upper bound, while with negatives allowed it means no range. Equal
// limits such as 50, 50 and reversed ones such as -10, -20 set none either.
INSTANTIATE_TEST_SUITE_P(Ranges, FwDdxRealRange,
                         ::testing::Values(RealRangeCase{-5, 100, false, true, 0, 100},
                                           RealRangeCase{-5, 100, true, true, -5, 100},
                                           RealRangeCase{0, 0, false, true, 0, 9.9e+90},
                                           RealRangeCase{0, 0, true, false, 0, 0},
                                           RealRangeCase{50, 50, false, false, 0, 0},
                                           RealRangeCase{-10, -20, false, false, 0, 0}));

TEST(FwDdxInteger, RangeOnlyWhenMinBelowMax) {
    for (const auto& [min, max, hasRange] :
         {std::tuple{10, 10, false}, std::tuple{0, 0, false}, std::tuple{1, 12, true}}) {
        // A new form for each round, so that a range set by one round cannot show up in the next.
        KitFormular f;
        std::int32_t value = 10;
        CDataExchange load(&f.window, false);
        DDX_TbInteger(&load, ID_INT, value, min, max);
        EXPECT_EQ(f.integer->HasRange(), hasRange) << min << " " << max;
        EXPECT_EQ(f.integer->text(), "10");
    }
}

TEST(FwDdxReal, SavingAcceptsTheDecimalComma) {
    KitFormular f;
    double value = 0.0;
    // No loading exchange comes first here, so the field is given its range directly.
    f.real->SetRange(0.0, 1000000.0);
    f.real->setText("4711,25");
    CDataExchange save(&f.window, true);
    DDX_TbReal(&save, ID_REAL, value, 0, 1000000, false);
    EXPECT_FALSE(save.Failed());
    EXPECT_DOUBLE_EQ(value, 4711.25);
}

// Both texts spell out the limits used in the test below, 0 to 100 with two decimals and 1 to 12.
// Changing the limits there means changing these lines too.
constexpr const char* REAL_MESSAGE = "ungültige Realzahl\nzulässig: 0,00 bis 100,00";
constexpr const char* INTEGER_MESSAGE = "ungültige Ganzzahl\nzulässig: 1 bis 12";

// The integer flag picks the field that receives the text; the other field keeps the valid 7 from
// loading, so exactly one of the two fails.
struct InvalidCase {
    const char* text;
    bool integer;
    const char* message;
};

class FwDdxInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(FwDdxInvalid, InvalidValueGivesStopMessageAndFails) {
    const InvalidCase c = GetParam();
    MeldungRecorder meldungen;
    KitFormular f;
    f.window.show();
    double real = 7.0;
    std::int32_t integer = 7;
    {
        // Loading sets the ranges 0...100 and 1...12.
        CDataExchange load(&f.window, false);
        DDX_TbReal(&load, ID_REAL, real, 0, 100, false);
        DDX_TbInteger(&load, ID_INT, integer, 1, 12);
    }
    (c.integer ? static_cast<QLineEdit*>(f.integer) : f.real)->setText(c.text);
    CDataExchange save(&f.window, true);
    DDX_TbReal(&save, ID_REAL, real, 0, 100, false);
    DDX_TbInteger(&save, ID_INT, integer, 1, 12);
    EXPECT_TRUE(save.Failed());
    ASSERT_EQ(meldungen.boxes.size(), 1u);
    EXPECT_EQ(meldungen.boxes[0].text, c.message);
    EXPECT_EQ(meldungen.boxes[0].style, MB_OK | MB_ICONSTOP);
    QLineEdit* failing = c.integer ? static_cast<QLineEdit*>(f.integer) : f.real;
    // focusWidget() asks the window for its own focus child, so the check does not depend on the
    // window being the active one on the desktop.
    EXPECT_EQ(f.window.focusWidget(), failing);
    EXPECT_EQ(failing->selectedText(), failing->text());
    // A refused value must not reach the variable. Both still hold 7, the failing one because
    // nothing was stored, the other because its field still shows 7.
    EXPECT_EQ(real, 7.0);
    EXPECT_EQ(integer, 7);
}

// The rows 100,01 and 13 lie just above the upper limits and 0 just below the lower one. 3.00 is
// refused although 3 would fit into 0 to 100, so the point does not count as a decimal sign.
// Unreadable text and a number out of range give the same message.
INSTANTIATE_TEST_SUITE_P(Values, FwDdxInvalid,
                         ::testing::Values(InvalidCase{"1,2,3", false, REAL_MESSAGE},
                                           InvalidCase{"100,01", false, REAL_MESSAGE},
                                           InvalidCase{"3.00", false, REAL_MESSAGE},
                                           InvalidCase{"13", true, INTEGER_MESSAGE},
                                           InvalidCase{"0", true, INTEGER_MESSAGE}));

// A field bound without an upper limit says where it begins; one without a range says only
// that its text is no number.
TEST(FwDdxInvalidText, NamesTheRangeTheFieldHas) {
    struct Case {
        double min, max;
        bool allowNegative;
        const char* message;
    };
    const Case cases[] = {
        {0, 1000000, false, "ungültige Realzahl\nzulässig: 0,00 bis 1.000.000,00"},
        {0, 0, false, "ungültige Realzahl\nzulässig: ab 0,00"},
        {0, 0, true, "ungültige Realzahl"},
    };
    for (const Case& c : cases) {
        MeldungRecorder meldungen;
        KitFormular f;
        double value = 1.0;
        CDataExchange load(&f.window, false);
        DDX_TbReal(&load, ID_REAL, value, c.min, c.max, c.allowNegative);
        // Two commas make no number under any range, so the field fails even in the last case,
        // where no range is set, and the messages can be compared.
        f.real->setText("1,2,3");
        CDataExchange save(&f.window, true);
        DDX_TbReal(&save, ID_REAL, value, c.min, c.max, c.allowNegative);
        ASSERT_EQ(meldungen.boxes.size(), 1u);
        EXPECT_EQ(meldungen.boxes[0].text, c.message);
    }
}

TEST(FwDdxRadio, PositionOfTheCheckedKitButtonInItsGroup) {
    KitFormular f;
    std::int16_t index = 1;
    {
        CDataExchange load(&f.window, false);
        DDX_TbRadioGroup(&load, ID_RADIO, index);
    }
    EXPECT_EQ(f.radios[0]->GetCheck(), 0);
    EXPECT_EQ(f.radios[1]->GetCheck(), 1);
    EXPECT_EQ(f.radios[2]->GetCheck(), 0);
    // Walking from the last button wraps to the group's start.
    f.radios[2]->SendKitMessage(KIT_BM_SETCHECK, 1, 0);
    // The check marks are moved one by one: the third button is set and the second cleared,
    // leaving the third as the one checked button of the group.
    f.radios[1]->SendKitMessage(KIT_BM_SETCHECK, 0, 0);
    {
        CDataExchange save(&f.window, true);
        DDX_TbRadioGroup(&save, ID_RADIO + 2, index);
    }
    // The position counts from the button the exchange is given, not from the first of the group.
    // Starting at id 113, the checked third button is at position 0.
    EXPECT_EQ(index, 0);
    f.radios[2]->SendKitMessage(KIT_BM_SETCHECK, 0, 0);
    CDataExchange save(&f.window, true);
    DDX_TbRadioGroup(&save, ID_RADIO, index);
    EXPECT_EQ(index, -1);
}

TEST(FwDdxShow, ShowRealAndShowTextOnlyLoad) {
    KitFormular f;
    double value = 12.5;
    CDataExchange load(&f.window, false);
    DDX_ShowReal(&load, ID_LABEL, value);
    EXPECT_EQ(f.label->text(), "12.50");
    DDX_ShowText(&load, ID_LABEL, std::string("Zusammensetzung"));
    EXPECT_EQ(f.label->text(), "Zusammensetzung");
    // The label is given a text that would read as a number. Had saving read it, value would be
    // 99.99, and had saving written to it, the label would show 12.50 again.
    f.label->setText("99.99");
    CDataExchange save(&f.window, true);
    DDX_ShowReal(&save, ID_LABEL, value);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(f.label->text(), "99.99");
}

TEST(FwDdxMissing, MissingControlRaisesTheInternalErrorBoxOfDdx) {
    MeldungRecorder meldungen;
    KitFormular f;
    double value = 1.0;
    std::int16_t index = 0;
    CDataExchange load(&f.window, false);
    // No control carries 999 or 998. Each call records its own assertion and returns, and the
    // exchange does not count as failed, since a missing control is not a wrong input.
    DDX_TbReal(&load, 999, value, 0, 0, false);
    DDX_TbRadioGroup(&load, 998, index);
    ASSERT_EQ(meldungen.assertions.size(), 2u);
    EXPECT_EQ(meldungen.assertions[0].expression, "hWndCtrl NE NULL");
    EXPECT_EQ(meldungen.assertions[0].module, "ddx");
    EXPECT_FALSE(load.Failed());
}

} // namespace
