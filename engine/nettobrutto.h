// Net-to-gross: the gross pay of one period that yields a wanted payout.
#pragma once

#include <cstdint>

#include "engine/steuermerkmale.h"

// Inputs of the search, taken from the record and the state's parameters by the driver.
// Rates are fractions and already multiplied by the liabilities.
struct NettoBruttoEingabe : Steuermerkmale {
    double dAuszahlung = 0;      // wanted payout N
    double dZuschuesse = 0;      // subsidies to private insurance Z
    double dAbzuege = 0;         // premiums of private insurance A
    double dGrenzeKV = 0;        // annual health (and care) ceiling
    double dGrenzeRV = 0;        // annual pension (and unemployment) ceiling
    double dGeringverdiener = 0; // monthly low-earner limit
    double dKiStSatz = 0;        // church-tax rate × liability; 0: no church tax
    double dKiStMinTag = 0;
    int16_t nKiStMinRegel = 0;
    double dSatzKV = 0, dSatzRV = 0, dSatzAV = 0;
    double dSatzPV = 0; // the employee's care rate
};

// The values of the last complete pass, the gross corrected by its last shortfall.
struct NettoBruttoErgebnis : LaufendesErgebnis {
    double dBrutto = 0; // gross of all D days
    double dSoli = 0;
    double dStufeBis = 0;
    long nDurchlaeufe = 0; // complete passes
};

// Code when the search does not close the shortfall (a marginal deduction rate of 100 % or
// more); the wage tax procedure gives the same code when a trial gross leaves its range.
constexpr int16_t NB_ZAHLENBEREICH = 100;
// Passes after which the search gives up; converging inputs need a few dozen.
constexpr long NB_MAX_DURCHLAEUFE = 100000;

// Raises a trial gross by the payout's shortfall until the payout is reached to the Pfennig.
// Returns 0, a code of the wage tax procedure (80 for a year without tariff) or
// NB_ZAHLENBEREICH; on a code the result holds the last complete pass, if any.
int16_t NettoBruttoSuche(const NettoBruttoEingabe& e, NettoBruttoErgebnis& ergebnis);
