/*
 * Loads the application's settings from SLDA.INI into one CQemlohnEinstellungen and writes part of
 * them back. The section readers share a pattern: build a CIniEntry, choose the section, then set
 * a key before each read and ask Failed() straight after it. EinstellungenLesen runs the readers
 * for the start and gives up at the first directory error, while ordinary options fall back
 * silently to a default. The spouse comparison works differently: it reports each unusable value
 * and keeps the one already held. The last functions convert between a table index and its two
 * switches.
 */
#include "qz_lib/einstellungen.h"

#include "engine/zahlenbereich.h"
#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "qz_lib/inientry.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QString>

#include <filesystem>

namespace {

constexpr const char* SEKTION_VERZEICHNISSE = "Verzeichnisse";
constexpr const char* SEKTION_WAHL = "Steuerklassenwahl";

// A typed read with the fallback the settings table gives for a missing value.
int16_t IntOder(CIniEntry& entry, const char* key, int16_t min, int16_t max, int16_t fallback) {
    // Failed() describes only the latest access, so it is asked before the entry is used again. An
    // out-of-range number is replaced, not clamped: "AutoLaden=5" with the range 0 to 1 gives the
    // fallback 0, not 1.
    entry.SetKey(key);
    const int16_t value = entry.ReadInt(min, max);
    return entry.Failed() ? fallback : value;
}

int32_t LongOder(CIniEntry& entry, const char* key, int32_t min, int32_t max, int32_t fallback) {
    entry.SetKey(key);
    const int32_t value = entry.ReadLong(min, max);
    return entry.Failed() ? fallback : value;
}

// Places count from 0 and keys from 1, so place 0 is "Pers1". Reading and writing both build the
// key here and therefore stay in step.
std::string PersKey(int place) {
    return "Pers" + std::to_string(place + 1);
}

void FirmaLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Firma");
    e.m_nFirmaAutoLaden = IntOder(entry, "AutoLaden", 0, 1, 0);
    e.m_lFirmaNr = LongOder(entry, "FirmaNr", -1, 1000, -1);
}

void OptionenLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Optionen");
    e.m_nNetz = IntOder(entry, "Netz", 0, 1, 0);
    e.m_nGemeinsameDB = IntOder(entry, "GemeinsameDB", 0, 1, 0);
    e.m_nVirus = IntOder(entry, "Virus", 0, 2, 0);
}

void MitarbeiterLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Mitarbeiter");
    e.m_nPersAutoLaden = IntOder(entry, "AutoLaden", 0, 1, 0);
    e.m_nAutoAnzeige = IntOder(entry, "AutoAnzeige", 0, 1, 0);
    // The first unreadable place ends the list; the places after it stay empty.
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        entry.SetKey(PersKey(place));
        // The lower limit 0 makes a negative number end the list like a missing key, while a
        // stored 0 is accepted and the loop goes on. With "Pers1=12", an unreadable "Pers2" and
        // "Pers3=7" the result is 12, 0, 0.
        const int32_t number = entry.ReadLong(0, 2147483647);
        if (entry.Failed()) {
            break;
        }
        e.m_alLetztePers[place] = number;
    }
}

// A directory key that cannot be read: missing, or refused for a control character in its value.
int16_t EintragFehlt(const CIniEntry& entry, const char* key) {
    // Failed() is 1 in both cases, so the profile is asked a second time to choose the text. An
    // empty value counts as missing.
    const unsigned textId = ProfileValueRefused(SEKTION_VERZEICHNISSE, key, entry.File())
                                ? IDS_EINTRAG_UNGUELTIG
                                : IDS_EINTRAG_FEHLT;
    const QString text = LoadQString(textId).arg(key, SEKTION_VERZEICHNISSE);
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONSTOP);
    return START_FEHLER;
}

// A data directory that is not there stops the start before the record manager looks for (or
// creates) files in it.
int16_t DatenverzeichnisPruefen(const char* key, const std::string& directory) {
    std::error_code ec;
    // The overload with an error code does not throw. A path that cannot be examined gives false
    // and is reported like a missing directory.
    if (std::filesystem::is_directory(directory, ec)) {
        return START_OK;
    }
    // Passing all three arguments in one call replaces the placeholders in a single pass, so a
    // "%1" or "%2" inside the directory name is not expanded again.
    const QString text = LoadQString(IDS_VERZEICHNIS_FEHLT)
                             .arg(QString::fromStdString(directory), key, SEKTION_VERZEICHNISSE);
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONSTOP);
    return START_FEHLER;
}

// "Daten" has to be read and checked before "QZDaten", because its directory is the fallback for
// the latter. The first failure ends the function, and the members not yet reached keep their
// initial empty strings.
int16_t VerzeichnisseLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection(SEKTION_VERZEICHNISSE);
    entry.SetKey("Prog");
    e.m_sProgDir = entry.ReadDirectory();
    if (entry.Failed()) {
        e.m_sProgDir.clear();
        return EintragFehlt(entry, "Prog");
    }
    entry.SetKey("Daten");
    e.m_sDatenDir = entry.ReadDirectory();
    if (entry.Failed()) {
        e.m_sDatenDir.clear();
        return EintragFehlt(entry, "Daten");
    }
    if (DatenverzeichnisPruefen("Daten", e.m_sDatenDir) != START_OK) {
        return START_FEHLER;
    }
    entry.SetKey("QZDaten");
    e.m_sQZDatenDir = entry.ReadDirectory();
    if (entry.Failed()) {
        // Only a missing key means the shared data lie with the data; a refused value stops.
        if (ProfileValueRefused(SEKTION_VERZEICHNISSE, "QZDaten", entry.File()))
            return EintragFehlt(entry, "QZDaten");
        // The data directory has already passed its check, so it is not tested again.
        e.m_sQZDatenDir = e.m_sDatenDir;
        return START_OK;
    }
    return DatenverzeichnisPruefen("QZDaten", e.m_sQZDatenDir);
}

void BtrieveLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Btrieve");
    e.m_nPageSize = IntOder(entry, "Pagesize", 0, 32767, 4096);
    e.m_nLocks = IntOder(entry, "Locks", 0, 32767, 100);
}

void SpeichernEZLesen(CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Grundwerte");
    entry.SetKey("SpeichernEZ");
    const bool value = entry.ReadBool();
    // Only a readable "nein" switches this off: "Ja" gives 1, and so does a missing key or a value
    // such as "0".
    e.m_nSpeichernEZ = entry.Failed() ? 1 : (value ? 1 : 0);
}

// One key of the comparison section: the value only when it was read, else the box IDS_READ_ERROR.
void WahlReal(CIniEntry& entry, const char* key, double max, double& value) {
    entry.SetKey(key);
    // A failed read still returns a number, 0 for text that is not numeric or the number itself
    // when it is out of range. It is therefore held locally until Failed() is known: with max 9.5,
    // an entry of 12 leaves value unchanged.
    const double read = entry.ReadReal(0, max);
    if (entry.Failed()) {
        entry.ShowReadError();
        return;
    }
    value = read;
}

void WahlSchalter(CIniEntry& entry, const char* key, int8_t& value) {
    entry.SetKey(key);
    const bool read = entry.ReadBool();
    if (entry.Failed()) {
        entry.ShowReadError();
        return;
    }
    value = read ? 1 : 0;
}

// The key names of one spouse. EhegatteLesen and EhegatteSchreiben take them from the same
// constant, so a changed name affects both directions, and values stored under the old name are no
// longer found.
struct WahlKeys {
    const char* einkommen;
    const char* besondere;
    const char* zusatz;
    const char* freibetrag;
};

constexpr WahlKeys MANN = {"Einkommen Mann", "Besondere Tabelle Mann", "Zusatztabelle Mann",
                           "Freibetrag Mann"};
constexpr WahlKeys FRAU = {"Einkommen Frau", "Besondere Tabelle Frau", "Zusatztabelle Frau",
                           "Freibetrag Frau"};

void EhegatteLesen(CIniEntry& entry, const WahlKeys& keys, Ehegatte& ehegatte) {
    WahlReal(entry, keys.einkommen, EINGABE_BETRAG_MAX, ehegatte.dEinkommen);
    WahlSchalter(entry, keys.besondere, ehegatte.nBesondereTabelle);
    WahlSchalter(entry, keys.zusatz, ehegatte.nZusatztabelle);
    WahlReal(entry, keys.freibetrag, 100000, ehegatte.dFreibetrag);
}

// Nothing is checked against a range here; the limits of EhegatteLesen apply at the next read.
// Amounts get six decimals, so 45000.5 is stored as "45000.500000".
void EhegatteSchreiben(CIniEntry& entry, const WahlKeys& keys, const Ehegatte& ehegatte) {
    entry.SetKey(keys.einkommen);
    entry.WriteReal(ehegatte.dEinkommen);
    entry.SetKey(keys.besondere);
    entry.WriteBool(ehegatte.nBesondereTabelle != 0);
    entry.SetKey(keys.zusatz);
    entry.WriteBool(ehegatte.nZusatztabelle != 0);
    entry.SetKey(keys.freibetrag);
    entry.WriteReal(ehegatte.dFreibetrag);
}

// The order must match the numbering in TabelleAusSchaltern: 2 is added for the special table and
// 1 when the supplementary table is absent.
constexpr std::array<const char*, ANZAHL_TABELLEN> TABELLEN = {
    "allgemeine mit Zusatztab.", "allgemeine ohne Zusatztab.", "besondere mit Zusatztab.",
    "besondere ohne Zusatztab."};

} // namespace

int16_t EinstellungsdateiPruefen() {
    const std::string windir = WindowsDirectory();
    std::error_code ec;
    // The file name is appended without a separator, so the directory text has to end with one.
    if (std::filesystem::is_regular_file(windir + SLDA_INI_FILE, ec)) {
        return START_OK;
    }
    const QString text = LoadQString(IDS_INI_FEHLT)
                             .arg(QString::fromUtf8(SLDA_INI_FILE), QString::fromStdString(windir));
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONSTOP);
    return START_FEHLER;
}

int16_t EinstellungenLesen(CQemlohnEinstellungen& e) {
    // Starting from fresh initial values keeps nothing from an earlier call. This also clears the
    // clean-up flags such as m_fDbGestartet, so the call belongs before any of them is set.
    e = CQemlohnEinstellungen{};
    FirmaLesen(e);
    OptionenLesen(e);
    MitarbeiterLesen(e);
    // After a directory error the remaining readers are skipped, and page size, locks and
    // m_nSpeichernEZ keep their initial 4096, 100 and 1.
    if (VerzeichnisseLesen(e) != START_OK) {
        return START_FEHLER;
    }
    BtrieveLesen(e);
    SpeichernEZLesen(e);
    // Without automatic loading the number from the file is dropped: "FirmaNr=12" with
    // "AutoLaden=0" ends as 0, which differs from the -1 that stands for no company.
    if (e.m_nFirmaAutoLaden == 0) {
        e.m_lFirmaNr = 0;
    }
    return START_OK;
}

bool EinstellungenSchreibbar() {
    if (ProfileWritable(SLDA_INI_FILE)) {
        return true;
    }
    const QString text = LoadQString(IDS_EINSTELLUNGEN_SCHREIBGESCHUETZT)
                             .arg(QString::fromStdString(ProfilePath(SLDA_INI_FILE)));
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONINFORMATION);
    return false;
}

int16_t GrundwerteGesetzt() {
    CIniEntry entry;
    entry.SetSection("Grundwerte");
    return IntOder(entry, "Gesetzt", INT16_MIN, INT16_MAX, 1);
}

void GrundwerteGesetztSchreiben() {
    CIniEntry entry;
    entry.SetSection("Grundwerte");
    entry.SetKey("Gesetzt");
    entry.WriteInt(1);
}

// Values already in eingabe serve as defaults, so the caller must have initialised them. If the
// whole section is missing, nine messages appear: one for "Kinderfreibetrag" and four for each
// spouse.
void SteuerklassenwahlLesen(SteuerklassenEingabe& eingabe) {
    CIniEntry entry;
    entry.SetSection(SEKTION_WAHL);
    WahlReal(entry, "Kinderfreibetrag", 9.5, eingabe.dKinderfreibetraege);
    EhegatteLesen(entry, MANN, eingabe.mann);
    EhegatteLesen(entry, FRAU, eingabe.frau);
}

void SteuerklassenwahlSchreiben(const SteuerklassenEingabe& eingabe) {
    CIniEntry entry;
    entry.SetSection(SEKTION_WAHL);
    entry.SetKey("Kinderfreibetrag");
    // One decimal is enough for halves such as 2.5; a finer value would be rounded in the file.
    entry.WriteReal(eingabe.dKinderfreibetraege, 1);
    EhegatteSchreiben(entry, MANN, eingabe.mann);
    EhegatteSchreiben(entry, FRAU, eingabe.frau);
}

void FirmaUndLetztePersSchreiben(const CQemlohnEinstellungen& e) {
    CIniEntry entry;
    entry.SetSection("Firma");
    entry.SetKey("FirmaNr");
    entry.WriteLong(e.m_lFirmaNr);
    entry.SetSection("Mitarbeiter");
    // Empty places are written too, as 0, which overwrites numbers left from a longer list. With
    // only employee 12 the file gets "Pers1=12", "Pers2=0" and "Pers3=0".
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        entry.SetKey(PersKey(place));
        entry.WriteLong(e.m_alLetztePers[place]);
    }
}

const char* TabellenText(int index) {
    return index >= 0 && index < ANZAHL_TABELLEN ? TABELLEN[index] : "";
}

// The special table without the supplementary one gives 2 + 1 = 3; the general table with it gives
// 0.
int TabelleAusSchaltern(int16_t zusatztabelle, int16_t besondereTabelle) {
    return (besondereTabelle ? 2 : 0) + (zusatztabelle ? 0 : 1);
}

// The inverse of TabelleAusSchaltern for 0 to 3. Other indexes are not rejected: -1 sets the
// switches of index 1, and 4 those of index 3.
void TabellenSchalter(int index, int16_t& zusatztabelle, int16_t& besondereTabelle) {
    zusatztabelle = (index == 0 || index == 2) ? 1 : 0;
    besondereTabelle = index >= 2 ? 1 : 0;
}
