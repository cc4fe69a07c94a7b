/*
 * Finds controls by number, groups them in tab order and moves text, check states and member data
 * between a window and its controls. Number and group mark are dynamic properties of the widgets
 * themselves, so there is no separate table to keep in step. CWnd looks a control up through
 * GetDlgItem and picks the setter by its Qt class, while data exchange runs the virtual
 * DoDataExchange with a fresh CDataExchange that carries the direction.
 */
#include "platform/framework/wnd.h"

#include "platform/framework/dataexchange.h"
#include "platform/framework/fwintern.h"
#include "platform/kit/tbradiobtn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr const char* ID_PROPERTY = "sldaDlgCtrlId";
constexpr const char* GROUP_PROPERTY = "sldaDlgGroup";

// Descendants of window in the tab order of its top-level window.
std::vector<QWidget*> TabOrder(const QWidget* window) {
    std::vector<QWidget*> ordered;
    QWidget* top = window->window();
    // The focus chain is a ring through the whole top-level window, so the walk ends when it is
    // back at top.
    for (QWidget* w = top->nextInFocusChain(); w != nullptr && w != top;
         w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w))
            ordered.push_back(w);
    }
    return ordered;
}

} // namespace

void SetDlgCtrlID(QWidget* control, int id) {
    control->setProperty(ID_PROPERTY, id);
}

int GetDlgCtrlID(const QWidget* control) {
    return control == nullptr ? 0 : control->property(ID_PROPERTY).toInt();
}

QWidget* FindDlgItem(const QWidget* parent, int id) {
    // A control without a number reads as 0, so a search for 0 would match the first unnumbered
    // child.
    if (parent == nullptr || id == 0)
        return nullptr;
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [id](const QWidget* w) { return GetDlgCtrlID(w) == id; });
    return found == children.end() ? nullptr : *found;
}

void SetDlgGroup(QWidget* control, bool groupStart) {
    control->setProperty(GROUP_PROPERTY, groupStart);
}

bool IsDlgGroupStart(const QWidget* control) {
    return control->property(GROUP_PROPERTY).toBool();
}

std::vector<QWidget*> DlgGroupFrom(const QWidget* window, QWidget* control) {
    const std::vector<QWidget*> ordered = TabOrder(window);
    const auto at = std::find(ordered.begin(), ordered.end(), control);
    if (at == ordered.end())
        return {control};
    auto first = at;
    while (first != ordered.begin() && !IsDlgGroupStart(*first))
        --first;
    // The search for the end starts behind control, so a marked control does not end its own
    // group. With tab order A B C D, A and D marked, and control C, first stops at A and last at
    // D; the result is C, A, B.
    auto last = std::next(at);
    while (last != ordered.end() && !IsDlgGroupStart(*last))
        ++last;
    std::vector<QWidget*> group(at, last);
    group.insert(group.end(), first, at);
    return group;
}

void SetButtonChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked)
        return;
    const bool exclusive = button->autoExclusive();
    // Qt refuses to uncheck the checked button of an auto-exclusive set, so the flag is off during
    // the change. Checking a button this way also leaves its auto-exclusive siblings as they are.
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

bool IsRadioButton(const QWidget* widget) {
    return qobject_cast<const QRadioButton*>(widget) != nullptr ||
           qobject_cast<const TbRadioBtn*>(widget) != nullptr;
}

bool CWnd::SetDlgItemText(int id, const QString& text) {
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (control != nullptr)
        control->setWindowTitle(text);
    // True says only that the control exists: a combo box that is not editable ignores a text it
    // has no entry for.
    return control != nullptr;
}

void CWnd::CheckDlgButton(int id, int check) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
        SetButtonChecked(button, check != 0);
}

bool CWnd::UpdateData(bool save) {
    CDataExchange exchange(GetWidget(), save);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CWnd::TakeOverWhileEditing() {
    CDataExchange exchange(GetWidget(), true);
    // The mode has to be set before DoDataExchange runs, since that one call handles the fields.
    exchange.TakeOver();
    DoDataExchange(&exchange);
}

void CWnd::DoDataExchange(CDataExchange*) {}
