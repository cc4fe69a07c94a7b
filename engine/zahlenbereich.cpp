/*
 * Range checks for the values of a record or parameter set before they are used in arithmetic.
 * They reduce to two tests, one for amounts and one for percentages, which Alle applies to whole
 * lists; the first failure ends a check with false. The checks only read, and the result does not
 * tell which field failed.
 */
#include "engine/zahlenbereich.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "engine/lohnsteuer.h"

namespace {

using Pruefung = bool (*)(double);

// One overload serves the arrays in the blocks, the other lists written in braces; std::all_of
// accepts an empty list.
bool Alle(std::span<const double> werte, Pruefung pruefen) {
    return std::all_of(werte.begin(), werte.end(), pruefen);
}

bool Alle(std::initializer_list<double> werte, Pruefung pruefen) {
    return std::all_of(werte.begin(), werte.end(), pruefen);
}

bool NichtNegativerBetrag(double betrag) {
    return BetragImBereich(betrag) && betrag >= 0;
}

bool EinmalzahlungImBereich(const EinmalZahlung& ez) {
    return Alle({ez.dBetrag, ez.dJahresbrutto, ez.dEntgeltKV, ez.dEntgeltRV, ez.dEntgeltAV,
                 ez.dEntgeltPV},
                BetragImBereich) &&
           SatzImBereich(ez.dKVSatzVorjahr);
}

bool WeitereBezuegeImBereich(const Berechnung& b) {
    // The blocks' bVorhanden switches are not consulted: a value out of range fails even when its
    // block is switched off.
    return Alle(b.m_GWV.dBetrag, BetragImBereich) &&
           Alle(b.m_StfrBezuege.dBetrag, BetragImBereich) &&
           Alle(b.m_StfrAbzuege.dBetrag, BetragImBereich) &&
           Alle(b.m_MehrereBruttos.dBetrag, BetragImBereich) &&
           Alle({b.m_VWL.dZuschuss, b.m_VWL.dSparbetrag, b.m_Dienstwagen.dListenpreis,
                 b.m_Dienstwagen.dZubehoer, b.m_DV.dBetrag, b.m_Fahrgeld.dBetrag},
                BetragImBereich) &&
           Alle({b.m_Dienstwagen.dKiStSatz, b.m_DV.dKiStSatz, b.m_Fahrgeld.dKiStSatz},
                SatzImBereich);
}

} // namespace

bool BetragImBereich(double betrag) {
    // NaN compares false and so fails here, as it does in SatzImBereich.
    return std::fabs(betrag) <= LST_MAX_BETRAG;
}

bool SatzImBereich(double prozent) {
    return prozent >= 0 && prozent <= 100;
}

bool EingabenImZahlenbereich(const Berechnung& b) {
    // The child allowances need only be finite here; the wage tax checks their steps.
    return Alle({b.m_dBrutto, b.m_dAuszahlung, b.m_dKVZuschuss, b.m_dPVZuschuss, b.m_dKVAbzug,
                 b.m_dPVAbzug, b.m_dJahresfreibetrag, b.m_dKinderfreibetraege},
                BetragImBereich) &&
           SatzImBereich(b.m_dKVSatz) && WeitereBezuegeImBereich(b) &&
           EinmalzahlungImBereich(b.m_EZ);
}

bool LandParameterGueltig(const BundeslandParameter& land) {
    // Amounts must not be negative here, whereas the record's own amounts may be.
    return Alle({land.dPauschLSt, land.dPauschKiSt, land.dKirchensteuer, land.dRVSatz, land.dAVSatz,
                 land.dPVSatz, land.dPVAGAnteil},
                SatzImBereich) &&
           Alle({land.dBBG, land.dGeringverdiener, land.dKmSatz, land.dEntfernungSatz,
                 land.dKiStMinTag},
                NichtNegativerBetrag);
}

bool FirmenParameterGueltig(const FirmenParameter& firma) {
    // nUmlageGrenze needs no range, since Umlagen only tests it for nonzero.
    return SatzImBereich(firma.dU1Satz) && SatzImBereich(firma.dU2Satz);
}
