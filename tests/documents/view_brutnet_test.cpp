/*
 * Drives the calculation view through its real controls: keys, clicks and list choices go in, and
 * the tests read back the record of the document, the texts of the result panel and the message
 * boxes caught by the fixture. Neu() makes a document and fills its record, Open() attaches and
 * shows a view on it, and Schliessen() ends both. A test that needs another starting point
 * therefore changes Rec() after Neu() and before Open(). Rec() refers into the current document,
 * so a reference taken from it ends with the next Neu(). Where exact amounts are needed, the
 * engine runs on a copy of the record and its results are compared with the view's.
 */
#include "documents/brutnetv.h"
#include "documents/ergebnis.h"
#include "documents/grafik.h"
#include "documents/qemlodoc.h"
#include "documents/view_menu.h"
#include "engine/abrechnung.h"
#include "engine/schluessel.h"
#include "platform/chart/piechartwidget.h"
#include "platform/framework/wnd.h"
#include "platform/kit/menubutton.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/wtools.h"
#include "shell/qemlohn.h"
#include "tests/documents/doc_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <limits>
#include <memory>
#include <vector>

namespace {

// An open calculation in its input view: state 10, January 1995, class I, statutory insurance.
class ViewTest : public DocTest {
protected:
    // The application object exists before the first document is made. Neu() comes last, so a test
    // body starts with a filled document but without a view; the view appears only with Open().
    void SetUp() override {
        DocTest::SetUp();
        m_app = std::make_unique<CQemlohnApp>();
        m_app->m_lFirmaNr = 0;
        Neu();
    }

    // Takes things down in the reverse order of SetUp(): view and document go while the
    // application object still exists. No event loop runs at this point, so the queued
    // deleteLater() calls are carried out by hand, before the application object goes too.
    void TearDown() override {
        Schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
        DocTest::TearDown();
    }

    // The view takes its document along; a document that was never shown closes by itself.
    void Schliessen() {
        // Only one branch may run. Deleting the view already ends the document, and closing m_pDoc
        // afterwards would touch a freed object.
        if (m_pView != nullptr)
            delete m_pView;
        else if (m_pDoc != nullptr)
            m_pDoc->OnCloseDocument();
        // With both pointers cleared a repeated call does nothing, for example when Neu() runs for
        // the first time in SetUp().
        m_pView = nullptr;
        m_pDoc = nullptr;
    }

    // A new calculation with the defaults and the fixture's period, state and class; the
    // calculation before it is closed.
    void Neu() {
        Schliessen();
        m_pDoc = new CQemlohnDoc;
        // A failing ASSERT leaves only this helper, with the record not yet filled. Called from a
        // test body, Neu() returns and the body runs on; called from SetUp(), the failure keeps
        // the body from starting.
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        Berechnung& b = Rec();
        b.m_nBundesland = 10;
        b.m_lMonat = 1;
        b.m_lJahr = 1995;
        b.m_cSteuerklasse = 1;
        // The rate stands in two fields. Choosing "nein" sets m_dKVSatz to 0, and the health
        // insurance test expects 13.4 again once "gesetzlich" is chosen.
        b.m_dKVSatz = 13.4;
        b.m_dKVSatzGesetzlich = 13.4;
    }

    // The record has to hold its starting values before this call. The initial update comes after
    // the view has its document and is visible, and opening can already change the record: a
    // one-off payment without an amount loses its flag here.
    void Open() {
        m_pView = new CBrutNetView;
        m_pDoc->AddView(m_pView);
        m_pView->resize(900, 560);
        m_pView->show();
        m_pView->OnInitialUpdate();
    }

    Berechnung& Rec() { return m_pDoc->GetBerechnung(); }
    // Without a template argument the plain widget is returned. With one, qobject_cast yields null
    // when the control is of another class, so the type named must fit the id.
    template <typename W = QWidget> W* Ctrl(int id) {
        return qobject_cast<W*>(m_pView->GetDlgItem(id));
    }
    // Reads a figure from the number panel. While the chart is on display the cast fails and the
    // result is an empty string, so a comparison with an amount fails instead of crashing.
    QString Shown(int id) const {
        auto* pZahlen = qobject_cast<CErgebnisDlg*>(m_pView->Ergebnis());
        return pZahlen ? pZahlen->Zahl(id)->text() : QString();
    }
    // Selects an entry the way a user does. Qt emits activated() only for user interaction and not
    // for setCurrentIndex(), so the signal is sent by hand to make the view react. A text that is
    // not in the list stops at the ASSERT, before anything is selected.
    void Choose(int comboId, const QString& text) {
        auto* pCombo = Ctrl<QComboBox>(comboId);
        const int index = pCombo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        pCombo->setCurrentIndex(index);
        emit pCombo->activated(index);
    }
    // Replaces the whole content: with everything selected, the first key overwrites the old text
    // and the others are appended. Every key is an edit of its own, so "3000" passes through 3, 30
    // and 300, and a refusal can come in the middle of the text.
    void Type(int id, const QString& text) {
        auto* pFeld = Ctrl<QLineEdit>(id);
        pFeld->setFocus();
        pFeld->selectAll();
        QTest::keyClicks(pFeld, text);
    }
    // Uses the same notation as the result panel, with grouping point and decimal comma: 3000.0
    // becomes "3.000,00".
    static QString Geld(double value) {
        std::string text;
        FormatNumber(text, "%1.2lf", value);
        return QString::fromStdString(text);
    }

    std::unique_ptr<CQemlohnApp> m_app;
    // Both are released through Schliessen() alone. m_pView stays null until Open(), and that is
    // how Schliessen() tells a document without a view.
    CQemlohnDoc* m_pDoc = nullptr;
    CBrutNetView* m_pView = nullptr;
};

TEST_F(ViewTest, EveryKeystrokeInTheGrossFieldRecalculatesThePayoutOfTheEngine) {
    Open();
    // Opening must not count as a change; the last check of the test shows that typing does.
    EXPECT_FALSE(m_pDoc->IsModified());
    auto* pBrutto = Ctrl<QLineEdit>(CBrutNetView::IDC_BRUTTO);
    pBrutto->setFocus();
    pBrutto->selectAll();
    // Each key is paired with the gross the panel must show right after it. The field is not left
    // in between, so the amounts 3, 30, 300 and 3000 prove a calculation per key.
    const std::pair<char, const char*> tasten[] = {
        {'3', "3,00"}, {'0', "30,00"}, {'0', "300,00"}, {'0', "3.000,00"}};
    for (const auto& [taste, brutto] : tasten) {
        QTest::keyClick(pBrutto, taste);
        EXPECT_EQ(Shown(CErgebnisDlg::IDC_BRUTTO), brutto);
    }
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 3000.0);
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_BRUTTO), "3.000,00");

    // The engine gets a copy, so that its results stand beside those the view has written into the
    // document's record.
    Berechnung kopie = Rec();
    const CDateiParameterQuelle quelle(0);
    ASSERT_EQ(AbrechnungBerechnen(kopie, quelle), 0);
    // A rough range for the payout. Without it the comparison below would also pass if both
    // calculations had produced 0.
    EXPECT_GT(kopie.m_dAuszahlung, 1500.0);
    EXPECT_LT(kopie.m_dAuszahlung, 3000.0);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, kopie.m_dAuszahlung);
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_AUSZAHLUNG), Geld(kopie.m_dAuszahlung));
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_LOHNSTEUER), Geld(kopie.m_dLohnsteuer));
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_AG_GESAMT), Geld(kopie.m_dAGGesamt));
    // The idle text stands in the status line when the calculation gave no error code.
    EXPECT_EQ(m_meldungen.StatusText(), "Hilfe mit F1");
    EXPECT_TRUE(m_pDoc->IsModified());
}

// The save commands take the fields over without recalculating: the amount the calculation
// produced must survive the stale text of its hidden field.
TEST_F(ViewTest, TakingTheFieldsOverKeepsTheResultAmountOfTheHiddenField) {
    // A set switch for the additional table would bring up a message box on the change to net to
    // gross. Switched off, the click below changes the mode without one.
    Rec().m_nZusatztabelle = 0;
    Open();
    Type(CBrutNetView::IDC_BRUTTO, "3000");
    const double payout = Rec().m_dAuszahlung;
    ASSERT_GT(payout, 1500.0);
    ASSERT_TRUE(m_pView->UpdateData(true));
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, payout);
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 3000.0);

    // Now the roles are exchanged: the payout is typed, the gross is the result, and the gross
    // field is the hidden one with the old text.
    QTest::mouseClick(Ctrl<QPushButton>(CBrutNetView::IDC_BERECHNUNGSART), Qt::LeftButton);
    Type(CBrutNetView::IDC_AUSZAHLUNG, "1500");
    const double gross = Rec().m_dBrutto;
    ASSERT_GT(gross, 1500.0);
    // The hidden field still comes from a gross of 3000. Only a result different from that can
    // show whether UpdateData() has overwritten it.
    ASSERT_NE(gross, 3000.0);
    ASSERT_TRUE(m_pView->UpdateData(true));
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, gross);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, 1500.0);
}

// A maximised calculation window is wider than its form: the results stay beside the inputs.
TEST_F(ViewTest, AWiderWindowKeepsTheResultFrameBesideTheInputs) {
    Open();
    QWidget* pRahmen = Ctrl(CBrutNetView::IDC_ERGEBNIS_RAHMEN);
    // The form's own size gives the reference positions. processEvents() lets the resize take
    // effect before they are read.
    m_pView->resize(m_pView->GetFormSize());
    QApplication::processEvents();
    const QPoint platz = pRahmen->pos();
    const int feldRechts = Ctrl(CBrutNetView::IDC_BRUTTO)->geometry().right();
    // "Beside" means that the left edge of the frame lies to the right of the right edge of the
    // input field.
    ASSERT_GT(platz.x(), feldRechts);

    // The additional 900 by 400 pixels must go to neither side: frame and field keep exactly the
    // positions measured before.
    m_pView->resize(m_pView->GetFormSize() + QSize(900, 400));
    QApplication::processEvents();
    EXPECT_EQ(pRahmen->pos(), platz);
    EXPECT_EQ(Ctrl(CBrutNetView::IDC_BRUTTO)->geometry().right(), feldRechts);
}

TEST_F(ViewTest, ARejectedFieldIsReportedAndKeepsItsLastValue) {
    Open();
    Type(CBrutNetView::IDC_BRUTTO, "2000000");
    const double payout = Rec().m_dAuszahlung;
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // The key is appended to the text left by Type() and makes 20000000 of 2000000, which is above
    // the limit of 10.000.000,00. All earlier steps were within the range, so this is the first
    // box.
    QTest::keyClick(Ctrl(CBrutNetView::IDC_BRUTTO), '0');
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "ungültige Realzahl\nzulässig: 0,00 bis 10.000.000,00");
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 2000000.0);
    // Gross and payout both stay at the last accepted amount, so the record keeps a matching pair.
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, payout);
}

TEST_F(ViewTest, TheGrossFieldReadsTheGroupingPointAndRefusesAnAmbiguousAmount) {
    Open();
    // Leaving a field takes the focus events of an active window.
    m_pView->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView));
    auto* pBrutto = Ctrl<QLineEdit>(CBrutNetView::IDC_BRUTTO);
    Type(CBrutNetView::IDC_BRUTTO, "3.000,00");
    // On its way the text passes "3.", "3.0" and "3.00", whose digit group is not complete. None
    // of them may raise a box, because the missing digits can still follow.
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 3000.0);
    Berechnung kopie = Rec();
    const CDateiParameterQuelle quelle(0);
    ASSERT_EQ(AbrechnungBerechnen(kopie, quelle), 0);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, kopie.m_dAuszahlung);
    // Left, the field shows the amount as the result panel writes it, and reads that back.
    QTest::keyClick(pBrutto, Qt::Key_Tab);
    EXPECT_EQ(pBrutto->text(), Shown(CErgebnisDlg::IDC_BRUTTO));
    ASSERT_TRUE(m_pView->UpdateData(true));
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 3000.0);

    // Refused: the record keeps the amount of the keystroke before, which the panel shows.
    // A number left unfinished is refused when the field is left.
    struct Fall {
        // verlassen is the key that leaves the field, or 0 where the refusal already comes while
        // typing. brutto is the last amount that was accepted.
        const char* getippt;
        int verlassen;
        double brutto;
    };
    // A point after "3000" cannot start a group, a fourth digit breaks the group of "3.000", and
    // "1,5" has its comma already; these three are refused at their last key. "3.00" could still
    // become "3.000", so it is refused only on Tab or Return, and the record keeps the 3 of the
    // first key.
    for (const Fall& f : {Fall{"3000.", 0, 3000}, Fall{"3.0000", 0, 3000}, Fall{"1,5,", 0, 1.5},
                          Fall{"3.00", Qt::Key_Tab, 3}, Fall{"3.00", Qt::Key_Return, 3}}) {
        SCOPED_TRACE(f.getippt);
        m_meldungen.boxes.clear();
        Type(CBrutNetView::IDC_BRUTTO, f.getippt);
        if (f.verlassen) {
            EXPECT_TRUE(m_meldungen.boxes.empty()) << "no refusal while it is being typed";
            QTest::keyClick(pBrutto, static_cast<Qt::Key>(f.verlassen));
        }
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        // rfind() with position 0 compares the beginning only, so the range in the second line of
        // the message is left open here.
        EXPECT_EQ(m_meldungen.boxes[0].text.rfind("ungültige Realzahl\n", 0), 0u);
        // The refused text stays as typed and the focus stays in the field, so that the user can
        // correct it.
        EXPECT_EQ(pBrutto->text(), f.getippt);
        EXPECT_EQ(m_pView->focusWidget(), pBrutto);
        EXPECT_DOUBLE_EQ(Rec().m_dBrutto, f.brutto);
        EXPECT_EQ(Shown(CErgebnisDlg::IDC_BRUTTO), Geld(f.brutto));
    }
}

TEST_F(ViewTest, AnInvalidFieldIsReportedWithItsRangeOncePerEditOfThatField) {
    Open();
    // The first key gives the valid month 1 and only the second leaves the range. That explains
    // the single box and the 1 in the record.
    Type(CBrutNetView::IDC_FREIBETRAG_AB, "13");
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "ungültige Ganzzahl\nzulässig: 1 bis 12");
    EXPECT_EQ(Rec().m_lFreibetragAb, 1);

    // The other fields are still taken over; the focus stays where the user types.
    Type(CBrutNetView::IDC_BRUTTO, "4000");
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_BRUTTO));
    Choose(CBrutNetView::IDC_KIRCHE, "ja");
    // The month field still holds 13 during these inputs, yet no box is added. A refused text is
    // reported again only after an edit of that same field or on saving.
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(Rec().m_dBrutto, 4000.0);
    EXPECT_EQ(Rec().m_nKirche, 1);
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_BRUTTO), "4.000,00");
    EXPECT_EQ(Rec().m_lFreibetragAb, 1);

    Type(CBrutNetView::IDC_FREIBETRAG_AB, "14");
    // "14" passes through the valid 1 again before it is refused, which makes one more box and not
    // two.
    EXPECT_EQ(m_meldungen.boxes.size(), 2u);
    // Saving still refuses the field, with its message.
    EXPECT_FALSE(m_pView->UpdateData(true));
    EXPECT_EQ(m_meldungen.boxes.size(), 3u);
}

// The largest payout, also with the largest premiums of a privately insured employee of tax
// class V with church tax, needs a gross far above the largest payout.
TEST_F(ViewTest, TheGrossFoundForTheLargestPayoutCanBeTakenOverAndSaved) {
    struct Fall {
        bool privat;
        double mindestens;
    };
    // The gross found must fit into the gross field, which ends at 10.000.000,00. The lower bounds
    // show how much of that range is needed: more than 7 million in the private case, for a payout
    // of 1 million.
    for (const Fall& f : {Fall{false, 2000000}, Fall{true, 7000000}}) {
        SCOPED_TRACE(f.privat);
        Neu();
        m_meldungen.boxes.clear();
        // Taken inside the loop, because Neu() has just replaced the document a former reference
        // would point into.
        Berechnung& b = Rec();
        b.m_nZusatztabelle = 0;
        if (f.privat) {
            b.m_cSteuerklasse = 5;
            b.m_nKirche = KIRCHE_JA;
            b.m_nKV = KV_PRIVAT;
            b.m_dKVAbzug = 1000000;
            b.m_nPV = PV_PRIVAT;
            b.m_dPVAbzug = 1000000;
        }
        Open();
        auto* pArt = Ctrl<QPushButton>(CBrutNetView::IDC_BERECHNUNGSART);
        QTest::mouseClick(pArt, Qt::LeftButton);
        // The premiums exceed the payout of the gross before: the net field refuses it.
        m_meldungen.boxes.clear();
        Type(CBrutNetView::IDC_AUSZAHLUNG, "1.000.000,00");
        ASSERT_EQ(m_pView->LetzterCode(), 0);
        const double brutto = Rec().m_dBrutto;
        EXPECT_GT(brutto, f.mindestens);

        // Back in gross to net, the result of the search becomes the content of an input field.
        // The field has to show it and read it back without a refusal and without changing the
        // amount.
        QTest::mouseClick(pArt, Qt::LeftButton);
        EXPECT_TRUE(m_meldungen.boxes.empty());
        EXPECT_EQ(Ctrl<QLineEdit>(CBrutNetView::IDC_BRUTTO)->text(), Geld(brutto));
        // What saving takes over first.
        EXPECT_TRUE(m_pView->UpdateData(true));
        EXPECT_DOUBLE_EQ(Rec().m_dBrutto, brutto);
        EXPECT_TRUE(m_meldungen.boxes.empty());
    }
}

TEST_F(ViewTest, AnAllowanceMonthTheFieldCannotHoldBecomesJanuary) {
    // The month field accepts 1 to 12. A 0 from the record would be an invalid entry that the user
    // never typed, so it has to be replaced before the fields are taken over.
    Rec().m_lFreibetragAb = 0;
    Open();
    Type(CBrutNetView::IDC_BRUTTO, "3000");
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_EQ(Rec().m_lFreibetragAb, 1);
    EXPECT_EQ(Ctrl<QLineEdit>(CBrutNetView::IDC_FREIBETRAG_AB)->text(), "1");
}

TEST_F(ViewTest, AnUpdateFromTheDocumentShowsTheChangedRecordAndRecalculates) {
    Open();
    // The record is changed behind the open view; only UpdateAllViews() brings the new values to
    // the controls.
    Rec().m_lJahr = 1996;
    Rec().m_nKV = KV_PRIVAT;
    Rec().m_dBrutto = 4000;
    m_pDoc->UpdateAllViews(nullptr);
    EXPECT_FALSE(Ctrl(CBrutNetView::IDC_PV)->isVisible());
    EXPECT_TRUE(Ctrl(CBrutNetView::IDC_KV_ZUSCHUSS)->isVisible());
    EXPECT_EQ(Ctrl<QComboBox>(CBrutNetView::IDC_KV)->currentText(), "freiw./privat");
    // Code 80 comes from the check of the year, which accepts 1995 only. Its appearance proves
    // that the update has also run a calculation.
    EXPECT_EQ(m_pView->LetzterCode(), 80);
    EXPECT_TRUE(m_pView->Ergebnis()->Fehlerzeile()->isVisible());
}

TEST_F(ViewTest, NetToGrossParksTheNineFlagsAndGrossToNetRestoresThem) {
    Berechnung& b = Rec();
    // The function yields pointers into the record, so the loop sets the flags in place and the
    // later loops read their current state.
    for (std::int16_t* pFlag : WeitereBezuegeFlags(b))
        *pFlag = 1;
    b.m_EZ.dBetrag = 800;
    b.m_EZ.lArt = 1;
    b.m_VWL.dZuschuss = 26;
    b.m_nZusatztabelle = 1;
    Open();
    auto* pArt = Ctrl<QPushButton>(CBrutNetView::IDC_BERECHNUNGSART);
    EXPECT_EQ(pArt->text(), "Brutto auf Netto");
    // Only the boxes raised by the switch itself are to be counted.
    m_meldungen.boxes.clear();

    QTest::mouseClick(pArt, Qt::LeftButton);
    // 0 stands for net to gross, 1 for gross to net.
    EXPECT_EQ(b.m_nBerechnungsart, 0);
    EXPECT_EQ(pArt->text(), "Netto auf Brutto");
    // One box for each thing the mode cannot handle, in a fixed order: further payments,
    // additional table, several gross salaries.
    ASSERT_EQ(m_meldungen.boxes.size(), 3u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Bei der Berechnungsart Netto auf Brutto können keine "
                                         "Weiteren Bezüge bearbeitet werden");
    EXPECT_EQ(m_meldungen.boxes[1].text,
              "Bei der Berechnungsart Netto auf Brutto kann keine Zusatztabelle angewendet werden");
    EXPECT_EQ(m_meldungen.boxes[2].text, "Bei der Berechnungsart Netto auf Brutto können mehrere "
                                         "Bruttogehälter nicht bearbeitet werden");
    EXPECT_EQ(b.m_nZusatztabelle, 0);
    for (std::int16_t* pFlag : WeitereBezuegeFlags(b))
        EXPECT_EQ(*pFlag, 0);
    // The former values are held by the view while the record shows 0, so the way back can restore
    // what was set before.
    for (std::int16_t geparkt : m_pView->GeparkteFlags())
        EXPECT_EQ(geparkt, 1);
    EXPECT_FALSE(m_pView->MenuButton()->isEnabled());
    EXPECT_TRUE(Ctrl(CBrutNetView::IDC_AUSZAHLUNG)->isVisible());
    EXPECT_FALSE(Ctrl(CBrutNetView::IDC_BRUTTO)->isVisible());
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_AUSZAHLUNG));

    QTest::mouseClick(pArt, Qt::LeftButton);
    EXPECT_EQ(b.m_nBerechnungsart, 1);
    EXPECT_EQ(pArt->text(), "Brutto auf Netto");
    for (std::int16_t* pFlag : WeitereBezuegeFlags(b))
        EXPECT_EQ(*pFlag, 1);
    // Only the flags are cleared and restored; the amounts must come through both switches
    // unchanged.
    EXPECT_DOUBLE_EQ(b.m_EZ.dBetrag, 800);
    EXPECT_DOUBLE_EQ(b.m_VWL.dZuschuss, 26);
    EXPECT_TRUE(m_pView->MenuButton()->isEnabled());
    // The way back takes nothing from the user, so it raises no further box.
    EXPECT_EQ(m_meldungen.boxes.size(), 3u);
}

TEST_F(ViewTest, SwitchingWithoutFurtherPaymentsAsksNothingAndShowsTheNetField) {
    Rec().m_nZusatztabelle = 0;
    Open();
    auto* pArt = Ctrl<QPushButton>(CBrutNetView::IDC_BERECHNUNGSART);
    QTest::mouseClick(pArt, Qt::LeftButton);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // In this mode the payout is the input: the record keeps the 2000 as typed, and the gross
    // found must lie above it.
    Type(CBrutNetView::IDC_AUSZAHLUNG, "2000");
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, 2000.0);
    EXPECT_GT(Rec().m_dBrutto, 2000.0);
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_AUSZAHLUNG), "2.000,00");
}

TEST_F(ViewTest, MonthChangeWithAOneOffPaymentOfAnotherMonthAsks) {
    struct Fall {
        int antwort;
        std::int32_t monat;
        std::int16_t vorhanden;
    };
    // Cancel goes back to month 1 and leaves the payment alone. OK takes month 3 and clears flag
    // and amount, while lArt keeps its 1 in both cases.
    for (const Fall& f : {Fall{IDCANCEL, 1, 1}, Fall{IDOK, 3, 0}}) {
        Neu();
        m_meldungen.boxes.clear();
        Rec().m_EZ.bVorhanden = 1;
        Rec().m_EZ.dBetrag = 800;
        Rec().m_EZ.lArt = 1;
        Open();
        // The answer must be prepared beforehand, because the box is raised while Choose() is
        // still running.
        m_meldungen.SetNextAnswer(f.antwort);
        Choose(CBrutNetView::IDC_MONAT, "März");
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text,
                  "Sie haben eine monatsbezogene Einmalzahlung eingetragen. Diese würde bei "
                  "einem Monatswechsel ungültig.");
        EXPECT_EQ(m_meldungen.boxes[0].style, unsigned(MB_OKCANCEL | MB_ICONEXCLAMATION));
        EXPECT_EQ(Rec().m_lMonat, f.monat);
        // The list has already moved to "März" when the question comes. After Cancel it must be
        // set back, or it would differ from the record.
        EXPECT_EQ(Ctrl<QComboBox>(CBrutNetView::IDC_MONAT)->currentData().toInt(), f.monat);
        EXPECT_EQ(Rec().m_EZ.bVorhanden, f.vorhanden);
        EXPECT_EQ(Rec().m_EZ.lArt, 1);
        EXPECT_EQ(Rec().m_EZ.dBetrag, f.antwort == IDOK ? 0.0 : 800.0);
        if (f.antwort == IDOK) {
            EXPECT_EQ(m_pView->MenuButton()->text(), "ohne Angaben");
        }
    }
}

TEST_F(ViewTest, HealthInsuranceChoiceSetsRateAndFields) {
    Open();
    // Returns the visibility in the order of the ids, so a whole layout is compared at once.
    // isVisible() also needs a visible parent, which Open() provides.
    const auto sichtbar = [this](std::initializer_list<int> ids) {
        std::vector<bool> v;
        for (int id : ids)
            v.push_back(Ctrl(id)->isVisible());
        return v;
    };
    // Three pairs of label and field. The first pair belongs to "gesetzlich", the other two to
    // "freiw./privat", and "nein" shows none.
    const std::initializer_list<int> felder = {
        CBrutNetView::IDC_KV_SATZ_LABEL,     CBrutNetView::IDC_KV_SATZ,
        CBrutNetView::IDC_KV_ZUSCHUSS_LABEL, CBrutNetView::IDC_KV_ZUSCHUSS,
        CBrutNetView::IDC_KV_ABZUG_LABEL,    CBrutNetView::IDC_KV_ABZUG};
    EXPECT_EQ(sichtbar(felder), (std::vector<bool>{true, true, false, false, false, false}));

    Choose(CBrutNetView::IDC_KV, "nein");
    // m_nKV does not tell "nein" from "gesetzlich", as both entries carry the value 1. The rate
    // makes the difference, which is why it must become 0 here.
    EXPECT_EQ(Rec().m_nKV, 1);
    EXPECT_EQ(Rec().m_dKVSatz, 0.0);
    EXPECT_EQ(sichtbar(felder), (std::vector<bool>(6, false)));
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_KV), "0,00");

    Choose(CBrutNetView::IDC_KV, "gesetzlich");
    EXPECT_DOUBLE_EQ(Rec().m_dKVSatz, 13.4);
    EXPECT_EQ(Ctrl<QLineEdit>(CBrutNetView::IDC_KV_SATZ)->text(), "13,40");
    EXPECT_EQ(sichtbar(felder), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_KV_SATZ));
    // A contribution other than zero shows that the restored rate has also gone into the
    // calculation.
    EXPECT_NE(Shown(CErgebnisDlg::IDC_KV), "0,00");

    Choose(CBrutNetView::IDC_KV, "freiw./privat");
    EXPECT_EQ(Rec().m_nKV, 0);
    EXPECT_EQ(sichtbar(felder), (std::vector<bool>{false, false, true, true, true, true}));
    // The focus goes to the first field that the choice has opened.
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_KV_ZUSCHUSS));
    Type(CBrutNetView::IDC_KV_ZUSCHUSS, "200");
    EXPECT_DOUBLE_EQ(Rec().m_dKVZuschuss, 200.0);
}

TEST_F(ViewTest, CareInsuranceRowsFollowChoiceAndYear) {
    Open();
    const int zeile[] = {CBrutNetView::IDC_PV_ZUSCHUSS_LABEL, CBrutNetView::IDC_PV_ZUSCHUSS,
                         CBrutNetView::IDC_PV_ABZUG_LABEL, CBrutNetView::IDC_PV_ABZUG};
    EXPECT_TRUE(Ctrl(CBrutNetView::IDC_PV)->isVisible());
    Choose(CBrutNetView::IDC_PV, "freiw./privat");
    EXPECT_EQ(Rec().m_nPV, 2);
    for (int id : zeile)
        EXPECT_TRUE(Ctrl(id)->isVisible()) << id;
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_PV_ZUSCHUSS));
    Choose(CBrutNetView::IDC_PV, "nein");
    EXPECT_EQ(Rec().m_nPV, 0);
    for (int id : zeile)
        EXPECT_FALSE(Ctrl(id)->isVisible()) << id;
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_PV), "0,00");

    // Private insurance alone would show these rows. With the year 1996 they must stay hidden,
    // together with the choice itself.
    Neu();
    Rec().m_lJahr = 1996;
    Rec().m_nPV = PV_PRIVAT;
    Open();
    EXPECT_FALSE(Ctrl(CBrutNetView::IDC_PV)->isVisible());
    EXPECT_FALSE(Ctrl(CBrutNetView::IDC_PV_LABEL)->isVisible());
    for (int id : zeile)
        EXPECT_FALSE(Ctrl(id)->isVisible()) << id;
}

TEST_F(ViewTest, AnErrorCodeGoesToTheStatusLineAndTheErrorLine) {
    Open();
    // The record has no child allowance yet, and class II demands one: the calculation ends with
    // code 17.
    Choose(CBrutNetView::IDC_STEUERKLASSE, "II");
    EXPECT_EQ(m_pView->LetzterCode(), 17);
    EXPECT_EQ(m_meldungen.StatusText(),
              "17 : In der Steuerklasse 2 muß ein Kinderfreibetrag vorliegen");
    EXPECT_TRUE(m_pView->Ergebnis()->Fehlerzeile()->isVisible());
    // With the allowance the same class passes, and both places of the message must be cleared
    // again.
    Choose(CBrutNetView::IDC_KINDERFREIBETRAEGE, "1.0");
    EXPECT_DOUBLE_EQ(Rec().m_dKinderfreibetraege, 1.0);
    EXPECT_EQ(m_pView->LetzterCode(), 0);
    EXPECT_EQ(m_meldungen.StatusText(), "Hilfe mit F1");
    EXPECT_FALSE(m_pView->Ergebnis()->Fehlerzeile()->isVisible());
}

// A stored state record holding NaN (a damaged file) shows its code, never "nan" as payout.
TEST_F(ViewTest, AStateRecordHoldingNaNShowsItsCodeAndNoPayout) {
    // Number and date match the state and the period set by Neu(), so this is the record the
    // calculation uses. It is read whole and written back with one changed field; code 101 can
    // then come only from that value.
    BulaSatz satz{};
    satz.nNummer = 10;
    satz.GueltigAb.Set(1, 1, 1995);
    ASSERT_EQ(QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz), B_OK);
    satz.dRVSatz = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(QzBula().UpdateStateParameters(satz), B_OK);
    Open();
    EXPECT_EQ(m_pView->LetzterCode(), 101);
    EXPECT_EQ(m_meldungen.StatusText(),
              "101 : Die Parameter des Bundeslandes enthalten einen ungültigen Wert !");
    EXPECT_TRUE(m_pView->Ergebnis()->Fehlerzeile()->isVisible());
}

TEST_F(ViewTest, AOneOffPaymentOfZeroIsDroppedAndTheButtonShowsTheFurtherPayments) {
    // The flag is set without an amount; opening the view must clear it again.
    Rec().m_EZ.bVorhanden = 1;
    Rec().m_EZ.lArt = 1;
    Open();
    EXPECT_EQ(Rec().m_EZ.bVorhanden, 0);
    EXPECT_EQ(m_pView->MenuButton()->text(), "ohne Angaben");

    Neu();
    Rec().m_VWL.bVorhanden = 1;
    Rec().m_VWL.dZuschuss = 26;
    Rec().m_VWL.dSparbetrag = 78;
    Open();
    // The caption shows the 26 of dZuschuss, not the 78 of dSparbetrag.
    EXPECT_EQ(m_pView->MenuButton()->text(), "26,00");
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_VWL), "26,00");
    // A calculation that fails has no sums: the caption keeps the last amount.
    Choose(CBrutNetView::IDC_STEUERKLASSE, "II");
    ASSERT_NE(m_pView->LetzterCode(), 0);
    EXPECT_EQ(m_pView->MenuButton()->text(), "26,00");
}

TEST_F(ViewTest, MenuItemsAreCheckedAndGreyedByTheRecord) {
    Rec().m_VWL.bVorhanden = 1;
    Rec().m_VWL.dZuschuss = 26;
    Rec().m_cSteuerklasse = 6;
    Rec().m_DV.bVorhanden = 1;
    Open();
    CMenuButton* pKnopf = m_pView->MenuButton();
    EXPECT_EQ(pKnopf->MenuStyle(), 7u);
    // The entries are read after the menu has been opened once, in the state a user would have
    // seen.
    pKnopf->OpenMenu();
    pKnopf->CloseMenu();
    std::map<int, std::pair<bool, bool>> zustand;
    for (QAction* pAction : pKnopf->Menu()->actions())
        zustand[pAction->data().toInt()] = {pAction->isEnabled(), pAction->isChecked()};
    // The first value of each pair means enabled, the second checked. Comparing the whole maps
    // also catches a missing or an additional entry.
    const std::map<int, std::pair<bool, bool>> erwartet = {
        {501, {true, false}}, {502, {true, true}},  {503, {true, false}}, {504, {false, false}},
        {506, {true, false}}, {507, {true, false}}, {508, {true, false}}};
    EXPECT_EQ(zustand, erwartet);
}

TEST_F(ViewTest, TheResultPanelSwitchesToTheChartAndBack) {
    Open();
    Type(CBrutNetView::IDC_BRUTTO, "3000");
    EXPECT_EQ(m_pView->Anzeige(), CBrutNetView::ANZEIGE_ZAHLEN);
    m_pView->OnCmdMsg(ID_ERGEBNIS_ANSICHT, CmdMsg::Execute, nullptr);
    ASSERT_EQ(m_pView->Anzeige(), CBrutNetView::ANZEIGE_GRAFIK);
    // Ergebnis() returns the panel on display at the moment, so it is asked again after the
    // switch.
    auto* pGrafik = qobject_cast<CGrafikDlg*>(m_pView->Ergebnis());
    ASSERT_NE(pGrafik, nullptr);
    EXPECT_TRUE(pGrafik->Chart()->isVisible());
    // A reference and not a copy: the comparison after the next input has to read the newly
    // calculated payout.
    const Berechnung& b = Rec();
    EXPECT_DOUBLE_EQ(pGrafik->Chart()->Chart().Data(1, GRAFIK_NETTO), b.m_dAuszahlung);
    // The tax slice is the sum of three amounts of the record.
    EXPECT_DOUBLE_EQ(pGrafik->Chart()->Chart().Data(1, GRAFIK_STEUER),
                     b.m_dLohnsteuer + b.m_dKirchensteuer + b.m_dSoli);

    Type(CBrutNetView::IDC_BRUTTO, "4000");
    EXPECT_DOUBLE_EQ(pGrafik->Chart()->Chart().Data(1, GRAFIK_NETTO), b.m_dAuszahlung);
    m_pView->OnCmdMsg(ID_ERGEBNIS_ANSICHT, CmdMsg::Execute, nullptr);
    EXPECT_EQ(m_pView->Anzeige(), CBrutNetView::ANZEIGE_ZAHLEN);
    // The number panel was not on display when 4000 was typed, and must still show that amount on
    // return.
    EXPECT_EQ(Shown(CErgebnisDlg::IDC_BRUTTO), "4.000,00");
}

TEST_F(ViewTest, AFailedCalculationLeavesTheChartAtTheLastResults) {
    Open();
    Type(CBrutNetView::IDC_BRUTTO, "3000");
    Choose(CBrutNetView::IDC_KINDERFREIBETRAEGE, "1.0");
    m_pView->OnCmdMsg(ID_ERGEBNIS_ANSICHT, CmdMsg::Execute, nullptr);
    auto* pGrafik = qobject_cast<CGrafikDlg*>(m_pView->Ergebnis());
    ASSERT_NE(pGrafik, nullptr);
    const PieChart& chart = pGrafik->Chart()->Chart();
    // Reads the chart anew on every call, so its result can be held against the values saved in
    // vorher.
    const auto werte = [&chart] {
        return std::vector<double>{chart.Data(1, GRAFIK_STEUER), chart.Data(1, GRAFIK_NETTO),
                                   chart.Data(1, GRAFIK_SONSTIGE), chart.Data(1, GRAFIK_SOZIAL)};
    };
    const std::vector<double> vorher = werte();
    // If the tax were 0, unchanged values would prove little.
    ASSERT_GT(vorher[0], 0.0);
    // Class V with children fails in the engine (16), a year other than 1995 in the checks (80).
    Choose(CBrutNetView::IDC_STEUERKLASSE, "V");
    EXPECT_EQ(m_pView->LetzterCode(), 16);
    EXPECT_TRUE(pGrafik->Fehlerzeile()->isVisible());
    EXPECT_EQ(werte(), vorher);
    // The inputs are again those of the first calculation, so vorher also serves as reference for
    // the second failure.
    Choose(CBrutNetView::IDC_STEUERKLASSE, "I");
    ASSERT_EQ(m_pView->LetzterCode(), 0);
    Rec().m_lJahr = 1996;
    m_pDoc->UpdateAllViews(nullptr);
    EXPECT_EQ(m_pView->LetzterCode(), 80);
    EXPECT_EQ(werte(), vorher);
}

TEST_F(ViewTest, EnterMovesToTheNextVisibleField) {
    Open();
    Ctrl(CBrutNetView::IDC_BRUTTO)->setFocus();
    // Return moves on as Tab would. The payout field is hidden in this mode and cannot be the next
    // stop.
    QTest::keyClick(Ctrl(CBrutNetView::IDC_BRUTTO), Qt::Key_Return);
    EXPECT_EQ(m_pView->focusWidget(), Ctrl(CBrutNetView::IDC_WEITERE_BEZUEGE));
}

// Tab from the last input goes to the reduced-tax button of the results when it is shown, and
// from there back to the first input: every stop shows its focus.
TEST_F(ViewTest, TabAfterTheCalculationModeLandsOnAVisibleControl) {
    for (const bool gemildert : {false, true}) {
        SCOPED_TRACE(gemildert);
        Neu();
        Open();
        m_pView->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView));
        if (gemildert) {
            // The additional table lowers the tax of this gross.
            Rec().m_nZusatztabelle = 1;
            Type(CBrutNetView::IDC_BRUTTO, "1500");
        }
        auto* pZahlen = qobject_cast<CErgebnisDlg*>(m_pView->Ergebnis());
        // Makes sure that the two passes really differ, with the button shown in the second one
        // only.
        ASSERT_EQ(pZahlen->GemildertButton()->isVisible(), gemildert);
        QWidget* pArt = Ctrl(CBrutNetView::IDC_BERECHNUNGSART);
        pArt->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops;
        for (int i = 0; i < 2; ++i) {
            // The key goes to the control that has the focus at that moment, so the second press
            // starts from the first stop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.push_back(QApplication::focusWidget());
        }
        // Without the button the first Tab wraps round to the month and the second reaches the
        // gross. With it, the button comes first and the month second.
        std::vector<QWidget*> erwartet = {Ctrl(CBrutNetView::IDC_MONAT),
                                          Ctrl(CBrutNetView::IDC_BRUTTO)};
        if (gemildert)
            erwartet = {pZahlen->GemildertButton(), Ctrl(CBrutNetView::IDC_MONAT)};
        EXPECT_EQ(stops, erwartet);
    }
}

TEST_F(ViewTest, TheQuestionMarkOpensTheLexiconOrSaysWhyNot) {
    // The directory does not exist, so the help file cannot be found and the message must name it.
    m_app->m_sProgDir = m_inst.Root() + "fehlt/";
    Open();
    QTest::mouseClick(Ctrl<QPushButton>(CBrutNetView::IDC_LEXIKON), Qt::LeftButton);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("LEXIKON.HLP"), std::string::npos)
        << m_meldungen.boxes[0].text;
    // The mask 0xF0 leaves only the icon bits of the box style; the buttons are not checked.
    EXPECT_EQ(m_meldungen.boxes[0].style & 0xF0u, unsigned(MB_ICONSTOP));
}

TEST_F(ViewTest, EmployeeCommandsNeedAStoredEmployee) {
    Open();
    // The calculation from Neu() belongs to no stored employee. The switch of the result view does
    // not depend on one and stays enabled.
    EXPECT_FALSE(IsCommandEnabled(m_pView, ID_VERWALTUNG_PERSONALDATEN));
    EXPECT_FALSE(IsCommandEnabled(m_pView, ID_MEMO));
    EXPECT_TRUE(IsCommandEnabled(m_pView, ID_ERGEBNIS_ANSICHT));
}

} // namespace
