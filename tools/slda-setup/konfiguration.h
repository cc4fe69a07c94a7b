// The configuration directory of an installation: SLDA.INI pointing at the installation's
// directories, and WIN.INI with the German separators.
#pragma once

#include <string>

struct Programmdatei {
    std::string sGroesse; // reference size for the program-file check, empty without a file
    std::string sPruefsumme;
};

struct Verzeichnisse {
    std::string sProg; // each ends in "/"
    std::string sDaten;
    std::string sQZDaten;
};

// Writes every application key of SLDA.INI into iniPath (a full path). False, with a message
// shown, when a key cannot be written.
bool SldaIniSchreiben(const std::string& iniPath, const Verzeichnisse& verzeichnisse,
                      const Programmdatei& programm);

// Sets [intl] sThousand=. and sDecimal=, in the WIN.INI at winIniPath, keeping its other lines.
bool WinIniSchreiben(const std::string& winIniPath);
