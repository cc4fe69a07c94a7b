/*
 * Builds an installation in a work directory inside the target and renames the finished parts into
 * place. InstallationAnlegen checks the paths, refuses an existing installation unless it may
 * replace it, locks the directories, clears left-overs, then builds and swaps. The helpers report
 * a failure themselves and return false, so the steps can be chained with && and stop at the first
 * failure. During the build two sets of paths are in use: files are written under the work
 * directory, while SLDA.INI already names the final directories.
 */
#include "tools/slda-setup/installation.h"

#include "tools/slda-setup/datendateien.h"
#include "tools/slda-setup/konfiguration.h"
#include "tools/slda-setup/programmdateien.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "qz_lib/inientry.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The parts that are swapped as a whole. The names must match those in VerzeichnisseUnter, which
// gives the paths they are built under.
constexpr std::array<const char*, 3> VERZEICHNISSE = {"Prog", "Daten", "QZDaten"};
constexpr const char* SLDA_INI = "SLDA.INI";
constexpr const char* WIN_INI = "WIN.INI";
// The build directory in the target and the new settings file in the configuration directory,
// named by mkdtemp and mkstemp.
constexpr const char* BAU_MUSTER = ".slda-setup-XXXXXX";
// Both patterns are created beside what they will replace, because a rename cannot cross file
// systems. mkdtemp and mkstemp need the six X at the end, and AusMuster treats an X anywhere in a
// pattern as a wildcard, so the fixed part must not contain one.
constexpr const char* INI_MUSTER = ".SLDA.INI-XXXXXX";

// Returns false in all cases, so that a caller can show the message and fail in one return
// statement. Without an error code the system's text is left out.
bool Fehler(const std::string& text, const fs::path& pfad, const std::error_code& ec = {}) {
    std::string meldung = text + "\n" + pfad.string();
    if (ec) {
        meldung += "\n" + ec.message();
    }
    Meldungen().MessageBox(meldung, "", MB_OK | MB_ICONSTOP);
    return false;
}

// Adds the slash only where it is missing: "/opt/slda" becomes "/opt/slda/", while "/" stays as it
// is.
std::string MitSchraegstrich(const fs::path& pfad) {
    std::string text = pfad.string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

Verzeichnisse VerzeichnisseUnter(const fs::path& wurzel) {
    // The order must follow the fields of Verzeichnisse; all three are strings, so the compiler
    // would not notice a swap.
    return {MitSchraegstrich(wurzel / "Prog"), MitSchraegstrich(wurzel / "Daten"),
            MitSchraegstrich(wurzel / "QZDaten")};
}

// The program reads each directory back from SLDA.INI, which gives at most INI_VALUE_MAX
// characters: a longer one would be read cut and name another directory.
bool InSldaIniLesbar(const fs::path& ziel) {
    const Verzeichnisse verzeichnisse = VerzeichnisseUnter(ziel);
    std::string laengstes;
    for (const std::string* verzeichnis :
         {&verzeichnisse.sProg, &verzeichnisse.sDaten, &verzeichnisse.sQZDaten}) {
        if (IniLength(*verzeichnis) > IniLength(laengstes)) {
            laengstes = *verzeichnis;
        }
    }
    const std::size_t laenge = IniLength(laengstes);
    if (laenge <= INI_VALUE_MAX) {
        return true;
    }
    // The target's length without a final slash, whether or not the path was given with one. What
    // remains of laenge is the fixed tail: for "/opt/slda" (9) the longest entry is
    // "/opt/slda/QZDaten/" (18), so the target may have INI_VALUE_MAX - 9 characters.
    const std::size_t zielLaenge = IniLength(MitSchraegstrich(ziel)) - 1;
    const std::size_t hoechstens = INI_VALUE_MAX - (laenge - zielLaenge);
    return Fehler("Das Verzeichnis\n" + laengstes + "\nhat " + std::to_string(laenge) +
                      " Zeichen; SLDA.INI gibt Einträge mit höchstens " +
                      std::to_string(INI_VALUE_MAX) +
                      " Zeichen wieder. Das Zielverzeichnis darf höchstens " +
                      std::to_string(hoechstens) + " Zeichen lang sein:",
                  ziel);
}

bool Absolut(const std::string& pfad, fs::path& ergebnis) {
    std::error_code ec;
    // A relative path is taken from the current directory, and ".." is resolved in the text alone,
    // without following links: "/opt/x/../slda" becomes "/opt/slda". An empty path is refused
    // below, whatever fs::absolute makes of it.
    ergebnis = fs::absolute(pfad, ec).lexically_normal();
    if (ec || pfad.empty()) {
        return Fehler("Der Pfad kann nicht aufgelöst werden:", pfad, ec);
    }
    return true;
}

// One of the three directories or SLDA.INI is enough to count as an installation; a WIN.INI alone
// is not.
bool Vorhanden(const fs::path& ziel, const fs::path& konfiguration) {
    std::error_code ec;
    for (const char* name : VERZEICHNISSE) {
        if (fs::exists(ziel / name, ec)) {
            return true;
        }
    }
    return fs::exists(konfiguration / SLDA_INI, ec);
}

bool VerzeichnisAnlegen(const fs::path& pfad) {
    std::error_code ec;
    // Creates missing parents as well and reports no error for a directory that is already there,
    // so its return value is not needed.
    fs::create_directories(pfad, ec);
    if (ec) {
        return Fehler("Das Verzeichnis kann nicht angelegt werden:", pfad, ec);
    }
    return true;
}

// A new directory or file next to the final one, named from pattern ("...XXXXXX").
bool TemporaerAnlegen(const fs::path& muster, bool verzeichnis, fs::path& ergebnis) {
    std::string name = muster.string();
    // mkdtemp and mkstemp overwrite the X in place, so they need a writable, null-terminated copy.
    std::vector<char> puffer(name.begin(), name.end());
    puffer.push_back('\0');
    if (verzeichnis) {
        if (!mkdtemp(puffer.data())) {
            return Fehler("Das Arbeitsverzeichnis kann nicht angelegt werden:", muster,
                          std::error_code(errno, std::generic_category()));
        }
    } else {
        int fd = mkstemp(puffer.data());
        if (fd < 0) {
            return Fehler("Die Arbeitsdatei kann nicht angelegt werden:", muster,
                          std::error_code(errno, std::generic_category()));
        }
        // It becomes the settings file: the usual permissions, not those of a private temp file.
        const mode_t maske = umask(0);
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022
        // the file gets 0644 instead of the 0600 from mkstemp.
        umask(maske);
        fchmod(fd, 0666 & ~maske);
        close(fd);
    }
    // Set only on success; after a failure the path stays empty, which tells Aufraeumen that there
    // is nothing to remove.
    ergebnis = puffer.data();
    return true;
}

// Held while a run works on its directories, so that the left-overs removed at its start are
// never those of a run still at work.
class Sperre {
public:
    Sperre() = default;
    // A copy would close the same descriptors a second time.
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    // Closing a descriptor releases its lock, so the locks last as long as this object. The system
    // does the same when the process is killed, and no stale lock remains.
    ~Sperre() {
        for (int fd : m_fds) {
            close(fd);
        }
    }

    bool Sperren(const fs::path& verzeichnis) {
        const int fd = open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return Fehler("Das Verzeichnis kann nicht gesperrt werden:", verzeichnis,
                          std::error_code(errno, std::generic_category()));
        }
        // Stored before locking, so that the destructor closes the descriptor even if flock fails.
        m_fds.push_back(fd);
        // LOCK_NB makes a second run fail at once with EWOULDBLOCK instead of waiting for the
        // first.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            return Fehler(errno == EWOULDBLOCK
                              ? "In diesem Verzeichnis läuft bereits eine andere Einrichtung:"
                              : "Das Verzeichnis kann nicht gesperrt werden:",
                          verzeichnis);
        }
        return true;
    }

private:
    std::vector<int> m_fds;
};

// Whether name was made from muster by mkstemp or mkdtemp: each "X" became a letter or digit.
bool AusMuster(const std::string& name, const std::string& muster) {
    if (name.size() != muster.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool zufall =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // An X in the pattern accepts any letter or digit, every other character must be equal:
        // ".slda-setup-a1B2c3" fits BAU_MUSTER, ".slda-setup-a1-2c3" does not.
        if (muster[i] == 'X' ? !zufall : c != muster[i]) {
            return false;
        }
    }
    return true;
}

void EntfernenWennAus(const fs::path& verzeichnis, const std::vector<std::string>& muster) {
    std::error_code ec;
    // Matches are collected first and removed afterwards, since it is unspecified whether a
    // running directory_iterator sees changes to its directory. If the directory cannot be read,
    // the list stays empty; a left-over that cannot be removed does not stop the run.
    std::vector<fs::path> reste;
    for (const fs::directory_entry& eintrag : fs::directory_iterator(verzeichnis, ec)) {
        const std::string name = eintrag.path().filename().string();
        for (const std::string& m : muster) {
            if (AusMuster(name, m)) {
                reste.push_back(eintrag.path());
                break;
            }
        }
    }
    for (const fs::path& rest : reste) {
        fs::remove_all(rest, ec);
    }
}

// What a run killed on the way left behind: its build directory, its new settings file and the
// settings writer's temporary copy of that.
void ResteEntfernen(const fs::path& ziel, const fs::path& konfiguration) {
    EntfernenWennAus(ziel, {BAU_MUSTER});
    EntfernenWennAus(konfiguration, {INI_MUSTER, std::string(INI_MUSTER) + PROFILE_TEMP_SUFFIX});
}

bool Aufbauen(const fs::path& bau, const Verzeichnisse& endgueltig, const fs::path& iniDatei) {
    const Verzeichnisse im_bau = VerzeichnisseUnter(bau);
    Programmdatei programm;
    // The order matters: the directories must exist before files go into them, and
    // ProgrammdateiEinrichten fills programm, whose size and checksum SldaIniSchreiben then
    // writes.
    return VerzeichnisAnlegen(fs::path(im_bau.sProg) / "STANDARD") &&
           VerzeichnisAnlegen(im_bau.sDaten) && VerzeichnisAnlegen(im_bau.sQZDaten) &&
           ProgrammdateienKopieren(im_bau.sProg) &&
           ProgrammdateiEinrichten(im_bau.sProg, programm) && DatendateienAnlegen(im_bau) &&
           SldaIniSchreiben(iniDatei.string(), endgueltig, programm);
}

// Swaps the built directories and the settings file in; what was there before goes into the
// build directory, which is removed afterwards. On a failed move the old state is put back.
bool Einsetzen(const fs::path& bau, const fs::path& ziel, const fs::path& iniDatei,
               const fs::path& iniZiel) {
    // Two lists, because a failure can fall between the two renames of one name. If the old Daten
    // is set aside but the new one cannot move in, gesichert holds Prog and Daten and eingesetzt
    // only Prog.
    std::vector<std::string> eingesetzt;
    std::vector<std::string> gesichert;
    std::error_code ec;
    for (const char* name : VERZEICHNISSE) {
        if (fs::exists(ziel / name, ec)) {
            // The old directory has to go first, as a rename onto a directory that is not empty
            // fails.
            fs::rename(ziel / name, bau / (std::string("alt-") + name), ec);
            if (ec) {
                break;
            }
            gesichert.push_back(name);
        }
        fs::rename(bau / name, ziel / name, ec);
        if (ec) {
            break;
        }
        eingesetzt.push_back(name);
    }
    if (!ec) {
        // Comes last because it needs no backup: the rename replaces an existing SLDA.INI in one
        // step, and if it fails the old file is still there.
        fs::rename(iniDatei, iniZiel, ec);
    }
    if (!ec) {
        return true;
    }
    // A separate code, so that ec keeps the cause of the failure for the message.
    std::error_code ruecknahme;
    // The new directories leave first, to free the names for the old ones.
    for (const std::string& name : eingesetzt) {
        fs::rename(ziel / name, bau / name, ruecknahme);
    }
    for (const std::string& name : gesichert) {
        fs::rename(bau / ("alt-" + name), ziel / name, ruecknahme);
    }
    return Fehler("Die Installation kann nicht eingesetzt werden:", ziel, ec);
}

void Aufraeumen(const fs::path& bau, const fs::path& iniDatei) {
    std::error_code ec;
    if (!bau.empty()) {
        fs::remove_all(bau, ec);
    }
    if (!iniDatei.empty()) {
        fs::remove(iniDatei, ec);
    }
}

} // namespace

SetupErgebnis InstallationAnlegen(const SetupAuftrag& auftrag) {
    fs::path ziel;
    fs::path konfiguration;
    if (!Absolut(auftrag.sZiel, ziel) || !Absolut(auftrag.sKonfiguration, konfiguration) ||
        !InSldaIniLesbar(ziel)) {
        return SetupErgebnis::Fehler;
    }
    // Still before anything is created, so a refused run leaves the disk untouched.
    if (!auftrag.bErsetzen && Vorhanden(ziel, konfiguration)) {
        return SetupErgebnis::Vorhanden;
    }
    // Both directories must exist by now, because Sperren opens them.
    if (!VerzeichnisAnlegen(ziel) || !VerzeichnisAnlegen(konfiguration)) {
        return SetupErgebnis::Fehler;
    }
    std::error_code ec;
    Sperre sperre;
    // If both paths lead to the same directory it is locked once only: a second open has its own
    // flock lock and would be refused because of the first.
    if (!sperre.Sperren(ziel) ||
        (!fs::equivalent(ziel, konfiguration, ec) && !sperre.Sperren(konfiguration))) {
        return SetupErgebnis::Fehler;
    }
    // Only with the locks held; otherwise this could delete the work directory of another run.
    ResteEntfernen(ziel, konfiguration);
    fs::path bau;
    fs::path iniDatei;
    const bool erfolg = TemporaerAnlegen(ziel / BAU_MUSTER, true, bau) &&
                        TemporaerAnlegen(konfiguration / INI_MUSTER, false, iniDatei) &&
                        Aufbauen(bau, VerzeichnisseUnter(ziel), iniDatei) &&
                        Einsetzen(bau, ziel, iniDatei, konfiguration / SLDA_INI);
    if (!erfolg) {
        Aufraeumen(bau, iniDatei);
        return SetupErgebnis::Fehler;
    }
    // On success the work directory holds the replaced directories as "alt-...", which go with it.
    // The settings file has been renamed, so no path is passed for it.
    Aufraeumen(bau, {});
    return WinIniSchreiben((konfiguration / WIN_INI).string()) ? SetupErgebnis::Angelegt
                                                               : SetupErgebnis::Fehler;
}
