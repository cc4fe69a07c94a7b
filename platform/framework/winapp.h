// The application object: reachable from everywhere, it holds the main window, the document
// templates and the help file, runs start-up, message loop and shut-down, and drives idle
// processing (command-state updates). It works beside the QApplication, which must exist
// first.
#pragma once

#include "platform/framework/cmdtarget.h"
#include "platform/framework/fwres.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CMDIFrameWnd;

class CWinApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // Only one exists at a time; it becomes AfxGetApp().
    CWinApp();
    ~CWinApp() override;

    // Start-up; false ends the program.
    virtual bool InitInstance();
    // Shut-down; returns the program's exit code (default: the message loop's).
    virtual int ExitInstance();
    // InitInstance; when it fails the main window is destroyed and 1 returned without
    // ExitInstance. Otherwise the message loop until the program ends, then ExitInstance, then
    // the main window is destroyed.
    int Run();
    int GetLoopExitCode() const { return m_nLoopExitCode; }

    // Idle time (the event loop has nothing to do and no modal dialog or menu is open); count
    // is 0 on the first call of an idle phase. Default: updates the main frame's command
    // states. True asks for more calls.
    virtual bool OnIdle(long count);

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const {
        return m_templates;
    }
    // Opens through the first template (empty path: a new document); null on failure.
    CDocument* OpenDocumentFile(const QString& path);
    // Every open document of every template.
    std::vector<CDocument*> GetDocuments() const;
    // SaveModified of every document; false as soon as one refuses.
    bool SaveAllModified();
    void CloseAllDocuments();

    // Help: data and command as HELP_CONTEXT, HELP_INDEX, HELP_HELPONHELP, HELP_QUIT with the
    // help file m_strHelpFilePath. Default: the installed help function.
    virtual void WinHelp(unsigned long data, unsigned command = HELP_CONTEXT);
    // The framework's help commands, for the application's table: F1 opens the help of the
    // active dialog or frame (HID_BASE_RESOURCE + its number); Shift+F1 lets the user click
    // a menu item, button or window and opens its help.
    void OnHelp();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnContextHelp();
    bool InContextHelpMode() const { return m_bHelpMode; }
    void EndContextHelpMode();
    // Closes the main window (it asks every document first); default for ID_APP_EXIT.
    void OnAppExit();

    // Routing: the application's own table, then its defaults (ID_APP_EXIT).
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;

    CMDIFrameWnd* m_pMainWnd = nullptr;
    QString m_strHelpFilePath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectIdle();
    void DestroyMainWnd();
    void Idle();
    bool ContextHelpClick(QObject* watched, QEvent* event);

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    int m_nLoopExitCode = 0;
    bool m_bInIdle = false;
    bool m_bIdleConnected = false;
    bool m_bHelpMode = false;
};

CWinApp* AfxGetApp();
CMDIFrameWnd* AfxGetMainWnd();

// Qt's own dialogs and buttons (file and font dialogs, text-field menus) speak German: installs
// Qt's German translation into the running application; false when it is not installed.
bool InstallQtGermanTranslation();

// The help engine: shows helpFile at data for command (HELP_CONTEXT, HELP_INDEX, ...).
using FwHelpFunction =
    std::function<void(const QString& helpFile, unsigned long data, unsigned command)>;
void SetFwHelpFunction(FwHelpFunction function);
