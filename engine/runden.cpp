/*
 * Pfennig arithmetic on binary doubles: amounts are scaled to Pfennig, cut and scaled back.
 */
#include "engine/runden.h"

#include <cmath>

double RundePf(double betrag) {
    const double pfennige = 100 * betrag;
    const double ganze = std::trunc(pfennige);
    const double bruchteil = pfennige - ganze;
    double ergebnis = 0.01 * ganze;
    // 1.005 DM arrives as 100.49999999999999 Pfennig; a plain 0.5 would lose the step to 1.01.
    if (bruchteil >= 0.4999) {
        ergebnis += 0.01;
    }
    return ergebnis;
}

double AbrundenPf(double betrag) {
    return PfennigeInDM(100 * betrag);
}

double PfennigeInDM(double pfennig) {
    return std::trunc(pfennig) * 0.01;
}

double AbrundenAufHundert(double betrag) {
    return std::trunc(betrag * 0.01) * 100;
}
