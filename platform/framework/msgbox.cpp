/*
 * Funnels both forms of the message call into Meldungen() as UTF-8 text with an empty second
 * string; the help number goes no further.
 */
#include "platform/framework/msgbox.h"

#include "resources/stringtable_qt.h"

int AfxMessageBox(const QString& text, unsigned style, unsigned) {
    return Meldungen().MessageBox(text.toStdString(), std::string(), style);
}

int AfxMessageBox(unsigned textId, unsigned style, unsigned helpId) {
    return AfxMessageBox(LoadQString(textId), style, helpId);
}
