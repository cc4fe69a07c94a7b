/*
 * Runs the main window and its MDI children: which child is active, which menu and accelerators
 * apply, and where a command goes. Menu choices and accelerator keys end in SendCommand, which
 * checks that the command is enabled and passes it to OnCmdMsg: active child, frame table, window
 * commands, application. ChildActivated moves the active child, notifies the old and new one, and
 * refreshes menu, toolbars and panes. The child is remembered apart from the MDI area, which
 * reports none while another window has the focus. LoadFrame creates the area, so it comes before
 * work with children.
 */
#include "platform/framework/frame.h"

#include "platform/framework/accel.h"
#include "platform/framework/bars.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/document.h"
#include "platform/framework/fwres.h"
#include "platform/framework/view.h"
#include "platform/framework/winapp.h"
#include "resources/stringtable_qt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// The window list holds at most this many children.
constexpr unsigned MAX_WINDOW_LIST = AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD + 1;

bool IsWindowCommand(unsigned id) {
    return id == ID_WINDOW_ARRANGE || id == ID_WINDOW_CASCADE || id == ID_WINDOW_TILE_HORZ ||
           id == ID_WINDOW_TILE_VERT;
}

// Popups select disabled items too, as the system's menus do, so that the status bar shows
// their prompts while the mouse or the arrow keys are on them.
class CMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style object serves all popups. setStyle takes no ownership, so the application object is
// made the parent; the QPointer turns null when that deletes the style, and a later call makes a
// new one.
QStyle* MenuStyle() {
    static QPointer<CMenuStyle> style;
    if (style == nullptr) {
        style = new CMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

bool IsWindowListCommand(unsigned id) {
    return id >= AFX_IDM_FIRST_MDICHILD && id <= AFX_IDM_LAST_MDICHILD;
}

// A status-bar pane's state from its update handler.
class CPaneCmdUI : public CCmdUI {
public:
    // The pane's item number serves as the command number, while the index addresses the pane in
    // the bar.
    CPaneCmdUI(CStatusBar* bar, int index)
        : CCmdUI(bar->GetItemID(index)), m_pBar(bar), m_nIndex(index) {}
    void Enable(bool on) override {
        CCmdUI::Enable(on);
        m_pBar->EnablePane(m_nIndex, on);
    }
    void SetText(const QString& text) override {
        CCmdUI::SetText(text);
        m_pBar->SetPaneText(m_nIndex, text);
    }

private:
    CStatusBar* m_pBar;
    int m_nIndex;
};

} // namespace

// --- CMDIChildWnd ---

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
    // Covers a child deleted without DestroyWindow, for instance together with the area. After
    // DestroyWindow the view has no document any more and nothing happens here.
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->RemoveView(m_pView);
}

void CMDIChildWnd::SetView(CView* view) {
    m_pView = view;
    setWidget(view);
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    return m_pView != nullptr ? m_pView->GetDocument() : nullptr;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    // Null while the child is in no MDI area, that is before addSubWindow and after
    // removeSubWindow.
    return mdiArea() != nullptr ? qobject_cast<CMDIFrameWnd*>(mdiArea()->window()) : nullptr;
}

unsigned CMDIChildWnd::GetResourceId() const {
    const CDocument* document = GetActiveDocument();
    // 0 stands for "no resource"; UpdateMenuAndAccelerators then falls back to the main frame's
    // menu.
    return document != nullptr && document->GetDocTemplate() != nullptr
               ? document->GetDocTemplate()->GetResourceId()
               : 0;
}

// A form prepares its commands before its first update. With makeVisible false the view is still
// updated and the title set, but the frame is neither placed, shown nor activated.
void CMDIChildWnd::InitialUpdateFrame(CDocument*, bool makeVisible) {
    if (auto* form = qobject_cast<CFormView*>(m_pView))
        form->PrepareCommands();
    if (m_pView != nullptr)
        m_pView->OnInitialUpdate();
    OnUpdateFrameTitle();
    if (!makeVisible)
        return;
    SizeAndPlaceFrame();
    show();
    MDIActivate();
}

void CMDIChildWnd::SizeAndPlaceFrame() {
    // Comes first, because the test against the area below needs the final size.
    adjustSize();
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    // Cascading: one title-bar height below and right of the child made before, back to the
    // corner when that would leave the area.
    const std::vector<CMDIChildWnd*> children = frame->GetChildFrames();
    // The first child has no predecessor to cascade from, and a child being destroyed is not in
    // the list; both keep their position.
    const auto self = std::find(children.begin(), children.end(), this);
    if (self == children.begin() || self == children.end())
        return;
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // With a title bar of 24 and the previous child at (96, 96), the place is (120, 120). A child
    // 300 wide would then reach 420, so in an area 400 wide it goes to (0, 0).
    QPoint place = (*std::prev(self))->pos() + QPoint(step, step);
    const QRect area = frame->GetMDIArea()->viewport()->rect();
    if (!area.contains(QRect(place, size())))
        place = QPoint(0, 0);
    move(place);
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (const CDocument* document = GetActiveDocument())
        setWindowTitle(document->GetTitle());
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIRestore() {
    showNormal();
}

void CMDIChildWnd::DestroyWindow() {
    if (m_bDestroying)
        return;
    // Set before anything else: from here on MDIGetActive and GetChildFrames pass over this child,
    // and a close event or second call arriving during the steps below returns at once.
    m_bDestroying = true;
    // Fetched now, because after removeSubWindow the child no longer knows its area.
    CMDIFrameWnd* frame = GetMDIFrame();
    hide();
    if (mdiArea() != nullptr)
        mdiArea()->removeSubWindow(this);
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->RemoveView(m_pView);
    // Deferred, so that a handler of this child or its view that started the closing can still
    // return through it.
    deleteLater();
    // Lets the main frame choose another active child and refresh menu and toolbars even if the
    // area sent no signal.
    if (frame != nullptr)
        frame->ChildActivated(frame->GetMDIArea()->currentSubWindow());
}

bool CMDIChildWnd::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    // The view comes before the frame's own table, so a handler reached through the view wins.
    if (m_pView != nullptr && m_pView->OnCmdMsg(id, kind, pCmdUI))
        return true;
    return DispatchOwn(id, kind, pCmdUI);
}

void CMDIChildWnd::OnMDIActivate(bool activate) {
    if (m_pView != nullptr)
        m_pView->OnActivateView(activate, activate ? m_pView : nullptr,
                                activate ? nullptr : m_pView);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
    // Ignored on every path: DestroyWindow hides, detaches and deletes the child itself, and Qt's
    // own closing must not act on it as well.
    event->ignore();
    if (m_bDestroying)
        return;
    CDocument* document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(this))
        return;
    DestroyWindow();
}

// --- CMDIFrameWnd ---

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
    qApp->removeEventFilter(this);
    // The base class destroys the area and its children after this frame has ceased to be one;
    // the activations that this causes must no longer reach it.
    if (m_pMdiArea != nullptr)
        m_pMdiArea->disconnect(this);
    // The application would otherwise keep a pointer to a destroyed window.
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this)
        AfxGetApp()->m_pMainWnd = nullptr;
}

bool CMDIFrameWnd::LoadFrame(unsigned resourceId) {
    m_nIDResource = resourceId;
    m_nAccelTable = resourceId;
    // Forces ShowMenu to rebuild the menu bar, even when the same number is loaded again.
    m_nShownMenu = 0;
    SetFrameTitle(LoadQString(resourceId));
    // The area, the connections and the event filter are made once; a repeated call only changes
    // title, menu and accelerator table.
    if (m_pMdiArea == nullptr) {
        m_pMdiArea = new QMdiArea(this);
        setCentralWidget(m_pMdiArea);
        connect(m_pMdiArea, &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* window) { ChildActivated(window); });
        connect(this, &QWidget::windowTitleChanged, this, [this] { KeepTitle(); });
        // Installed on the application, the filter sees key events for every widget; eventFilter
        // narrows them down to this window.
        qApp->installEventFilter(this);
    }
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == nullptr)
        AfxGetApp()->m_pMainWnd = this;
    UpdateMenuAndAccelerators();
    return true;
}

void CMDIFrameWnd::SetFrameTitle(const QString& title) {
    // Must precede setWindowTitle: the title change signal runs KeepTitle at once, which would put
    // the old title back.
    m_strTitle = title;
    setWindowTitle(title);
}

// Setting the title emits the signal again; the comparison ends that second round.
void CMDIFrameWnd::KeepTitle() {
    // The MDI area names a maximised child in the main window's title; the title stays.
    if (windowTitle() != m_strTitle)
        setWindowTitle(m_strTitle);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    CMDIChildWnd* child = m_pActiveChild.data();
    return child != nullptr && !child->IsBeingDestroyed() ? child : nullptr;
}

// Creation order matters to the callers: the cascade takes the predecessor from it, MDINext the
// successor, and the window list its numbers. Without an area the list is empty.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    if (m_pMdiArea == nullptr)
        return children;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<CMDIChildWnd*>(window);
        if (child != nullptr && !child->IsBeingDestroyed())
            children.push_back(child);
    }
    return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
    if (m_pMdiArea == nullptr || child == nullptr)
        return;
    m_pMdiArea->setActiveSubWindow(child);
    // The area sends no signal when the child is already its active one, so the call is made
    // directly. If the signal came too, this second call finds the child unchanged and sends no
    // further OnMDIActivate.
    ChildActivated(child);
}

void CMDIFrameWnd::MDINext() {
    const std::vector<CMDIChildWnd*> children = GetChildFrames();
    if (children.size() < 2)
        return;
    const auto at = std::find(children.begin(), children.end(), MDIGetActive());
    // Wraps around: with A, B, C and C active, A is next. A is also taken when no child is active.
    const auto next =
        at == children.end() || std::next(at) == children.end() ? children.begin() : std::next(at);
    MDIActivate(*next);
}

void CMDIFrameWnd::MDICascade() {
    if (m_pMdiArea != nullptr)
        m_pMdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile(bool vertical) {
    std::vector<CMDIChildWnd*> shown;
    for (CMDIChildWnd* child : GetChildFrames()) {
        if (!child->isMinimized())
            shown.push_back(child);
    }
    // Also covers a missing area, and keeps the divisions below from dividing by zero.
    if (shown.empty())
        return;
    const QRect area = m_pMdiArea->viewport()->rect();
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        CMDIChildWnd* child = shown[static_cast<std::size_t>(i)];
        child->showNormal();
        if (vertical) {
            // Integer division leaves the remainder free at the right: three children in 800
            // pixels get 266 each, at 0, 266 and 532.
            const int width = area.width() / count;
            child->setGeometry(i * width, 0, width, area.height());
        } else {
            const int height = area.height() / count;
            child->setGeometry(0, i * height, area.width(), height);
        }
    }
}

void CMDIFrameWnd::MDIIconArrange() {
    const QRect area = m_pMdiArea->viewport()->rect();
    int x = 0;
    for (CMDIChildWnd* child : GetChildFrames()) {
        if (!child->isMinimized())
            continue;
        // Minimised children line up along the bottom edge from the left: two of width 160 stand
        // at x 0 and 160.
        child->move(x, area.height() - child->height());
        x += child->width();
    }
}

CView* CMDIFrameWnd::GetActiveView() const {
    const CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
    const CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::SetMenuResource(unsigned resourceId, const QList<QMenu*>& popups,
                                   QMenu* windowMenu) {
    m_menus[resourceId] = {popups, windowMenu};
    for (QMenu* popup : popups) {
        BindMenu(popup);
        // A choice in a submenu reaches its top popup too; the top popup sends it.
        connect(popup, &QMenu::triggered, this, [this](QAction* action) {
            if (const unsigned id = CommandId(action))
                SendCommand(id);
        });
    }
    // When the set on display is replaced, ShowMenu would see the same number and keep the old
    // popups; 0 makes it rebuild.
    if (m_nShownMenu == resourceId)
        m_nShownMenu = 0;
    UpdateMenuAndAccelerators();
}

void CMDIFrameWnd::BindMenu(QMenu* popup) {
    popup->setStyle(MenuStyle());
    // The order matters: the OnInitMenuPopup hook may change the popup, then the window list is
    // filled in, and only then are the states updated, so that the new window entries get their
    // check marks. The shown menu is looked up at each opening, because it changes with the active
    // child.
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        OnInitMenuPopup(popup);
        const auto shown = m_menus.find(m_nShownMenu);
        if (shown != m_menus.end() && shown->second.windowMenu == popup)
            FillWindowMenu(popup);
        UpdateMenuItems(popup);
    });
    for (QAction* action : popup->actions()) {
        if (action->menu() != nullptr)
            BindMenu(action->menu());
    }
}

void CMDIFrameWnd::ShowMenu(unsigned resourceId) {
    // Switching between children of one template rebuilds nothing.
    if (resourceId == m_nShownMenu)
        return;
    const auto found = m_menus.find(resourceId);
    // A number without registered popups leaves the present menu bar standing.
    if (found == m_menus.end())
        return;
    // The menu bar does not own the popups, so clearing it keeps them for the next switch.
    menuBar()->clear();
    for (QMenu* popup : found->second.popups)
        menuBar()->addMenu(popup);
    m_nShownMenu = resourceId;
}

void CMDIFrameWnd::UpdateMenuAndAccelerators() {
    const CMDIChildWnd* child = MDIGetActive();
    const unsigned childMenu = child != nullptr ? child->GetResourceId() : 0;
    ShowMenu(childMenu != 0 && m_menus.count(childMenu) != 0 ? childMenu : m_nIDResource);
}

// Reached from the area's signal, from MDIActivate and from DestroyWindow, often more than once
// for one change; OnMDIActivate goes out only when the remembered child really changes.
void CMDIFrameWnd::ChildActivated(QMdiSubWindow* window) {
    auto* child = qobject_cast<CMDIChildWnd*>(window);
    if (child != nullptr && child->IsBeingDestroyed())
        child = nullptr;
    if (child == nullptr) {
        // The area reports no active child while another window has the focus; the current
        // child stays active for the commands.
        if (MDIGetActive() != nullptr)
            return;
        // The active child is gone: another one takes its place.
        const std::vector<CMDIChildWnd*> children = GetChildFrames();
        if (!children.empty()) {
            // The youngest remaining child is taken.
            child = children.back();
            m_pMdiArea->setActiveSubWindow(child);
        }
    }
    // Read only now, because setActiveSubWindow above may already have run this method through the
    // signal; previous then equals child and nobody is notified twice.
    CMDIChildWnd* previous = MDIGetActive();
    // Stored before the notifications, so that handlers asking for the active child get the new
    // one.
    m_pActiveChild = child;
    if (previous != child) {
        if (previous != nullptr)
            previous->OnMDIActivate(false);
        if (child != nullptr)
            child->OnMDIActivate(true);
    }
    UpdateMenuAndAccelerators();
    UpdateCommandUI();
}

void CMDIFrameWnd::FillWindowMenu(QMenu* popup) {
    for (QAction* action : m_windowListActions) {
        popup->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const std::vector<CMDIChildWnd*> children = GetChildFrames();
    if (children.empty())
        return;
    // The separator is kept in the list as well, so the next filling removes it too.
    m_windowListActions.append(popup->addSeparator());
    const unsigned count =
        std::min<unsigned>(MAX_WINDOW_LIST, static_cast<unsigned>(children.size()));
    for (unsigned i = 0; i < count; ++i) {
        // The title is inserted last, so a "%1" within it is not taken for a placeholder. A second
        // child titled Data becomes "&2 Data" with number AFX_IDM_FIRST_MDICHILD + 1, which
        // DefaultWindowCommand turns back into index 1.
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(children[i]->windowTitle());
        QAction* action = CreateCommandAction(popup, AFX_IDM_FIRST_MDICHILD + i, text);
        action->setCheckable(true);
        popup->addAction(action);
        m_windowListActions.append(action);
    }
}

bool CMDIFrameWnd::SendCommand(unsigned id) {
    CWinApp* app = AfxGetApp();
    // In context help mode a command shows its help topic instead of running; the mode ends with
    // this one choice.
    if (app != nullptr && app->InContextHelpMode()) {
        app->EndContextHelpMode();
        app->WinHelp(HID_BASE_COMMAND + id, HELP_CONTEXT);
        return true;
    }
    // Checked again at this point, since an accelerator key can arrive without any menu having
    // been updated.
    if (!IsCommandEnabled(this, id))
        return false;
    // The command may destroy this frame, for example by closing the program; the guard then
    // prevents the update.
    QPointer<CMDIFrameWnd> guard(this);
    OnCmdMsg(id, CmdMsg::Execute, nullptr);
    if (guard != nullptr)
        UpdateCommandUI();
    return true;
}

// Runs SendCommand once control is back in the event loop. With this as context object, Qt drops a
// pending call when the frame is destroyed.
void CMDIFrameWnd::PostCommand(unsigned id) {
    QMetaObject::invokeMethod(
        this, [this, id] { SendCommand(id); }, Qt::QueuedConnection);
}

unsigned CMDIFrameWnd::AcceleratorCommand(QKeyCombination key) const {
    const CMDIChildWnd* child = MDIGetActive();
    // A key found in both tables gives the child's command; 0 means that neither has it.
    const unsigned id = child != nullptr ? FindAccelerator(child->GetResourceId(), key) : 0;
    return id != 0 ? id : FindAccelerator(m_nAccelTable, key);
}

bool CMDIFrameWnd::TranslateAccelerator(QKeyCombination key) {
    const unsigned id = AcceleratorCommand(key);
    if (id == 0)
        return false;
    // The result is not used: the key of a disabled command is still consumed and does not reach
    // the focused control.
    SendCommand(id);
    return true;
}

void CMDIFrameWnd::UpdateMenuItems(QMenu* popup) {
    for (QAction* action : popup->actions()) {
        const unsigned id = CommandId(action);
        if (id == 0 || action->isSeparator())
            continue;
        // Filled in at the first showing; a tip that is already there stays.
        if (action->statusTip().isEmpty())
            action->setStatusTip(GetMessageString(id));
        CActionCmdUI state(action);
        state.DoUpdate(this, true);
    }
}

void CMDIFrameWnd::UpdateCommandUI() {
    // Only the frame's own bars: a dialog owned by the frame is a child too.
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        if (bar->window() != this)
            continue;
        for (QAction* action : bar->actions()) {
            if (CommandId(action) == 0 || action->isSeparator())
                continue;
            CActionCmdUI state(action);
            state.DoUpdate(this, true);
        }
    }
    UpdateStatusBarPanes();
}

void CMDIFrameWnd::UpdateStatusBarPanes() {
    for (CStatusBar* bar : findChildren<CStatusBar*>()) {
        if (bar->window() != this)
            continue;
        for (int i = 0; i < bar->PaneCount(); ++i) {
            // Such panes belong to no command and keep the text they have.
            if (bar->GetItemID(i) == ID_SEPARATOR)
                continue;
            CPaneCmdUI state(bar, i);
            state.DoUpdate(this, false);
        }
    }
}

QString CMDIFrameWnd::GetMessageString(unsigned id) const {
    return LoadQString(id);
}

bool CMDIFrameWnd::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, kind, pCmdUI))
        return true;
    // Comes before DefaultWindowCommand, so an entry in the frame's own table can replace a
    // standard window command.
    if (DispatchOwn(id, kind, pCmdUI))
        return true;
    if (DefaultWindowCommand(id, kind, pCmdUI))
        return true;
    return AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(id, kind, pCmdUI);
}

bool CMDIFrameWnd::DefaultWindowCommand(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (!IsWindowCommand(id) && !IsWindowListCommand(id))
        return false;
    const std::vector<CMDIChildWnd*> children = GetChildFrames();
    // Meaningful for window list numbers only: AFX_IDM_FIRST_MDICHILD + 2 gives index 2, the third
    // child. For the arranging commands the value is not used.
    const std::size_t place = id - AFX_IDM_FIRST_MDICHILD;
    // A list number without a child counts as not handled and goes on to the application.
    if (IsWindowListCommand(id) && place >= children.size())
        return false;
    if (kind == CmdMsg::Update) {
        if (pCmdUI == nullptr)
            return true;
        pCmdUI->Enable(!children.empty());
        if (IsWindowListCommand(id))
            pCmdUI->SetCheck(children[place] == MDIGetActive() ? 1 : 0);
        return true;
    }
    // A query only asks whether the command would be handled, so nothing is carried out.
    if (kind == CmdMsg::Query)
        return true;
    switch (id) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        MDITile(false);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(true);
        break;
    default:
        // Only list numbers get here, and their index was checked above.
        if (children[place]->isMinimized())
            children[place]->MDIRestore();
        MDIActivate(children[place]);
        break;
    }
    return true;
}

void CMDIFrameWnd::OnInitMenuPopup(QMenu*) {}

bool CMDIFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return true;
    // All documents are asked before the first one is closed, so a Cancel leaves every one open;
    // those already saved stay saved.
    if (!app->SaveAllModified())
        return false;
    app->CloseAllDocuments();
    return true;
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
    if (!OnClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop explicitly, even if other windows are still open.
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this)
        QCoreApplication::quit();
}

bool CMDIFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys pressed in other windows, in an open popup or while a modal dialog is up are left to
    // them.
    if (widget == nullptr || widget->window() != this ||
        QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that a key on the numeric keypad matches the same table entry
    // as its twin on the main keyboard.
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier,
                                      static_cast<Qt::Key>(key->key()));
    if (press)
        return TranslateAccelerator(combination);
    // The accelerator tables come before the shortcuts of Qt's own widgets (the MDI child's
    // Ctrl+W, an edit's Ctrl+C): claiming the key makes it arrive as a key press.
    if (AcceleratorCommand(combination) == 0)
        return false;
    event->accept();
    return true;
}
