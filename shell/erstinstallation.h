// The start of an installed program on an account that has no installation yet: the
// desktop menu starts slda with no settings of its own and in no particular directory.
#pragma once

#include <string>

// When the settings file is missing from the Windows directory, creates the user's
// installation in UserInstallationDirectory() with the setup program setupProgram, as
// "slda-setup --config WINDOWSDIR TARGET" would. True when the settings file is there
// afterwards; otherwise a message has shown what the setup program reported.
bool EigeneInstallationBereitstellen(const std::string& setupProgram);

// The setup program installed beside the running program.
std::string SetupProgrammNebenan();

// Changes into the program directory named by the settings (Verzeichnisse/Prog), where the
// program opens its country file by its bare name. A missing or unusable entry is left to the
// start-up checks, which name it.
void InsProgrammverzeichnisWechseln();
