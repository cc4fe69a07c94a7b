// Conversions between a year and the pay period of the record (kind ZEITRAUM_JAHR ...
// ZEITRAUM_TAG, with lTage days for a day period): a year counts 360 days, a month 30, a week
// 7. The fractions are the engine's decimal constants, so results keep their last digit.
#pragma once

#include <cstdint>

#include "engine/schluessel.h"

constexpr int32_t TAGE_JE_JAHR = 360;
constexpr int32_t TAGE_JE_MONAT = 30;
constexpr int32_t TAGE_JE_WOCHE = 7;

constexpr double EIN_ZWOELFTEL = 0.08333333333333333;
constexpr double SIEBEN_DREIHUNDERTSECHZIGSTEL = 0.019444444444444445;
constexpr double EIN_DREIHUNDERTSECHZIGSTEL = 0.002777777777777778;
constexpr double EIN_DREISSIGSTEL = 0.03333333333333333;

// An annual ceiling brought to the period, rounded by RundePf.
double GrenzeJeZeitraum(double dJahresbetrag, uint8_t cZeitraum, int32_t lTage);

// The monthly low-earner limit brought to the period (a year is 12 months, not rounded).
double GeringverdienerGrenze(double dMonatsgrenze, uint8_t cZeitraum, int32_t lTage);

// An amount per day brought to the period (a day period counts one day); 0 for an unknown
// kind.
double TagesbetragJeZeitraum(double jeTag, int8_t zeitraum);

// Periods of a year for spreading an annual amount. A day count of more than 360 (either
// sign) or 0 leaves no whole period to divide by; it counts as one period.
int PeriodenJeJahr(uint8_t cZeitraum, int32_t lTage);

// Periods left in the year from the month abMonat on (1 for a year period); 0 for an unknown
// kind or when none is left.
int32_t VerbleibendePerioden(int8_t zeitraum, int32_t abMonat);
