#include "platform/framework/msgbox.h"

#include "resources/stringtable.h"

int AfxMessageBox(const QString& text, unsigned style, unsigned) {
    return Meldungen().MessageBox(text.toStdString(), std::string(), style);
}

int AfxMessageBox(unsigned textId, unsigned style, unsigned helpId) {
    return AfxMessageBox(QString::fromStdString(LoadStr(textId)), style, helpId);
}
