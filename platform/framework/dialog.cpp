/*
 * Runs dialogs as modal windows, modeless windows or panels inside another window, and turns their
 * buttons and keys into commands. All three ways of opening go through RunInitDialog, which binds
 * the buttons, calls OnInitDialog and sets the first focus. A command is offered to the dialog's
 * own table, then to its standard OK, Cancel and Help steps, then to the application. EndDialog
 * notes when it is called during initialization, so that DoModal and Create do not open a dialog
 * that has already ended.
 */
#include "platform/framework/dialog.h"

#include "platform/framework/frame.h"
#include "platform/framework/fwintern.h"
#include "platform/framework/fwres.h"
#include "platform/framework/winapp.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr const char* COMMAND_WINDOW_PROPERTY = "sldaCommandWindow";
constexpr const char* BOUND_PROPERTY = "sldaCommandBound";

QWidget* MainWidget() {
    return AfxGetMainWnd();
}

// The search starts at the parent, so a command window nested in another one belongs to the outer
// window and its buttons to itself.
QWidget* CommandWindowOf(const QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->property(COMMAND_WINDOW_PROPERTY).toBool())
            return w;
    }
    return nullptr;
}

} // namespace

void MarkCommandWindow(QWidget* window) {
    window->setProperty(COMMAND_WINDOW_PROPERTY, true);
}

// The mark on a button keeps a second call from connecting it again, which would run its command
// twice per click. Buttons inside a nested command window are left to that window. The target is
// held as a bare pointer, so it must live as long as the window.
void BindCommandButtons(QWidget* window, CCmdTarget* target) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const int id = GetDlgCtrlID(button);
        if (id == 0 || button->property(BOUND_PROPERTY).toBool() ||
            CommandWindowOf(button) != window)
            continue;
        button->setProperty(BOUND_PROPERTY, true);
        QObject::connect(button, &QAbstractButton::clicked, window, [target, id] {
            target->OnCmdMsg(static_cast<unsigned>(id), CmdMsg::Execute, nullptr);
        });
    }
}

QWidget* FirstTabControl(QWidget* window) {
    QWidget* top = window->window();
    // The focus chain is a ring, so the walk ends when it is back at the top window.
    for (QWidget* w = top->nextInFocusChain(); w != nullptr && w != top;
         w = w->nextInFocusChain()) {
        // Visibility is asked relative to the window because the dialog may not be shown yet, and
        // isVisible would then be false for all its controls.
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window))
            return w;
    }
    return nullptr;
}

CDialog::CDialog(unsigned templateId, QWidget* parent)
    : QDialog(parent != nullptr ? parent : MainWidget()), m_nIDTemplate(templateId) {
    MarkCommandWindow(this);
}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    RunInitDialog();
    // exec would show the dialog and wait even though it has ended, so the result set by EndDialog
    // is returned directly.
    if (m_bEndedInInit)
        return result();
    return exec();
}

bool CDialog::Create(QWidget* parent) {
    // Changing the parent hides the widget, so show is needed afterwards. The Dialog flag keeps it
    // a window of its own, while CreateChild passes Widget to embed it.
    setParent(parent != nullptr ? parent : MainWidget(), Qt::Dialog);
    RunInitDialog();
    if (m_bEndedInInit)
        return false;
    show();
    return true;
}

bool CDialog::CreateChild(QWidget* parent) {
    setParent(parent, Qt::Widget);
    RunInitDialog();
    show();
    return true;
}

void CDialog::DestroyWindow() {
    hide();
    // Deletion waits for the event loop, so a handler of the dialog may call this. The object must
    // have been created with new.
    deleteLater();
}

void CDialog::EndDialog(int result) {
    // A panel inside another window has no end; only its result is kept.
    if (!isWindow()) {
        setResult(result);
        return;
    }
    if (m_bInInit)
        m_bEndedInInit = true;
    done(result);
}

void CDialog::CenterWindow(QWidget* owner) {
    if (owner == nullptr)
        owner = parentWidget() != nullptr ? parentWidget()->window() : MainWidget();
    // Before the first show the size is not settled yet; without this step the dialog would be
    // centred by a wrong size.
    if (!isVisible() && !testAttribute(Qt::WA_Resized))
        adjustSize();
    QRect area = owner != nullptr ? owner->frameGeometry() : QRect();
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : area;
    if (area.isEmpty())
        area = available;
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(area.center());
    // Right and bottom are corrected first, left and top last, so a dialog larger than the screen
    // keeps its top left corner visible. With a right limit of 1919, a width of 400 centred on
    // 1900 spans 1701 to 2100 and is moved to 1520 to 1919.
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    if (placed.top() < available.top())
        placed.moveTop(available.top());
    move(placed.topLeft());
}

bool CDialog::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (DispatchOwn(id, kind, pCmdUI))
        return true;
    // The standard commands have no update handler, so an Update goes on to the application. Query
    // gets true for them without running anything, which keeps OK and Cancel enabled by default.
    if (kind != CmdMsg::Update) {
        void (CDialog::*standard)() = nullptr;
        if (id == IDOK)
            standard = &CDialog::OnOK;
        else if (id == IDCANCEL)
            standard = &CDialog::OnCancel;
        else if (id == ID_HELP && AfxGetApp() != nullptr &&
                 AfxGetApp()->OnCmdMsg(ID_HELP, CmdMsg::Query, nullptr))
            standard = &CDialog::OnHelp;
        if (standard != nullptr) {
            if (kind == CmdMsg::Execute)
                (this->*standard)();
            return true;
        }
    }
    return AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(id, kind, pCmdUI);
}

bool CDialog::SendCommand(unsigned id) {
    return OnCmdMsg(id, CmdMsg::Execute, nullptr);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // When validation fails the dialog stays open, with the focus set by the exchange.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp() {
    if (AfxGetApp() != nullptr)
        AfxGetApp()->WinHelp(HID_BASE_RESOURCE + m_nIDTemplate, HELP_CONTEXT);
}

// Closing through Qt takes the same way as the buttons, so an entry for IDOK or IDCANCEL in the
// table applies here too. EndDialog finishes with done, which does not call back into accept or
// reject.
void CDialog::accept() {
    SendCommand(IDOK);
}

void CDialog::reject() {
    SendCommand(IDCANCEL);
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries the keypad modifier, which must not count as a
    // modifier here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        QPushButton* button = FindDefaultButton();
        // Without a default button Enter means OK. A default button with a number sends its
        // command, one without is clicked, and a disabled one swallows the key.
        if (button == nullptr)
            SendCommand(IDOK);
        else if (button->isEnabled() && GetDlgCtrlID(button) != 0)
            SendCommand(static_cast<unsigned>(GetDlgCtrlID(button)));
        else if (button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        SendCommand(ID_HELP);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        SendCommand(IDCANCEL);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::BindButtons() {
    BindCommandButtons(this, this);
}

void CDialog::RunInitDialog() {
    // Binding comes first, so buttons created only in OnInitDialog are not covered by this call.
    BindButtons();
    m_bInInit = true;
    m_bEndedInInit = false;
    const bool focusFirst = OnInitDialog();
    m_bInInit = false;
    // False from OnInitDialog means that it has set the focus itself.
    if (!focusFirst || m_bEndedInInit)
        return;
    if (QWidget* first = FirstTabControl(this))
        first->setFocus(Qt::TabFocusReason);
}

QPushButton* CDialog::FindDefaultButton() const {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // The default button of a nested dialog is not taken for this one's.
        if (button->isDefault() && CommandWindowOf(button) == this)
            return button;
    }
    return nullptr;
}
