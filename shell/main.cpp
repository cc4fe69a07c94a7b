// slda: the desktop program.
#include "shell/dialogs/meldungen_gui.h"
#include "shell/qemlohn.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    InstallGuiMeldungen();
    int result = 0;
    {
        CQemlohnApp app;
        result = app.Run();
    }
    UninstallGuiMeldungen();
    return result;
}
