// Frames: the multiple-document main frame (menu bar, MDI area, toolbar, status bar) and the
// child frames that hold one view each.
//
// Command routing: active view -> its document -> child frame -> main frame -> application.
// A command without a handler there is disabled. Menu items and toolbar buttons are QActions
// carrying command numbers (CreateCommandAction); their state comes from the update handlers
// before a menu opens and at idle time; choosing one sends its command, if it is enabled.
// Keys are looked up in the active child's accelerator table (its template's resource
// number) and then in the main frame's.
#pragma once

#include "platform/framework/wnd.h"

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <map>
#include <vector>

class CDocument;
class CMDIFrameWnd;
class CView;
class QMdiArea;
class QMenu;

class CMDIChildWnd : public QMdiSubWindow, public CWnd {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    QWidget* GetWidget() const override { return const_cast<CMDIChildWnd*>(this); }

    CView* GetActiveView() const { return m_pView; }
    // Makes view the frame's view (the frame's widget).
    void SetView(CView* view);
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const;
    // The resource number of the document's template (menu and accelerators), 0 if none.
    unsigned GetResourceId() const;

    // After the document is open: the view's initial update, size and place, title, show
    // and activate.
    virtual void InitialUpdateFrame(CDocument* document, bool makeVisible);
    // Size and position when first shown. Default: the view's size plus the frame; a child
    // after the first is placed cascading from the one made before it.
    virtual void SizeAndPlaceFrame();
    // Sets the window title; default: the document's title.
    virtual void OnUpdateFrameTitle();

    void MDIActivate();
    void MDIRestore();
    bool IsIconic() const { return isMinimized(); }

    // Closes at once without asking: the view leaves its document (the document goes with
    // its last view), the window is deleted later.
    void DestroyWindow();
    bool IsBeingDestroyed() const { return m_bDestroying; }

    // Routing: the active view (and through it its document), then the frame itself.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;

protected:
    // The frame becomes (true) or stops being the active child.
    virtual void OnMDIActivate(bool activate);
    // Closing by the window's close box or menu: the document's CanCloseFrame decides.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CMDIFrameWnd;
    CView* m_pView = nullptr;
    bool m_bDestroying = false;
};

class CMDIFrameWnd : public QMainWindow, public CWnd {
    Q_OBJECT
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    QWidget* GetWidget() const override { return const_cast<CMDIFrameWnd*>(this); }

    // The frame of resource number resourceId: title string, menu and accelerator table of
    // that number; makes the MDI area. Registers as the application's main window when it
    // has none.
    bool LoadFrame(unsigned resourceId);
    unsigned GetResourceId() const { return m_nIDResource; }
    // The main window's title; kept when children are maximised or activated.
    void SetFrameTitle(const QString& title);

    QMdiArea* GetMDIArea() const { return m_pMdiArea; }
    // The active (current) child frame, also while another window has the focus.
    CMDIChildWnd* MDIGetActive() const;
    // Child frames in creation order.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    void MDIActivate(CMDIChildWnd* child);
    void MDINext();
    void MDICascade();
    void MDITile(bool vertical);
    void MDIIconArrange();

    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    // A menu resource of this frame: its popups (owned by the caller, usually children of the
    // frame) in menu-bar order and the popup that lists the child windows (or null). The
    // frame shows the menu of the active child's resource number, else its own.
    void SetMenuResource(unsigned resourceId, const QList<QMenu*>& popups,
                         QMenu* windowMenu = nullptr);
    unsigned GetShownMenuResource() const { return m_nShownMenu; }
    // Re-selects the menu and accelerators for the active child.
    void UpdateMenuAndAccelerators();

    // Sends a command: if its update handlers leave it enabled, routes it. True when run.
    bool SendCommand(unsigned id);
    // The same, later (from the event loop).
    void PostCommand(unsigned id);
    // Sends the command of key if the accelerator tables have one; true when the key was an
    // accelerator (run or not).
    bool TranslateAccelerator(QKeyCombination key);
    // The command of key in the accelerator tables (active child's first), 0 if none.
    unsigned AcceleratorCommand(QKeyCombination key) const;

    // Updates the state of every item of popup from the update handlers.
    void UpdateMenuItems(QMenu* popup);
    // Updates the toolbars and status-bar panes (idle time).
    void UpdateCommandUI();
    // Updates the status-bar panes only.
    void UpdateStatusBarPanes();
    // The text of the status bar's message pane for a command (its prompt), default: the
    // string-table text of its number.
    virtual QString GetMessageString(unsigned id) const;

    // Routing: the active child (view, document, child frame), the frame's own table, the
    // framework's window commands, the application.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;

protected:
    // A popup is about to open, before its items are updated.
    virtual void OnInitMenuPopup(QMenu* popup);
    // Closing: every document's SaveModified; then all documents close and the program ends.
    virtual bool OnClose();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CMDIChildWnd;
    struct MenuResource {
        QList<QMenu*> popups;
        QMenu* windowMenu;
    };
    void BindMenu(QMenu* popup);
    void ShowMenu(unsigned resourceId);
    void ChildActivated(QMdiSubWindow* window);
    void FillWindowMenu(QMenu* popup);
    bool DefaultWindowCommand(unsigned id, CmdMsg kind, CCmdUI* pCmdUI);
    void KeepTitle();

    unsigned m_nIDResource = 0;
    unsigned m_nShownMenu = 0;
    unsigned m_nAccelTable = 0;
    QString m_strTitle;
    QMdiArea* m_pMdiArea = nullptr;
    QPointer<CMDIChildWnd> m_pActiveChild;
    std::map<unsigned, MenuResource> m_menus;
    QList<QAction*> m_windowListActions;
};
