// The assistant sheet: page counter, forward text, back button, refusing pages and keys.
#include "assistant/assistent.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/framework/winapp.h"
#include "platform/framework/wnd.h"
#include "platform/kit/tbinteger.h"
#include "resources/texte.h"
#include "shell/dialogs/ddx.h"
#include "tests/support/meldung_recorder.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int IDC_WERT = 100;

// A page with one integer field of range 1 to 10 under the label "&Wert".
class CWertSeite : public CAssistentPage {
public:
    // The title turns up in the sheet's caption, and the template id in the help topic. The buddy
    // label gives the field the shortcut Alt+W, which the keyboard test sets against the sheet's
    // own "&Weiter >".
    CWertSeite(const QString& titel, unsigned templateId) : CAssistentPage(templateId) {
        setWindowTitle(titel);
        auto* feld = new TbInteger(this);
        SetDlgCtrlID(feld, IDC_WERT);
        auto* label = new QLabel(QStringLiteral("&Wert"), this);
        label->setBuddy(feld);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(feld);
    }
    void OnFinish() override {
        ++m_nFertig;
        // Closing with IDOK lets a test tell a finished run from a cancelled one.
        Sheet()->EndDialog(IDOK);
    }
    void DoDataExchange(CDataExchange* pDX) override {
        // With these limits 99 is refused and 7 is accepted.
        DDX_TbInteger(pDX, IDC_WERT, m_lWert, 1, 10);
    }
    TbInteger* Feld() const { return qobject_cast<TbInteger*>(GetDlgItem(IDC_WERT)); }

    std::int32_t m_lWert = 5;
    int m_nFertig = 0;
};

// Opens up the sheet's buttons for the tests and adds a cancel button to the row.
class CTestSheet : public CAssistentSheet {
public:
    CTestSheet() : CAssistentSheet(990, nullptr) {
        AddButton(IDCANCEL, IDS_ABBRECHEN);
        SetPageArea(160, 60);
    }
    QPushButton* Knopf(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)); }
    // QPushButton's click does nothing on a disabled button, so a step with a greyed button leaves
    // the page as it is.
    void Weiter() { Knopf(IDC_WEITER)->click(); }
    void Zurueck() { Knopf(IDC_ZURUECK)->click(); }
};

// An application that handles help and records what it was asked to show.
class CHilfeApp : public CWinApp {
public:
    CHilfeApp() {
        // The handler is empty because the topics are recorded in WinHelp.
        OnCommand(ID_HELP, [] {});
    }
    void WinHelp(unsigned long data, unsigned command) override {
        kontexte.push_back(data);
        EXPECT_EQ(command, HELP_CONTEXT);
    }
    std::vector<unsigned long> kontexte;
};

// Each test gets a fresh sheet holding pages A to E; F is created but left out, so that a test can
// add it while the sheet is running. The message recorder is declared first and so outlives both
// the sheet and the pages.
class AssistentSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The ids run from 1000 to 1005, so the page with index i has the id 1000 + i.
        unsigned templateId = 1000;
        for (const char* titel : {"A", "B", "C", "D", "E", "F"})
            m_seiten.push_back(
                std::make_unique<CWertSeite>(QString::fromLatin1(titel), templateId++));
        for (int i = 0; i < 5; ++i)
            m_sheet.AddPage(Seite(i));
    }

    CWertSeite* Seite(int i) { return m_seiten[static_cast<std::size_t>(i)].get(); }

    // Runs the sheet modally with steps done inside its loop; its result.
    int Ausfuehren(const std::function<void()>& schritte) {
        // DoModal blocks, so the steps are queued beforehand and run once its event loop has
        // started. Using the sheet as context drops the call if the sheet is destroyed first.
        QTimer::singleShot(0, &m_sheet, [this, schritte] {
            // The focus and key checks need an active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m_sheet));
            schritte();
            // Ends a sheet that the steps left open, or DoModal would not return. An ASSERT that
            // fails inside the steps leaves only their lambda, so this line is still reached.
            if (m_sheet.isVisible())
                m_sheet.EndDialog(IDCANCEL);
        });
        return m_sheet.DoModal();
    }

    QString Titel() const { return m_sheet.windowTitle(); }
    QString Vorwaerts() const { return m_sheet.Knopf(CAssistentSheet::IDC_WEITER)->text(); }

    MeldungRecorder m_meldungen;
    CTestSheet m_sheet;
    // Pages go before the sheet that holds their windows.
    std::vector<std::unique_ptr<CWertSeite>> m_seiten;
};

TEST_F(AssistentSheet, CounterAndForwardTextFollowPagesSkippedAddedAndRemoved) {
    const int ergebnis = Ausfuehren([&] {
        EXPECT_EQ(Titel(), "A Seite 1 von 5");
        EXPECT_EQ(Vorwaerts(), "&Weiter >");
        // C is skipped, which leaves A, B, D and E. Two steps forward from A therefore end on D,
        // the third of four.
        m_sheet.SkipPage(Seite(2));
        EXPECT_EQ(Titel(), "A Seite 1 von 4");
        m_sheet.Weiter();
        m_sheet.Weiter();
        EXPECT_EQ(m_sheet.CurrentPage(), Seite(3)) << "the skipped page is passed over";
        EXPECT_EQ(Titel(), "D Seite 3 von 4");
        m_sheet.Weiter();
        EXPECT_EQ(Titel(), "E Seite 4 von 4");
        EXPECT_EQ(Vorwaerts(), "&Speichern");

        // A page added behind the current last one turns "Speichern" back into "Weiter" at once,
        // without a page change.
        m_sheet.AddPage(Seite(5));
        EXPECT_EQ(Titel(), "E Seite 4 von 5");
        EXPECT_EQ(Vorwaerts(), "&Weiter >");
        m_sheet.Weiter();
        EXPECT_EQ(Titel(), "F Seite 5 von 5");
        EXPECT_EQ(Vorwaerts(), "&Speichern");

        m_sheet.Zurueck();
        // C lies before E, so taking it in again raises both numbers, from 4 of 5 to 5 of 6.
        // Removing F, which lies behind E, lowers only the total.
        m_sheet.IncludePage(Seite(2));
        EXPECT_EQ(Titel(), "E Seite 5 von 6");
        m_sheet.RemovePage(Seite(5));
        EXPECT_EQ(Vorwaerts(), "&Speichern") << "nothing follows once the page behind is gone";
        EXPECT_EQ(Titel(), "E Seite 5 von 5");
        EXPECT_FALSE(Seite(5)->IsCreated());
        // Forward on the last page finishes the sheet: OnFinish runs once and gives the IDOK
        // checked below.
        m_sheet.Weiter();
    });
    EXPECT_EQ(ergebnis, IDOK);
    EXPECT_EQ(Seite(4)->m_nFertig, 1);
}

TEST_F(AssistentSheet, APageThatRefusesToBeLeftKeepsTheSheetOnItForBothButtons) {
    Ausfuehren([&] {
        m_sheet.Weiter();
        ASSERT_EQ(m_sheet.CurrentPage(), Seite(1));
        Seite(1)->Feld()->setText(QStringLiteral("99"));
        m_sheet.Weiter();
        EXPECT_EQ(m_sheet.CurrentPage(), Seite(1));
        m_sheet.Zurueck();
        EXPECT_EQ(m_sheet.CurrentPage(), Seite(1));
        // One message for each of the two refused clicks. ASSERT is used because the next line
        // reads the first entry.
        ASSERT_EQ(m_meldungen.boxes.size(), 2u);
        EXPECT_NE(m_meldungen.boxes[0].text.find("ungültige Ganzzahl"), std::string::npos);
        EXPECT_EQ(QApplication::focusWidget(), Seite(1)->Feld());

        Seite(1)->Feld()->setText(QStringLiteral("7"));
        m_sheet.Weiter();
        EXPECT_EQ(m_sheet.CurrentPage(), Seite(2));
    });
    // The field started at 5, so the 7 shows that leaving the page carried the input into the
    // member.
    EXPECT_EQ(Seite(1)->m_lWert, 7);
}

TEST_F(AssistentSheet, BackIsGreyOnTheFirstPageAndReturnsThereWithTheFocusOnForward) {
    Ausfuehren([&] {
        QPushButton* zurueck = m_sheet.Knopf(CAssistentSheet::IDC_ZURUECK);
        EXPECT_FALSE(zurueck->isEnabled());
        m_sheet.Weiter();
        EXPECT_TRUE(zurueck->isEnabled());
        m_sheet.Zurueck();
        EXPECT_EQ(m_sheet.CurrentIndex(), 0);
        EXPECT_FALSE(zurueck->isEnabled());
        // Back has just been disabled and cannot keep the focus, so it is expected on the forward
        // button.
        EXPECT_EQ(QApplication::focusWidget(), m_sheet.Knopf(CAssistentSheet::IDC_WEITER));
    });
}

// Drives the sheet by keys alone: Tab and Backtab between field and button row, Enter and Alt+W
// forward, Alt+Z back, Escape to cancel.
TEST_F(AssistentSheet, EnterGoesForwardAltPressesTheSheetsButtonsAndEscapeCancels) {
    const int ergebnis = Ausfuehren([&] {
        Seite(0)->Feld()->setFocus();
        QTest::keyClick(Seite(0)->Feld(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), m_sheet.Knopf(IDCANCEL)) << "the row follows";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), Seite(0)->Feld());
        QTest::keyClick(Seite(0)->Feld(), Qt::Key_Return);
        EXPECT_EQ(m_sheet.CurrentIndex(), 1) << "Enter in a field presses the default button";
        // The page's "&Wert" gives way to the sheet's "&Weiter >".
        QTest::keyClick(Seite(1)->Feld(), Qt::Key_W, Qt::AltModifier);
        EXPECT_EQ(m_sheet.CurrentIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
        EXPECT_EQ(m_sheet.CurrentIndex(), 1);
        EXPECT_EQ(Seite(1)->m_nFertig, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The sheet is already closed here, so Ausfuehren does not end it and the IDCANCEL below
        // comes from Escape itself.
        EXPECT_FALSE(m_sheet.isVisible());
    });
    EXPECT_EQ(ergebnis, IDCANCEL);
}

TEST_F(AssistentSheet, HelpShowsTheCurrentPagesTopic) {
    // Has to exist before the sheet runs, since the help requests end up in it.
    CHilfeApp app;
    Ausfuehren([&] {
        m_sheet.Weiter();
        // Help is asked for in two ways, by F1 in the field of page B and by the command on page
        // C. Their ids 1001 and 1002 give the two topics expected below.
        QTest::keyClick(Seite(1)->Feld(), Qt::Key_F1);
        m_sheet.Weiter();
        m_sheet.SendCommand(ID_HELP);
    });
    EXPECT_EQ(app.kontexte,
              (std::vector<unsigned long>{HID_BASE_RESOURCE + 1001, HID_BASE_RESOURCE + 1002}));
}

TEST_F(AssistentSheet, ThePagesSitInTheFrameAboveTheRowOfButtons) {
    Ausfuehren([&] {
        const QRect seite = Seite(0)->geometry();
        EXPECT_EQ(seite, m_sheet.PageRect());
        const QRect weiter = m_sheet.Knopf(CAssistentSheet::IDC_WEITER)->geometry();
        EXPECT_GT(weiter.top(), seite.bottom());
        EXPECT_LE(weiter.right(), m_sheet.width());
        EXPECT_LT(m_sheet.Knopf(CAssistentSheet::IDC_ZURUECK)->geometry().right(), weiter.left());
        // The thick frame reaches a pixel further out than the thin one.
        const QPoint aussen(seite.left() - 3, seite.center().y());
        const QColor duenn = m_sheet.grab().toImage().pixelColor(aussen);
        m_sheet.SetFrameStyle(CAssistentSheet::RAHMEN_DICK);
        EXPECT_NE(m_sheet.grab().toImage().pixelColor(aussen), duenn);
    });
}

} // namespace
