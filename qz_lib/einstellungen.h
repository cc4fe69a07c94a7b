// The application's configuration: what is read from SLDA.INI at start, the state that the
// preferences and the open calculations change during the run, and what is written back at
// the end. Plain data and functions, so the start-up rules run without a window.
#pragma once

#include "engine/comparison/steuerklassenvergleich.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int ANZAHL_LETZTE_PERS = 3;
constexpr const char* QEMLOHN_VERSION = "1.00";

// Codes of the start-up steps.
enum : int16_t {
    START_OK = 0,
    START_FEHLER = 1,
};

struct CQemlohnEinstellungen {
    // Directories, each ending in "/".
    std::string m_sProgDir;
    std::string m_sDatenDir;
    std::string m_sQZDatenDir;
    std::string m_sVersion = QEMLOHN_VERSION;

    // Record manager.
    int16_t m_nPageSize = 4096;
    int16_t m_nLocks = 100;

    // -1: no company; then no calculation can be opened.
    int32_t m_lFirmaNr = -1;
    int16_t m_nFirmaAutoLaden = 0;
    int16_t m_nPersAutoLaden = 0;
    int16_t m_nAutoAnzeige = 0;
    int16_t m_nNetz = 0;
    int16_t m_nGemeinsameDB = 0;
    int16_t m_nSpeichernEZ = 1;
    int16_t m_nVirus = 0;

    // Recently opened employees, packed to the front; 0 marks an empty place. The name is
    // first name, a blank and surname.
    std::array<int32_t, ANZAHL_LETZTE_PERS> m_alLetztePers{};
    std::array<std::string, ANZAHL_LETZTE_PERS> m_asLetztePersName;

    // Current defaults of new calculations, set by the preferences and by every new
    // calculation's defaults.
    int16_t m_nAktBundesland = 1;
    int16_t m_nAktZusatztabelle = 1;
    int16_t m_nAktBesondereTabelle = 0;
    int16_t m_nAktU1 = 0;
    int16_t m_nAktU2 = 0;

    // Inputs of the spouse tax-class comparison, kept in section "Steuerklassenwahl".
    SteuerklassenEingabe m_Steuerklassenwahl;

    // What the clean-up has to undo.
    int16_t m_fDbGestartet = 0;
    int16_t m_fPersOffen = 0;
    int16_t m_fKitInit = 0;
};

// SLDA.INI must lie in the Windows directory; otherwise text IDS_INI_FEHLT and START_FEHLER.
int16_t EinstellungsdateiPruefen();

// Sets the initial values, then reads "Firma", "Optionen", "Mitarbeiter", "Verzeichnisse",
// "Btrieve" and "Grundwerte"/"SpeichernEZ" in this order. A missing "Prog" or "Daten" shows
// text IDS_EINTRAG_FEHLT, a data directory that does not exist text IDS_VERZEICHNIS_FEHLT; both
// give START_FEHLER.
int16_t EinstellungenLesen(CQemlohnEinstellungen& e);

// "Grundwerte"/"Gesetzt" (1 when missing): 0 until the first preferences dialog ended with OK.
int16_t GrundwerteGesetzt();
void GrundwerteGesetztSchreiben();

// Section "Steuerklassenwahl". A missing or invalid value is reported with text IDS_READ_ERROR and
// keeps the value it had.
void SteuerklassenwahlLesen(SteuerklassenEingabe& eingabe);
void SteuerklassenwahlSchreiben(const SteuerklassenEingabe& eingabe);

// Whether the settings may be written back at the end: false, after text
// IDS_EINSTELLUNGEN_SCHREIBGESCHUETZT, when the user made SLDA.INI read-only.
bool EinstellungenSchreibbar();

// At the end: "Firma"/"FirmaNr" and "Mitarbeiter"/"Pers1" to "Pers3".
void FirmaUndLetztePersSchreiben(const CQemlohnEinstellungen& e);

// The table kinds of "Grundwerte"/"Tabelle": index 0 to 3 in the order "allgemeine mit",
// "allgemeine ohne", "besondere mit", "besondere ohne".
constexpr int ANZAHL_TABELLEN = 4;
// The text the preferences write for a kind (read back with TabelleAusText of the documents).
const char* TabellenText(int index);
int TabelleAusSchaltern(int16_t zusatztabelle, int16_t besondereTabelle);
void TabellenSchalter(int index, int16_t& zusatztabelle, int16_t& besondereTabelle);
