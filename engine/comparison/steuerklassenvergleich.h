// Comparison of the tax-class combinations of a married couple: III/V (or V/III) against
// IV/IV, by the period wage tax plus solidarity surcharge of both spouses.
#pragma once

#include "engine/schluessel.h"
#include <cstdint>

struct Ehegatte {
    double dEinkommen = 0; // pay of the chosen period, DM
    int8_t nBesondereTabelle = 0;
    int8_t nZusatztabelle = 0;
    double dFreibetrag = 0; // annual allowance from the tax card, DM
};

struct SteuerklassenEingabe {
    int8_t cZeitraum = ZEITRAUM_MONAT; // period kind 0 year, 1 month, 2 week, 3 day
    double dKinderfreibetraege = 0;    // the couple's common count
    Ehegatte mann;
    Ehegatte frau;
    int32_t lJahr = 1995;
};

enum class Kombination : int16_t { III_V, V_III };

// Verdict codes.
constexpr int16_t URTEIL_KEIN_VORTEIL = 0;
constexpr int16_t URTEIL_III_V = 1;
constexpr int16_t URTEIL_V_III = 2;
constexpr int16_t URTEIL_IV_IV = 3;

struct SteuerklassenErgebnis {
    double dMannUngleich = 0; // husband in III or V
    double dFrauUngleich = 0; // wife in V or III
    double dSummeUngleich = 0;
    double dMannIV = 0;
    double dFrauIV = 0;
    double dSummeIV = 0;
    double dVorteil = 0; // what the cheaper combination saves
    Kombination eKombination = Kombination::III_V;
    int16_t nUrteil = URTEIL_KEIN_VORTEIL;
    unsigned nKombinationText = 0;  // string-table number of the first row's label
    unsigned nUrteilText = 0;       // string-table number of the verdict
    const char* szKombination = ""; // "III/V" or "V/III"
    const char* szUrteil = "";      // the verdict's text (string table), UTF-8
};

// Runs the four wage tax computations of the year and compares the two combinations.
// Returns 0 or the wage tax procedure's code (80 for a year without a tariff); on a code the
// result stays untouched.
int16_t SteuerklassenVergleich(const SteuerklassenEingabe& eingabe,
                               SteuerklassenErgebnis& ergebnis);
