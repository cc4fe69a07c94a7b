/*
 * Keeps a registration count and, while it is above zero, prepares the backgrounds of dialogs.
 * Ctl3dSubclassDlg returns 0 and changes nothing before the first registration.
 */
#include "shell/dialogs/ctl3d.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace {

int g_iRegistriert = 0;

constexpr unsigned KIND_STATIC = 0x10;
constexpr unsigned KIND_FRAME = 0x20;

unsigned Kind(const QWidget* control) {
    // QLabel derives from QFrame, so it must be tested first. Scroll areas are frames too, but
    // keep their own background.
    if (qobject_cast<const QLabel*>(control))
        return KIND_STATIC;
    if (qobject_cast<const QFrame*>(control) && !qobject_cast<const QAbstractScrollArea*>(control))
        return KIND_FRAME;
    return 0;
}

} // namespace

std::int16_t Ctl3dRegister() {
    ++g_iRegistriert;
    return 1;
}

std::int16_t Ctl3dUnregister() {
    // Stops at zero, so a surplus call cannot cancel a later registration.
    if (g_iRegistriert > 0)
        --g_iRegistriert;
    return 1;
}

bool Ctl3dIsRegistered() {
    return g_iRegistriert > 0;
}

std::int16_t Ctl3dSubclassDlg(QWidget* dialog, unsigned controlKinds) {
    if (!dialog || !Ctl3dIsRegistered())
        return 0;
    dialog->setBackgroundRole(QPalette::Window);
    dialog->setAutoFillBackground(true);
    // Static texts and frames show the dialog's face instead of a background of their own.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (Kind(control) & controlKinds)
            control->setAutoFillBackground(false);
    }
    return 1;
}
