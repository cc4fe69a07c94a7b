/*
 * Routes command numbers to handlers and carries the answers of update handlers back to actions. A
 * target keeps two tables of number ranges, one for commands and one for updates, and DispatchOwn
 * searches the one that fits the kind of request. DoUpdate drives a CCmdUI through the target: the
 * update handler sets the state, and where it leaves enabling open, the existence of a command
 * handler decides.
 */
#include "platform/framework/cmdtarget.h"

#include <QAction>
#include <QVariant>

#include <algorithm>

namespace {

constexpr const char* COMMAND_PROPERTY = "sldaCommandId";

template <class Entries>
auto FindFirst(const Entries& entries, unsigned id) -> decltype(&entries.front()) {
    // Both ends of a range belong to it, and the search runs in order of registration. The pointer
    // returned points into the vector, so it holds only until the table changes.
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) {
        return id >= entry.first && id <= entry.last;
    });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

void CCmdUI::Enable(bool on) {
    m_bEnabled = on;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(const QString& text) {
    m_strText = text;
    m_bTextChanged = true;
}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
    // Cleared so that only an Enable call made during this update counts below.
    m_bEnableChanged = false;
    if (target == nullptr) {
        if (disableIfNoHandler)
            Enable(false);
        return;
    }
    target->OnCmdMsg(m_nID, CmdMsg::Update, this);
    // A handler that only sets a check mark or text leaves the flag false; the command is then
    // enabled exactly when a command handler exists.
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(target->OnCmdMsg(m_nID, CmdMsg::Query, nullptr));
}

CActionCmdUI::CActionCmdUI(QAction* action) : CCmdUI(CommandId(action)), m_pAction(action) {}

void CActionCmdUI::Enable(bool on) {
    CCmdUI::Enable(on);
    m_pAction->setEnabled(on);
}

void CActionCmdUI::SetCheck(int check) {
    CCmdUI::SetCheck(check);
    // An action becomes checkable at its first nonzero check. A check of 0 on a plain action
    // leaves it plain, and 2 is shown as checked.
    if (check != 0 && !m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    if (m_pAction->isCheckable())
        m_pAction->setChecked(check != 0);
}

void CActionCmdUI::SetText(const QString& text) {
    CCmdUI::SetText(text);
    m_pAction->setText(text);
}

bool CCmdTarget::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    return DispatchOwn(id, kind, pCmdUI);
}

bool CCmdTarget::DispatchOwn(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (kind == CmdMsg::Update) {
        const UpdateEntry* entry = FindUpdate(id);
        if (entry == nullptr || pCmdUI == nullptr)
            return false;
        entry->handler(pCmdUI);
        return true;
    }
    const CommandEntry* entry = FindCommand(id);
    if (entry == nullptr)
        return false;
    // A Query comes this far too, but only gets the answer true without running the handler.
    if (kind == CmdMsg::Execute) {
        // The handler may replace the table; it runs on its own copy.
        const auto handler = entry->handler;
        handler(id);
    }
    return true;
}

void CCmdTarget::OnCommand(unsigned id, std::function<void()> handler) {
    // Stored as the range id to id, with a wrapper that drops the number, so single commands and
    // ranges share one table and one search.
    m_commands.push_back({id, id, [handler = std::move(handler)](unsigned) { handler(); }});
}

void CCmdTarget::OnCommandRange(unsigned first, unsigned last,
                                std::function<void(unsigned id)> handler) {
    m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(unsigned id, std::function<void(CCmdUI*)> handler) {
    m_updates.push_back({id, id, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUIRange(unsigned first, unsigned last,
                                        std::function<void(CCmdUI*)> handler) {
    m_updates.push_back({first, last, std::move(handler)});
}

const CCmdTarget::CommandEntry* CCmdTarget::FindCommand(unsigned id) const {
    return FindFirst(m_commands, id);
}

const CCmdTarget::UpdateEntry* CCmdTarget::FindUpdate(unsigned id) const {
    return FindFirst(m_updates, id);
}

QAction* CreateCommandAction(QObject* parent, unsigned id, const QString& text) {
    auto* action = new QAction(text, parent);
    SetCommandId(action, id);
    return action;
}

void SetCommandId(QAction* action, unsigned id) {
    action->setProperty(COMMAND_PROPERTY, id);
}

unsigned CommandId(const QAction* action) {
    if (action == nullptr)
        return 0;
    // An action without the property yields an invalid QVariant, which converts to 0.
    return action->property(COMMAND_PROPERTY).toUInt();
}

bool IsCommandEnabled(CCmdTarget* target, unsigned id) {
    // The state object touches no control, so asking changes nothing on screen. A null target
    // counts as disabled.
    CTestCmdUI state(id);
    state.DoUpdate(target, true);
    return state.m_bEnabled;
}
