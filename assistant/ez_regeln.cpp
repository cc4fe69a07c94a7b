/*
 * Prepares the block of a one-off payment from a calculated record and later judges from the
 * edited block whether to ask about the March clause. The first function writes the block, the
 * second only reads it.
 */
#include "assistant/ez_regeln.h"

#include "engine/schluessel.h"
#include "engine/zeitraum.h"

#include <limits>

void EinmalzahlungVorschlagen(EinmalZahlung& ez, const Berechnung& b) {
    if (!ez.bVorhanden) {
        ez.dJahresbrutto = 12 * b.m_dBruttoTag;
        ez.lArt = b.m_lMonat;
        ez.dKVSatzVorjahr = b.m_dKVSatz;
    }
    // lArt holds the billing month: March gives 3 × 30 = 90 days.
    const int32_t tage = ez.lArt * TAGE_JE_MONAT;
    ez.lTageKV = ez.lTageRV = ez.lTageAV = ez.lTagePV = tage;
    const double bisher = b.m_dBruttoGesamt * ez.lArt;
    const bool pflege = b.m_nPV == PV_GESETZLICH;
    const auto pflicht = [](bool ja) -> int16_t { return ja ? 1 : 0; };
    ez.nPflichtKV = pflicht(b.m_nKV != 0);
    ez.nPflichtRV = pflicht(b.m_nRV != 0);
    ez.nPflichtAV = pflicht(b.m_nAV != 0);
    ez.nPflichtPV = pflicht(pflege);
    ez.dEntgeltKV = bisher * ez.nPflichtKV;
    ez.dEntgeltRV = bisher * ez.nPflichtRV;
    ez.dEntgeltAV = bisher * ez.nPflichtAV;
    ez.dEntgeltPV = bisher * ez.nPflichtPV;
    ez.bMaerzklausel = 0;
}

bool MaerzklauselMoeglich(const EinmalZahlung& ez, double dKVGrenze) {
    if (ez.lArt > MAERZKLAUSEL_BIS_MONAT || ez.lArt < std::numeric_limits<int16_t>::min())
        return false;
    // With a ceiling of 54000, February's share is 9000; a payment of 3000 plus 7000 so far
    // exceeds it, while an exact match does not.
    const double anteil = ez.lArt * dKVGrenze * EIN_ZWOELFTEL;
    if (ez.nPflichtKV)
        return anteil < ez.dBetrag + ez.dEntgeltKV;
    if (ez.nPflichtAV)
        return anteil < ez.dBetrag + ez.dEntgeltAV;
    if (ez.nPflichtRV)
        return anteil < ez.dBetrag + ez.dEntgeltRV;
    return false;
}
