// The framework's message box. The framework never shows a box of its own: every message goes
// through one installable function (the program installs its own message box there). Without
// one, messages go to Meldungen() (qz_lib/meldung.h).
#pragma once

#include "qz_lib/meldung.h"

#include <QString>

#include <functional>

// style: MB_ button set, picture, default button and alignment bits; helpId is passed through
// and may be ignored. Returns IDOK, IDCANCEL, IDYES, ...
using FwMessageBoxFunction =
    std::function<int(const QString& text, unsigned style, unsigned helpId)>;

// An empty function restores the default (Meldungen()).
void SetFwMessageBoxFunction(FwMessageBoxFunction function);

int AfxMessageBox(const QString& text, unsigned style = MB_OK, unsigned helpId = 0);
// The string-table text of that number.
int AfxMessageBox(unsigned textId, unsigned style = MB_OK, unsigned helpId = 0);
