// Control construction shared by the printing windows.
#pragma once

#include "platform/framework/wnd.h"

#include <QPushButton>
#include <QString>

// Creates a control owned by its parent and gives it the id under which the dialogs look it up
// again.
template <class T> T* NeuesElement(QWidget* parent, int id) {
    auto* element = new T(parent);
    SetDlgCtrlID(element, id);
    return element;
}

inline QPushButton* NeuerKnopf(QWidget* parent, int id, const QString& text) {
    auto* knopf = NeuesElement<QPushButton>(parent, id);
    knopf->setText(text);
    // Otherwise a focused button in a dialog would take Enter away from the default button.
    knopf->setAutoDefault(false);
    return knopf;
}
