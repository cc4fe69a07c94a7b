// Further payments and deductions folded into the pay before the taxes are computed:
// capital-forming payments, benefits in kind, tax-free payments and deductions, company car,
// travel allowance and direct insurance.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"

// Code: a direct insurance paid from the one-off payment exceeds that payment.
constexpr int16_t CODE_DV_UEBERSTEIGT_EINMALZAHLUNG = 111;

// Flat-rate taxes the employer may bear on a payment.
struct PauschalSteuern {
    double dLSt = 0;  // flat wage tax
    double dKiSt = 0; // flat church tax
    double dSoli = 0; // flat surcharge (1995 only)
};

// Flat taxes on dBetrag: wage tax at dLStSatz per cent (RundePf), church tax at dKiStSatz per
// cent of it (cut to the Pfennig), surcharge by PauschalSoli when lJahr is 1995.
PauschalSteuern PauschalBesteuern(double dBetrag, double dLStSatz, double dKiStSatz, int32_t lJahr);

struct DienstwagenErgebnis {
    double dSteuerpflichtig = 0; // taxable addition of the period
    double dSvPflichtig = 0;     // contribution-liable addition of the period
    double dVorteil = 0;         // benefit W left after the flat-taxed journey part
    double dPauschal = 0;        // journey part J taxed at the flat rate (0 without the switch)
    PauschalSteuern steuern;     // flat taxes on J (0 without the switch)
};

// Company car benefit of one period from the block, the journeys a year, the period kind and
// days, the state's rates per kilometre and per distance-kilometre and flat wage-tax rate.
DienstwagenErgebnis Dienstwagen(const DienstwagenDaten& dw, int16_t nFahrten, uint8_t cZeitraum,
                                int32_t lTage, double dKmSatz, double dEntfernungSatz,
                                double dPauschLStSatz, int32_t lJahr);

struct FahrgeldErgebnis {
    double dSteuerpflichtig = 0; // taxable addition (kind 0)
    double dSvPflichtig = 0;     // contribution-liable addition (kind 0)
    PauschalSteuern steuern;     // flat taxes (kind 1)
};

// Travel allowance by its kind: 0 taxable, 1 flat-taxed, 2 tax-free.
FahrgeldErgebnis Fahrgeld(const FahrgeldDaten& fg, double dPauschLStSatz, int32_t lJahr);

// Flat taxes Lf, Kf, Sf on the direct-insurance premium.
PauschalSteuern Direktversicherung(const DirektversicherungDaten& dv, double dPauschLStSatz,
                                   int32_t lJahr);

// The driver's folding of each block into the record; each runs whatever its switch says
// (WeitereBezuegeEinrechnen checks the switches). D is m_lTage.

// m_dBruttoTag, m_dBruttoGesamt, m_dVWLZuschuss, m_dVWLGesamt, m_dSonstigeAbzuege from m_VWL.
void VWLEinrechnen(Berechnung& b);
// m_dBruttoTag, m_dBruttoGesamt, m_dSonstigeBezuege, m_dSonstigeAbzuege from m_GWV.
void GWVEinrechnen(Berechnung& b);
// m_dSteuerfrei from m_StfrBezuege.
void StfrBezuegeEinrechnen(Berechnung& b);
// m_dSonstigeAbzuege from m_StfrAbzuege.
void StfrAbzuegeEinrechnen(Berechnung& b);
// Flat taxes, m_dDienstwagen, m_dSachbezugAbzug, m_dSonstigeAbzuege, m_dSteuerfrei,
// m_dDienstwagenPauschal, m_dBruttoGesamt, m_dBruttoTag from m_Dienstwagen and m_nFahrten.
void DienstwagenEinrechnen(Berechnung& b, const BundeslandParameter& land);
// Flat taxes, m_dFahrgeld, m_dSteuerfrei or m_dSonstigeBezuege, m_dBruttoGesamt,
// m_dBruttoTag from m_Fahrgeld.
void FahrgeldEinrechnen(Berechnung& b, const BundeslandParameter& land);
// m_dDirektversicherung, m_dDVAbzug, m_dSonstigeAbzuege, flat taxes, m_dBruttoGesamt,
// m_dBruttoTag; kind 3 (only with m_EZ.bVorhanden) instead m_EZ.dBetragSV, m_EZ.dBetragSt and
// m_dEinmalbezug. Returns 111 when kind 3 takes more than the one-off amount, else 0.
int16_t DirektversicherungEinrechnen(Berechnung& b, const BundeslandParameter& land);

// All seven in their order, each only when its switch is set. Returns 0 or 111.
int16_t WeitereBezuegeEinrechnen(Berechnung& b, const BundeslandParameter& land);
