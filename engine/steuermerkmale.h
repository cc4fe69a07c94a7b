// What the net-to-gross search and the one-off payment take from the record and give back to
// it: the employee's tax features of the period, and the taxes, bases and employee halves of
// the regular pay.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/schluessel.h"

// Period kind, tax class, tables, allowances, days and year, as the record holds them.
struct Steuermerkmale {
    uint8_t cZeitraum = ZEITRAUM_MONAT;
    uint8_t cSteuerklasse = 1;
    int16_t nBesondereTabelle = 0;
    int16_t nZusatztabelle = 0;
    double dKinderfreibetraege = 0;
    double dJahresfreibetrag = 0;
    int32_t lFreibetragAb = 1;
    int32_t lTage = 1;
    int32_t lJahr = 1995;
};

inline void SteuermerkmaleAus(const Berechnung& b, Steuermerkmale& m) {
    m.cZeitraum = b.m_cZeitraum;
    m.cSteuerklasse = b.m_cSteuerklasse;
    m.nBesondereTabelle = b.m_nBesondereTabelle;
    m.nZusatztabelle = b.m_nZusatztabelle;
    m.dKinderfreibetraege = b.m_dKinderfreibetraege;
    m.dJahresfreibetrag = b.m_dJahresfreibetrag;
    m.lFreibetragAb = b.m_lFreibetragAb;
    m.lTage = b.m_lTage;
    m.lJahr = b.m_lJahr;
}

// Wage tax and church tax (before the church liability), and the regular pay's bases and
// employee contributions.
struct LaufendesErgebnis {
    double dLohnsteuer = 0;
    uint8_t cGemildert = 0;
    double dKirchensteuer = 0;
    double dKVBasis = 0, dRVBasis = 0, dAVBasis = 0, dPVBasis = 0;
    double dKVAN = 0, dRVAN = 0, dAVAN = 0, dPVAN = 0;
};

inline void LaufendesErgebnisUebernehmen(const LaufendesErgebnis& r, Berechnung& b) {
    b.m_dLohnsteuer = r.dLohnsteuer;
    b.m_cGemildert = r.cGemildert;
    b.m_dKirchensteuer = r.dKirchensteuer;
    b.m_dKVBasis = r.dKVBasis;
    b.m_dRVBasis = r.dRVBasis;
    b.m_dAVBasis = r.dAVBasis;
    b.m_dPVBasis = r.dPVBasis;
    b.m_dKVAN = r.dKVAN;
    b.m_dRVAN = r.dRVAN;
    b.m_dAVAN = r.dAVAN;
    b.m_dPVAN = r.dPVAN;
}
