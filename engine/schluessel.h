// The codes that fields of the calculation record hold, named once for engine, views, tools
// and tests. Each constant has the type of its field.
#pragma once

#include <cstdint>

// m_cZeitraum: the pay period.
constexpr uint8_t ZEITRAUM_JAHR = 0;
constexpr uint8_t ZEITRAUM_MONAT = 1;
constexpr uint8_t ZEITRAUM_WOCHE = 2;
constexpr uint8_t ZEITRAUM_TAG = 3;

// m_nBerechnungsart: the calculation mode.
constexpr int16_t NETTO_BRUTTO = 0;
constexpr int16_t BRUTTO_NETTO = 1;

// m_nKV: health insurance; any value but 0 counts as statutory.
constexpr int16_t KV_PRIVAT = 0;
constexpr int16_t KV_GESETZLICH = 1;

// m_nPV: care insurance.
constexpr int16_t PV_KEINE = 0;
constexpr int16_t PV_GESETZLICH = 1;
constexpr int16_t PV_PRIVAT = 2; // voluntary or private: subsidy and premium, no contribution

// m_nKirche: church-tax liability (a factor of the church tax).
constexpr int16_t KIRCHE_NEIN = 0;
constexpr int16_t KIRCHE_JA = 1;

// m_cSteuerklasse: the tax classes that rules name.
constexpr uint8_t STEUERKLASSE_I = 1;
constexpr uint8_t STEUERKLASSE_II = 2;
constexpr uint8_t STEUERKLASSE_III = 3;
constexpr uint8_t STEUERKLASSE_IV = 4;
constexpr uint8_t STEUERKLASSE_V = 5;
constexpr uint8_t STEUERKLASSE_VI = 6;

// m_DV.nArt: how the direct insurance is paid.
constexpr int16_t DV_SV_PFLICHTIG = 1;      // premium liable to contributions
constexpr int16_t DV_SV_FREI = 2;           // premium free of contributions
constexpr int16_t DV_AUS_EINMALZAHLUNG = 3; // premium paid out of the one-off payment

// m_Fahrgeld.nArt: who bears the tax of the travel allowance.
constexpr int16_t FAHRGELD_ARBEITNEHMER = 0;
constexpr int16_t FAHRGELD_ARBEITGEBER = 1;
constexpr int16_t FAHRGELD_STEUERFREI = 2;
