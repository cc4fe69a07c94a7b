// Dialog base: a dialog template number, data exchange, the initialisation, OK and Cancel
// hooks, modal and modeless (own window or child) display. Buttons with a control number send
// that number as a command to the dialog (then to the application); Enter sends the default
// button's number (IDOK when there is none), Escape and closing send IDCANCEL, F1 ID_HELP.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/meldung/meldung.h"

#include <QDialog>

class QPushButton;

// The first control of window (a dialog, or a page inside one) in tab order that takes the
// focus by Tab; null if none.
QWidget* FirstTabControl(QWidget* window);

class CDialog : public QDialog, public CWnd {
    Q_OBJECT
public:
    // parent null: the main window, when there is one.
    explicit CDialog(unsigned templateId = 0, QWidget* parent = nullptr);
    ~CDialog() override;

    QWidget* GetWidget() const override { return const_cast<CDialog*>(this); }
    unsigned GetTemplateId() const { return m_nIDTemplate; }

    // Runs OnInitDialog and shows the dialog modally; the result of EndDialog (IDOK, IDCANCEL
    // or the number passed there).
    virtual int DoModal();
    // Modeless in a window of its own, owned by parent; OnInitDialog runs first (false when it
    // ended the dialog).
    bool Create(QWidget* parent = nullptr);
    // Modeless as a child control inside parent (a panel in a view).
    bool CreateChild(QWidget* parent);
    // Ends a modeless dialog: its window is destroyed (deleted later).
    void DestroyWindow();

    // Ends a modal dialog (or hides a modeless one) with that result; called during
    // OnInitDialog, DoModal returns that result without showing the dialog.
    void EndDialog(int result);

    // Centres the dialog over owner (default: its parent window, else the main window), kept
    // inside the screen.
    void CenterWindow(QWidget* owner = nullptr);

    // Routes a command: the dialog's own table, its defaults (IDOK, IDCANCEL, ID_HELP), the
    // application.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;
    // Sends a command as a button of that number would; false when nothing handled it.
    bool SendCommand(unsigned id);

protected:
    // Default: UpdateData(false); true lets the framework put the focus on the first control.
    virtual bool OnInitDialog();
    // Default: UpdateData(true), and EndDialog(IDOK) unless a field failed.
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // The help button: the dialog's help context (HID_BASE_RESOURCE + template number).
    virtual void OnHelp();

    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindButtons();
    void RunInitDialog();
    QPushButton* FindDefaultButton() const;

    unsigned m_nIDTemplate;
    bool m_bInInit = false;
    bool m_bEndedInInit = false;
};
