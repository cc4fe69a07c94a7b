// Dialogs: modal results, OK with the fail step of the data exchange, Enter and Escape,
// buttons as commands, the message-box hook; the exchange functions of plain controls.
#include "platform/framework/framework.h"
#include "resources/texte.h"
#include "tests/support/meldung_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int ID_MONAT = 101;
constexpr int ID_NAME = 102;
// This number serves twice, as the command the button sends and as the modal result its handler
// passes to EndDialog.
constexpr int ID_SPEICHERN = 94;

// Creates a control as a child of parent, which then owns it, and gives it the id by which the
// exchange functions and GetDlgCtrlID know it. Control needs a constructor that takes just the
// parent.
template <class Control> Control* AddControl(QWidget* parent, int id) {
    auto* control = new Control(parent);
    SetDlgCtrlID(control, id);
    return control;
}

// A month (1...12) and a name of at most 5 characters.
class CMonatDlg : public CDialog {
public:
    CMonatDlg() : CDialog(300) {
        m_pMonat = AddControl<QLineEdit>(this, ID_MONAT);
        m_pName = AddControl<QLineEdit>(this, ID_NAME);
        m_pOk = AddControl<QPushButton>(this, IDOK);
        m_pSpeichern = AddControl<QPushButton>(this, ID_SPEICHERN);
        // The save button needs its own handler. The OK button gets none here; its click and the
        // exchange that goes with it are left to CDialog.
        OnCommand(ID_SPEICHERN, [this] { EndDialog(ID_SPEICHERN); });
    }
    // Runs in both directions, and the order carries meaning. Each DDV call has to follow the DDX
    // call of its field, as it checks the value just exchanged and its failure belongs to that
    // field. The month comes first, so a bad month stops the exchange before the name is stored.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, ID_MONAT, m_nMonat);
        DDV_MinMaxInt(pDX, m_nMonat, 1, 12);
        DDX_Text(pDX, ID_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 5);
    }
    // The tests recognise an untouched dialog by these starting values, 3 and Anna.
    std::int32_t m_nMonat = 3;
    QString m_strName = "Anna";
    QLineEdit* m_pMonat;
    QLineEdit* m_pName;
    QPushButton* m_pOk;
    QPushButton* m_pSpeichern;
};

// Runs dialog modally, doing steps inside its loop; returns its result.
int RunModal(CDialog& dialog, std::function<void()> steps) {
    // DoModal blocks until the dialog ends, so the steps are queued beforehand and run once its
    // event loop is turning. The dialog is the timer's context, which drops the call if the dialog
    // is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, steps] {
        steps();
        // If the steps leave the dialog open, it is ended with -1, as DoModal would otherwise not
        // return. No button here has that number, so a result of -1 tells a test that the dialog
        // was still open after its steps.
        if (dialog.isVisible())
            dialog.EndDialog(-1);
    });
    return dialog.DoModal();
}

TEST(FwDialog, InitialExchangeFillsTheControls) {
    CMonatDlg dialog;
    QString monat, name;
    RunModal(dialog, [&] {
        monat = dialog.m_pMonat->text();
        name = dialog.m_pName->text();
    });
    EXPECT_EQ(monat, "3");
    EXPECT_EQ(name, "Anna");
    // The limit of 5 was not set on the field by the dialog's constructor; it comes from
    // DDV_MaxChars during the loading exchange.
    EXPECT_EQ(dialog.m_pName->maxLength(), 5);
}

struct FailCase {
    const char* monat;
    const char* name;
    int failingControl;
    const char* message;
};

class FwDialogFail : public ::testing::TestWithParam<FailCase> {};

TEST_P(FwDialogFail, FailingFieldKeepsTheDialogOpenWithFocusAndMessage) {
    const FailCase c = GetParam();
    MeldungRecorder meldungen;
    CMonatDlg dialog;
    bool openAfterOk = false;
    QWidget* focus = nullptr;
    QString selected;
    const int result = RunModal(dialog, [&] {
        dialog.m_pMonat->setText(c.monat);
        // Loading has limited the field to 5 characters, and setText would cut Ottokar down to
        // Ottok, which passes. The wider limit lets all 7 characters in, so that the check on
        // saving has something to refuse.
        dialog.m_pName->setMaxLength(100);
        dialog.m_pName->setText(c.name);
        // click() runs the whole command before it returns, so the next lines already see the
        // dialog as the failed exchange left it.
        dialog.m_pOk->click();
        openAfterOk = dialog.isVisible();
        focus = dialog.focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focus))
            selected = edit->selectedText();
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(GetDlgCtrlID(focus), c.failingControl);
    EXPECT_EQ(selected, c.failingControl == ID_MONAT ? c.monat : c.name);
    ASSERT_EQ(meldungen.boxes.size(), 1u);
    EXPECT_EQ(meldungen.boxes[0].text, c.message);
    EXPECT_EQ(meldungen.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
    // The exchange stopped at the failing field: the name behind it was not taken.
    if (c.failingControl == ID_MONAT) {
        EXPECT_EQ(dialog.m_strName, "Anna");
    }
}

// 13 and 0 lie just outside 1 to 12 and fail in the range check. x1 fails earlier, when the text
// is read as a number, and so gets a different message. In the last row the month 4 passes and the
// name fails with 7 characters against 5.
INSTANTIATE_TEST_SUITE_P(
    Fields, FwDialogFail,
    ::testing::Values(
        FailCase{"13", "Otto", ID_MONAT, "Bitte geben Sie eine ganze Zahl zwischen 1 und 12 ein."},
        FailCase{"0", "Otto", ID_MONAT, "Bitte geben Sie eine ganze Zahl zwischen 1 und 12 ein."},
        FailCase{"x1", "Otto", ID_MONAT, "Bitte geben Sie eine ganze Zahl ein."},
        FailCase{"4", "Ottokar", ID_NAME, "Bitte geben Sie nicht mehr als 5 Zeichen ein."}));

TEST(FwDialog, CorrectedFieldsEndWithOk) {
    MeldungRecorder meldungen;
    CMonatDlg dialog;
    const int result = RunModal(dialog, [&] {
        dialog.m_pMonat->setText("13");
        // This first OK fails on 13 and leaves the dialog open with one message. The second
        // attempt has to succeed in the same dialog, so a failed exchange may not leave anything
        // behind that blocks the next one.
        dialog.m_pOk->click();
        dialog.m_pMonat->setText("12");
        dialog.m_pName->setText("Paul");
        // Return in an edit field counts as OK, including the exchange that stores 12 and the new
        // name.
        QTest::keyClick(dialog.m_pName, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nMonat, 12);
    EXPECT_EQ(dialog.m_strName, "Paul");
    EXPECT_EQ(meldungen.boxes.size(), 1u);
}

TEST(FwDialog, EscapeAndCloseCancelWithoutTakingTheFields) {
    for (bool escape : {true, false}) {
        CMonatDlg dialog;
        const int result = RunModal(dialog, [&] {
            dialog.m_pMonat->setText("7");
            if (escape)
                QTest::keyClick(dialog.m_pMonat, Qt::Key_Escape);
            else
                dialog.close();
        });
        EXPECT_EQ(result, IDCANCEL);
        // The field showed 7, but cancelling runs no saving exchange, so the member keeps its 3.
        EXPECT_EQ(dialog.m_nMonat, 3);
    }
}

TEST(FwDialog, ButtonsSendTheirNumberAndEnterTheDefaultButtons) {
    CMonatDlg dialog;
    EXPECT_EQ(RunModal(dialog, [&] { dialog.m_pSpeichern->click(); }), ID_SPEICHERN);
    CMonatDlg withDefault;
    withDefault.m_pSpeichern->setDefault(true);
    // With the save button as default, Enter in the month field sends that button's number instead
    // of IDOK.
    EXPECT_EQ(RunModal(withDefault, [&] { QTest::keyClick(withDefault.m_pMonat, Qt::Key_Enter); }),
              ID_SPEICHERN);
}

// Ends itself while it is still being initialised. The flag starts as true, so the test can find
// it false only if OnInitDialog ran and saw the dialog hidden.
class CLeerDlg : public CDialog {
public:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        m_bShownInInit = isVisible();
        EndDialog(0);
        return true;
    }
    bool m_bShownInInit = true;
};

TEST(FwDialog, DialogEndedDuringItsInitialisationIsNeverShown) {
    CLeerDlg dialog;
    bool shown = false;
    // Queued before DoModal as a probe and a way out: if the dialog did enter its loop, the timer
    // would note that it is visible and end it with IDCANCEL, so the test fails instead of
    // hanging.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_FALSE(dialog.m_bShownInInit);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Create());
    // DoModal returned without a loop, so the timer may still be waiting. It has to run before
    // shown is looked at, or the last check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST(FwDialog, CentredOverItsOwnerAndKeptInsideTheScreen) {
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    for (const QPoint& corner : {screen.center(), screen.bottomRight() - QPoint(50, 50)}) {
        // Subtracting half of 200 by 150 puts the owner's centre on the chosen point. For the
        // second point, 50 pixels from the corner, a centred dialog of 400 by 300 would stick out
        // by about 150 pixels to the right and 100 at the bottom, so it has to be moved back in.
        owner.setGeometry(QRect(corner - QPoint(100, 75), QSize(200, 150)));
        CDialog dialog(0, &owner);
        dialog.resize(400, 300);
        dialog.CenterWindow();
        const QRect placed(dialog.pos(), dialog.frameGeometry().size());
        EXPECT_TRUE(screen.contains(placed)) << corner.x() << "," << corner.y();
        if (corner == screen.center()) {
            // Centring is compared just for the owner in mid-screen, since near the corner the
            // dialog must leave its owner's centre. Two pixels are allowed for halving odd sizes.
            EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 2);
        }
    }
}

TEST(FwMessageBoxHook, FrameworkMessagesGoThroughTheMessageInterface) {
    MeldungRecorder meldungen;
    // The answers are used up in order: IDOK goes to the message of the failing month, IDNO to the
    // question asked afterwards.
    meldungen.SetNextAnswer(IDOK);
    meldungen.SetNextAnswer(IDNO);
    CMonatDlg dialog;
    RunModal(dialog, [&] {
        dialog.m_pMonat->setText("99");
        dialog.m_pOk->click();
    });
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Frage"), MB_YESNO), IDNO);
    // This overload takes the number of a text resource, and the recorded box has to show the text
    // that belongs to it.
    AfxMessageBox(IDS_PARSE_REAL, MB_OK);
    ASSERT_EQ(meldungen.boxes.size(), 3u);
    EXPECT_EQ(meldungen.boxes[0].text, "Bitte geben Sie eine ganze Zahl zwischen 1 und 12 ein.");
    EXPECT_EQ(meldungen.boxes[1].style, MB_YESNO);
    EXPECT_EQ(meldungen.boxes[2].text, "Bitte geben Sie eine Zahl ein.");
}

// A window with a check box, two radio groups and combo boxes.
struct Formular {
    Formular() {
        check = AddControl<QCheckBox>(&window, 10);
        for (int i = 0; i < 3; ++i)
            radios.push_back(AddControl<QRadioButton>(&window, 20 + i));
        other = AddControl<QRadioButton>(&window, 30);
        // The mark starts a second group at id 30. Without it the buttons 30 and 31 would count as
        // positions 3 and 4 of the group that starts at 20.
        SetDlgGroup(other);
        AddControl<QRadioButton>(&window, 31);
        combo = AddControl<QComboBox>(&window, 40);
        combo->addItems({"allgemeine", "besondere", "Bayern"});
        edit = AddControl<QComboBox>(&window, 41);
        // An editable combo box can hold a text that is not in its list, which the free text in
        // the exchange test relies on.
        edit->setEditable(true);
        edit->addItems({"Pfändung", "Vorschußzahlung"});
    }
    QWidget window;
    QCheckBox* check;
    std::vector<QRadioButton*> radios;
    QRadioButton* other;
    QComboBox* combo;
    QComboBox* edit;
};

TEST(FwExchange, CheckBoxRadioGroupAndComboBoxBothWays) {
    Formular f;
    int check = 1, radio = 2, other = 1, index = 1;
    QString text = "bay", free = "Eigener Text";
    {
        CDataExchange load(&f.window, false);
        DDX_Check(&load, 10, check);
        DDX_Radio(&load, 20, radio);
        DDX_Radio(&load, 30, other);
        DDX_CBIndex(&load, 40, index);
        DDX_CBString(&load, 41, free);
    }
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_TRUE(f.radios[2]->isChecked());
    EXPECT_FALSE(f.radios[0]->isChecked());
    EXPECT_EQ(f.combo->currentIndex(), 1);
    EXPECT_EQ(f.edit->currentText(), "Eigener Text");
    {
        CDataExchange load(&f.window, false);
        // On the box with a fixed list the text selects an entry instead of being written: bay
        // finds Bayern at index 2, so the beginning of an entry is enough and case does not
        // matter.
        DDX_CBString(&load, 40, text);
    }
    EXPECT_EQ(f.combo->currentIndex(), 2);

    f.check->setChecked(false);
    // All five radio buttons share one parent, and Qt by itself makes such buttons exclusive among
    // each other. Checking the first one must still leave button 31 checked, which the saved value
    // of other confirms.
    f.radios[0]->setChecked(true);
    f.combo->setCurrentIndex(0);
    f.edit->setEditText("Pfändung");
    {
        CDataExchange save(&f.window, true);
        DDX_Check(&save, 10, check);
        DDX_Radio(&save, 20, radio);
        DDX_Radio(&save, 30, other);
        DDX_CBIndex(&save, 40, index);
        DDX_CBString(&save, 41, free);
        EXPECT_FALSE(save.Failed());
    }
    EXPECT_EQ(check, 0);
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(other, 1); // the second group was not touched by the first
    EXPECT_EQ(index, 0);
    EXPECT_EQ(free, "Pfändung");

    // No button checked in the group: -1.
    int none = 5;
    CDataExchange clear(&f.window, false);
    // Position 5 does not exist in a group of three, so loading it clears the group, including the
    // button checked above.
    DDX_Radio(&clear, 20, none);
    CDataExchange save(&f.window, true);
    DDX_Radio(&save, 20, none);
    EXPECT_EQ(none, -1);
}

TEST(FwExchange, RealsReadTheKitSignsAndRefuseOtherText) {
    MeldungRecorder meldungen;
    QWidget window;
    auto* edit = AddControl<QLineEdit>(&window, 50);
    double value = 0.0;
    // Points are dropped as thousands signs and the comma is the decimal sign. Empty text counts
    // as 0; value still holds -0.25 from the round before, so the 0 must really have been stored.
    for (const auto& [text, expected] :
         {std::pair{"1.234,5", 1234.5}, std::pair{"-0,25", -0.25}, std::pair{"", 0.0}}) {
        edit->setText(text);
        CDataExchange save(&window, true);
        DDX_Text(&save, 50, value);
        EXPECT_FALSE(save.Failed()) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
    edit->setText("12a");
    CDataExchange save(&window, true);
    DDX_Text(&save, 50, value);
    // The range check still runs after the failed read, and it must not add a second message.
    // value keeps the 0 from the empty text.
    DDV_MinMaxDouble(&save, value, 0.0, 1.0);
    EXPECT_TRUE(save.Failed());
    ASSERT_EQ(meldungen.boxes.size(), 1u);
    EXPECT_EQ(meldungen.boxes[0].text, "Bitte geben Sie eine Zahl ein.");
    EXPECT_DOUBLE_EQ(value, 0.0);

    // A number outside the range names the range with the decimal comma.
    edit->setText("99,5");
    CDataExchange range(&window, true);
    DDX_Text(&range, 50, value);
    // The check looks at value and not at the text, so DDX_Text must have stored 99.5 first. The
    // upper limit 99.0 appears in the message as 99, without trailing zeros.
    DDV_MinMaxDouble(&range, value, 0.5, 99.0);
    EXPECT_TRUE(range.Failed());
    ASSERT_EQ(meldungen.boxes.size(), 2u);
    EXPECT_EQ(meldungen.boxes[1].text, "Bitte geben Sie eine Zahl zwischen 0,5 und 99 ein.");
}

TEST(FwExchange, MissingControlRaisesTheInternalErrorBox) {
    MeldungRecorder meldungen;
    QWidget window;
    QString text = "x";
    CDataExchange load(&window, false);
    // The window has no controls at all, so id 77 is not found. That is recorded as an assertion
    // and leaves the exchange itself unfailed.
    DDX_Text(&load, 77, text);
    ASSERT_EQ(meldungen.assertions.size(), 1u);
    EXPECT_EQ(meldungen.assertions[0].expression, "hWndCtrl NE NULL");
    EXPECT_FALSE(load.Failed());
}

} // namespace
