// Command routing through view, document, child frame, main frame and application; update
// handlers driving menu items and toolbar buttons; accelerator tables; menu switching.
#include "tests/framework/fw_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Sends commands, synthetic keys and menu clicks through a complete main frame and checks which
// target answers. Apart from the last two tests, each builds its own FwWelt, whose constructor
// opens no child, so a test chooses by calling Open whether view, document and child frame take
// part in the route. Handlers write a name into the shared FwLog; a test that compares the log
// clears it after the setup and directly before the action. Update handlers, accelerator tables
// and menus are then set on the same objects, and their effect is read back from actions, log or
// menu bar.
struct RoutingCase {
    unsigned id;
    bool withChild;
    const char* handler; // nullptr: nobody, the command is disabled
};

class FwRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(FwRouting, FirstTargetOfTheRouteHandlesTheCommand) {
    FwWelt welt;
    // Each level handles only the commands from its own number on.
    const RoutingCase c = GetParam();
    if (c.withChild) {
        ASSERT_NE(welt.Open(), nullptr);
    }
    // Clearing only after Open keeps whatever the setup may have logged out of the exact count
    // below.
    FwLog().clear();
    const bool ran = welt.frame->SendCommand(c.id);
    // The result of SendCommand and the answer of IsCommandEnabled must agree: both are true
    // exactly when some target has a handler. For CMD_NONE both are false and the log stays empty.
    EXPECT_EQ(ran, c.handler != nullptr);
    EXPECT_EQ(IsCommandEnabled(welt.frame, c.id), c.handler != nullptr);
    if (c.handler != nullptr) {
        // One entry shows that the route ends at the first handler. CMD_APP with a child open is
        // registered on all five targets, yet only "view" may appear.
        ASSERT_EQ(FwLog().size(), 1u);
        EXPECT_EQ(FwLog().front(), c.handler);
    } else {
        EXPECT_TRUE(FwLog().empty());
    }
}

// The test classes handle CMD_VIEW..CMD_APP at every level; the levels before the expected
// winner are taken out by opening no child (view, document and child frame are missing).
INSTANTIATE_TEST_SUITE_P(Order, FwRouting,
                         ::testing::Values(RoutingCase{CMD_VIEW, true, "view"},
                                           RoutingCase{CMD_APP, true, "view"},
                                           RoutingCase{CMD_VIEW, false, "main"},
                                           RoutingCase{CMD_NONE, true, nullptr},
                                           RoutingCase{CMD_NONE, false, nullptr}));

// Routing order seen by a command each level handles, with the levels before it answering
// nothing: targets register only the command of their level.
TEST(FwRoutingOrder, ViewDocumentChildMainApplication) {
    FwWelt welt;
    CDocument* document = welt.Open();
    ASSERT_NE(document, nullptr);
    CView* view = document->GetFirstView();
    CMDIChildWnd* child = view->GetParentFrame();
    // The levels below are sent through the frame, so the opened child has to be the active one
    // before view, document and child frame can be expected to answer.
    ASSERT_EQ(welt.frame->MDIGetActive(), child);
    struct Level {
        CCmdTarget* target;
        const char* name;
    } levels[] = {{view, "view2"},
                  {document, "doc2"},
                  {child, "child2"},
                  {welt.frame, "main2"},
                  {welt.app.get(), "app2"}};
    // Command 2000 + i is handled by levels i and later only.
    for (unsigned i = 0; i < 5; ++i)
        for (unsigned j = i; j < 5; ++j)
            FwHandle(*levels[j].target, {2000 + i}, levels[j].name);
    FwLog().clear();
    // 2000 is registered on five targets, 2002 on child, main frame and application, 2004 on the
    // application alone. Each step therefore removes the previous winner, and the log must name
    // the next target of the route.
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_TRUE(welt.frame->SendCommand(2000 + i));
    EXPECT_EQ(FwLog(), (std::vector<std::string>{"view2", "doc2", "child2", "main2", "app2"}));
}

TEST(FwRoutingOrder, FirstEntryForTheSameCommandWins) {
    FwWelt welt;
    // Both entries sit on the same target, so only the order of registration can decide between
    // them.
    FwHandle(*welt.app, {3000}, "first");
    FwHandle(*welt.app, {3000}, "second");
    welt.app->OnCommandRange(3001, 3003,
                             [](unsigned id) { FwLog().push_back("range " + std::to_string(id)); });
    // 3002 already lies in the range 3001 to 3003 registered before. The earlier range wins even
    // over an entry made for this single number, and its handler receives the number sent, hence
    // "range 3002".
    FwHandle(*welt.app, {3002}, "late");
    FwLog().clear();
    welt.frame->SendCommand(3000);
    welt.frame->SendCommand(3002);
    EXPECT_EQ(FwLog(), (std::vector<std::string>{"first", "range 3002"}));
}

TEST(FwRoutingOrder, ProgramEntriesTakeOverTheStandardCommands) {
    FwWelt welt;
    FwHandle(*welt.app, {ID_APP_EXIT}, "own exit");
    FwLog().clear();
    welt.frame->SendCommand(ID_APP_EXIT);
    EXPECT_EQ(FwLog(), std::vector<std::string>{"own exit"});
    // The log alone would not show whether the standard exit ran as well; the window still being
    // visible does.
    EXPECT_TRUE(welt.frame->isVisible());
}

TEST(FwUpdate, UpdateHandlersDriveMenuItemsAndToolbarButtons) {
    FwWelt welt;
    CDocument* document = welt.Open();
    // The update handler captures both variables by reference, so changing them later changes the
    // answer of the next update without registering again.
    bool enable = false;
    int check = 1;
    // The update handler sits on the document although the view is the one that runs CMD_DOC. The
    // search for an update handler therefore goes on past a target that has only a command
    // handler.
    document->OnUpdateCommandUI(CMD_DOC, [&](CCmdUI* ui) {
        ui->Enable(enable);
        ui->SetCheck(check);
    });
    // An update handler that does not call Enable leaves the command enabled when it has a
    // handler, and disabled when it has none.
    welt.app->OnUpdateCommandUI(CMD_NONE, [](CCmdUI* ui) { ui->SetText("ohne"); });

    auto* popup = new QMenu(welt.frame);
    QAction* item = CreateCommandAction(popup, CMD_DOC, "Doc");
    QAction* other = CreateCommandAction(popup, CMD_NONE, "Keiner");
    QAction* main = CreateCommandAction(popup, CMD_MAIN, "Main");
    popup->addActions({item, other, main});
    welt.frame->SetMenuResource(FW_TEST_FRAME, {popup});

    auto* bar = new CToolBar(welt.frame);
    welt.frame->addToolBar(bar);
    bar->SetButtons({CMD_DOC, ID_SEPARATOR, CMD_NONE});

    // These two calls do directly what showing the menu and idle time bring about further down, so
    // the first states can be checked without an event loop.
    welt.frame->UpdateMenuItems(popup);
    welt.frame->UpdateCommandUI();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    // The handler of CMD_NONE only sets the text: the new text arrives, but without a command
    // handler the item is disabled.
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(other->text(), "ohne");
    // CMD_MAIN has no update handler at all; having a command handler is enough to enable it.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(bar->ButtonAction(CMD_DOC)->isEnabled());
    EXPECT_FALSE(bar->ButtonAction(CMD_NONE)->isEnabled());

    enable = true;
    check = 0;
    // Showing the menu updates its items first.
    popup->popup(QPoint(0, 0));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    popup->hide();
    // Idle time updates the toolbar.
    FwWelt::RunLoop(20);
    EXPECT_TRUE(bar->ButtonAction(CMD_DOC)->isEnabled());

    FwLog().clear();
    bar->ButtonAction(CMD_DOC)->trigger();
    item->trigger();
    other->trigger(); // a disabled command does not run
    // Three triggers give two entries: button and menu item reach the same handler in the view,
    // the disabled item adds nothing.
    EXPECT_EQ(FwLog(), (std::vector<std::string>{"view", "view"}));
}

TEST(FwUpdate, IdleWorkWaitsWhileAModalDialogRuns) {
    FwWelt welt;
    // Shows first that idle phases are counted without a dialog; otherwise the zero expected later
    // would prove nothing.
    FwWelt::RunLoop(20);
    EXPECT_GT(welt.app->m_nIdlePhases, 0);
    CDialog dialog(0, welt.frame);
    // -1 is no possible count here, so the final check also fails when the timer's function never
    // ran.
    int during = -1;
    // The function runs inside the loop of DoModal. The nested loop of 20 ms would give idle work
    // its chance, and the counter must not move meanwhile. EndDialog then lets DoModal return.
    QTimer::singleShot(0, &dialog, [&] {
        const int before = welt.app->m_nIdlePhases;
        FwWelt::RunLoop(20);
        during = welt.app->m_nIdlePhases - before;
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(during, 0);
}

TEST(FwUpdate, DisabledCommandDoesNotRunEvenWithAHandler) {
    FwWelt welt;
    // With no child open the main frame would handle CMD_APP first. The update handler on the
    // application, further along the route, still disables the command for the whole route.
    welt.app->OnUpdateCommandUI(CMD_APP, [](CCmdUI* ui) { ui->Enable(false); });
    FwLog().clear();
    EXPECT_FALSE(welt.frame->SendCommand(CMD_APP));
    EXPECT_TRUE(FwLog().empty());
}

TEST(FwAccelerators, ChildTableFirstThenMainTable) {
    FwWelt welt;
    FwHandle(*welt.app, {4000}, "table 5");
    FwHandle(*welt.app, {4001}, "table 6");
    // The tables belong to the resource numbers the main frame was loaded with and the template
    // was made with. F2 stands in both with different commands, so the logged name tells which
    // table was used.
    SetAcceleratorTable(FW_TEST_FRAME, {{QKeyCombination(Qt::Key_F2), 4000},
                                        {QKeyCombination(Qt::ControlModifier, Qt::Key_S), 4000}});
    SetAcceleratorTable(FW_TEST_TEMPLATE, {{QKeyCombination(Qt::Key_F2), 4001},
                                           {QKeyCombination(Qt::Key_F9), 4001},
                                           {QKeyCombination(Qt::Key_F8), CMD_NONE}});
    // log is the complete expected log; an empty list means that the key must run no command.
    struct Case {
        bool withChild;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> log;
    } cases[] = {
        {false, Qt::Key_F2, Qt::NoModifier, {"table 5"}},
        {false, Qt::Key_F9, Qt::NoModifier, {}}, // only in the child's table
        {false, Qt::Key_S, Qt::ControlModifier, {"table 5"}},
        {true, Qt::Key_F2, Qt::NoModifier, {"table 6"}},     // the child's table first
        {true, Qt::Key_S, Qt::ControlModifier, {"table 5"}}, // not in the child's: main table
        {true, Qt::Key_F8, Qt::NoModifier, {}},              // no handler: nothing happens
    };
    CDocument* document = nullptr;
    for (const Case& c : cases) {
        // The document is opened at the first case that needs it and stays open, so the cases
        // without a child have to come first in the list.
        if (c.withChild && document == nullptr)
            document = welt.Open();
        // Without a child there is no view to receive the key, so it goes to the area that would
        // hold the children.
        QWidget* target = document != nullptr ? static_cast<QWidget*>(document->GetFirstView())
                                              : welt.frame->GetMDIArea();
        FwLog().clear();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(FwLog(), c.log) << "key " << c.key << " child " << c.withChild;
    }
}

TEST(FwAccelerators, TablesComeBeforeTheShortcutsOfQtsWidgets) {
    FwWelt welt;
    SetAcceleratorTable(FW_TEST_FRAME,
                        {{QKeyCombination(Qt::ControlModifier, Qt::Key_W), CMD_NONE},
                         {QKeyCombination(Qt::ControlModifier, Qt::Key_C), CMD_VIEW}});
    CDocument* document = welt.Open();
    // A widget only gets the keyboard focus in an active window, and the test depends on the edit
    // having it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(welt.frame));
    auto* edit = new QLineEdit("Kopie", document->GetFirstView());
    edit->show();
    // With text selected, a copy by the edit would replace the clipboard's content and so be
    // noticed.
    edit->selectAll();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // Ctrl+W of the table has no handler: the child window's own Ctrl+W must not close it.
    QTest::keyClick(edit, Qt::Key_W, Qt::ControlModifier);
    // A closed child window may be deleted only later; delivering the deferred deletions first
    // makes sure that the counts would show a closed child.
    FwWelt::Settle();
    EXPECT_EQ(welt.frame->GetChildFrames().size(), 1u);
    EXPECT_EQ(welt.app->GetDocuments().size(), 1u);
    // Ctrl+C goes to the command, not to the edit's copy.
    QGuiApplication::clipboard()->setText("vorher");
    FwLog().clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FwLog(), std::vector<std::string>{"view"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
}

TEST(FwAccelerators, KeysOfAModalDialogAreNotAccelerators) {
    FwWelt welt;
    SetAcceleratorTable(FW_TEST_FRAME, {{QKeyCombination(Qt::Key_F2), CMD_APP}});
    CDialog dialog(100, welt.frame);
    // The key has to arrive while the modal loop runs. Frame and application both handle CMD_APP,
    // so a translated F2 would leave an entry in the log.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_F2);
        dialog.EndDialog(IDCANCEL);
    });
    FwLog().clear();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(FwLog().empty());
}

TEST(FwMenus, MenuOfTheActiveChildsTemplateElseTheFramesOwn) {
    FwWelt welt;
    auto* fileMenu = new QMenu("Datei", welt.frame);
    auto* calcMenu = new QMenu("Berechnung", welt.frame);
    auto* windowMenu = new QMenu("Fenster", welt.frame);
    welt.frame->SetMenuResource(FW_TEST_FRAME, {fileMenu});
    // The third argument names the menu that gets the list of open children.
    welt.frame->SetMenuResource(FW_TEST_TEMPLATE, {calcMenu, windowMenu}, windowMenu);
    auto shownTitles = [&] {
        QStringList titles;
        for (QAction* action : welt.frame->menuBar()->actions())
            titles << action->text();
        return titles;
    };
    EXPECT_EQ(shownTitles(), QStringList{"Datei"});
    CDocument* first = welt.Open();
    CDocument* second = welt.Open();
    EXPECT_EQ(welt.frame->GetShownMenuResource(), FW_TEST_TEMPLATE);
    EXPECT_EQ(shownTitles(), (QStringList{"Berechnung", "Fenster"}));

    // The window menu lists the children; choosing one activates it.
    windowMenu->popup(QPoint(0, 0));
    QList<QAction*> listed;
    // The entries for children carry numbers from AFX_IDM_FIRST_MDICHILD upwards, which separates
    // them from other entries of the menu.
    for (QAction* action : windowMenu->actions())
        if (CommandId(action) >= AFX_IDM_FIRST_MDICHILD)
            listed << action;
    windowMenu->hide();
    ASSERT_EQ(listed.size(), 2);
    // The digit after the ampersand is the entry's place in the list and its access key; "Test1"
    // is the template's document name with a running number.
    EXPECT_EQ(listed[0]->text(), "&1 Test1");
    // The child opened last is the active one and carries the check mark, so triggering the first
    // entry is a real change.
    EXPECT_TRUE(listed[1]->isChecked());
    listed[0]->trigger();
    EXPECT_EQ(welt.frame->GetActiveDocument(), first);

    first->OnCloseDocument();
    second->OnCloseDocument();
    // The children must really be gone before the frame can report no active child and return to
    // its own menu.
    FwWelt::Settle();
    EXPECT_EQ(welt.frame->MDIGetActive(), nullptr);
    EXPECT_EQ(shownTitles(), QStringList{"Datei"});
}

TEST(FwMenus, MainTitleStaysWhenAChildIsMaximised) {
    FwWelt welt;
    welt.frame->SetFrameTitle("Soldara '95 ");
    CDocument* document = welt.Open();
    // Qt by default adds the title of a maximised child to the main window's title. The blank at
    // the end of the set title has to survive too.
    document->GetFirstView()->GetParentFrame()->showMaximized();
    QTest::qWait(10);
    EXPECT_EQ(welt.frame->windowTitle(), "Soldara '95 ");
}

TEST(FwMenus, WindowCommandsNeedAChild) {
    FwWelt welt;
    EXPECT_FALSE(IsCommandEnabled(welt.frame, ID_WINDOW_CASCADE));
    welt.Open();
    welt.Open();
    EXPECT_TRUE(welt.frame->SendCommand(ID_WINDOW_TILE_VERT));
    const auto children = welt.frame->GetChildFrames();
    ASSERT_EQ(children.size(), 2u);
    // Vertical tiling puts the windows side by side: same top edge, the first child on the left.
    EXPECT_EQ(children[0]->y(), children[1]->y());
    EXPECT_LT(children[0]->x(), children[1]->x());
    EXPECT_TRUE(welt.frame->SendCommand(ID_WINDOW_CASCADE));
}

TEST(FwApp, ExitCommandClosesTheMainWindowAfterAskingTheDocuments) {
    FwWelt welt;
    CDocument* document = welt.Open();
    document->SetModifiedFlag(true);
    welt.meldungen.SetNextAnswer(IDCANCEL);
    // The command counts as carried out even though the answer Cancel keeps the window open.
    EXPECT_TRUE(welt.frame->SendCommand(ID_APP_EXIT));
    EXPECT_TRUE(welt.frame->isVisible());
    ASSERT_EQ(welt.meldungen.boxes.size(), 1u);
    // The low four bits of a message box style hold its buttons; the mask leaves the symbol and
    // other flags out of the comparison.
    EXPECT_EQ(welt.meldungen.boxes[0].style & 0x0F, MB_YESNOCANCEL);

    welt.meldungen.SetNextAnswer(IDNO);
    welt.frame->SendCommand(ID_APP_EXIT);
    EXPECT_FALSE(welt.frame->isVisible());
    EXPECT_TRUE(welt.app->GetDocuments().empty());
}

TEST(FwApp, TheMainWindowIsDestroyedWhenTheProgramEnds) {
    class CEndeApp : public CFwTestApp {
    public:
        bool InitInstance() override {
            auto* frame = new CFwTestFrame;
            frame->LoadFrame(FW_TEST_FRAME);
            frame->show();
            m_pFrame = frame;
            // The timer fires only once Run has entered its event loop, so the exit command meets
            // a fully started program.
            QTimer::singleShot(0, frame, [frame] { frame->SendCommand(ID_APP_EXIT); });
            return true;
        }
        // A QPointer becomes null when its object is destroyed, which tells a destroyed window
        // from one that is merely hidden.
        QPointer<CMDIFrameWnd> m_pFrame;
    };
    MeldungRecorder meldungen;
    CEndeApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.m_pFrame.isNull());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(FwApp, QtsOwnTextsAreGermanOnceItsTranslationIsInstalled) {
    // The English text beforehand shows that no translation is active yet, so the change below
    // comes from the installation.
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    ASSERT_TRUE(InstallQtGermanTranslation()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // Translators act on the whole process; removing them gives later tests the untranslated texts
    // again.
    for (QTranslator* translation : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translation);
        delete translation;
    }
}

} // namespace
