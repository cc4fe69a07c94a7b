// One-off payments (holiday pay, Christmas pay, bonuses): taxed by the annual table, liable
// to social insurance only within the part of the annual ceiling the year has not used yet,
// with the March clause attributing a payment of January to March to the previous year.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"
#include "engine/steuermerkmale.h"

// Prepares m_EZ after the further payments: dBetragSV and dBetragSt += dBetrag, the pay so far
// multiplied by each branch's liability, the payment's rates and ceilings (the period's health
// rate used, the state's rates and dGrenzeKV/dGrenzeRV; under the March clause the previous
// year's, read from quelle for day 1 of the same month). Returns 0 or the read code.
int16_t EinmalzahlungVorbereiten(Berechnung& b, const BundeslandParameter& land,
                                 const ParameterQuelle& quelle, double dGrenzeKV, double dGrenzeRV);

// Contribution on the payment dBetrag for one branch: rate dSatz (fraction), annual ceiling,
// days and pay so far of the branch, the March switch, the regular pay of the period dLaufend
// and the period kind. Writes the liable base (not below 0) and the employee's contribution.
void SvEinmal(double dBetrag, double dSatz, double dJahresgrenze, int32_t lTage, double dBisher,
              int16_t bMaerzklausel, double dLaufend, uint8_t cZeitraum, double& dBasis,
              double& dBeitrag);

// A low earner's share of the total pay dGesamt (regular pay + payment) in one branch:
// dAnteil the party's base share, dZuschlag +limit for the employer, -limit for the employee;
// rate dSatz at full (fraction), annual ceiling, days and pay so far, March switch. Writes
// the base (not below 0) and the party's contribution.
void SvEinmalGeringverdiener(double dAnteil, double dZuschlag, double dGesamt, double dSatz,
                             double dJahresgrenze, int32_t lTage, double dBisher,
                             int16_t bMaerzklausel, double& dBasis, double& dBeitrag);

// What EinmalzahlungBerechnen needs besides the block.
struct EinmalEingabe : Steuermerkmale {
    double dBruttoTag = 0;    // regular taxable pay per day
    double dBruttoGesamt = 0; // regular contribution pay of the period
    double dGrenzeKV = 0;     // annual health ceiling of the period (also care)
    double dGrenzeRV = 0;     // annual pension ceiling of the period (also unemployment)
    double dKiStSatz = 0;     // church-tax rate as a fraction
    double dKiStMinTag = 0;
    int16_t nKiStMinRegel = 0;
    double dSatzKV = 0, dSatzRV = 0, dSatzAV = 0, dSatzPV = 0; // regular rates, fractions
};

// Wage tax, church tax, surcharge and contributions of the regular pay and of the payment.
// Reads the prepared block ez and writes its results (dLStLaufend, dLStEinmal, dKiStLaufend,
// dKiStEinmal, dSoliLaufend for one day, dSoliEinmal, dBasisXX, dBeitragXX). Returns 0 or a
// code of the wage tax procedure; ez and a then keep what was written before the code.
int16_t EinmalzahlungBerechnen(EinmalZahlung& ez, const EinmalEingabe& e, LaufendesErgebnis& a);

// The same on the record with the state's parameters and the period's ceilings: writes
// m_dLohnsteuer, m_cGemildert, m_dKirchensteuer (before the church liability), m_dSoli
// (dSoliLaufend × D + dSoliEinmal), the bases m_dXXBasis and the regular employee halves in
// m_dKVAN, m_dRVAN, m_dAVAN, m_dPVAN. Returns 0 or a code.
int16_t EinmalzahlungBerechnen(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                               double dGrenzeRV);

// The driver's completion of the one-off path, before BeitraegeAufteilen: pension and
// unemployment halves × m_nRV / m_nAV, the payment's contributions added to the halves,
// m_dEinmalbezug = dBetrag, the payment's bases added to the record's (not under the March
// clause). Writes dEinmalBasisRV, the payment's pension base of the statement totals.
void EinmalzahlungAbschliessen(Berechnung& b, double& dEinmalBasisRV);

// Split for a low earner (m_dBruttoGesamt at or below the period's limit dGrenze) with a
// one-off payment: employer contributions to m_dXXAG, employee contributions to the block
// and to m_dXXAN; dEinmalBasisRV = m_dRVBasis - m_dBruttoGesamt. Called by BeitraegeAufteilen.
void GeringverdienerMitEinmalzahlung(Berechnung& b, double dGrenze, double dPVAGAnteil,
                                     double& dEinmalBasisRV);
