// slda-setup DIR: creates a complete installation of Soldara '95 under DIR and its
// configuration directory.
#include "tools/slda-setup/installation.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* HILFE =
    "Aufruf: slda-setup [--config VERZEICHNIS] [--replace] ZIELVERZEICHNIS\n"
    "\n"
    "Legt unter ZIELVERZEICHNIS eine vollständige Installation an (Prog, Daten, QZDaten)\n"
    "und im Konfigurationsverzeichnis SLDA.INI und WIN.INI.\n"
    "\n"
    "  --config VERZEICHNIS  Konfigurationsverzeichnis (sonst $SLDA_WINDIR,\n"
    "                        $XDG_CONFIG_HOME/soldara95 oder ~/.config/soldara95)\n"
    "  --replace             eine vorhandene Installation ersetzen\n"
    "  --help                diese Hilfe\n";

// An installation that already exists also ends with EXIT_ERFOLG; EXIT_AUFRUF is kept for errors
// in the command line itself.
enum : int { EXIT_ERFOLG = 0, EXIT_FEHLER = 1, EXIT_AUFRUF = 2 };

struct Aufruf {
    SetupAuftrag auftrag;
    bool bHilfe = false;
};

// Shows the reason followed by the full help text and returns the exit code, so main can hand it
// straight back.
int Aufruffehler(const std::string& text) {
    Meldungen().MessageBox(text + "\n" + HILFE, "", MB_OK | MB_ICONSTOP);
    return EXIT_AUFRUF;
}

// Fills aufruf from the arguments; an empty text means they are fine.
std::string AufrufLesen(int argc, char** argv, Aufruf& aufruf) {
    bool konfigurationGegeben = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Help is only noted here and the loop goes on, so a later unknown option is still
            // reported as an error.
            aufruf.bHilfe = true;
        } else if (arg == "--replace") {
            aufruf.auftrag.bErsetzen = true;
        } else if (arg == "--config") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                return "--config verlangt ein Verzeichnis.";
            }
            // The increment consumes the value. With "--config /a /b", i moves from 1 to 2 here,
            // and the next round reads /b as the target directory.
            aufruf.auftrag.sKonfiguration = argv[++i];
            konfigurationGegeben = true;
        } else if (arg.starts_with("-")) {
            // This test must stay below the known options, which also begin with a dash. A target
            // whose name starts with one has to be written as "./-name".
            return "Unbekannte Option: " + std::string(arg);
        } else if (!aufruf.auftrag.sZiel.empty()) {
            // A target that is already filled marks this as the second one.
            return "Es ist nur ein Zielverzeichnis erlaubt.";
        } else {
            aufruf.auftrag.sZiel = arg;
        }
    }
    // Must come before the target check, otherwise "--help" alone would be answered with the
    // missing-target error.
    if (aufruf.bHilfe) {
        return {};
    }
    if (aufruf.auftrag.sZiel.empty()) {
        return "Es wurde kein Zielverzeichnis angegeben.";
    }
    // The default directory is looked up only when --config was not given, so the option takes
    // precedence over it.
    if (!konfigurationGegeben) {
        aufruf.auftrag.sKonfiguration = WindowsDirectory();
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    Aufruf aufruf;
    if (std::string fehler = AufrufLesen(argc, argv, aufruf); !fehler.empty()) {
        return Aufruffehler(fehler);
    }
    if (aufruf.bHilfe) {
        std::fputs(HILFE, stdout);
        return EXIT_ERFOLG;
    }
    // Everything this run reads or writes as "Windows directory" is the one being set up.
    setenv("SLDA_WINDIR", aufruf.auftrag.sKonfiguration.c_str(), 1);

    const SetupAuftrag& auftrag = aufruf.auftrag;
    switch (InstallationAnlegen(auftrag)) {
    case SetupErgebnis::Angelegt:
        std::printf("Installation angelegt: %s\nEinstellungen: %s\n", auftrag.sZiel.c_str(),
                    auftrag.sKonfiguration.c_str());
        return EXIT_ERFOLG;
    case SetupErgebnis::Vorhanden:
        Meldungen().MessageBox("Die Installation in " + auftrag.sZiel + " (Einstellungen in " +
                                   auftrag.sKonfiguration +
                                   ") ist bereits vorhanden und bleibt unverändert.\n"
                                   "Mit --replace wird sie ersetzt.",
                               "", MB_OK | MB_ICONINFORMATION);
        return EXIT_ERFOLG;
    case SetupErgebnis::Fehler:
        // The other two results return from inside the switch; only a failure reaches the message
        // below.
        break;
    }
    Meldungen().MessageBox("Die Installation wurde nicht angelegt.", "", MB_OK | MB_ICONSTOP);
    return EXIT_FEHLER;
}
