/*
 * Writes the settings of a new installation as text entries into SLDA.INI and WIN.INI. Each of the
 * two public functions builds a list of section, key and value, and Schreiben writes it entry by
 * entry until one fails. A failure therefore leaves the earlier entries in the file. For SLDA.INI
 * that does no harm, since the installer passes a temporary file and renames it only when
 * everything is complete.
 */
#include "tools/slda-setup/konfiguration.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"

#include <vector>

namespace {

// section and key only point to text and must outlive the list, which string literals do. value
// owns its text, because paths, size and checksum are known only at run time.
struct IniWert {
    const char* section;
    const char* key;
    std::string value;
};

bool Schreiben(const std::vector<IniWert>& werte, const std::string& datei) {
    for (const IniWert& wert : werte) {
        // Every entry is a call of its own, so the message can name the exact key that failed.
        if (!WritePrivateProfileString(wert.section, wert.key, wert.value, datei)) {
            Meldungen().MessageBox("Der Eintrag [" + std::string(wert.section) + "] " + wert.key +
                                       " kann nicht in\n" + datei + "\ngeschrieben werden.",
                                   "", MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    return true;
}

} // namespace

// verzeichnisse must be the final directories, not those of the build, since the program finds its
// files through these entries. InstallationAnlegen has checked beforehand that each fits into
// INI_VALUE_MAX. Page size and locks repeat the constants that DatendateienAnlegen starts the
// record manager with.
bool SldaIniSchreiben(const std::string& iniPath, const Verzeichnisse& verzeichnisse,
                      const Programmdatei& programm) {
    const std::vector<IniWert> werte = {
        // The sample company 0 is loaded at start; its files lie without a subdirectory.
        {"Firma", "AutoLaden", "1"},
        {"Firma", "FirmaNr", "0"},
        {"Optionen", "Netz", "0"},
        {"Optionen", "GemeinsameDB", "0"},
        // The program-file check is off; the reference values are ready for switching it on.
        {"Optionen", "Virus", "0"},
        {"Optionen", "VGroesse", programm.sGroesse},
        {"Optionen", "VPruef", programm.sPruefsumme},
        {"Mitarbeiter", "AutoLaden", "1"},
        {"Mitarbeiter", "AutoAnzeige", "0"},
        {"Mitarbeiter", "Pers1", "0"},
        {"Mitarbeiter", "Pers2", "0"},
        {"Mitarbeiter", "Pers3", "0"},
        {"Verzeichnisse", "Prog", verzeichnisse.sProg},
        {"Verzeichnisse", "Daten", verzeichnisse.sDaten},
        {"Verzeichnisse", "QZDaten", verzeichnisse.sQZDaten},
        {"Btrieve", "Pagesize", "4096"},
        {"Btrieve", "Locks", "100"},
        {"Btrieve", "Init", ""},
        {"Grundwerte", "SpeichernEZ", "Ja"},
        // 0: the preferences dialog greets the first start.
        {"Grundwerte", "Gesetzt", "0"},
        {"Grundwerte", "AktDatum", "Nein"},
        {"Grundwerte", "Monat", "1"},
        {"Grundwerte", "Jahr", "1995"},
        {"Grundwerte", "Bruttogehalt", "5000.000000"},
        {"Grundwerte", "Fahrten", "180"},
        {"Grundwerte", "Bundesland", "Baden Württemberg"},
        {"Grundwerte", "Tabelle", "allgemeine mit Zusatztab."},
        {"Grundwerte", "GrafikDim", "3"},
        {"Steuerklassenwahl", "Kinderfreibetrag", "0.0"},
        {"Steuerklassenwahl", "Einkommen Mann", "4000.000000"},
        {"Steuerklassenwahl", "Einkommen Frau", "2000.000000"},
        {"Steuerklassenwahl", "Freibetrag Mann", "0.000000"},
        {"Steuerklassenwahl", "Freibetrag Frau", "0.000000"},
        {"Steuerklassenwahl", "Besondere Tabelle Mann", "Nein"},
        {"Steuerklassenwahl", "Besondere Tabelle Frau", "Nein"},
        {"Steuerklassenwahl", "Zusatztabelle Mann", "Ja"},
        {"Steuerklassenwahl", "Zusatztabelle Frau", "Ja"},
        {"Start", "Delay", "200"},
        {"Start", "LastDelay", "300"},
        {"Drucker", "Editor", "xdg-open"},
        {"Drucker", "Druckerausgabe", "30"},
    };
    return Schreiben(werte, iniPath);
}

// With these separators 1234.5 is shown as 1.234,5. The amounts written to SLDA.INI keep the
// decimal point regardless.
bool WinIniSchreiben(const std::string& winIniPath) {
    return Schreiben({{"intl", "sThousand", "."}, {"intl", "sDecimal", ","}}, winIniPath);
}
