#include "shell/erstinstallation.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "qz_lib/inientry.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

bool EinstellungenVorhanden(const std::string& windowsVerzeichnis) {
    std::error_code ec;
    return std::filesystem::is_regular_file(windowsVerzeichnis + SLDA_INI_FILE, ec);
}

// Runs the setup program; what it printed, or why it could not run, goes into bericht.
void SetupAusfuehren(const std::string& setupProgram, const std::string& konfiguration,
                     const std::string& ziel, QString& bericht) {
    QProcess setup;
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QString::fromStdString(setupProgram),
                {QStringLiteral("--config"), QString::fromStdString(konfiguration),
                 QString::fromStdString(ziel)});
    if (!setup.waitForStarted() || !setup.waitForFinished(-1)) {
        bericht = LoadQString(IDS_SETUP_NICHT_GESTARTET)
                      .arg(QString::fromStdString(setupProgram), setup.errorString());
        return;
    }
    bericht = QString::fromUtf8(setup.readAll()).trimmed();
}

} // namespace

bool EigeneInstallationBereitstellen(const std::string& setupProgram) {
    const std::string konfiguration = WindowsDirectory();
    if (EinstellungenVorhanden(konfiguration)) {
        return true;
    }
    const std::string ziel = UserInstallationDirectory();
    QString bericht;
    SetupAusfuehren(setupProgram, konfiguration, ziel, bericht);
    if (EinstellungenVorhanden(konfiguration)) {
        return true;
    }
    // The box shows the first lines of the report, where the cause is; a terminal gets all.
    const std::string text = LoadQString(IDS_ERSTINSTALLATION_FEHLT).arg(bericht).toStdString();
    std::fprintf(stderr, "slda: %s\n", text.c_str());
    Meldungen().MessageBox(text, "", MB_OK | MB_ICONSTOP | MB_ALIGN_LEFT);
    return false;
}

std::string SetupProgrammNebenan() {
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/slda-setup")).toStdString();
}

void InsProgrammverzeichnisWechseln() {
    CIniEntry entry;
    entry.SetSection("Verzeichnisse");
    entry.SetKey("Prog");
    const std::string prog = entry.ReadDirectory();
    std::error_code ec;
    // A failure leaves the directory as it was; opening the country file then reports it.
    if (!entry.Failed()) {
        std::filesystem::current_path(prog, ec);
    }
}
