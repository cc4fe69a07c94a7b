/*
 * Shows messages, assertions and status text through the program's own windows.
 * InstallGuiMeldungen makes the single CGuiMeldungen object the target of Meldungen(); the status
 * line is added later through SetStatusWindow. WriteStatus and ReadStatus hide which kind of
 * widget serves as the status line.
 */
#include "shell/dialogs/meldungen_gui.h"

#include "platform/framework/bars.h"
#include "platform/kit/tstatusbar.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

void ShowWaitCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool WriteStatus(QWidget* window, const QString& text) {
    if (auto* frameBar = qobject_cast<CStatusBar*>(window))
        frameBar->SetMessageText(text);
    else if (auto* kitBar = qobject_cast<TStatusBar*>(window))
        kitBar->SetPaneText(0, text);
    else if (auto* bar = qobject_cast<QStatusBar*>(window))
        bar->showMessage(text);
    else if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(text);
    else
        return false;
    // Paints at once, so the text is visible even during long work that does not return to the
    // event loop.
    window->repaint();
    return true;
}

// Reads the same place WriteStatus writes to, pane 0 for a kit bar. An unknown kind of widget
// gives an empty text.
QString ReadStatus(const QWidget* window) {
    if (auto* frameBar = qobject_cast<const CStatusBar*>(window))
        return frameBar->GetMessageText();
    if (auto* kitBar = qobject_cast<const TStatusBar*>(window))
        return kitBar->PaneText(0);
    if (auto* bar = qobject_cast<const QStatusBar*>(window))
        return bar->currentMessage();
    if (auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    return QString();
}

} // namespace

QString AssertionText(const std::string& expression, const std::string& module, int line) {
    // The format comes from the string table and must take two strings and an integer, in this
    // order.
    return QString::asprintf(LoadStr(IDS_ASSERTION_TEXT).c_str(), expression.c_str(),
                             module.c_str(), line);
}

int CGuiMeldungen::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
    // Owned by an open modal dialog if there is one (so that the box stays above it), else by
    // the main window.
    CMessageBoxDlg box(QString::fromStdString(text), QString::fromStdString(caption), style,
                       MESSAGEBOX_TIMEOUT, QApplication::activeModalWidget());
    return box.RunModal();
}

void CGuiMeldungen::AssertBox(const std::string& expression, const std::string& module, int line) {
    // The widget may be destroyed while the box is open; the guarded pointer then becomes null and
    // the focus is not given back.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    CMessageBoxDlg box(AssertionText(expression, module, line), LoadQString(IDS_ASSERTION_ERROR),
                       MB_OK | MB_ICONSTOP | MB_ALIGN_LEFT, MESSAGEBOX_TIMEOUT,
                       focus ? focus->window() : nullptr);
    box.RunModal();
    if (focus) {
        focus->activateWindow();
        focus->setFocus();
    }
}

void CGuiMeldungen::SetStatusText(const std::string& text) {
    // Also raised for a window of a kind WriteStatus does not know, not just for a missing one.
    if (!WriteStatus(m_pCWnd, QString::fromStdString(text)))
        CHECK_ASSERT(false, "m_pCWnd NE NULL");
}

std::string CGuiMeldungen::StatusText() const {
    if (!m_pCWnd) {
        CHECK_ASSERT(false, "m_pCWnd NE NULL");
        return std::string();
    }
    return ReadStatus(m_pCWnd).toStdString();
}

CGuiMeldungen& GuiMeldungen() {
    // Created on first use and kept until the program ends, so the pointer handed to SetMeldungen
    // stays valid.
    static CGuiMeldungen meldungen;
    return meldungen;
}

void InstallGuiMeldungen() {
    SetMeldungen(&GuiMeldungen());
    SetWaitCursorHook(ShowWaitCursor);
}

void UninstallGuiMeldungen() {
    SetWaitCursorHook(nullptr);
    SetMeldungen(nullptr);
    // The object outlives this call, so its status window has to be cleared separately.
    GuiMeldungen().SetStatusWindow(nullptr);
}

void SetStatusWindow(QWidget* window, std::int16_t* idleFlag) {
    // A null window is reported but still passed on, which clears the former target.
    if (!window)
        CHECK_ASSERT(false, "pCWnd NE NULL");
    GuiMeldungen().SetStatusWindow(window);
    SetStatusIdleFlag(idleFlag);
}
