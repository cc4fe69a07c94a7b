// Creating a complete installation: program, data and shared data directories under one
// directory, and the configuration directory with SLDA.INI and WIN.INI.
#pragma once

#include <string>

struct SetupAuftrag {
    std::string sZiel;          // the installation directory
    std::string sKonfiguration; // the configuration ("Windows") directory
    bool bErsetzen = false;     // replace an existing installation
};

enum class SetupErgebnis {
    Angelegt,
    Vorhanden, // left as it was
    Fehler,    // a message has been shown; nothing existing was changed
};

// The installation is built beside the target and moved into place only when complete, so a
// failure never leaves half an installation or damages the one that was there.
SetupErgebnis InstallationAnlegen(const SetupAuftrag& auftrag);
