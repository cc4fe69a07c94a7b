#include "platform/framework/msgbox.h"

#include "resources/stringtable.h"

namespace {

FwMessageBoxFunction& Installed() {
    static FwMessageBoxFunction function;
    return function;
}

} // namespace

void SetFwMessageBoxFunction(FwMessageBoxFunction function) {
    Installed() = std::move(function);
}

int AfxMessageBox(const QString& text, unsigned style, unsigned helpId) {
    if (Installed())
        return Installed()(text, style, helpId);
    return Meldungen().MessageBox(text.toStdString(), std::string(), style);
}

int AfxMessageBox(unsigned textId, unsigned style, unsigned helpId) {
    return AfxMessageBox(QString::fromStdString(LoadStr(textId)), style, helpId);
}
