/*
 * Turns capped pay into contributions and then completes the record's social-insurance and
 * employer figures. The SvBeitrag functions supply one branch's base and contribution.
 * BeitraegeAufteilen takes the employee halves already in the record, picks one of three splits by
 * the low-earner limit, sums both sides and books the chamber contribution. ArbeitgeberAbschluss
 * has to follow it, since it reads those sums and the other deductions. Both work in place on the
 * Berechnung, and a second split would start from amounts already divided.
 */
#include "engine/sozialversicherung.h"

#include <algorithm>

#include "engine/einmalzahlung.h"
#include "engine/runden.h"
#include "engine/schluessel.h"

namespace {

constexpr double KAMMER_SATZ = 0.0015;
constexpr double KAMMER_MINDESTENTGELT = 500;

// Contribution-liable pay of the period including the liable part of a one-off payment.
double PflichtentgeltMitEinmalzahlung(const Berechnung& b) {
    return b.m_dBruttoGesamt + (b.m_EZ.bVorhanden ? b.m_EZ.dBetragSV : 0);
}

// Employer's care part in net-to-gross mode from the employee's part the search found. When
// the employer bears the whole contribution the employee's part is 0 and tells nothing, so
// the whole contribution is taken from the care base.
double PVArbeitgeberNettoBrutto(const Berechnung& b, const BundeslandParameter& land,
                                bool bGeringverdiener) {
    const double share = land.dPVAGAnteil;
    // At a share of 100 per cent the divisors below would be 0, so this case leaves first.
    if (1 - share / 100 <= 0) {
        return RundePf(b.m_dPVBasis * (land.dPVSatz / 100));
    }
    if (bGeringverdiener) {
        // The employer carries the whole contribution: an employee part of 10 at a share of 60
        // stands for 10 / 0.4 = 25.
        return b.m_dPVAN / (1 - share / 100);
    }
    // Only the employer's portion of the whole: 10 at a share of 60 gives 10 × (2.5 − 1) = 15.
    return b.m_dPVAN * (1 / (1 - share / 100) - 1);
}

void UeberGrenzeAufteilen(Berechnung& b, const BundeslandParameter& land, bool bNettoBrutto) {
    b.m_dKVAG = b.m_dKVAN;
    b.m_dRVAG = b.m_dRVAN;
    b.m_dAVAG = b.m_dAVAN;
    if (b.m_nPV != PV_GESETZLICH) {
        b.m_dPVAG = b.m_dPVAN;
        return;
    }
    const double share = land.dPVAGAnteil;
    if (bNettoBrutto) {
        b.m_dPVAG = PVArbeitgeberNettoBrutto(b, land, false);
    } else {
        // m_dPVAN is still a half here: 10 at a share of 40 makes 20 in whole, 8 for the employer
        // and 12 for the employee.
        const double ganz = 2 * b.m_dPVAN;
        b.m_dPVAG = ganz * share / 100;
        b.m_dPVAN = ganz - b.m_dPVAG;
    }
    if (b.m_EZ.bVorhanden) {
        // The one-off payment's care contribution turns from a half into the employee's part the
        // same way, in both modes.
        b.m_EZ.dBeitragPV = 2 * b.m_EZ.dBeitragPV * (1 - share / 100);
    }
}

// At or below the low-earner limit without a one-off payment the employer bears everything.
void GeringverdienerAufteilen(Berechnung& b, const BundeslandParameter& land, bool bNettoBrutto) {
    // Doubling has to come before the employee parts are cleared below.
    b.m_dKVAG = 2 * b.m_dKVAN;
    b.m_dRVAG = 2 * b.m_dRVAN;
    b.m_dAVAG = 2 * b.m_dAVAN;
    b.m_dPVAG = bNettoBrutto && b.m_nPV == PV_GESETZLICH ? PVArbeitgeberNettoBrutto(b, land, true)
                                                         : 2 * b.m_dPVAN;
    b.m_dKVAN = 0;
    b.m_dRVAN = 0;
    b.m_dAVAN = 0;
    b.m_dPVAN = 0;
}

double Kammerbeitrag(const Berechnung& b, double dGrenzeKV) {
    switch (b.m_nKammer) {
    case 1:
        return Kammerbeitrag1(PflichtentgeltMitEinmalzahlung(b), dGrenzeKV, b.m_cZeitraum,
                              b.m_lTage);
    case 2:
        return Kammerbeitrag2(b.m_dBruttoTag, b.m_cZeitraum, b.m_lTage);
    default:
        return 0;
    }
}

} // namespace

double KVGrenze(int16_t nBundesland, int32_t lJahr, double dRVGrenze) {
    if (nBundesland == KV_EIGENE_GRENZE_LAND && lJahr == KV_EIGENE_GRENZE_JAHR) {
        return KV_EIGENE_GRENZE;
    }
    return 0.75 * dRVGrenze;
}

double KVSatzVerwendet(const Berechnung& b) {
    return b.m_nKV ? b.m_dKVSatz : 0;
}

double PVSatzVerwendet(const Berechnung& b, const BundeslandParameter& land) {
    return b.m_nPV == PV_GESETZLICH ? land.dPVSatz : 0;
}

int16_t SvBeitragVoll(double dEntgelt, double dSatz, uint8_t cZeitraum, double dJahresgrenze,
                      int32_t lTage, double& dBasis, double& dBeitrag) {
    const double grenze = GrenzeJeZeitraum(dJahresgrenze, cZeitraum, lTage);
    dBasis = std::min(dEntgelt, grenze);
    dBeitrag = RundePf(dBasis * dSatz);
    return 0;
}

int16_t SvBeitragHalb(double dEntgelt, double dSatz, uint8_t cZeitraum, double dJahresgrenze,
                      int32_t lTage, double& dBasis, double& dBeitrag) {
    double ganz = 0;
    SvBeitragVoll(dEntgelt, dSatz, cZeitraum, dJahresgrenze, lTage, dBasis, ganz);
    // Rounded a second time: a whole of 10.01 gives 5.005 and so 5.01, and two halves can exceed
    // the whole by a Pfennig.
    dBeitrag = RundePf(ganz * 0.5);
    return 0;
}

void Umlagen(double dBasis, double dRVBasis, const FirmenParameter& firma, int16_t nU1, int16_t nU2,
             double& dU1, double& dU2) {
    if (firma.nUmlageGrenze) {
        dBasis = std::min(dBasis, dRVBasis);
    }
    // The levy is rounded before the liability switch multiplies it, so 0 clears it and 1 leaves
    // it unchanged.
    dU1 = RundePf(dBasis * firma.dU1Satz * 0.01) * nU1;
    dU2 = RundePf(dBasis * firma.dU2Satz * 0.01) * nU2;
}

double Kammerbeitrag1(double dEntgelt, double dGrenzeKV, uint8_t cZeitraum, int32_t lTage) {
    if (dEntgelt < KAMMER_MINDESTENTGELT) {
        return 0;
    }
    // The minimum was tested on the uncapped pay, and exactly 500 is already charged.
    const double entgelt = std::min(dEntgelt, GrenzeJeZeitraum(dGrenzeKV, cZeitraum, lTage));
    if (cZeitraum == ZEITRAUM_JAHR) {
        return PfennigeInDM(100 * (entgelt * (KAMMER_SATZ * EIN_ZWOELFTEL) * 12));
    }
    return PfennigeInDM(100 * KAMMER_SATZ * entgelt);
}

double Kammerbeitrag2(double dEntgelt, uint8_t cZeitraum, int32_t lTage) {
    double freigrenze = 0;
    switch (cZeitraum) {
    case ZEITRAUM_JAHR:
        freigrenze = 6000;
        break;
    case ZEITRAUM_WOCHE:
        freigrenze = RundePf(116.66666666666667);
        break;
    case ZEITRAUM_TAG:
        freigrenze = RundePf(lTage * EIN_DREISSIGSTEL * 500);
        break;
    default:
        freigrenze = 500;
        break;
    }
    // A pay equal to the limit is free; above it the whole pay is charged, not just the excess.
    if (freigrenze >= dEntgelt) {
        return 0;
    }
    return PfennigeInDM(100 * KAMMER_SATZ * dEntgelt);
}

void BeitraegeAufteilen(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                        bool bNettoBrutto, double& dEinmalBasisRV) {
    // A pay equal to the limit still counts as low. dEinmalBasisRV is passed on only in the third
    // case; the other two leave the caller's value.
    const double grenze = GeringverdienerGrenze(land.dGeringverdiener, b.m_cZeitraum, b.m_lTage);
    if (b.m_dBruttoGesamt > grenze) {
        UeberGrenzeAufteilen(b, land, bNettoBrutto);
    } else if (!b.m_EZ.bVorhanden) {
        GeringverdienerAufteilen(b, land, bNettoBrutto);
    } else {
        GeringverdienerMitEinmalzahlung(b, grenze, land.dPVAGAnteil, dEinmalBasisRV);
    }

    // Summed only now, because the split moves amounts between the two sides.
    b.m_dSVAN = b.m_dKVAN + b.m_dAVAN + b.m_dRVAN + b.m_dPVAN;
    b.m_dSVAG = b.m_dKVAG + b.m_dAVAG + b.m_dRVAG + b.m_dPVAG;

    b.m_dKammerbeitrag = Kammerbeitrag(b, dGrenzeKV);
    b.m_dSonstigeAbzuege += b.m_dKammerbeitrag;
}

void ArbeitgeberAbschluss(Berechnung& b, const FirmenParameter* pFirma) {
    b.m_dSummeAbzuege =
        b.m_dSVAN + b.m_dLohnsteuer + b.m_dKirchensteuer + b.m_dSonstigeAbzuege + b.m_dSoli;

    b.m_dUmlageU1 = 0;
    b.m_dUmlageU2 = 0;
    if (pFirma) {
        Umlagen(PflichtentgeltMitEinmalzahlung(b), b.m_dRVBasis, *pFirma, b.m_nU1, b.m_nU2,
                b.m_dUmlageU1, b.m_dUmlageU2);
    }

    b.m_dAGBrutto = b.m_dBrutto;
    b.m_dAGSonstige = b.m_dSummeBezuege - b.m_dBrutto;
    b.m_dAGKV = b.m_dKVAG;
    b.m_dAGRV = b.m_dRVAG;
    b.m_dAGAV = b.m_dAVAG;
    b.m_dAGPV = b.m_dPVAG;
    b.m_dAGSV = b.m_dSVAG;
    // m_dSVAG already contains the four branches, so they are not added singly.
    b.m_dAGGesamt = b.m_dSVAG + b.m_dAGBrutto + b.m_dAGSonstige + b.m_dUmlageU1 + b.m_dUmlageU2 +
                    b.m_dPauschLSt + b.m_dPauschKiSt + b.m_dPauschSoli;
}
