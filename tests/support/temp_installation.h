// A temporary installation of Soldara '95 for tests: runs slda-setup from $SLDA_BIN_DIR (else
// the build's bin directory) into a fresh temporary directory, with its own configuration
// directory, and removes both at the end.
// The program is meant to be started in Prog(), where "qz_land.btw" lies, with SLDA_WINDIR set
// to Config().
#pragma once

#include "tests/support/temp_dir.h"

#include <cstddef>
#include <string>
#include <vector>

struct ToolErgebnis {
    int exitCode = -1; // -1 when the program could not be run or did not exit normally
    std::string out;
    std::string err;
};

// Runs name from $SLDA_BIN_DIR (else the build's bin directory) with args (no shell), stdinText as
// its standard input.
ToolErgebnis RunTool(const std::string& name, const std::vector<std::string>& args,
                     const std::string& stdinText = "");

class TempInstallation {
public:
    TempInstallation();
    // An installation whose directory, without its closing "/", is zielLaenge characters long.
    explicit TempInstallation(std::size_t zielLaenge);
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    // True when slda-setup succeeded; otherwise Fehler() says why.
    bool Ok() const { return m_bOk; }
    const std::string& Fehler() const { return m_sFehler; }
    const ToolErgebnis& SetupErgebnis() const { return m_setup; }

    // Runs slda-setup again on the same directories with further options (e.g. "--replace").
    ToolErgebnis SetupErneut(const std::vector<std::string>& optionen = {}) const;

    // The directories, each ending in "/".
    const std::string& Root() const { return m_sInstallation; }
    std::string Prog() const { return m_sInstallation + "Prog/"; }
    std::string Daten() const { return m_sInstallation + "Daten/"; }
    std::string QZDaten() const { return m_sInstallation + "QZDaten/"; }
    const std::string& Config() const { return m_sConfig; }
    std::string SldaIni() const { return m_sConfig + "SLDA.INI"; }

    // Changes one key of the installation's SLDA.INI (e.g. "Grundwerte"/"Gesetzt" = "1" to
    // skip the preferences dialog of the first start).
    bool SetIni(const std::string& section, const std::string& key, const std::string& value) const;

private:
    std::vector<std::string> SetupArgs() const;

    TempDir m_temp;
    std::string m_sInstallation;
    std::string m_sConfig;
    ToolErgebnis m_setup;
    bool m_bOk = false;
    std::string m_sFehler;
};
