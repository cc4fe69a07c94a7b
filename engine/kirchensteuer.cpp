/*
 * Works out the church tax in whole Pfennig, then raises it to the state's daily minimum, scaled
 * to the period, where the state's rule allows it.
 */
#include "engine/kirchensteuer.h"

#include "engine/runden.h"
#include "engine/schluessel.h"
#include "engine/zeitraum.h"

namespace {

bool MindestregelGreift(int16_t regel, int8_t steuerklasse, double lohnsteuer, double steuer) {
    const bool klasseIbisIV = steuerklasse >= STEUERKLASSE_I && steuerklasse <= STEUERKLASSE_IV;
    switch (regel) {
    case 'A':
        return lohnsteuer > 0;
    case 'B':
        return lohnsteuer > 0 && klasseIbisIV;
    // Needs a church tax above zero, so a base reduced to 0 by the child deduction stays untaxed,
    // whereas rule A still charges the minimum as long as wage tax is due.
    case 'C':
        return steuer > 0;
    case 'D':
        return klasseIbisIV;
    default:
        return false;
    }
}

} // namespace

int16_t KirchensteuerBerechnen(double basis, double satz, double minimumJeTag, int16_t regel,
                               int8_t zeitraum, int8_t steuerklasse, double lohnsteuer,
                               double& kirchensteuer) {
    const double steuer = PfennigeInDM(100 * satz * basis);
    const double minimum = TagesbetragJeZeitraum(minimumJeTag, zeitraum);
    const bool unterMinimum = steuer < minimum;
    kirchensteuer = unterMinimum && MindestregelGreift(regel, steuerklasse, lohnsteuer, steuer)
                        ? minimum
                        : steuer;
    return 0;
}

double PauschalSoli(double pauschaleLohnsteuer) {
    return PfennigeInDM(100 * 0.075 * pauschaleLohnsteuer);
}
