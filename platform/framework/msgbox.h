// The framework's message box. The framework never shows a box of its own: every message goes
// to Meldungen() (platform/meldung/meldung.h), where the program installs its message box.
#pragma once

#include "platform/meldung/meldung.h"

#include <QString>

// style: MB_ button set, picture, default button and alignment bits; helpId is passed through
// and may be ignored. Returns IDOK, IDCANCEL, IDYES, ...
int AfxMessageBox(const QString& text, unsigned style = MB_OK, unsigned helpId = 0);
// The string-table text of that number.
int AfxMessageBox(unsigned textId, unsigned style = MB_OK, unsigned helpId = 0);
