// Command 501 of the input view: the one-off payment assistant on the open calculation.
#include "assistant/ez_sheet.h"
#include "documents/brutnetv.h"
#include "documents/qemlodoc.h"
#include "engine/codes.h"
#include "platform/framework/wnd.h"
#include "platform/kit/menubutton.h"
#include "resources/befehle.h"
#include "shell/qemlohn.h"
#include "tests/documents/doc_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Runs the payment assistant from the input view's menu and checks what the document, the view and
// the status line show afterwards. SetUp builds application, document and view in that order, with
// the record filled before the view's first update. Einmalzahlung opens the menu, triggers the
// command and plays the given steps on the modal sheet; it returns once the sheet has closed. The
// tests then read the record through Rec() and compare it with values taken before.
class ViewEinmalzahlung : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        m_app = std::make_unique<CQemlohnApp>();
        m_app->m_lFirmaNr = 0;
        m_pDoc = new CQemlohnDoc;
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        Berechnung& b = m_pDoc->GetBerechnung();
        b.m_nBundesland = 10;
        b.m_lMonat = 12;
        b.m_lJahr = 1995;
        b.m_dBrutto = 4000;
        m_pView = new CBrutNetView;
        m_pDoc->AddView(m_pView);
        m_pView->resize(900, 560);
        m_pView->show();
        m_pView->OnInitialUpdate();
    }

    // Takes things down against the order of SetUp: the view goes while the application object
    // still exists, and the base class comes last.
    void TearDown() override {
        delete m_pView;
        // No event loop runs at this point, so objects waiting for deleteLater() are removed only
        // by delivering these events by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
        DocTest::TearDown();
    }

    // Chooses 501 in the further-payments menu with steps done on the assistant.
    void Einmalzahlung(const std::function<void(CSheet*)>& schritte) {
        auto* timer = new QTimer;
        // Fires inside the modal loop that the triggered command starts. The timer is stopped
        // before the steps because they process events themselves and would otherwise be started
        // again.
        QObject::connect(timer, &QTimer::timeout, [timer, schritte] {
            if (auto* sheet = dynamic_cast<CSheet*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
                schritte(sheet);
                if (sheet->isVisible())
                    sheet->EndDialog(IDCANCEL);
            }
        });
        // Has to run before the command is triggered, since trigger() returns only after the
        // assistant has closed.
        timer->start(5);
        CMenuButton* knopf = m_pView->MenuButton();
        knopf->OpenMenu();
        // The action is found by the command number in its data, so the test depends neither on
        // its text nor on its place in the menu.
        for (QAction* action : knopf->Menu()->actions())
            if (action->data().toInt() == ID_EINMALZAHLUNG)
                action->trigger();
    }

    static void Klicken(CSheet* sheet, int id) {
        qobject_cast<QPushButton*>(sheet->GetDlgItem(id))->click();
    }

    // Returns a reference, so a value to be compared later has to be copied before the assistant
    // runs.
    Berechnung& Rec() { return m_pDoc->GetBerechnung(); }

    std::unique_ptr<CQemlohnApp> m_app;
    CQemlohnDoc* m_pDoc = nullptr;
    CBrutNetView* m_pView = nullptr;
};

TEST_F(ViewEinmalzahlung, ASavedPaymentIsCalculatedAndDeletingItEmptiesTheMenuButton) {
    const double auszahlungVorher = Rec().m_dAuszahlung;
    std::string status;
    Einmalzahlung([&](CSheet* sheet) {
        // Taken while the sheet is open, because the prompt is replaced by the time the command
        // returns.
        status = m_meldungen.StatusText();
        qobject_cast<QRadioButton*>(FindDlgItem(sheet, CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD))->click();
        Klicken(sheet, CSheet::IDC_WEITER);
        auto* betrag = qobject_cast<QLineEdit*>(FindDlgItem(sheet, CEZ_Page2_Dlg::IDC_BETRAG));
        betrag->setFocus();
        betrag->selectAll();
        QTest::keyClicks(betrag, "3000");
        // Leads from page 2 to saving on page 5; in December no clause page follows.
        for (int i = 0; i < 4; ++i)
            Klicken(sheet, CSheet::IDC_WEITER);
    });
    EXPECT_EQ(status, "Bitte geben Sie die Einmalzahlung ein");
    EXPECT_EQ(Rec().m_EZ.bVorhanden, 1);
    EXPECT_EQ(m_pView->LetzterCode(), 0);
    EXPECT_DOUBLE_EQ(Rec().m_dEinmalbezug, 3000);
    EXPECT_GT(Rec().m_dAuszahlung, auszahlungVorher);
    EXPECT_EQ(m_pView->MenuButton()->text(), "3.000,00");
    EXPECT_EQ(m_pView->focusWidget(), m_pView->MenuButton());
    // The prompt goes with the assistant; the recalculation's code stands there now.
    EXPECT_EQ(m_meldungen.StatusText(), CodeStatuszeile(m_pView->LetzterCode()));
    EXPECT_TRUE(m_pDoc->IsModified());

    // Deleting must bring the payout back to exactly the figure from before the payment, which
    // shows that the view recalculates after this command too.
    Einmalzahlung([&](CSheet* sheet) { Klicken(sheet, CSheet::IDC_LOESCHEN); });
    EXPECT_EQ(Rec().m_EZ.bVorhanden, 0);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, auszahlungVorher);
    EXPECT_EQ(m_pView->MenuButton()->text(), "ohne Angaben");
}

TEST_F(ViewEinmalzahlung, CancellingLeavesTheCalculationAsItWas) {
    // Clears the flag first, so the check at the end can only see a change made by the cancelled
    // command.
    m_pDoc->SetModifiedFlag(false);
    const Berechnung vorher = Rec();
    Einmalzahlung([&](CSheet* sheet) {
        Klicken(sheet, CSheet::IDC_WEITER);
        auto* betrag = qobject_cast<QLineEdit*>(FindDlgItem(sheet, CEZ_Page2_Dlg::IDC_BETRAG));
        betrag->setFocus();
        QTest::keyClicks(betrag, "500");
        Klicken(sheet, CSheet::IDC_WEITER);
        // Cancels on page 3, after the amount has been accepted on page 2, so the steps so far
        // must not have reached the document.
        Klicken(sheet, IDCANCEL);
    });
    // Compares the whole record and not just the payment block, so a recalculation that changes
    // some other figure would be noticed as well.
    EXPECT_EQ(std::memcmp(&Rec(), &vorher, sizeof vorher), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pView->MenuButton()->text(), "ohne Angaben");
}

} // namespace
