/*
 * Finds the gross pay that leaves a wanted payout by repeating the whole tax and contribution
 * calculation. The first trial takes the payout itself as gross; each trial yields a shortfall
 * that is added to the gross for the next one, until less than a Pfennig is missing. Each
 * completed trial is written to the result at once, so a code returned later leaves the last
 * completed trial's values there.
 */
#include "engine/nettobrutto.h"

#include <cmath>

#include "engine/kirchensteuer.h"
#include "engine/lohnsteuer.h"
#include "engine/runden.h"
#include "engine/sozialversicherung.h"

namespace {

struct Durchlauf {
    LohnsteuerErgebnis steuer;
    double dKirchensteuer = 0;
    double dBrutto = 0;
    double dKVBasis = 0, dRVBasis = 0, dAVBasis = 0, dPVBasis = 0;
    double dKV = 0, dRV = 0, dAV = 0, dPV = 0;
};

// Taxes and employee contributions of one trial gross per day; the taxes for all D days.
int16_t DurchlaufRechnen(const NettoBruttoEingabe& e, double dBruttoTag, double dFreibetragPf,
                         bool bKirche, Durchlauf& d) {
    const int16_t code = LohnsteuerJahr(
        e.lJahr, dBruttoTag, static_cast<int8_t>(e.cZeitraum), static_cast<int8_t>(e.cSteuerklasse),
        static_cast<int8_t>(e.nBesondereTabelle), e.dKinderfreibetraege, dFreibetragPf,
        bKirche ? 1 : 0, static_cast<int8_t>(e.nZusatztabelle), d.steuer);
    if (code != 0)
        return code;
    d.dKirchensteuer = 0;
    // Must run before the taxes are multiplied by lTage below, because the minimum it compares
    // with is not multiplied yet either.
    if (bKirche)
        KirchensteuerBerechnen(d.steuer.dKirchenBasis, e.dKiStSatz, e.dKiStMinTag, e.nKiStMinRegel,
                               static_cast<int8_t>(e.cZeitraum),
                               static_cast<int8_t>(e.cSteuerklasse), d.steuer.dLohnsteuer,
                               d.dKirchensteuer);
    d.dBrutto = dBruttoTag * e.lTage;
    SvBeitragHalb(d.dBrutto, e.dSatzKV, e.cZeitraum, e.dGrenzeKV, e.lTage, d.dKVBasis, d.dKV);
    SvBeitragHalb(d.dBrutto, e.dSatzRV, e.cZeitraum, e.dGrenzeRV, e.lTage, d.dRVBasis, d.dRV);
    SvBeitragHalb(d.dBrutto, e.dSatzAV, e.cZeitraum, e.dGrenzeRV, e.lTage, d.dAVBasis, d.dAV);
    d.dPVBasis = d.dPV = 0;
    if (e.lJahr > 1994)
        SvBeitragVoll(d.dBrutto, e.dSatzPV, e.cZeitraum, e.dGrenzeKV, e.lTage, d.dPVBasis, d.dPV);
    d.steuer.dLohnsteuer *= e.lTage;
    d.dKirchensteuer *= e.lTage;
    d.steuer.dSoli *= e.lTage;
    return 0;
}

double Abzuege(const Durchlauf& d, double dGrenze) {
    double abzuege = d.steuer.dSoli;
    // At or below the low-earner limit the employee contributions do not reduce the payout, though
    // the trial's amounts still go into the result.
    if (d.dBrutto > dGrenze)
        abzuege += d.dPV + d.dAV + d.dRV + d.dKV;
    abzuege += d.dKirchensteuer + d.steuer.dLohnsteuer;
    return abzuege;
}

// dBrutto is the gross after the correction; taxes, bases and contributions belong to the trial's
// gross before it.
void Uebernehmen(const Durchlauf& d, double dBrutto, NettoBruttoErgebnis& r) {
    r.dBrutto = dBrutto;
    r.dLohnsteuer = d.steuer.dLohnsteuer;
    r.dKirchensteuer = d.dKirchensteuer;
    r.dSoli = d.steuer.dSoli;
    r.cGemildert = d.steuer.cGemildert;
    r.dStufeBis = d.steuer.dStufeBis;
    r.dKVBasis = d.dKVBasis;
    r.dRVBasis = d.dRVBasis;
    r.dAVBasis = d.dAVBasis;
    r.dPVBasis = d.dPVBasis;
    r.dKVAN = d.dKV;
    r.dRVAN = d.dRV;
    r.dAVAN = d.dAV;
    r.dPVAN = d.dPV;
}

// The search returns its own code and passes on the procedure's, so one value covers both range
// failures.
static_assert(NB_ZAHLENBEREICH == LST_ZAHLENBEREICH);

} // namespace

int16_t NettoBruttoSuche(const NettoBruttoEingabe& e, NettoBruttoErgebnis& ergebnis) {
    const double dFreibetragPf = FreibetragJeZeitraum(
        e.dJahresfreibetrag, static_cast<int8_t>(e.cZeitraum), e.lFreibetragAb);
    // A rate of 0 switches church tax off altogether, so the state's minimum is not charged
    // either.
    const bool bKirche = e.dKiStSatz != 0;
    double dBruttoTag = e.dAuszahlung / e.lTage;
    const double dGrenze = GeringverdienerGrenze(e.dGeringverdiener, e.cZeitraum, e.lTage);
    ergebnis.nDurchlaeufe = 0;

    for (;;) {
        if (ergebnis.nDurchlaeufe >= NB_MAX_DURCHLAEUFE)
            return NB_ZAHLENBEREICH;
        Durchlauf d;
        const int16_t code = DurchlaufRechnen(e, dBruttoTag, dFreibetragPf, bKirche, d);
        if (code != 0)
            return code;
        // With 3000 wanted, a trial gross of 3000, deductions of 900 and no further items, the
        // shortfall is 900 and the next trial uses 3900.
        const double fehlbetrag =
            RundePf(Abzuege(d, dGrenze) - d.dBrutto - e.dZuschuesse + e.dAuszahlung + e.dAbzuege);
        if (!std::isfinite(fehlbetrag))
            return NB_ZAHLENBEREICH;
        const double dBrutto = d.dBrutto + fehlbetrag;
        Uebernehmen(d, dBrutto, ergebnis);
        ++ergebnis.nDurchlaeufe;
        // A shortfall of 0 or below ends the search as well; it is already included in the gross,
        // and no new trial follows.
        if (!(fehlbetrag >= 0.01))
            return 0;
        dBruttoTag = dBrutto / e.lTage;
    }
}
