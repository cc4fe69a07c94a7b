// Control numbers of dialog and form controls, radio groups, and CWnd: the part of a window
// class that finds its controls by number and moves data to and from them.
#pragma once

#include "platform/framework/cmdtarget.h"

#include <QString>

#include <vector>

class CDataExchange;
class QAbstractButton;
class QWidget;

// A control's dialog number (its identifier); 0 when it has none.
void SetDlgCtrlID(QWidget* control, int id);
int GetDlgCtrlID(const QWidget* control);
// The first descendant of parent with that number, null when there is none.
QWidget* FindDlgItem(const QWidget* parent, int id);

// Marks control as the first of a group (the windowing system's group style). The group runs
// in tab order up to the next control so marked.
void SetDlgGroup(QWidget* control, bool groupStart = true);
bool IsDlgGroupStart(const QWidget* control);
// The group of control within window, starting at control, in tab order, wrapping from the
// group's end to its start; control itself first. Only descendants of window count.
std::vector<QWidget*> DlgGroupFrom(const QWidget* window, QWidget* control);
// Whether the widget is a radio button (plain or kit).
bool IsRadioButton(const QWidget* widget);
// Sets a button's check state, also clearing an auto-exclusive radio button.
void SetButtonChecked(QAbstractButton* button, bool checked);

class CWnd : public CCmdTarget {
public:
    // The widget this window is.
    virtual QWidget* GetWidget() const = 0;

    QWidget* GetDlgItem(int id) const { return FindDlgItem(GetWidget(), id); }
    // Text of a line edit, label, button, combo box or text edit; false for a missing control.
    bool SetDlgItemText(int id, const QString& text);
    // Checks or clears a check box or radio button.
    void CheckDlgButton(int id, int check);

    // Moves data between members and controls: save true takes the controls' values into
    // the members and validates them; false fills the controls. False when a field failed:
    // the focus is on it and the exchange stopped there.
    bool UpdateData(bool save = true);
    // Takes the controls' values into the members while the user edits, where every change
    // takes over all fields: a field that fails keeps its member and the others are taken
    // over; its failure is reported once per edit of that field (CDataExchange::TakeOver).
    void TakeOverWhileEditing();

protected:
    // The exchange of this window's members; a derived class calls the DDX_ and DDV_
    // functions here. After a failed field every further DDX_ call does nothing, unless the
    // exchange takes over while the user edits.
    virtual void DoDataExchange(CDataExchange* pDX);
};
