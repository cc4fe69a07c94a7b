// Building the controls of a form or dialog: a control under its dialog number, a label whose
// mnemonic goes to its field, a real field with its display mask.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/kit/tbfloat.h"
#include "resources/stringtable_qt.h"

#include <QLabel>
#include <QString>

template <typename W> W* NewControl(QWidget* parent, int id) {
    auto* pControl = new W(parent);
    SetDlgCtrlID(pControl, id);
    return pControl;
}

// The label shows text textId; id 0 leaves it without a number.
inline QLabel* NewLabel(QWidget* parent, unsigned textId, QWidget* buddy, int id = 0) {
    auto* pLabel = new QLabel(LoadQString(textId), parent);
    pLabel->setBuddy(buddy);
    if (id != 0)
        SetDlgCtrlID(pLabel, id);
    return pLabel;
}

// A mask such as "9999999,99"; width 0 keeps the width the mask needs.
inline TbFloat* NewReal(QWidget* parent, int id, const char* mask, int width = 0) {
    auto* pFeld = NewControl<TbFloat>(parent, id);
    pFeld->SetMask(QString::fromLatin1(mask));
    if (width != 0)
        pFeld->setFixedWidth(width);
    return pFeld;
}
