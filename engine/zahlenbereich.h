// The numbers the engine accepts. A record or a stored parameter holding a value that cannot
// be meant (not a number, infinite, beyond any pay, a negative rate or one above 100 %) is
// refused with a code before anything is computed, so that no result becomes infinite or NaN.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"

// Codes of the stored parameters; out-of-range inputs give 100 (CODE_ZAHLENBEREICH).
constexpr int16_t CODE_LANDPARAMETER_UNGUELTIG = 101;
constexpr int16_t CODE_FIRMENPARAMETER_UNGUELTIG = 102;

// The largest amount an input field takes: payout, subsidy and premium of the input view, the
// preset gross and the spouses' incomes of the settings (the gross field holds more, since the
// net-to-gross search can find more).
constexpr double EINGABE_BETRAG_MAX = 1000000;

// An amount in DM: finite and, either sign, no larger than the wage tax computes.
bool BetragImBereich(double betrag);

// A rate in per cent: finite, 0 to 100.
bool SatzImBereich(double prozent);

// Every amount and rate of the record that the engine reads as input.
bool EingabenImZahlenbereich(const Berechnung& b);

// The state's rates in 0..100 %, its ceilings, limits and flat amounts not negative.
bool LandParameterGueltig(const BundeslandParameter& land);

// The company's levy rates in 0..100 %.
bool FirmenParameterGueltig(const FirmenParameter& firma);
