/*
 * Runs the program from start-up to shut-down around Qt's event loop and gives the rest of the
 * framework one global application object. Each time the loop is about to block, idle work
 * refreshes the main frame's command states. Document calls are passed on to the templates, and
 * help requests end in one installable function. Context help works as a mode that filters the
 * events of the whole QApplication until a click or Escape ends it.
 */
#include "platform/framework/winapp.h"

#include "platform/framework/dialog.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>

namespace {

CWinApp* g_pApp = nullptr;

// Idle calls in one idle phase at most.
constexpr long MAX_IDLE_CALLS = 16;

FwHelpFunction& HelpFunction() {
    // Built on first use, so a help function can be installed even during static initialisation of
    // another source file.
    static FwHelpFunction function;
    return function;
}

// Help context of the window holding widget: a dialog's or frame's resource number.
unsigned long WindowContext(const QWidget* widget) {
    // The innermost match wins. A dialog embedded in another window is passed over and the search
    // goes on to its host. Resource number 130 gives 0x20000 + 130 = 0x20082.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<const CDialog*>(w); dialog && dialog->isWindow())
            return HID_BASE_RESOURCE + dialog->GetTemplateId();
        if (auto* child = qobject_cast<const CMDIChildWnd*>(w))
            return HID_BASE_RESOURCE + child->GetResourceId();
        if (auto* frame = qobject_cast<const CMDIFrameWnd*>(w))
            return HID_BASE_RESOURCE + frame->GetResourceId();
    }
    return 0;
}

} // namespace

CWinApp::CWinApp() {
    g_pApp = this;
    ConnectIdle();
}

void CWinApp::ConnectIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Called from the constructor and again from Run: without a dispatcher the flag stays false,
    // so Run can try again, and once connected a second call cannot make Idle run twice.
    if (m_bIdleConnected || dispatcher == nullptr)
        return;
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Idle(); });
    m_bIdleConnected = true;
}

CWinApp::~CWinApp() {
    // The override cursor belongs to the QApplication and would outlast this object if help mode
    // were still on.
    EndContextHelpMode();
    if (g_pApp == this)
        g_pApp = nullptr;
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    return m_nLoopExitCode;
}

int CWinApp::Run() {
    if (!InitInstance()) {
        DestroyMainWnd();
        return 1;
    }
    ConnectIdle();
    m_nLoopExitCode = QApplication::exec();
    // Runs before the main window is destroyed, so an override can still use the window.
    const int exitCode = ExitInstance();
    DestroyMainWnd();
    return exitCode;
}

void CWinApp::DestroyMainWnd() {
    if (m_pMainWnd == nullptr)
        return;
    m_pMainWnd->hide();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
}

bool CWinApp::OnIdle(long count) {
    // Command states are refreshed on the first call of an idle phase only; an override that asks
    // for more calls does not repeat that work.
    if (count == 0 && m_pMainWnd != nullptr)
        m_pMainWnd->UpdateCommandUI();
    return false;
}

void CWinApp::Idle() {
    // A modal dialog or an open menu runs its own loop; the frame's idle work waits for it.
    if (m_bInIdle || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr)
        return;
    // An OnIdle override that runs an event loop would make the dispatcher signal again; the flag
    // stops Idle from entering itself.
    m_bInIdle = true;
    // Counts run from 0 to 15 and stop at the first false, so the default OnIdle is called once.
    for (long count = 0; count < MAX_IDLE_CALLS && OnIdle(count); ++count) {
    }
    m_bInIdle = false;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
    m_templates.push_back(std::move(docTemplate));
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path);
}

std::vector<CDocument*> CWinApp::GetDocuments() const {
    std::vector<CDocument*> documents;
    for (const auto& docTemplate : m_templates) {
        const auto& own = docTemplate->GetDocuments();
        documents.insert(documents.end(), own.begin(), own.end());
    }
    return documents;
}

bool CWinApp::SaveAllModified() {
    // Stops at the first template that refuses, so the user is not asked about later ones; with no
    // templates the result is true.
    return std::all_of(m_templates.begin(), m_templates.end(),
                       [](const auto& docTemplate) { return docTemplate->SaveAllModified(); });
}

void CWinApp::CloseAllDocuments() {
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

void CWinApp::WinHelp(unsigned long data, unsigned command) {
    // Calling an empty std::function would throw, so requests do nothing until a help function is
    // installed.
    if (HelpFunction())
        HelpFunction()(m_strHelpFilePath, data, command);
}

void CWinApp::OnHelp() {
    // A modal dialog comes before the active child, and the child before the main frame. With none
    // of them the context is 0.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr)
        window = m_pMainWnd != nullptr && m_pMainWnd->MDIGetActive() != nullptr
                     ? static_cast<QWidget*>(m_pMainWnd->MDIGetActive())
                     : m_pMainWnd;
    WinHelp(WindowContext(window), HELP_CONTEXT);
}

void CWinApp::OnHelpIndex() {
    WinHelp(0, HELP_INDEX);
}

void CWinApp::OnHelpUsing() {
    WinHelp(0, HELP_HELPONHELP);
}

void CWinApp::OnContextHelp() {
    if (m_bHelpMode)
        return;
    m_bHelpMode = true;
    // Qt stacks override cursors, so each one set needs exactly one restore; m_bHelpMode keeps the
    // two paired.
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void CWinApp::EndContextHelpMode() {
    if (!m_bHelpMode)
        return;
    m_bHelpMode = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr)
        m_pMainWnd->close();
}

bool CWinApp::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (DispatchOwn(id, kind, pCmdUI))
        return true;
    // Reached only when the application's table has no handler. An Update is left unanswered; any
    // other kind reports the command as handled, but only Execute closes the window.
    if (id != ID_APP_EXIT || kind == CmdMsg::Update)
        return false;
    if (kind == CmdMsg::Execute)
        OnAppExit();
    return true;
}

bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
    return m_bHelpMode && ContextHelpClick(watched, event);
}

bool CWinApp::ContextHelpClick(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        EndContextHelpMode();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // Qt delivers a press to the native QWindow first, where this cast gives null; letting it pass
    // brings the press to the widget itself.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Menus open as usual; the item chosen there gets its help from the frame.
    if (widget == nullptr || qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
        return false;
    unsigned long context = WindowContext(widget);
    // A tool button with a command overrides its window's context: command 500 gives 0x10000 + 500
    // = 0x101F4.
    if (auto* button = qobject_cast<QToolButton*>(widget); button && button->defaultAction())
        if (const unsigned id = CommandId(button->defaultAction()))
            context = HID_BASE_COMMAND + id;
    // The mode ends before the help call, so windows opened by the help function receive ordinary
    // clicks. Returning true then swallows the press, and the clicked button does not act.
    EndContextHelpMode();
    WinHelp(context, HELP_CONTEXT);
    return true;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CMDIFrameWnd* AfxGetMainWnd() {
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

void SetFwHelpFunction(FwHelpFunction function) {
    HelpFunction() = std::move(function);
}

bool InstallQtGermanTranslation() {
    auto* translation = new QTranslator(qApp);
    // Qt tries the name with the full locale first and then shortens it, so qtbase_de_DE falls
    // back to qtbase_de. Installing does not transfer ownership; the translator lives as a child
    // of qApp.
    if (!translation->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}
