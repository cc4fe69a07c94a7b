/*
 * Fills the program directory of an installation from what lies beside the running tool. The
 * tool's own location is the starting point for both public steps: one copies forms and help
 * files, the other links the desktop program and records its size and byte sum as decimal text.
 * Whatever is not found there is skipped as success, while a failed copy, read or link is reported
 * to the user and returned as false.
 */
#include "tools/slda-setup/programmdateien.h"

#include "platform/meldung/meldung.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Always returns false, so a caller can report and fail in one return statement.
bool Fehler(const std::string& was, const fs::path& pfad, const std::error_code& ec) {
    Meldungen().MessageBox(was + "\n" + pfad.string() + "\n" + ec.message(), "",
                           MB_OK | MB_ICONSTOP);
    return false;
}

// Every regular file of quelle into each of the targets; a missing source has nothing to ship.
bool DateienKopieren(const fs::path& quelle, std::initializer_list<fs::path> ziele) {
    std::error_code ec;
    if (!fs::is_directory(quelle, ec)) {
        return true;
    }
    for (const fs::directory_entry& eintrag : fs::directory_iterator(quelle, ec)) {
        if (!eintrag.is_regular_file(ec)) {
            continue;
        }
        // copy_file creates no directories, so every target must exist beforehand. The first
        // failure ends the run, and files copied until then stay.
        for (const fs::path& ziel : ziele) {
            fs::copy_file(eintrag.path(), ziel / eintrag.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
                return Fehler("Die Datei kann nicht kopiert werden:", eintrag.path(), ec);
            }
        }
    }
    // If the directory cannot be opened, the loop body never runs and ec still holds the reason.
    if (ec) {
        return Fehler("Das Verzeichnis kann nicht gelesen werden:", quelle, ec);
    }
    return true;
}

bool DateiLesen(const fs::path& pfad, std::string& inhalt) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        return false;
    }
    inhalt.assign(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
    return !datei.bad();
}

fs::path EigenesVerzeichnis() {
    std::error_code ec;
    // On Linux this link names the running executable, whatever the current directory or argv[0].
    // An empty path tells the callers that the location is unknown.
    fs::path selbst = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : selbst.parent_path();
}

} // namespace

int32_t ByteSumme(const std::string& data) {
    uint32_t summe = 0;
    for (char c : data) {
        // The int8_t step fixes the sign whether or not plain char is signed. Adding unsigned
        // makes overflow wrap: bytes 0x01 and 0xFF give 1 + 4294967295, which is 0.
        summe += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return static_cast<int32_t>(summe);
}

bool ProgrammdateienKopieren(const std::string& prog) {
    const fs::path verzeichnis = EigenesVerzeichnis();
    if (verzeichnis.empty()) {
        return true;
    }
    // Installed, the shipped files lie in the data directory; the build tree links the same
    // place to the sources.
    const fs::path mitgeliefert = (verzeichnis / SLDA_DATEN_RELATIV).lexically_normal();
    const fs::path ziel(prog);
    return DateienKopieren(mitgeliefert / "forms", {ziel, ziel / "STANDARD"}) &&
           DateienKopieren(mitgeliefert / "help", {ziel});
}

bool ProgrammdateiEinrichten(const std::string& prog, Programmdatei& programm) {
    // Clears old values first, so each early return leaves both texts empty.
    programm = {};
    const fs::path verzeichnis = EigenesVerzeichnis();
    if (verzeichnis.empty()) {
        return true;
    }
    const fs::path slda = verzeichnis / "slda";
    std::error_code ec;
    if (!fs::is_regular_file(slda, ec)) {
        return true;
    }
    std::string inhalt;
    if (!DateiLesen(slda, inhalt)) {
        return Fehler("Die Programmdatei kann nicht gelesen werden:", slda,
                      std::make_error_code(std::errc::io_error));
    }
    // Unlike the form copies, this does not overwrite: an existing prog/slda makes it fail.
    fs::create_symlink(slda, fs::path(prog) / "slda", ec);
    if (ec) {
        return Fehler("Die Programmdatei kann nicht verknüpft werden:", slda, ec);
    }
    programm.sGroesse = std::to_string(inhalt.size());
    programm.sPruefsumme = std::to_string(ByteSumme(inhalt));
    return true;
}
