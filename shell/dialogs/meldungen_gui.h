// The desktop program's messages: the program's message box (CMessageBoxDlg), the
// "Assertion-Error" box, and the status-line text in the main frame's status line (a settable
// target, since the main frame sets it once it exists).
#pragma once

#include "platform/meldung/meldung.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

class CGuiMeldungen final : public IMeldungen {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    // Shows the box owned by the window that has the focus and gives the focus back.
    void AssertBox(const std::string& expression, const std::string& module, int line) override;
    // Without a status window both raise the internal-error box "m_pCWnd NE NULL".
    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override;

    // The status line: a CStatusBar (its message pane), a QStatusBar, a kit TStatusBar (its
    // first pane) or a label. Null clears it.
    void SetStatusWindow(QWidget* window) { m_pCWnd = window; }

private:
    QPointer<QWidget> m_pCWnd;
};

// The program's one instance.
CGuiMeldungen& GuiMeldungen();

// Makes the program's dialogs the message target of every layer (Meldungen(), which the
// framework's message box goes to as well; an empty caption shows the program title, the
// time-out is 3000) and sets the wait cursor hook. UninstallGuiMeldungen undoes it at the end.
void InstallGuiMeldungen();
void UninstallGuiMeldungen();

// Sets the status line once it exists, with the main frame's idle flag (may be null). A null
// window raises the internal-error box "pCWnd NE NULL".
void SetStatusWindow(QWidget* window, std::int16_t* idleFlag);

// The text of the "Assertion-Error" box.
QString AssertionText(const std::string& expression, const std::string& module, int line);
