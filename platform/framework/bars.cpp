/*
 * Builds a frame's tool bar and status bar from lists of command numbers. A tool bar button is a
 * QAction that carries its number, and a trigger turns it back into that number and sends it to
 * the frame window around the bar. The status bar keeps a record per pane whose text is held apart
 * from what the label shows, so a disabled pane can go blank and later get its text back. In both
 * classes an index is a position in the list passed in, separators included.
 */
#include "platform/framework/bars.h"

#include "platform/framework/cmdtarget.h"
#include "platform/framework/frame.h"
#include "platform/framework/fwres.h"
#include "resources/stringtable_qt.h"

#include <QAction>
#include <QIcon>
#include <QLabel>

namespace {} // namespace

CToolBar::CToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) {
        const unsigned id = CommandId(action);
        // The window is looked up at each trigger, so the bar may be built before it is placed in
        // its frame. Under another kind of window, or for an action without a number (0), the
        // trigger does nothing.
        if (auto* frame = qobject_cast<CMDIFrameWnd*>(window()); frame && id != 0)
            frame->SendCommand(id);
    });
}

void CToolBar::SetButtons(const std::vector<unsigned>& ids) {
    clear();
    m_ids = ids;
    for (unsigned id : ids) {
        if (id == ID_SEPARATOR) {
            addSeparator();
            continue;
        }
        QAction* action = CreateCommandAction(this, id, LoadQString(id));
        action->setStatusTip(LoadQString(id));
        action->setToolTip(LoadQString(id));
        addAction(action);
        // The bar has a widget for the action only after addAction. An unset QSize is invalid, so
        // until SetSizes is called the buttons keep their natural size.
        if (m_buttonSize.isValid())
            widgetForAction(action)->setFixedSize(m_buttonSize);
    }
}

void CToolBar::SetSizes(const QSize& button, const QSize& image) {
    // Kept for buttons that a later SetButtons creates; the loop below serves those already there,
    // so the two calls may come in either order.
    m_buttonSize = button;
    setIconSize(image);
    for (QAction* action : actions()) {
        if (!action->isSeparator())
            widgetForAction(action)->setFixedSize(button);
    }
}

// With the items 10, ID_SEPARATOR, 20 the number 20 gives index 2. Separators share one number and
// are therefore not found by it.
int CToolBar::CommandToIndex(unsigned id) const {
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == id && id != ID_SEPARATOR)
            return static_cast<int>(i);
    }
    return -1;
}

unsigned CToolBar::GetItemID(int index) const {
    return index >= 0 && index < ButtonCount() ? m_ids[static_cast<std::size_t>(index)] : 0;
}

QAction* CToolBar::ButtonAction(unsigned id) const {
    for (QAction* action : actions()) {
        if (CommandId(action) == id && id != ID_SEPARATOR)
            return action;
    }
    return nullptr;
}

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
}

void CStatusBar::SetIndicators(const std::vector<unsigned>& ids) {
    for (Pane& pane : m_panes) {
        // removeWidget only takes the label out of the bar and hides it, so it must be deleted as
        // well.
        removeWidget(pane.label);
        delete pane.label;
    }
    m_panes.clear();
    for (unsigned id : ids) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        const QString text = id == ID_SEPARATOR ? QString() : LoadQString(id);
        label->setText(text);
        if (id == ID_SEPARATOR) {
            addWidget(label, 1);
        } else {
            label->setAlignment(Qt::AlignCenter);
            // The width is fixed from the indicator's own text: 30 pixels of text give a minimum
            // of 38. The pane so keeps its place when it is disabled and its label is blank.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
            addPermanentWidget(label);
        }
        m_panes.push_back({id, label, text, true});
    }
}

// Unlike in the tool bar, ID_SEPARATOR can be found here; the message text functions depend on
// that.
int CStatusBar::CommandToIndex(unsigned id) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

unsigned CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < PaneCount() ? m_panes[static_cast<std::size_t>(index)].id : 0;
}

bool CStatusBar::SetPaneText(int index, const QString& text) {
    if (index < 0 || index >= PaneCount())
        return false;
    Pane& pane = m_panes[static_cast<std::size_t>(index)];
    pane.text = text;
    // The text is recorded even while the pane is disabled, and EnablePane shows it later.
    pane.label->setText(pane.enabled ? text : QString());
    // Paints the message at once, so it is visible even when the caller goes on working without
    // returning to the event loop.
    if (pane.id == ID_SEPARATOR)
        pane.label->repaint();
    return true;
}

QString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < PaneCount() ? m_panes[static_cast<std::size_t>(index)].text
                                             : QString();
}

void CStatusBar::SetMessageText(const QString& text) {
    // Without a message pane the index is -1, which SetPaneText rejects, so the text is dropped.
    SetPaneText(CommandToIndex(ID_SEPARATOR), text);
}

QString CStatusBar::GetMessageText() const {
    return GetPaneText(CommandToIndex(ID_SEPARATOR));
}

void CStatusBar::EnablePane(int index, bool enabled) {
    if (index < 0 || index >= PaneCount())
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(index)];
    if (pane.enabled == enabled)
        return;
    pane.enabled = enabled;
    pane.label->setText(enabled ? pane.text : QString());
}

bool CStatusBar::IsPaneEnabled(int index) const {
    return index >= 0 && index < PaneCount() && m_panes[static_cast<std::size_t>(index)].enabled;
}
