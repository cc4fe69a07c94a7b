// The slda executable's command line: help and version without a display, and one German line
// instead of Qt's abort when there is no graphical session.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the slda executable through a shell with no display in its environment and checks exit
// code, standard output and standard error for three command lines. OhneAnzeige sends both streams
// to files in a temporary directory and reads them back with Lesen once the process has ended. A
// file that cannot be opened reads as an empty string.
std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream text;
    text << datei.rdbuf();
    return text.str();
}

struct Lauf {
    int exitCode = -1;
    std::string ausgabe;
    std::string fehler;
};

// Runs slda with args in an environment without any display or Qt platform.
Lauf OhneAnzeige(const std::string& args) {
    TempDir temp("slda-cli");
    const char* bin = std::getenv("SLDA_BIN_DIR");
    // Without SLDA_BIN_DIR the executable is taken from the current directory.
    const std::string programm = std::string(bin ? bin : ".") + "/slda";
    const std::string aus = temp.Path() + "/stdout.txt";
    const std::string fehler = temp.Path() + "/stderr.txt";
    const std::string befehl = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                               "SLDA_WINDIR='" +
                               temp.Path() + "' '" + programm + "' " + args + " > '" + aus +
                               "' 2> '" + fehler + "' < /dev/null";
    Lauf lauf;
    const int status = std::system(befehl.c_str());
    // A process killed by a signal gives -1 or the shell's 128 plus the signal number, so an abort
    // matches neither 0 nor 1.
    lauf.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    lauf.ausgabe = Lesen(aus);
    lauf.fehler = Lesen(fehler);
    return lauf;
}

TEST(SldaCommandLine, HelpAndVersionNeedNoDisplayAndNoSessionSaysSoInOneGermanLine) {
    const struct {
        const char* args;
        int exitCode;
        const char* ausgabe;
        const char* fehler;
    } faelle[] = {
        {"--help", 0, "Aufruf: slda [--help | --version]\n", ""},
        {"--version", 0, "slda (Soldara '95) 1.00\n", ""},
        {"", 1, "",
         "slda: Soldara '95 braucht eine grafische Sitzung, es ist aber keine Anzeige gesetzt "
         "(DISPLAY oder WAYLAND_DISPLAY).\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.args);
        const Lauf lauf = OhneAnzeige(f.args);
        EXPECT_EQ(lauf.exitCode, f.exitCode);
        // Only the beginning is compared, so the output may go on after the expected text. An
        // empty expectation would match anything this way, hence the next check.
        EXPECT_EQ(lauf.ausgabe.substr(0, std::string(f.ausgabe).size()), f.ausgabe);
        EXPECT_EQ(lauf.ausgabe.empty(), std::string(f.ausgabe).empty());
        EXPECT_EQ(lauf.fehler, f.fehler);
    }
}

} // namespace
