// The calculation record: all inputs and results of one pay-period calculation. It is
// naturally aligned, so that the engine and the views can bind references to its fields; the
// calculation file keeps its own packed form (qz_lib/dor_pers.h) and converts at the file.
// The blocks the file keeps as they are have their fields listed once, for both forms.
#pragma once

#include "engine/feldliste.h"

#include <cstddef>
#include <cstdint>

// The one-off payment in the field order the calculation file keeps it.
#define SLDA_EZ_GESPEICHERT_FELDER(F)                                                              \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dBetrag)                                                                             \
    F(double, dJahresbrutto)                                                                       \
    F(int32_t, lArt)                                                                               \
    F(int16_t, bMaerzklausel)                                                                      \
    F(int32_t, lTageKV)                                                                            \
    F(int32_t, lTageRV)                                                                            \
    F(int32_t, lTageAV)                                                                            \
    F(double, dEntgeltKV)                                                                          \
    F(double, dEntgeltRV)                                                                          \
    F(double, dEntgeltAV)                                                                          \
    F(int16_t, nPflichtKV)                                                                         \
    F(int16_t, nPflichtRV)                                                                         \
    F(int16_t, nPflichtAV)                                                                         \
    F(double, dKVSatzVorjahr)                                                                      \
    F(double, dSatzKV)                                                                             \
    F(double, dSatzRV)                                                                             \
    F(double, dSatzAV)                                                                             \
    F(double, dBetragSV)                                                                           \
    F(double, dBetragSt)                                                                           \
    F(double, dLStLaufend)                                                                         \
    F(double, dLStEinmal)                                                                          \
    F(double, dKiStLaufend)                                                                        \
    F(double, dKiStEinmal)                                                                         \
    F(double, dGrenzeRV)                                                                           \
    F(double, dBasisKV)                                                                            \
    F(double, dBasisRV)                                                                            \
    F(double, dBasisAV)                                                                            \
    F(double, dBeitragKV)                                                                          \
    F(double, dBeitragRV)                                                                          \
    F(double, dBeitragAV)
struct EZGespeichert {
    SLDA_EZ_GESPEICHERT_FELDER(SLDA_FELD_DEKLARIEREN)
};

// One-off payment: inputs from the assistant and results.
struct EinmalZahlung {
    char szArt[50];
    int16_t bVorhanden;
    double dBetrag;
    double dJahresbrutto;
    int32_t lArt;
    int16_t bMaerzklausel;
    int32_t lTageKV, lTageRV, lTageAV, lTagePV;
    double dEntgeltKV, dEntgeltRV, dEntgeltAV, dEntgeltPV;
    int16_t nPflichtKV, nPflichtRV, nPflichtAV, nPflichtPV;
    double dKVSatzVorjahr;
    char reserviert[8];
    double dSatzKV, dSatzRV, dSatzAV, dSatzPV;
    double dBetragSV;
    double dBetragSt;
    double dLStLaufend;
    double dLStEinmal;
    double dKiStLaufend;
    double dKiStEinmal;
    double dGrenzeKV;
    double dGrenzeRV;
    double dBasisKV, dBasisRV, dBasisAV, dBasisPV;
    double dBeitragKV, dBeitragRV, dBeitragAV, dBeitragPV;
    double dSoliLaufend;
    double dSoliEinmal;
};

// The stored one-off block takes these fields of the one-off payment and gives them back; the
// name, the care fields, the health ceiling and the surcharges are not among them.
SLDA_FELDER_UEBERTRAGEN(EinmalZahlung, EZGespeichert, SLDA_EZ_GESPEICHERT_FELDER)

#define SLDA_DIENSTWAGEN_FELDER(F)                                                                 \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dListenpreis)                                                                        \
    F(double, dZubehoer)                                                                           \
    F(int16_t, nEntfernung)                                                                        \
    F(int16_t, nReserve)                                                                           \
    F(int16_t, bPauschal)                                                                          \
    F(double, dKiStSatz)
struct DienstwagenDaten {
    SLDA_DIENSTWAGEN_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Direct insurance. nArt: 1 salary conversion, 2 additional benefit, 3 from the one-off payment.
#define SLDA_DIREKTVERSICHERUNG_FELDER(F)                                                          \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dBetrag)                                                                             \
    F(int16_t, nArt)                                                                               \
    F(int16_t, bArbeitgeber)                                                                       \
    F(double, dKiStSatz)
struct DirektversicherungDaten {
    SLDA_DIREKTVERSICHERUNG_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Travel allowance. nArt: 0 taxable, 1 flat-taxed, 2 tax-free.
#define SLDA_FAHRGELD_FELDER(F)                                                                    \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dBetrag)                                                                             \
    F(int16_t, nArt)                                                                               \
    F(double, dKiStSatz)
struct FahrgeldDaten {
    SLDA_FAHRGELD_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Benefits in kind, tax-free payments and tax-free deductions: three amounts with texts.
// A text uses the first 50 bytes of its slot; the stored form keeps other data in the rest.
constexpr int LISTEN_ANZAHL = 3;
constexpr int LISTEN_SLOT = 100;
constexpr int LISTEN_TEXT_MAX = 48;
#define SLDA_LISTEN_FELDER(F)                                                                      \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dBetrag, [LISTEN_ANZAHL])                                                            \
    F(char, szText, [LISTEN_ANZAHL][LISTEN_SLOT])
struct ListenBlock {
    SLDA_LISTEN_FELDER(SLDA_FELD_DEKLARIEREN)
};

#define SLDA_VWL_FELDER(F)                                                                         \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dZuschuss)                                                                           \
    F(double, dSparbetrag)
struct VWLDaten {
    SLDA_VWL_FELDER(SLDA_FELD_DEKLARIEREN)
};

constexpr int MEHRERE_BRUTTOS_ANZAHL = 5;
constexpr int MEHRERE_BRUTTOS_TEXT = 50;
struct MehrereBruttosDaten {
    int16_t bVorhanden;
    double dBetrag[MEHRERE_BRUTTOS_ANZAHL];
    char szText[MEHRERE_BRUTTOS_ANZAHL][MEHRERE_BRUTTOS_TEXT];
    double dSumme;
};

constexpr int ABRECHNUNG_WERTE = 30;

struct Berechnung {
    // Period, mode and tax attributes
    int16_t m_nBerechnungsart;
    int32_t m_lMonat;
    int32_t m_lJahr;
    double m_dBruttoTag;
    int16_t m_nZusatztabelle;
    int16_t m_nBesondereTabelle;
    uint8_t m_cSteuerklasse;
    uint8_t m_cZeitraum;
    int32_t m_lTage;
    double m_dAuszahlung;
    char m_reserviert1[4];
    int16_t m_nBundesland;
    int16_t m_nKirche;
    double m_dStufeBis;
    int16_t m_nKammer;
    double m_dNetto;
    int16_t m_nFahrten;
    double m_dGesamtbrutto;
    double m_dNettoBeAbzuege;

    // Social insurance
    double m_dBruttoGesamt;
    int16_t m_nPV;
    int16_t m_nAV;
    int16_t m_nRV;
    int16_t m_nKV;
    double m_dKVSatz;
    char m_reserviert2[24];
    double m_dKVAG, m_dAVAG, m_dRVAG;
    double m_dKVAN, m_dAVAN, m_dRVAN, m_dPVAN;
    double m_dPVAG;
    double m_dSVAG;
    double m_dSVAN;
    double m_dKVBasis, m_dRVBasis, m_dAVBasis, m_dPVBasis;
    int32_t m_lKrankenkasse;

    // Payments
    double m_dBrutto;
    double m_dDienstwagen;
    double m_dSonstigeBezuege;
    double m_dVWLZuschuss;
    double m_dEinmalbezug;
    double m_dDirektversicherung;
    double m_dFahrgeld;
    double m_dKVZuschuss;
    double m_dPVZuschuss;
    double m_dSteuerfrei;
    double m_dDienstwagenPauschal;
    double m_dSummeBezuege;

    // Deductions
    double m_dLohnsteuer;
    uint8_t m_cGemildert;
    char m_reserviert3[1];
    double m_dKirchensteuer;
    double m_dSachbezugAbzug;
    double m_dVWLGesamt;
    double m_dSonstigeAbzuege;
    double m_dSoli;
    double m_dSummeAbzuege;
    double m_dKVAbzug;
    double m_dPVAbzug;
    double m_dSteuerUndSV;
    double m_dKammerbeitrag;
    double m_dDVAbzug;

    // Employer block
    double m_dAGBrutto;
    double m_dAGSonstige;
    double m_dUmlageU1;
    double m_dUmlageU2;
    double m_dAGKV;
    double m_dAGRV;
    double m_dAGAV;
    double m_dAGPV;
    double m_dPauschLSt;
    double m_dPauschKiSt;
    double m_dAGGesamt;
    double m_dAGSV;
    double m_dPauschSoli;

    // Allowance (the calculation file keeps it as one 20-byte stretch)
    double m_dJahresfreibetrag;
    double m_dKinderfreibetraege;
    int32_t m_lFreibetragAb;

    // Blocks
    EZGespeichert m_EZGespeichert;
    EinmalZahlung m_EZ;
    DienstwagenDaten m_Dienstwagen;
    DirektversicherungDaten m_DV;
    FahrgeldDaten m_Fahrgeld;
    ListenBlock m_GWV;
    VWLDaten m_VWL;
    ListenBlock m_StfrAbzuege;
    ListenBlock m_StfrBezuege;
    double m_Abrechnung[ABRECHNUNG_WERTE];
    int16_t m_nU1;
    int16_t m_nU2;
    MehrereBruttosDaten m_MehrereBruttos;
    double m_dKVSatzGesetzlich;
};

static_assert(sizeof(Berechnung::m_Abrechnung) == 240);
