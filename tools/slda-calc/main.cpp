// slda-calc: the headless calculator. Reads JSON from a file or stdin, writes JSON to stdout.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/slda-calc/calc_anfragen.h"

namespace {

constexpr int EXIT_BERECHNET = 0;
constexpr int EXIT_EINGABEFEHLER = 1;
constexpr int EXIT_AUFRUFFEHLER = 2;

constexpr std::string_view kHilfe =
    R"(Aufruf: slda-calc [--batch] [--lohnsteuer | --spouse] [DATEI]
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
  --help         diese Hilfe

Unbekannte Felder und Felder falschen Typs ergeben {"error": "line N: field ...: ..."};
eine fehlerhafte Zeile hält den Stapel nicht an.

Exit-Status: 0, wenn jede Eingabe berechnet wurde (ein Code der Berechnung wie 80 ist ein
Ergebnis), 1, wenn eine Eingabe fehlerhaft war, 2 bei falschem Aufruf oder unlesbarer Datei.
)";

struct Aufruf {
    bool hilfe = false;
    bool stapel = false;
    RechnerOptionen optionen;
    std::string datei;
    std::string fehler;
};

bool ArtSetzen(Aufruf& aufruf, AnfrageArt art) {
    if (aufruf.optionen.art != AnfrageArt::Berechnung) {
        aufruf.fehler = "--lohnsteuer und --spouse schließen einander aus";
        return false;
    }
    aufruf.optionen.art = art;
    return true;
}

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

Aufruf AufrufLesen(int argc, char** argv) {
    Aufruf aufruf;
    for (int i = 1; i < argc; ++i)
        if (!ArgumentLesen(aufruf, argv[i], i == argc - 1))
            break;
    return aufruf;
}

int Rechnen(std::istream& ein, const Aufruf& aufruf) {
    bool berechnet = false;
    if (aufruf.stapel) {
        berechnet = StapelBearbeiten(ein, std::cout, aufruf.optionen);
    } else {
        std::ostringstream text;
        text << ein.rdbuf();
        std::string ergebnis;
        berechnet = AnfrageBearbeiten(text.str(), 1, aufruf.optionen, ergebnis);
        std::cout << ergebnis << '\n';
    }
    std::cout.flush();
    return berechnet ? EXIT_BERECHNET : EXIT_EINGABEFEHLER;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const Aufruf aufruf = AufrufLesen(argc, argv);
    if (!aufruf.fehler.empty()) {
        std::cerr << "slda-calc: " << aufruf.fehler << "\n\n" << kHilfe;
        return EXIT_AUFRUFFEHLER;
    }
    if (aufruf.hilfe) {
        std::cout << kHilfe;
        return EXIT_BERECHNET;
    }
    if (aufruf.datei.empty())
        return Rechnen(std::cin, aufruf);
    std::ifstream datei(aufruf.datei, std::ios::binary);
    if (!datei) {
        std::cerr << "slda-calc: Datei kann nicht gelesen werden: " << aufruf.datei << '\n';
        return EXIT_AUFRUFFEHLER;
    }
    return Rechnen(datei, aufruf);
}
