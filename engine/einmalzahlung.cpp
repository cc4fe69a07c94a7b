/*
 * Computes wage tax, church tax, surcharge and social insurance for a one-off payment beside the
 * regular pay. The state lives in the record's m_EZ block: EinmalzahlungVorbereiten puts amounts,
 * rates and ceilings there, and the later steps read them, so it must come first.
 * EinmalzahlungBerechnen then fills in taxes and contributions, and EinmalzahlungAbschliessen
 * merges them into the totals of the record. GeringverdienerMitEinmalzahlung instead splits the
 * contributions of a low earner between employer and employee. The March clause switches rates,
 * ceilings and bases to the previous year throughout.
 */
#include "engine/einmalzahlung.h"

#include <algorithm>

#include "engine/kirchensteuer.h"
#include "engine/lohnsteuer.h"
#include "engine/runden.h"
#include "engine/schluessel.h"
#include "engine/sozialversicherung.h"
#include "engine/zahlenbereich.h"
#include "engine/zeitraum.h"

namespace {

constexpr int8_t KIRCHENBASIS_GEWUENSCHT = 1;
constexpr int16_t KEINE_MINDESTREGEL = 0;

// Part of the annual ceiling the payment may still use. Without the March clause: the
// month's unused ceiling plus the unused ceiling of the earlier days; the day difference is
// 16-bit and a negative one empties the second term. With it: the ceiling of the previous
// year's days less the pay of those days.
double Spielraum(double dJahresgrenze, int32_t lTage, double dBisher, double dLaufend,
                 double dFrueher, int16_t bMaerzklausel) {
    if (bMaerzklausel) {
        // May turn negative when the pay so far exceeds the ceiling; both callers limit the
        // resulting base to 0.
        return dJahresgrenze * (lTage * EIN_DREIHUNDERTSECHZIGSTEL) - dBisher;
    }
    const int16_t tageVorher = static_cast<int16_t>(lTage - TAGE_JE_MONAT);
    // Each term is floored by itself, so a month over its ceiling does not eat into the room left
    // from earlier days. With a ceiling of 90000, 90 days of which 60 are earlier, current pay of
    // 5000 and earlier pay of 10000, the room is 2500 + 5000 = 7500.
    return std::max(dJahresgrenze * EIN_ZWOELFTEL - dLaufend, 0.0) +
           std::max(dJahresgrenze * (tageVorher * EIN_DREIHUNDERTSECHZIGSTEL) - dFrueher, 0.0);
}

// One month's pay from the pay so far over its days.
double MonatAusBisher(int32_t lTage, double dBisher) {
    // The cast keeps the division from being done in integers. lTage must not be 0, which both
    // callers check first. At 30 days a month, 12000 over 90 days gives 4000.
    return (static_cast<double>(TAGE_JE_MONAT) / lTage) * dBisher;
}

void KeinBeitrag(double& dBasis, double& dBeitrag) {
    dBasis = 0;
    dBeitrag = 0;
}

void Pflichtig(double& dEntgelt, int16_t nPflicht) {
    // A factor of 0 clears the pay so far, 1 keeps it.
    dEntgelt = dEntgelt * nPflicht;
}

// The church taxes of the regular pay and of the payment. When both together stay below the
// daily minimum the regular one is recomputed under the minimum rule and the payment's is 0.
void KirchensteuerEinmal(EinmalZahlung& ez, const EinmalEingabe& e, double dKirchenBasis) {
    double laufend = 0;
    double einmal = 0;
    // First pass without any minimum, since the minimum is judged on both taxes together. The
    // regular pay brings its own church tax base, while the payment uses its wage tax as the base.
    KirchensteuerBerechnen(dKirchenBasis, e.dKiStSatz, 0, KEINE_MINDESTREGEL, e.cZeitraum,
                           e.cSteuerklasse, ez.dLStLaufend, laufend);
    KirchensteuerBerechnen(ez.dLStEinmal, e.dKiStSatz, 0, KEINE_MINDESTREGEL, e.cZeitraum,
                           e.cSteuerklasse, ez.dLStEinmal, einmal);
    // With a minimum of 0.10, taxes of 0.05 and 0.04 fall under the rule; a sum of exactly 0.10
    // leaves both as computed.
    if (laufend + einmal < e.dKiStMinTag) {
        KirchensteuerBerechnen(dKirchenBasis, e.dKiStSatz, e.dKiStMinTag, e.nKiStMinRegel,
                               e.cZeitraum, e.cSteuerklasse, ez.dLStLaufend, laufend);
        einmal = 0;
    }
    ez.dKiStLaufend = laufend;
    ez.dKiStEinmal = einmal;
}

// Wage tax of the regular pay and of the payment (annual tax with less annual tax without it).
int16_t SteuernEinmal(EinmalZahlung& ez, const EinmalEingabe& e, LaufendesErgebnis& a) {
    const double freibetragPf =
        FreibetragJeZeitraum(e.dJahresfreibetrag, e.cZeitraum, e.lFreibetragAb);
    // The two annual runs take the whole annual allowance, whatever month it starts in; only the
    // regular run uses the share of the period.
    const double jahresfreibetragPf = RundePf(100 * e.dJahresfreibetrag);
    const auto steuerklasse = static_cast<int8_t>(e.cSteuerklasse);
    const auto besondere = static_cast<int8_t>(e.nBesondereTabelle);
    const auto zusatz = static_cast<int8_t>(e.nZusatztabelle);

    LohnsteuerErgebnis laufend;
    int16_t code = LohnsteuerJahr(e.lJahr, e.dBruttoTag, static_cast<int8_t>(e.cZeitraum),
                                  steuerklasse, besondere, e.dKinderfreibetraege, freibetragPf,
                                  KIRCHENBASIS_GEWUENSCHT, zusatz, laufend);
    if (code) {
        return code;
    }
    // Wage tax and church tax base are scaled to the number of days here, but the surcharge stays
    // at its single-period value until EinmalzahlungBerechnen multiplies it. Scaling it here as
    // well would count the days twice.
    ez.dLStLaufend = laufend.dLohnsteuer * e.lTage;
    const double kirchenBasis = laufend.dKirchenBasis * e.lTage;
    ez.dSoliLaufend = laufend.dSoli;
    a.cGemildert = laufend.cGemildert;

    LohnsteuerErgebnis ohne;
    code = LohnsteuerJahr(e.lJahr, ez.dJahresbrutto, ZEITRAUM_JAHR, steuerklasse, besondere,
                          e.dKinderfreibetraege, jahresfreibetragPf, KIRCHENBASIS_GEWUENSCHT,
                          zusatz, ohne);
    if (code) {
        return code;
    }
    // Each run overwrites the flag of the one before, so the last successful run decides it.
    a.cGemildert = ohne.cGemildert;
    LohnsteuerErgebnis mit;
    code = LohnsteuerJahr(e.lJahr, ez.dJahresbrutto + ez.dBetragSt, ZEITRAUM_JAHR, steuerklasse,
                          besondere, e.dKinderfreibetraege, jahresfreibetragPf,
                          KIRCHENBASIS_GEWUENSCHT, zusatz, mit);
    if (code) {
        return code;
    }
    a.cGemildert = mit.cGemildert;

    // An annual tax of 8000 without the payment and 9200 with it puts 1200 on the payment. The
    // floor keeps a lower tax with the payment from turning into a refund.
    ez.dLStEinmal = std::max(mit.dLohnsteuer - ohne.dLohnsteuer, 0.0);
    a.dLohnsteuer = ez.dLStLaufend + ez.dLStEinmal;
    KirchensteuerEinmal(ez, e, kirchenBasis);
    a.dKirchensteuer = ez.dKiStLaufend + ez.dKiStEinmal;
    // The payment's surcharge has no zero zone: the flat 7.5 %.
    ez.dSoliEinmal = PauschalSoli(ez.dLStEinmal);
    return 0;
}

// The values of one insurance branch, filled by position, so the order of the fields must match
// the lists in BeitraegeEinmal. Rate and ceiling appear twice because under the March clause the
// payment follows the previous year while the regular pay follows the current one.
struct Zweig {
    double dSatzLaufend;
    double dGrenzeLaufend;
    double dSatz;
    double dGrenze;
    int32_t lTage;
    double dBisher;
    int16_t nPflicht;
};

// Regular half and the contribution on the payment of one branch.
void BeitragEinmal(const EinmalZahlung& ez, const EinmalEingabe& e, const Zweig& z,
                   double& dBasisLaufend, double& dHalbLaufend, double& dBasisEinmal,
                   double& dBeitragEinmal) {
    SvBeitragHalb(e.dBruttoGesamt, z.dSatzLaufend, e.cZeitraum, z.dGrenzeLaufend, e.lTage,
                  dBasisLaufend, dHalbLaufend);
    SvEinmal(ez.dBetragSV, z.dSatz, z.dGrenze, z.lTage, z.dBisher, ez.bMaerzklausel,
             e.lTage * e.dBruttoTag, e.cZeitraum, dBasisEinmal, dBeitragEinmal);
    // Only the contribution is scaled here. The base stays unscaled until
    // EinmalzahlungAbschliessen applies the same factor while adding it to the regular base.
    dBeitragEinmal = dBeitragEinmal * z.nPflicht;
}

void BeitraegeEinmal(EinmalZahlung& ez, const EinmalEingabe& e, LaufendesErgebnis& a) {
    BeitragEinmal(ez, e,
                  {e.dSatzKV, e.dGrenzeKV, ez.dSatzKV, ez.dGrenzeKV, ez.lTageKV, ez.dEntgeltKV,
                   ez.nPflichtKV},
                  a.dKVBasis, a.dKVAN, ez.dBasisKV, ez.dBeitragKV);
    BeitragEinmal(ez, e,
                  {e.dSatzRV, e.dGrenzeRV, ez.dSatzRV, ez.dGrenzeRV, ez.lTageRV, ez.dEntgeltRV,
                   ez.nPflichtRV},
                  a.dRVBasis, a.dRVAN, ez.dBasisRV, ez.dBeitragRV);
    // This branch shares the ceiling of the RV branch, just as the PV branch below shares that of
    // KV.
    BeitragEinmal(ez, e,
                  {e.dSatzAV, e.dGrenzeRV, ez.dSatzAV, ez.dGrenzeRV, ez.lTageAV, ez.dEntgeltAV,
                   ez.nPflichtAV},
                  a.dAVBasis, a.dAVAN, ez.dBasisAV, ez.dBeitragAV);
    // Up to 1994 the care insurance fields keep whatever they held before.
    if (e.lJahr <= 1994) {
        return;
    }
    BeitragEinmal(ez, e,
                  {e.dSatzPV, e.dGrenzeKV, ez.dSatzPV, ez.dGrenzeKV, ez.lTagePV, ez.dEntgeltPV,
                   ez.nPflichtPV},
                  a.dPVBasis, a.dPVAN, ez.dBasisPV, ez.dBeitragPV);
    // The previous year knew no care insurance on such payments.
    if (ez.bMaerzklausel) {
        KeinBeitrag(ez.dBasisPV, ez.dBeitragPV);
    }
}

// Both parties' contributions of a low earner in one branch: the employer's to dAG, the
// employee's to the block's base and contribution.
void GeringverdienerZweig(const EinmalZahlung& ez, double dGesamt, double dGrenze, double dAnteilAG,
                          double dAnteilAN, double dSatz, double dJahresgrenze, int32_t lTage,
                          double dBisher, double& dAG, double& dBasisAN, double& dBeitragAN) {
    double basisAG = 0;
    SvEinmalGeringverdiener(dAnteilAG, dGrenze, dGesamt, dSatz, dJahresgrenze, lTage, dBisher,
                            ez.bMaerzklausel, basisAG, dAG);
    // The sign of the limit shifts the two caps in opposite directions, so together they make up
    // the annual ceiling: with a limit of 610 and a ceiling of 93600 the employer's cap is 47105
    // and the employee's 46495. The employer's base is not passed on, only the contribution.
    SvEinmalGeringverdiener(dAnteilAN, -dGrenze, dGesamt, dSatz, dJahresgrenze, lTage, dBisher,
                            ez.bMaerzklausel, dBasisAN, dBeitragAN);
}

} // namespace

int16_t EinmalzahlungVorbereiten(Berechnung& b, const BundeslandParameter& land,
                                 const ParameterQuelle& quelle, double dGrenzeKV,
                                 double dGrenzeRV) {
    EinmalZahlung& ez = b.m_EZ;
    // The amount is added to what the record already holds, so this may run only once per
    // calculation; a second run would count the payment twice.
    ez.dBetragSV += ez.dBetrag;
    ez.dBetragSt += ez.dBetrag;
    Pflichtig(ez.dEntgeltKV, ez.nPflichtKV);
    Pflichtig(ez.dEntgeltRV, ez.nPflichtRV);
    Pflichtig(ez.dEntgeltAV, ez.nPflichtAV);
    Pflichtig(ez.dEntgeltPV, ez.nPflichtPV);

    // Without the March clause the payment follows the current rates, turned from percent into
    // fractions (12.00 becomes 0.12), and the ceilings handed in by the caller.
    if (!ez.bMaerzklausel) {
        ez.dSatzKV = KVSatzVerwendet(b) / 100;
        ez.dSatzRV = land.dRVSatz / 100;
        ez.dSatzAV = land.dAVSatz / 100;
        ez.dSatzPV = PVSatzVerwendet(b, land) / 100;
        ez.dGrenzeKV = dGrenzeKV;
        ez.dGrenzeRV = dGrenzeRV;
        return 0;
    }

    // The payment belongs to the previous year: its rates and ceilings apply.
    const int32_t vorjahr = b.m_lJahr - 1;
    BundeslandParameter alt;
    const int16_t code = quelle.Bundesland(b.m_nBundesland, 1, b.m_lMonat, vorjahr, alt);
    if (code) {
        return code;
    }
    if (!LandParameterGueltig(alt)) {
        return CODE_LANDPARAMETER_UNGUELTIG;
    }
    // The health insurance rate of the previous year comes from the record itself, the other three
    // from the state's parameters of that year.
    ez.dSatzKV = ez.dKVSatzVorjahr / 100;
    ez.dSatzRV = alt.dRVSatz / 100;
    ez.dSatzAV = alt.dAVSatz / 100;
    ez.dSatzPV = alt.dPVSatz / 100;
    ez.dGrenzeRV = alt.dBBG;
    ez.dGrenzeKV = KVGrenze(b.m_nBundesland, vorjahr, alt.dBBG);
    return 0;
}

void SvEinmal(double dBetrag, double dSatz, double dJahresgrenze, int32_t lTage, double dBisher,
              int16_t bMaerzklausel, double dLaufend, uint8_t cZeitraum, double& dBasis,
              double& dBeitrag) {
    if (cZeitraum == ZEITRAUM_JAHR) {
        // No days of liable employment leave no room (and nothing to divide by).
        if (lTage == 0) {
            KeinBeitrag(dBasis, dBeitrag);
            return;
        }
        // Annual figures hold no current month, so an average one is taken from the pay so far.
        dLaufend = MonatAusBisher(lTage, dBisher);
    } else if (cZeitraum == ZEITRAUM_MONAT) {
        // Only the part up to one twelfth of the annual ceiling counts as this month's pay and is
        // taken out of dBisher below. Daily and weekly pay go in unchanged.
        dLaufend = std::min(dLaufend, dJahresgrenze * EIN_ZWOELFTEL);
    }
    const double frueher = std::max(dBisher - dLaufend, 0.0);
    const double raum = Spielraum(dJahresgrenze, lTage, dBisher, dLaufend, frueher, bMaerzklausel);
    const double basis = std::min(dBetrag, raum);
    // Half the rate, as this is the employee's share. A payment of 10000 with room for 7500 and a
    // rate of 0.12 gives 7500 * 0.5 * 0.12 = 450. When no room is left, the floors bring base and
    // contribution to 0.
    dBeitrag = RundePf(std::max(basis * 0.5 * dSatz, 0.0));
    dBasis = std::max(basis, 0.0);
}

void SvEinmalGeringverdiener(double dAnteil, double dZuschlag, double dGesamt, double dSatz,
                             double dJahresgrenze, int32_t lTage, double dBisher,
                             int16_t bMaerzklausel, double& dBasis, double& dBeitrag) {
    // Checked for every kind of period, unlike in SvEinmal, because the average month is always
    // computed here.
    if (lTage == 0) {
        KeinBeitrag(dBasis, dBeitrag);
        return;
    }
    const double laufend = MonatAusBisher(lTage, dBisher);
    const double frueher = dBisher - laufend;
    const double raum = Spielraum(dJahresgrenze, lTage, dBisher, laufend, frueher, bMaerzklausel);
    const double deckel = std::min(dGesamt, (dZuschlag + dJahresgrenze) * 0.5);
    const double anteil = std::min(dAnteil, deckel);
    // A room used up by earlier pay leaves no base; a negative base would pay money back.
    dBasis = std::max(std::min(0.5 * raum, anteil), 0.0);
    // The full rate applies because the base is already one party's share; SvEinmal halves the
    // rate instead.
    dBeitrag = RundePf(dBasis * dSatz);
}

int16_t EinmalzahlungBerechnen(EinmalZahlung& ez, const EinmalEingabe& e, LaufendesErgebnis& a) {
    // Taxes come first, and a code from them ends the calculation before any contribution is
    // touched.
    const int16_t code = SteuernEinmal(ez, e, a);
    if (code) {
        return code;
    }
    BeitraegeEinmal(ez, e, a);
    return 0;
}

int16_t EinmalzahlungBerechnen(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                               double dGrenzeRV) {
    EinmalEingabe e;
    e.dBruttoTag = b.m_dBruttoTag;
    e.dBruttoGesamt = b.m_dBruttoGesamt;
    SteuermerkmaleAus(b, e);
    e.dGrenzeKV = dGrenzeKV;
    e.dGrenzeRV = dGrenzeRV;
    e.dKiStSatz = land.dKirchensteuer / 100;
    e.dKiStMinTag = land.dKiStMinTag;
    e.nKiStMinRegel = static_cast<int16_t>(land.cKiStMinRegel);
    // These are the current rates for the regular pay; those in m_EZ may belong to the previous
    // year.
    e.dSatzKV = KVSatzVerwendet(b) / 100;
    e.dSatzRV = land.dRVSatz / 100;
    e.dSatzAV = land.dAVSatz / 100;
    e.dSatzPV = PVSatzVerwendet(b, land) / 100;

    LaufendesErgebnis a;
    const int16_t code = EinmalzahlungBerechnen(b.m_EZ, e, a);
    // What was computed before a code stays in the record, as on the regular path.
    LaufendesErgebnisUebernehmen(a, b);
    if (code) {
        return code;
    }
    // SteuernEinmal left this surcharge unscaled, so the days are applied here: 1.20 over 5 days
    // becomes 6.00. It must happen before the sum below.
    b.m_EZ.dSoliLaufend = b.m_EZ.dSoliLaufend * b.m_lTage;
    b.m_dSoli = b.m_EZ.dSoliLaufend + b.m_EZ.dSoliEinmal;
    return 0;
}

void EinmalzahlungAbschliessen(Berechnung& b, double& dEinmalBasisRV) {
    EinmalZahlung& ez = b.m_EZ;
    b.m_dRVAN = b.m_dRVAN * b.m_nRV;
    b.m_dAVAN = b.m_dAVAN * b.m_nAV;
    // The insurance flags of the current calculation decide about the payment only when it belongs
    // to the current year. Under the March clause the contributions stay as EinmalzahlungBerechnen
    // left them.
    if (!ez.bMaerzklausel) {
        if (!(KVSatzVerwendet(b) > 0)) {
            ez.dBeitragKV = 0;
        }
        ez.dBeitragRV = ez.dBeitragRV * b.m_nRV;
        ez.dBeitragAV = ez.dBeitragAV * b.m_nAV;
        if (b.m_nPV != PV_GESETZLICH) {
            ez.dBeitragPV = 0;
        }
    }
    b.m_dKVAN += ez.dBeitragKV;
    b.m_dRVAN += ez.dBeitragRV;
    b.m_dAVAN += ez.dBeitragAV;
    b.m_dPVAN += ez.dBeitragPV;
    b.m_dEinmalbezug = ez.dBetrag;
    // Handed out before the base is cleared further down; taken later, it would be 0 without the
    // March clause.
    dEinmalBasisRV = ez.dBasisRV;
    // Under the March clause the payment's bases belong to the previous year and stay apart.
    if (ez.bMaerzklausel) {
        return;
    }
    // The factor leaves out the base of a branch whose contribution it has already set to 0.
    b.m_dKVBasis += ez.dBasisKV * ez.nPflichtKV;
    b.m_dRVBasis += ez.dBasisRV * ez.nPflichtRV;
    b.m_dAVBasis += ez.dBasisAV * ez.nPflichtAV;
    b.m_dPVBasis += ez.dBasisPV * ez.nPflichtPV;
    // The bases are now part of the regular ones, so they are cleared to keep them from being
    // counted twice.
    ez.dBasisKV = 0;
    ez.dBasisRV = 0;
    ez.dBasisAV = 0;
    ez.dBasisPV = 0;
}

void GeringverdienerMitEinmalzahlung(Berechnung& b, double dGrenze, double dPVAGAnteil,
                                     double& dEinmalBasisRV) {
    EinmalZahlung& ez = b.m_EZ;
    const double gesamt = b.m_dBruttoGesamt + ez.dBetragSV;
    // Up to the limit the employer bears everything and the employee's shares stay 0.
    double anteilAG = gesamt;
    double anteilAN = 0;
    double anteilAGPV = gesamt;
    double anteilANPV = 0;
    if (gesamt > dGrenze) {
        // Above the limit only the excess is shared. With a limit of 610 and a total of 1010 the
        // employer carries 610 + 200 = 810 and the employee 200. Care insurance splits the excess
        // by the percentage dPVAGAnteil when it is statutory.
        anteilAG = dGrenze + (gesamt - dGrenze) * 0.5;
        anteilAN = gesamt - anteilAG;
        anteilAGPV =
            b.m_nPV == PV_GESETZLICH ? dGrenze + (gesamt - dGrenze) * dPVAGAnteil / 100 : anteilAG;
        anteilANPV = gesamt - anteilAGPV;
    }

    // Rates and ceilings come from m_EZ, so EinmalzahlungVorbereiten must have run before. The
    // employer's contribution goes straight into the record, the employee's first into the payment
    // block.
    GeringverdienerZweig(ez, gesamt, dGrenze, anteilAG, anteilAN, ez.dSatzKV, ez.dGrenzeKV,
                         ez.lTageKV, ez.dEntgeltKV, b.m_dKVAG, ez.dBasisKV, ez.dBeitragKV);
    GeringverdienerZweig(ez, gesamt, dGrenze, anteilAG, anteilAN, ez.dSatzRV, ez.dGrenzeRV,
                         ez.lTageRV, ez.dEntgeltRV, b.m_dRVAG, ez.dBasisRV, ez.dBeitragRV);
    GeringverdienerZweig(ez, gesamt, dGrenze, anteilAG, anteilAN, ez.dSatzAV, ez.dGrenzeRV,
                         ez.lTageAV, ez.dEntgeltAV, b.m_dAVAG, ez.dBasisAV, ez.dBeitragAV);
    GeringverdienerZweig(ez, gesamt, dGrenze, anteilAGPV, anteilANPV, ez.dSatzPV, ez.dGrenzeKV,
                         ez.lTagePV, ez.dEntgeltPV, b.m_dPVAG, ez.dBasisPV, ez.dBeitragPV);

    // The flags clear the contributions of both parties in a branch where the employee is not
    // insured.
    b.m_dRVAG = b.m_dRVAG * b.m_nRV;
    ez.dBeitragRV = ez.dBeitragRV * b.m_nRV;
    b.m_dAVAG = b.m_dAVAG * b.m_nAV;
    ez.dBeitragAV = ez.dBeitragAV * b.m_nAV;
    if (b.m_lJahr == 1995 && ez.bMaerzklausel) {
        ez.dBasisPV = 0;
    }

    // Assigned, not added as in EinmalzahlungAbschliessen, because these contributions already
    // cover regular pay and payment together.
    b.m_dKVAN = ez.dBeitragKV;
    b.m_dRVAN = ez.dBeitragRV;
    b.m_dAVAN = ez.dBeitragAV;
    b.m_dPVAN = ez.dBeitragPV;
    // Relies on the RV base the record already holds, as nothing above sets it; what exceeds the
    // regular gross is the payment's part.
    dEinmalBasisRV = b.m_dRVBasis - b.m_dBruttoGesamt;
}
