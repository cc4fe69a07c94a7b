// The print commands of the program: the job each one hands to the application's
// print view.
#pragma once

#include "printing/druckparameter.h"

#include <cstdint>

// How the job starts (RunForm): dialog first, printer, preview, clipboard.
enum : int {
    DRUCKEN_MIT_DIALOG = 0,
    DRUCKEN_AUF_DRUCKER = 1,
    DRUCKEN_IN_VORSCHAU = 2,
    DRUCKEN_IN_ZWISCHENABLAGE = 4,
};

struct DruckBefehl {
    const char* pszName; // key of the remembered form in "Drucker"
    const char* pszFormDatei;
    const char* pszTitel;
    uint16_t nMaske; // DRUCK_MASKE_...
    int iArt;        // DRUCKEN_...
    int iZoom = 0;   // zoom steps of the preview
};

inline constexpr DruckBefehl DRUCK_ABRECHNUNG{"Abrechnung", "ABRECH.FOR", "Lohnabrechnung",
                                              DRUCK_MASKE_BERECHNUNG, DRUCKEN_MIT_DIALOG};
inline constexpr DruckBefehl DRUCK_ARBEITGEBER{"Arbeitgeber", "AG.FOR", "Arbeitgeberbelastung",
                                               DRUCK_MASKE_BERECHNUNG, DRUCKEN_MIT_DIALOG};
inline constexpr DruckBefehl DRUCK_ABRECHNUNG_DIREKT{"Abrechnung", "ABRECH.FOR", "Lohnabrechnung",
                                                     DRUCK_MASKE_BERECHNUNG, DRUCKEN_AUF_DRUCKER};
inline constexpr DruckBefehl DRUCK_ARBEITGEBER_DIREKT{
    "Arbeitgeber", "AG.FOR", "Arbeitgeberbelastung", DRUCK_MASKE_BERECHNUNG, DRUCKEN_AUF_DRUCKER};
inline constexpr DruckBefehl DRUCK_SEITENANSICHT{
    "Abrechnung", "SLDA.FOR", "Lohnabrechnung", DRUCK_MASKE_BERECHNUNG, DRUCKEN_IN_VORSCHAU, 1};
inline constexpr DruckBefehl DRUCK_ZWISCHENABLAGE{
    "Abrechnung", "ABRECH.FOR", "Abrechnung", DRUCK_MASKE_BERECHNUNG, DRUCKEN_IN_ZWISCHENABLAGE};
inline constexpr DruckBefehl DRUCK_STEUERKLASSENWAHL{
    "Steuerklassenwahl", "Wahl.FOR", "Steuerklassenwahl", DRUCK_MASKE_STEUERKLASSENWAHL,
    DRUCKEN_AUF_DRUCKER};
