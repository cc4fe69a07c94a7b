// Command routing: command numbers go to targets with handler tables; update handlers set
// the state of the menu items and buttons bound to a command through a CCmdUI.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QObject;

// What a target is asked for a command.
enum class CmdMsg {
    Execute, // run the command handler
    Update,  // run the update handler with the CCmdUI
    Query,   // only answer whether a command handler exists
};

// The state of one user-interface element of a command (menu item, toolbar button, status
// pane), set by an update handler.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 clear, 1 checked, 2 indeterminate (shown as checked where the element has no third state).
    virtual void SetCheck(int check = 1);
    virtual void SetText(const QString& text);

    // Asks target for the update handler; with disableIfNoHandler, a command with neither an
    // update handler that enables it nor a command handler is disabled.
    void DoUpdate(class CCmdTarget* target, bool disableIfNoHandler);

    unsigned m_nID;
    bool m_bEnableChanged = false;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    QString m_strText;
    bool m_bTextChanged = false;
};

// CCmdUI of a QAction (menu item or toolbar button): Enable, SetCheck and SetText act on it.
class CActionCmdUI : public CCmdUI {
public:
    explicit CActionCmdUI(QAction* action);
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const QString& text) override;

private:
    QAction* m_pAction;
};

// A CCmdUI that only records; used to ask whether a command is enabled before it runs.
class CTestCmdUI : public CCmdUI {
public:
    explicit CTestCmdUI(unsigned id) : CCmdUI(id) {}
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers the command to this target and to the targets it routes to. True when a handler
    // took it (Execute, Update) or exists (Query). The default asks this target's own table.
    virtual bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI);

    // Only this target's own table.
    bool DispatchOwn(unsigned id, CmdMsg kind, CCmdUI* pCmdUI);

    // Registers handlers. Within one target the first matching entry wins: a command bound
    // twice is handled by the entry registered first. The framework's own standard commands
    // (IDOK, IDCANCEL, ID_HELP of dialogs, the window commands, ID_APP_EXIT) are defaults
    // behind the table, so a program's entry always takes them over.
    void OnCommand(unsigned id, std::function<void()> handler);
    void OnCommandRange(unsigned first, unsigned last, std::function<void(unsigned id)> handler);
    void OnUpdateCommandUI(unsigned id, std::function<void(CCmdUI*)> handler);
    void OnUpdateCommandUIRange(unsigned first, unsigned last,
                                std::function<void(CCmdUI*)> handler);

private:
    struct CommandEntry {
        unsigned first;
        unsigned last;
        std::function<void(unsigned)> handler;
    };
    struct UpdateEntry {
        unsigned first;
        unsigned last;
        std::function<void(CCmdUI*)> handler;
    };
    const CommandEntry* FindCommand(unsigned id) const;
    const UpdateEntry* FindUpdate(unsigned id) const;

    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

// QActions that stand for a command carry its number.
QAction* CreateCommandAction(QObject* parent, unsigned id, const QString& text);
void SetCommandId(QAction* action, unsigned id);
// 0 for an action without a command number.
unsigned CommandId(const QAction* action);

// Asks target (with its routing) whether the command is enabled now: its update handler
// decides, else the existence of a command handler.
bool IsCommandEnabled(CCmdTarget* target, unsigned id);
