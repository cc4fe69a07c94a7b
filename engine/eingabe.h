// The engine side of the input view: defaults of a fresh calculation, the corrections and
// checks that run before every recalculation, and the recalculation itself.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"

// Codes of the checks (the engine's own codes are listed with the driver).
constexpr int16_t CODE_DV_KLASSE6 = 18;
constexpr int16_t CODE_BESONDERE_TABELLE = 70;
constexpr int16_t CODE_ZEITRAUM = 80;
constexpr int16_t CODE_FREIBETRAG_MONAT = 90;
constexpr int16_t CODE_ZAHLENBEREICH = 100;
constexpr int16_t CODE_EINMALZAHLUNG_FEHLT = 110;
constexpr int16_t CODE_KAMMER1_NETTO = 112;
constexpr int16_t CODE_KAMMER2_NETTO = 113;

// A fresh calculation before any settings are applied: monthly gross-to-net in January 1995,
// class I with church tax and the additional table, statutory insurance at 12 %, gross 5000.
void BerechnungVorbelegen(Berechnung& b);

// Forces the day count to 1 outside daily pay and when it is 0 (a negative count stays as
// entered) and drops a one-off payment of 0.00. Returns true when such a payment was dropped.
bool EingabenKorrigieren(Berechnung& b);

// The checks before a calculation, a later failing check overwriting an earlier code.
// The chamber rule is the one of the state's parameters valid on day 1 of the calculation
// month, read from quelle. Returns 0 when the calculation may run.
int16_t EingabenPruefen(const Berechnung& b, const ParameterQuelle& quelle);

// Corrections, checks and, when they pass, the calculation. Returns the code to show.
// einmalzahlungEntfernt, when given, tells whether a one-off payment of 0.00 was dropped.
int16_t Neuberechnen(Berechnung& b, const ParameterQuelle& quelle,
                     bool* einmalzahlungEntfernt = nullptr);
