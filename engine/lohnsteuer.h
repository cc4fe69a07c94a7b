// Wage tax of one pay period by the machine procedure of the 1995 tariff, with the values
// that hang on it: church-tax base, solidarity surcharge, pay step and the flag of the
// additional table.
#pragma once

#include <cstdint>

// Codes returned by the wage tax procedure and its year dispatch.
constexpr int16_t LST_STEUERKLASSE_UNGUELTIG = 10;
constexpr int16_t LST_TABELLE_UNGUELTIG = 12;
constexpr int16_t LST_ZEITRAUM_UNGUELTIG = 13;
constexpr int16_t LST_KIRCHENBASIS_UNGUELTIG = 14;
constexpr int16_t LST_KINDERFREIBETRAG_UNGUELTIG = 16;
constexpr int16_t LST_KLASSE2_OHNE_KIND = 17;
constexpr int16_t LST_JAHR_UNGUELTIG = 80;
// The pay of the period (less the allowance) is beyond LST_MAX_BETRAG or not a number.
constexpr int16_t LST_ZAHLENBEREICH = 100;
// Largest pay of a period in DM, either sign, whose annual wage the procedure represents.
constexpr double LST_MAX_BETRAG = 1e12;

// Period codes of the procedure: the record's period kind (0 year, 1 month, 2 week, 3 day)
// plus one.
constexpr int ZC_JAHR = 1;
constexpr int ZC_MONAT = 2;
constexpr int ZC_WOCHE = 3;
constexpr int ZC_TAG = 4;

constexpr int ZeitraumCode(int8_t zeitraum) {
    return zeitraum + 1;
}

// Outputs of one run, all in DM (whole Pfennig × 0.01).
struct LohnsteuerErgebnis {
    double dLohnsteuer = 0;   // wage tax of the period
    double dKirchenBasis = 0; // base of the church tax (0 unless wanted)
    double dSoli = 0;         // solidarity surcharge of the period
    double dStufeBis = 0;     // upper limit of the pay step of the period
    double dStufeVon = 0;     // lower limit of the pay step of the period, minus 0.01 DM
    uint8_t cGemildert = 0;   // 1 when the additional table lowered the tax
};

// The 1995 procedure. brutto: taxable pay of the period in DM; zeitraum: period kind 0..3;
// steuerklasse 1..6; besondereTabelle 0 general, 1 special; kinderfreibetraege: count in
// halves; freibetragPf: the period allowance in Pfennig (FreibetragJeZeitraum);
// kirchenBasis 1: compute the church-tax base; zusatztabelle nonzero: apply the additional
// table. Returns 0 or a code; on a code the result stays untouched.
int16_t Lohnsteuer1995(double brutto, int8_t zeitraum, int8_t steuerklasse, int8_t besondereTabelle,
                       double kinderfreibetraege, double freibetragPf, int8_t kirchenBasis,
                       int8_t zusatztabelle, LohnsteuerErgebnis& ergebnis);

// The procedure of the given year; a year without a tariff returns 80 and computes nothing.
int16_t LohnsteuerJahr(int32_t jahr, double brutto, int8_t zeitraum, int8_t steuerklasse,
                       int8_t besondereTabelle, double kinderfreibetraege, double freibetragPf,
                       int8_t kirchenBasis, int8_t zusatztabelle, LohnsteuerErgebnis& ergebnis);

// The annual allowance (DM) spread over the periods from the valid-from month (1..12) to
// the end of the year, in Pfennig rounded by RundePf. Period kinds other than 0..3 get 0.
double FreibetragJeZeitraum(double jahresfreibetrag, int8_t zeitraum, int32_t abMonat);

// An annual amount in Pfennig brought down to the period of the given period code
// (ZC_JAHR..ZC_TAG), rounded down to whole Pfennig. Other codes give 0.
int64_t AufZeitraumAbrunden(int64_t jahresbetragPf, int zeitraumCode);
