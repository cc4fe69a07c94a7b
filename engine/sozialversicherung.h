// Social insurance of one pay period: contributions of the four branches with their ceilings,
// the split between employee and employer by the low-earner limit, the U1/U2 levies, the
// chamber contribution, and the totals and employer block of the record.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"
#include "engine/zeitraum.h"

// State 19 had a health ceiling of its own in 1995.
constexpr int16_t KV_EIGENE_GRENZE_LAND = 19;
constexpr int32_t KV_EIGENE_GRENZE_JAHR = 1995;
constexpr double KV_EIGENE_GRENZE = 70200;

// Annual health ceiling H of a state and year from the annual pension ceiling: 0.75 × P,
// KV_EIGENE_GRENZE for that state in that year.
double KVGrenze(int16_t nBundesland, int32_t lJahr, double dRVGrenze);

// Health rate used (per cent): m_dKVSatz when statutorily insured (m_nKV nonzero), else 0.
double KVSatzVerwendet(const Berechnung& b);

// Care rate used (per cent): the state's care rate when m_nPV is 1 (statutory), else 0.
double PVSatzVerwendet(const Berechnung& b, const BundeslandParameter& land);

// One branch on the pay dEntgelt: writes the base capped at the period ceiling and the
// employee's half of the whole contribution. dSatz is a fraction. Returns 0.
int16_t SvBeitragHalb(double dEntgelt, double dSatz, uint8_t cZeitraum, double dJahresgrenze,
                      int32_t lTage, double& dBasis, double& dBeitrag);

// As SvBeitragHalb but writes the whole contribution at dSatz (not halved). Returns 0.
int16_t SvBeitragVoll(double dEntgelt, double dSatz, uint8_t cZeitraum, double dJahresgrenze,
                      int32_t lTage, double& dBasis, double& dBeitrag);

// U1 and U2 levies on dBasis (capped at dRVBasis when the company's switch is set), each
// multiplied by the employee's liability switch nU1 / nU2.
void Umlagen(double dBasis, double dRVBasis, const FirmenParameter& firma, int16_t nU1, int16_t nU2,
             double& dU1, double& dU2);

// Chamber contribution, rule 1: on the contribution pay dEntgelt capped at the period's
// health ceiling (from the annual dGrenzeKV); 0 below 500.
double Kammerbeitrag1(double dEntgelt, double dGrenzeKV, uint8_t cZeitraum, int32_t lTage);

// Chamber contribution, rule 2: on the taxable pay dEntgelt above the period's exemption limit.
double Kammerbeitrag2(double dEntgelt, uint8_t cZeitraum, int32_t lTage);

// Completion of the contributions, run after the main computation (and, on the one-off path,
// after EinmalzahlungAbschliessen). Reads the employee halves from m_dKVAN, m_dRVAN, m_dAVAN,
// m_dPVAN (in net-to-gross mode m_dPVAN is the search's employee care amount), the one-off
// block m_EZ, m_dBruttoGesamt, m_dBruttoTag, m_nKammer, the state's low-earner limit and care
// share. Writes the employee and employer contributions m_dXXAN/m_dXXAG, m_dSVAN, m_dSVAG,
// m_dKammerbeitrag (added to m_dSonstigeAbzuege) and, for a low earner with a one-off
// payment, the block's bases and contributions and dEinmalBasisRV (the payment's pension
// base of the statement totals). dGrenzeKV: the annual health ceiling H of the period.
// bNettoBrutto: the calculation mode is net-to-gross, whether or not the search ran.
void BeitraegeAufteilen(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                        bool bNettoBrutto, double& dEinmalBasisRV);

// Totals and employer block: reads the contributions, taxes, m_dSonstigeAbzuege,
// m_dSummeBezuege, m_dBrutto, the flat taxes, m_dBruttoGesamt, m_EZ.dBetragSV, m_dRVBasis,
// m_nU1/m_nU2 and the company's levy values (pFirma null when the company record could not
// be read: U1 and U2 stay 0). Writes m_dSummeAbzuege, m_dUmlageU1, m_dUmlageU2, m_dAGBrutto,
// m_dAGSonstige, m_dAGKV, m_dAGRV, m_dAGAV, m_dAGPV, m_dAGSV and m_dAGGesamt.
void ArbeitgeberAbschluss(Berechnung& b, const FirmenParameter* pFirma);
