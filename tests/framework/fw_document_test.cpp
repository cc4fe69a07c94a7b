// Documents through their template: new, open, a failed open, titles, closing with the
// save query, views updated together; form views and their buttons; help contexts.
#include "tests/framework/fw_fixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FwDocument, NewDocumentGetsFrameViewTitleAndInitialUpdate) {
    FwWelt welt;
    // Opening without a path makes a new document, which gets the name Test and a running number
    // as title.
    CDocument* document = welt.Open();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Test1");
    auto* view = dynamic_cast<CFwTestView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nInitial, 1);
    CMDIChildWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), "Test1");
    EXPECT_EQ(child->GetResourceId(), FW_TEST_TEMPLATE);
    EXPECT_EQ(welt.frame->GetActiveDocument(), document);
    EXPECT_EQ(welt.Open()->GetTitle(), "Test2");
    // A title change reaches the frame.
    document->SetTitle("Adler Paul");
    // The second document has been opened in between, so this also shows that the title reaches a
    // child frame that is no longer the active one.
    EXPECT_EQ(child->windowTitle(), "Adler Paul");
}

TEST(FwDocument, FurtherChildrenCascadeFromTheOneBefore) {
    FwWelt welt;
    welt.Open();
    welt.Open();
    welt.Open();
    const auto children = welt.frame->GetChildFrames();
    ASSERT_EQ(children.size(), 3u);
    // The offset is measured between the first two children instead of being fixed, so the test
    // holds for any step that is the same to the right and downwards and repeats for the third
    // child.
    const QPoint step = children[1]->pos() - children[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(children[2]->pos() - children[1]->pos(), step);
}

TEST(FwDocument, FailedOpenDiscardsDocumentAndFrame) {
    FwWelt welt;
    EXPECT_EQ(welt.Open("fail"), nullptr);
    FwWelt::Settle();
    EXPECT_TRUE(welt.app->GetDocuments().empty());
    EXPECT_TRUE(welt.frame->GetChildFrames().empty());
    EXPECT_EQ(welt.frame->MDIGetActive(), nullptr);
    // The same template has to work again after the failed attempt. The title is the last part of
    // the path.
    CDocument* opened = welt.Open("/daten/abrech.txt");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(), "/daten/abrech.txt");
    EXPECT_EQ(opened->GetTitle(), "abrech.txt");
}

// Answer matters just for a modified document, as an unmodified one is closed without a question.
// saved is the number of log entries that closing is expected to add.
struct CloseCase {
    bool modified;
    int answer;
    bool closed;
    int saved;
};

class FwDocumentClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(FwDocumentClose, ClosingTheFrameAsksAModifiedDocument) {
    const CloseCase c = GetParam();
    FwWelt welt;
    CDocument* document = welt.Open();
    // A QPointer turns null when its object is deleted, so the test can ask whether the document
    // still exists without touching it.
    QPointer<CDocument> alive(document);
    document->SetModifiedFlag(c.modified);
    // The answer has to be in place before close(), because the question is asked and answered
    // inside that call. The log is cleared after opening, so that it counts just what closing
    // adds.
    welt.meldungen.SetNextAnswer(c.answer);
    FwLog().clear();
    CMDIChildWnd* child = welt.frame->MDIGetActive();
    child->close();
    FwWelt::Settle();
    EXPECT_EQ(welt.meldungen.boxes.size(), c.modified ? 1u : 0u);
    if (c.modified) {
        EXPECT_EQ(welt.meldungen.boxes[0].text,
                  "Möchten Sie die Änderungen von \nTest1\nspeichern?");
    }
    EXPECT_EQ(alive.isNull(), c.closed);
    EXPECT_EQ(welt.frame->GetChildFrames().size(), c.closed ? 0u : 1u);
    EXPECT_EQ(FwLog().size(), static_cast<std::size_t>(c.saved));
}

// Cancel keeps both document and frame. No closes without saving, and Yes closes after saving
// once, which is the single log entry.
INSTANTIATE_TEST_SUITE_P(Answers, FwDocumentClose,
                         ::testing::Values(CloseCase{false, IDOK, true, 0},
                                           CloseCase{true, IDCANCEL, false, 0},
                                           CloseCase{true, IDNO, true, 0},
                                           CloseCase{true, IDYES, true, 1}));

TEST(FwDocument, ClosingTheActiveChildActivatesAnotherAndTheRoutingFollows) {
    FwWelt welt;
    CDocument* first = welt.Open();
    CDocument* second = welt.Open();
    EXPECT_EQ(welt.frame->GetActiveDocument(), second);
    second->OnCloseDocument();
    EXPECT_EQ(welt.frame->GetActiveDocument(), first);
    EXPECT_EQ(welt.app->GetDocuments(), std::vector<CDocument*>{first});
    // With one child left, going to the next one must come back to the same document.
    welt.frame->MDINext();
    EXPECT_EQ(welt.frame->GetActiveDocument(), first);
}

// Notes what the last OnUpdate was given and how often it was called, so a view that was passed
// over shows a count of 0.
class CZaehlView : public CView {
public:
    void OnUpdate(CView* sender, long hint, void*) override {
        m_nUpdates++;
        m_pSender = sender;
        m_lHint = hint;
    }
    int m_nUpdates = 0;
    CView* m_pSender = nullptr;
    long m_lHint = 0;
};

TEST(FwDocument, UpdateAllViewsSkipsTheSender) {
    CDocument document;
    CZaehlView a, b;
    document.AddView(&a);
    document.AddView(&b);
    document.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.m_nUpdates, 0);
    EXPECT_EQ(b.m_nUpdates, 1);
    EXPECT_EQ(b.m_pSender, &a);
    EXPECT_EQ(b.m_lHint, 7);
    // The views are declared after the document and so are destroyed before it. Taking them out
    // first keeps the document from holding pointers to views that are gone.
    document.RemoveView(&a);
    document.RemoveView(&b);
}

constexpr int ID_BRUTTO = 106;
constexpr int ID_MODUS = 226;

class CFormTestView : public CFormView {
public:
    CFormTestView() : CFormView(192) {
        // The controls belong to the form inside the view, not to the view itself, yet their
        // commands have to arrive at the handlers registered below.
        m_pBrutto = new QLineEdit(GetForm());
        SetDlgCtrlID(m_pBrutto, ID_BRUTTO);
        m_pModus = new QPushButton("Brutto auf Netto", GetForm());
        SetDlgCtrlID(m_pModus, ID_MODUS);
        m_pModus->move(0, 40);
        SetFormSize(QSize(300, 200));
        OnCommand(ID_MODUS, [this] { m_nModus++; });
        // Enter in a form field arrives as the command IDOK. A form view has no dialog to end, so
        // here it is simply counted.
        OnCommand(IDOK, [this] { m_nEnter++; });
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, ID_BRUTTO, m_dBrutto); }
    double m_dBrutto = 5000.0;
    int m_nModus = 0;
    int m_nEnter = 0;
    QLineEdit* m_pBrutto;
    QPushButton* m_pModus;
};

TEST(FwFormView, FormButtonsAndEnterGoToTheViewAndDataMovesBothWays) {
    FwWelt welt;
    welt.app->AddDocTemplate(MakeDocTemplate<CFwTestDoc, CFwTestChild, CFormTestView>(
        7, QStringLiteral("\nForm\nForm Document")));
    // The template was appended last, so back() is the one with the form view. That is also what
    // makes the static_cast of the first view valid.
    CDocument* document = welt.app->GetDocTemplates().back()->OpenDocumentFile(QString());
    ASSERT_NE(document, nullptr);
    auto* view = static_cast<CFormTestView*>(document->GetFirstView());
    // The initial exchange has already run on opening, and 5000.0 is shown without decimals.
    EXPECT_EQ(view->m_pBrutto->text(), "5000");
    EXPECT_EQ(view->GetFormSize(), QSize(300, 200));
    view->m_pModus->click();
    EXPECT_EQ(view->m_nModus, 1);
    QTest::keyClick(view->m_pBrutto, Qt::Key_Return);
    EXPECT_EQ(view->m_nEnter, 1);
    view->m_pBrutto->setText("4711,5");
    EXPECT_TRUE(view->UpdateData(true));
    EXPECT_DOUBLE_EQ(view->m_dBrutto, 4711.5);
}

TEST(FwHelp, DialogHelpButtonAndF1UseTheTemplateContextWhenTheAppHandlesHelp) {
    FwWelt welt;
    std::vector<std::pair<unsigned long, unsigned>> calls;
    // The real help call is replaced by one that notes context and command. The replacement
    // outlives the test unless it is taken out, and it refers to the local list, which is why it
    // is reset before the checks.
    SetFwHelpFunction([&](const QString&, unsigned long data, unsigned command) {
        calls.emplace_back(data, command);
    });
    CDialog dialog(443, welt.frame);
    auto* help = new QPushButton("&Hilfe", &dialog);
    SetDlgCtrlID(help, ID_HELP);
    // Without a help handler of the application the help command is not handled.
    EXPECT_FALSE(dialog.OnCmdMsg(ID_HELP, CmdMsg::Query, nullptr));
    // The dialog has no help handler of its own. Once the application has one, the command passes
    // on to it, while the context still comes from the dialog: its number 443 is added to
    // HID_BASE_RESOURCE, both for the button and for F1.
    welt.app->OnCommand(ID_HELP, [&] { welt.app->OnHelp(); });
    welt.app->OnCommand(ID_HELP_INDEX, [&] { welt.app->OnHelpIndex(); });
    QTimer::singleShot(0, &dialog, [&] {
        help->click();
        QTest::keyClick(&dialog, Qt::Key_F1);
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    welt.frame->SendCommand(ID_HELP);
    welt.frame->SendCommand(ID_HELP_INDEX);
    SetFwHelpFunction({});
    const std::vector<std::pair<unsigned long, unsigned>> expected = {
        {HID_BASE_RESOURCE + 443, HELP_CONTEXT},
        {HID_BASE_RESOURCE + 443, HELP_CONTEXT},
        {HID_BASE_RESOURCE + FW_TEST_FRAME, HELP_CONTEXT},
        {0, HELP_INDEX}};
    EXPECT_EQ(calls, expected);
}

TEST(FwHelp, ContextHelpModeGivesTheHelpOfTheNextChosenCommand) {
    FwWelt welt;
    std::vector<unsigned long> contexts;
    SetFwHelpFunction(
        [&](const QString&, unsigned long data, unsigned) { contexts.push_back(data); });
    auto* bar = new CToolBar(welt.frame);
    welt.frame->addToolBar(bar);
    bar->SetButtons({CMD_MAIN});
    // A disabled QAction ignores trigger(), so the button's state is brought up to date before it
    // is used.
    welt.frame->UpdateCommandUI();
    welt.app->OnContextHelp();
    // From here on the log must stay empty: the chosen command is to give its help and not to run.
    FwLog().clear();
    bar->ButtonAction(CMD_MAIN)->trigger();
    EXPECT_FALSE(welt.app->InContextHelpMode());
    // The mode also ends with a click on a window: its help.
    welt.app->OnContextHelp();
    // The click lands on the empty area of the main frame, so the context is the frame's own
    // resource number.
    QTest::mouseClick(welt.frame->GetMDIArea()->viewport(), Qt::LeftButton);
    SetFwHelpFunction({});
    EXPECT_TRUE(FwLog().empty());
    EXPECT_EQ(contexts, (std::vector<unsigned long>{HID_BASE_COMMAND + CMD_MAIN,
                                                    HID_BASE_RESOURCE + FW_TEST_FRAME}));
}

TEST(FwStatusBar, IndicatorPanesFollowTheirUpdateHandlers) {
    FwWelt welt;
    auto* bar = new CStatusBar(welt.frame);
    welt.frame->setStatusBar(bar);
    // The separator takes index 0, which puts the caps pane at 1 and the num pane at 2.
    bar->SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM});
    bool caps = false;
    // The handler holds caps by reference, so changing the variable and running the update again
    // is enough to switch the pane.
    welt.app->OnUpdateCommandUI(ID_INDICATOR_CAPS, [&](CCmdUI* ui) { ui->Enable(caps); });
    bar->SetPaneText(1, "CAP");
    bar->SetPaneText(2, "NUM");
    welt.frame->UpdateCommandUI();
    EXPECT_FALSE(bar->IsPaneEnabled(1));
    EXPECT_TRUE(bar->IsPaneEnabled(2)); // no handler: the pane stays as it is
    caps = true;
    welt.frame->UpdateCommandUI();
    EXPECT_TRUE(bar->IsPaneEnabled(1));
    bar->SetMessageText("Hilfe mit F1");
    EXPECT_EQ(bar->GetMessageText(), "Hilfe mit F1");
    // Setting the message text must leave the indicator panes alone.
    EXPECT_EQ(bar->GetPaneText(1), "CAP");
}

} // namespace
