// slda-calc: the headless calculator. Reads JSON from a file or stdin, writes JSON to stdout.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qz_lib/datei_parameter.h"
#include "qz_lib/dbase.h"
#include "tools/slda-calc/calc_anfragen.h"
#include "tools/slda-calc/calc_stapel.h"

namespace {

// Turns the command line into an Aufruf, opens the input and sends it either whole to
// AnfrageBearbeiten or, with --batch, through StapelBearbeiten. main stops on a parse error before
// anything is read; otherwise Rechnen sets up the optional installation first, because the options
// carry a pointer into it while requests are worked on. Results go to std::cout, and messages
// about the call, the files or the output go to std::cerr. Runs that end normally finish in
// AusgabeAbschliessen, which can still turn their exit status into EXIT_AUFRUFFEHLER.
constexpr int EXIT_BERECHNET = 0;
constexpr int EXIT_EINGABEFEHLER = 1;
constexpr int EXIT_AUFRUFFEHLER = 2;

constexpr std::string_view kHilfe =
    R"(Aufruf: slda-calc [--batch [--jobs N]] [--lohnsteuer | --spouse] [--data VERZEICHNIS]
                 [DATEI]
        slda-calc --help

Rechnet ohne Fenster und ohne Datendateien, was die Eingabemaske bei jeder Änderung
rechnet (die Prüfungen der Maske, dann die Abrechnung), und schreibt das Ergebnis als JSON
auf die Standardausgabe. Die Eingabe kommt aus DATEI oder, ohne DATEI, von der
Standardeingabe.

  (ohne Option)  ein Berechnungsobjekt:
                 {"record": {...}, "state": {...}, "state_previous_year": {...},
                  "company": {...}}
                 Ergebnis: {"code": ..., "message": ..., "record": {...}}
  --lohnsteuer   ein Lohnsteuerobjekt: {"pay": ..., "period_kind": ..., "tax_class": ...,
                 "special_table": ..., "children": ..., "period_allowance": ...,
                 "church_base_wanted": ..., "additional_table": ..., "year": ...}
  --spouse       ein Objekt des Ehegattenvergleichs: {"period_kind": ..., "children": ...,
                 "income_husband": ..., "income_wife": ..., ...}
  --batch        JSON Lines: ein Objekt je Zeile, je Zeile eine Ergebniszeile in derselben
                 Reihenfolge; auch zusammen mit --lohnsteuer oder --spouse
  --jobs N       der Stapel rechnet in N Threads (1 bis 1024; ohne die Option so viele,
                 wie Prozessorkerne frei sind); die Ausgabe bleibt in der Reihenfolge
                 der Eingabe
  --data VERZEICHNIS
                 eine Installation von slda-setup: was ein Berechnungsobjekt nicht angibt
                 ("state", "state_previous_year", "company"), kommt aus ihren Dateien: die
                 Parameter des Bundeslands (gültig am 1. des Abrechnungsmonats) aus ihrer
                 Datendatei, U1/U2 aus ihrer Firma 0
  --help         diese Hilfe

Unbekannte Felder und Felder falschen Typs ergeben {"error": "line N: field ...: ..."};
eine fehlerhafte Zeile hält den Stapel nicht an.

Exit-Status: 0, wenn jede Eingabe berechnet wurde (ein Code der Berechnung wie 80 ist ein
Ergebnis), 1, wenn eine Eingabe fehlerhaft war, 2 bei falschem Aufruf, unlesbarer Datei oder
wenn die Ausgabe nicht geschrieben werden kann.
)";

// The help text spells this limit out on its own, so a change here has to be made there as well.
constexpr int kHoechstensJobs = 1024;

// The cores this process may run on.
int FreieKerne() {
    cpu_set_t kerne;
    // The affinity mask counts rather than the machine's cores: pinned to 2 of 16 cores, the
    // process gets 2. If the mask cannot be read, the batch runs with one thread.
    if (sched_getaffinity(0, sizeof kerne, &kerne) != 0)
        return 1;
    return std::max(CPU_COUNT(&kerne), 1);
}

// A non-empty fehler marks a failed parse; the other fields then hold only what was read before
// it. An empty datei means standard input, an empty daten no installation.
struct Aufruf {
    bool hilfe = false;
    bool stapel = false;
    int jobs = 0; // 0: one a free core
    RechnerOptionen optionen;
    std::string datei;
    std::string daten;
    std::string fehler;
};

bool ArtSetzen(Aufruf& aufruf, AnfrageArt art) {
    // Relies on RechnerOptionen starting out as Berechnung. Once a kind is set, any further choice
    // is refused, so --spouse given twice fails too.
    if (aufruf.optionen.art != AnfrageArt::Berechnung) {
        aufruf.fehler = "--lohnsteuer und --spouse schließen einander aus";
        return false;
    }
    aufruf.optionen.art = art;
    return true;
}

// A file name is accepted only as the last argument: "a.json --batch" fails at a.json, while
// "--batch a.json" works. A lone "-" counts as an unknown option, not as standard input.
bool ArgumentLesen(Aufruf& aufruf, std::string_view arg, bool letztes) {
    if (arg == "--help")
        aufruf.hilfe = true;
    else if (arg == "--batch")
        aufruf.stapel = true;
    else if (arg == "--lohnsteuer")
        return ArtSetzen(aufruf, AnfrageArt::Lohnsteuer);
    else if (arg == "--spouse")
        return ArtSetzen(aufruf, AnfrageArt::Ehegatten);
    else if (arg.starts_with("-") || !letztes) {
        aufruf.fehler = "unbekanntes Argument: " + std::string(arg);
        return false;
    } else
        aufruf.datei = arg;
    return true;
}

bool JobsLesen(Aufruf& aufruf, std::string_view wert) {
    int jobs = 0;
    const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), jobs);
    // The end pointer must reach the end of the text, otherwise "8x" would pass as 8. Since 0 is
    // refused, a 0 in jobs can only mean that the option was not given.
    if (fehler != std::errc() || ende != wert.data() + wert.size() || jobs < 1 ||
        jobs > kHoechstensJobs) {
        aufruf.fehler = "--jobs verlangt eine Zahl von 1 bis " + std::to_string(kHoechstensJobs);
        return false;
    }
    aufruf.jobs = jobs;
    return true;
}

// Stops at the first error and leaves its message in fehler. --help does not end the loop, so a
// wrong argument after it still makes the call fail.
Aufruf AufrufLesen(int argc, char** argv) {
    Aufruf aufruf;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data" || arg == "--jobs") {
            if (i + 1 == argc) {
                aufruf.fehler = arg == "--data" ? "--data verlangt ein Verzeichnis"
                                                : "--jobs verlangt eine Zahl von 1 bis " +
                                                      std::to_string(kHoechstensJobs);
                break;
            }
            // Moving i on keeps the value from being read as an argument of its own. It is taken
            // whatever it looks like: "--data --batch" names a directory called --batch.
            const std::string_view wert = argv[++i];
            if (arg == "--data")
                aufruf.daten = wert;
            else if (!JobsLesen(aufruf, wert))
                break;
        } else if (!ArgumentLesen(aufruf, argv[i], i == argc - 1))
            break;
    }
    return aufruf;
}

// The federal-state and company files of an installation, held open for the whole run.
class InstallationsDaten {
public:
    // Failure is not thrown but shown by Bereit(). For "/srv/x" the database starts in
    // "/srv/x/QZDaten/", and the files are then opened in "/srv/x/Daten/" and "/srv/x/QZDaten/";
    // if the first does not open, the second is not tried.
    explicit InstallationsDaten(const std::string& verzeichnis) {
        const std::string wurzel = verzeichnis.ends_with('/') ? verzeichnis : verzeichnis + "/";
        m_bGestartet = StartDatabase(100, 4096, wurzel + "QZDaten/") == 0;
        if (!m_bGestartet)
            return;
        QzBula().RegisterOnce();
        QzFirma().RegisterOnce();
        m_bOffen =
            QzBula().Open(wurzel + "Daten/") == 0 && QzFirma().Open(wurzel + "QZDaten/") == 0;
    }
    // Also runs after a half-finished start, hence the checks: just the files that are open get
    // closed, and before the database under them is stopped. The casts give the braced list one
    // element type.
    ~InstallationsDaten() {
        for (CDbFile* datei : {static_cast<CDbFile*>(&QzBula()), static_cast<CDbFile*>(&QzFirma())})
            if (datei->IsOpen())
                datei->Close();
        if (m_bGestartet)
            StopDatabase();
    }
    InstallationsDaten(const InstallationsDaten&) = delete;
    InstallationsDaten& operator=(const InstallationsDaten&) = delete;

    bool Bereit() const { return m_bGestartet && m_bOffen; }
    // The reference is good only while this object lives.
    const ParameterQuelle& Quelle() const { return m_quelle; }

private:
    // The record manager reads for one caller at a time; the batch's workers take turns.
    class GesperrteQuelle final : public ParameterQuelle {
    public:
        int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                           BundeslandParameter& out) const override {
            // Held until out is filled, so that no other worker's read comes in between. Both
            // methods share the one mutex, as they share m_dateien.
            const std::lock_guard sperre(m_mutex);
            return m_dateien.Bundesland(nummer, tag, monat, jahr, out);
        }
        int16_t Firma(FirmenParameter& out) const override {
            const std::lock_guard sperre(m_mutex);
            return m_dateien.Firma(out);
        }

    private:
        mutable std::mutex m_mutex;
        CDateiParameterQuelle m_dateien{0};
    };

    bool m_bGestartet = false;
    bool m_bOffen = false;
    GesperrteQuelle m_quelle;
};

// A result that did not reach stdout is lost: the call failed, whatever was computed.
int AusgabeAbschliessen(int exitCode) {
    // Without the flush, a full disk could show up only after the exit status had been settled.
    std::cout.flush();
    if (std::cout)
        return exitCode;
    // Saved at once, since writing to std::cerr may change errno.
    const int fehler = errno;
    std::cerr << "slda-calc: Ausgabe kann nicht geschrieben werden";
    if (fehler != 0)
        std::cerr << ": " << std::strerror(fehler);
    std::cerr << '\n';
    return EXIT_AUFRUFFEHLER;
}

// The whole input; false when reading failed (a directory named as the file, for instance).
bool AllesLesen(std::istream& ein, std::string& text) {
    char puffer[65536];
    // The last, partly filled read sets the fail state but still delivers bytes, so gcount
    // decides. With 70000 bytes the reads bring 65536, then 4464, then 0, which ends the loop.
    while (ein.read(puffer, sizeof puffer) || ein.gcount() > 0)
        text.append(puffer, static_cast<std::size_t>(ein.gcount()));
    // fail() is set after every normal end of input too; only bad() tells a read error.
    return !ein.bad();
}

int Unlesbar(const std::string& datei) {
    std::cerr << "slda-calc: Datei kann nicht gelesen werden: "
              << (datei.empty() ? "Standardeingabe" : datei) << '\n';
    return EXIT_AUFRUFFEHLER;
}

// The batch input's descriptor when it is a regular file, which the batch's workers read
// themselves; below 0 for a pipe, a terminal or a device, which are read as a stream.
class RegulaereEingabe {
public:
    explicit RegulaereEingabe(const std::string& datei)
        : m_datei(datei.empty() ? STDIN_FILENO : open(datei.c_str(), O_RDONLY | O_CLOEXEC)),
          m_eigene(!datei.empty()) {
        struct stat status {};
        if (m_datei >= 0 && (fstat(m_datei, &status) != 0 || !S_ISREG(status.st_mode))) {
            // Setting -1 afterwards keeps the destructor from closing the same number again. For
            // standard input nothing is closed; only the descriptor is dropped, and the caller
            // falls back to the stream.
            Schliessen();
            m_datei = -1;
        }
    }
    ~RegulaereEingabe() { Schliessen(); }
    RegulaereEingabe(const RegulaereEingabe&) = delete;
    RegulaereEingabe& operator=(const RegulaereEingabe&) = delete;

    int Deskriptor() const { return m_datei; }

private:
    void Schliessen() {
        // Standard input belongs to the process and stays open.
        if (m_eigene && m_datei >= 0)
            close(m_datei);
    }

    int m_datei;
    bool m_eigene;
};

int Rechnen(std::istream& ein, const Aufruf& aufruf) {
    RechnerOptionen optionen = aufruf.optionen;
    // Declared ahead of the work because optionen.datenQuelle points into it; it is destroyed,
    // closing the files, only when Rechnen returns.
    std::optional<InstallationsDaten> daten;
    if (!aufruf.daten.empty()) {
        daten.emplace(aufruf.daten);
        if (!daten->Bereit()) {
            std::cerr << "slda-calc: keine lesbare Installation in " << aufruf.daten << '\n';
            return EXIT_AUFRUFFEHLER;
        }
        optionen.datenQuelle = &daten->Quelle();
    }
    bool berechnet = false;
    if (aufruf.stapel) {
        StapelAufteilung aufteilung;
        aufteilung.jobs = aufruf.jobs > 0 ? aufruf.jobs : FreieKerne();
        const RegulaereEingabe datei(aufruf.datei);
        // A regular file is read through its descriptor and ein stays untouched; otherwise ein is
        // the input, and its state is checked once the batch is through.
        if (datei.Deskriptor() >= 0) {
            const StapelStand stand =
                StapelBearbeiten(datei.Deskriptor(), std::cout, optionen, aufteilung);
            if (stand.lesefehler)
                return Unlesbar(aufruf.datei);
            berechnet = stand.alleBerechnet;
        } else {
            berechnet = StapelBearbeiten(ein, std::cout, optionen, aufteilung);
            if (ein.bad())
                return Unlesbar(aufruf.datei);
        }
    } else {
        std::string text;
        if (!AllesLesen(ein, text))
            return Unlesbar(aufruf.datei);
        std::string ergebnis;
        berechnet = AnfrageBearbeiten(text, 1, optionen, ergebnis);
        // Written even when the request was faulty; berechnet then affects only the exit status.
        std::cout << ergebnis << '\n';
    }
    return AusgabeAbschliessen(berechnet ? EXIT_BERECHNET : EXIT_EINGABEFEHLER);
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the first input or output. From here on the C++ streams buffer apart from
    // stdio, so mixing in printf would upset the order of the output.
    std::ios::sync_with_stdio(false);
    const Aufruf aufruf = AufrufLesen(argc, argv);
    if (!aufruf.fehler.empty()) {
        std::cerr << "slda-calc: " << aufruf.fehler << "\n\n" << kHilfe;
        return EXIT_AUFRUFFEHLER;
    }
    if (aufruf.hilfe) {
        std::cout << kHilfe;
        // Help takes the same way out, so help text that cannot be written also ends with status
        // 2.
        return AusgabeAbschliessen(EXIT_BERECHNET);
    }
    if (aufruf.datei.empty())
        return Rechnen(std::cin, aufruf);
    std::ifstream datei(aufruf.datei, std::ios::binary);
    if (!datei)
        return Unlesbar(aufruf.datei);
    return Rechnen(datei, aufruf);
}
