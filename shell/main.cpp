// slda: the desktop program.
#include "platform/framework/winapp.h"
#include "qz_lib/einstellungen.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/meldungen_gui.h"
#include "shell/erstinstallation.h"
#include "shell/qemlohn.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Ausgeben(std::FILE* ziel, const QString& text) {
    std::fputs(text.toStdString().c_str(), ziel);
}

// A variable that is set but empty counts as not set.
bool Gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    return wert && *wert;
}

// Qt would abort with its own English message when it finds no display to connect to.
bool AnzeigeVorhanden(int argc, char** argv) {
    // Looks only at whether a display is named, not at whether it can be reached.
    if (Gesetzt("QT_QPA_PLATFORM") || Gesetzt("DISPLAY") || Gesetzt("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        Ausgeben(stdout, LoadQString(IDS_SLDA_AUFRUF));
        // The flush brings a failed write to light, such as one to a full disk, and turns it into
        // exit code 2.
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        Ausgeben(stdout, LoadQString(IDS_SLDA_VERSION).arg(QEMLOHN_VERSION));
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (!AnzeigeVorhanden(argc, argv)) {
        Ausgeben(stderr, LoadQString(IDS_KEINE_ANZEIGE));
        return 1;
    }
    QApplication application(argc, argv);
    InstallQtGermanTranslation();
    // Has to come before the installation step, which may already need to show a message.
    InstallGuiMeldungen();
    // Stays 1 when no installation could be provided.
    int result = 1;
    if (EigeneInstallationBereitstellen(SetupProgrammNebenan())) {
        // Comes before the application object, because the country file is opened by its bare
        // name.
        InsProgrammverzeichnisWechseln();
        // Lives only in this block, so it is destroyed before the message boxes are uninstalled.
        CQemlohnApp app;
        result = app.Run();
    }
    UninstallGuiMeldungen();
    return result;
}
