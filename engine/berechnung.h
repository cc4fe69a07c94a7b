// The calculation record: all inputs and results of one pay-period calculation.
// Views, the stored form and the document copy and clear contiguous stretches of it
// by length, so field order and widths are fixed and the structure has no padding.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The one-off payment in the layout the calculation file keeps it (202 bytes).
struct EZGespeichert {
    int16_t bVorhanden;
    double dBetrag;
    double dJahresbrutto;
    int32_t lArt;
    int16_t bMaerzklausel;
    int32_t lTageKV, lTageRV, lTageAV;
    double dEntgeltKV, dEntgeltRV, dEntgeltAV;
    int16_t nPflichtKV, nPflichtRV, nPflichtAV;
    double dKVSatzVorjahr;
    double dSatzKV, dSatzRV, dSatzAV;
    double dBetragSV, dBetragSt, dLStLaufend, dLStEinmal, dKiStLaufend, dKiStEinmal;
    double dGrenzeRV;
    double dBasisKV, dBasisRV, dBasisAV;
    double dBeitragKV, dBeitragRV, dBeitragAV;
};

// One-off payment: inputs from the assistant and results (322 bytes).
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

struct DienstwagenDaten {
    int16_t bVorhanden;
    double dListenpreis;
    double dZubehoer;
    int16_t nEntfernung;
    int16_t nReserve;
    int16_t bPauschal;
    double dKiStSatz;
};

// Direct insurance. nArt: 1 salary conversion, 2 additional benefit, 3 from the one-off payment.
struct DirektversicherungDaten {
    int16_t bVorhanden;
    double dBetrag;
    int16_t nArt;
    int16_t bArbeitgeber;
    double dKiStSatz;
};

// Travel allowance. nArt: 0 taxable, 1 flat-taxed, 2 tax-free.
struct FahrgeldDaten {
    int16_t bVorhanden;
    double dBetrag;
    int16_t nArt;
    double dKiStSatz;
};

// Benefits in kind, tax-free payments and tax-free deductions: three amounts with texts.
// A text uses the first 50 bytes of its slot; the stored form keeps other data in the rest.
constexpr int LISTEN_ANZAHL = 3;
constexpr int LISTEN_SLOT = 100;
constexpr int LISTEN_TEXT_MAX = 48;
struct ListenBlock {
    int16_t bVorhanden;
    double dBetrag[LISTEN_ANZAHL];
    char szText[LISTEN_ANZAHL][LISTEN_SLOT];
};

struct VWLDaten {
    int16_t bVorhanden;
    double dZuschuss;
    double dSparbetrag;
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

    // Allowance (stored as one 20-byte stretch)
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

#pragma pack(pop)

static_assert(sizeof(EZGespeichert) == 202);
static_assert(sizeof(EinmalZahlung) == 322);
static_assert(sizeof(DienstwagenDaten) == 32);
static_assert(sizeof(DirektversicherungDaten) == 22);
static_assert(sizeof(FahrgeldDaten) == 20);
static_assert(sizeof(ListenBlock) == 326);
static_assert(sizeof(VWLDaten) == 18);
static_assert(sizeof(MehrereBruttosDaten) == 300);
static_assert(sizeof(Berechnung::m_Abrechnung) == 240);

// Offsets the stored form and the document rely on when they copy or clear by length.
static_assert(offsetof(EZGespeichert, lTageKV) == 24);
static_assert(offsetof(EZGespeichert, dEntgeltKV) == 36);
static_assert(offsetof(EZGespeichert, nPflichtKV) == 60);
static_assert(offsetof(EZGespeichert, dKVSatzVorjahr) == 66);
static_assert(offsetof(EZGespeichert, dSatzKV) == 74);
static_assert(offsetof(EZGespeichert, dBetragSV) == 98);
static_assert(offsetof(EZGespeichert, dGrenzeRV) == 146);
static_assert(offsetof(EZGespeichert, dBasisKV) == 154);
static_assert(offsetof(EZGespeichert, dBeitragKV) == 178);
static_assert(offsetof(EinmalZahlung, bVorhanden) == 50);
static_assert(offsetof(EinmalZahlung, dKVSatzVorjahr) == 130);
static_assert(offsetof(EinmalZahlung, dSatzKV) == 146);
static_assert(offsetof(EinmalZahlung, dSoliEinmal) == 314);
static_assert(offsetof(DienstwagenDaten, dKiStSatz) == 24);
static_assert(offsetof(DirektversicherungDaten, dKiStSatz) == 14);
static_assert(offsetof(FahrgeldDaten, dKiStSatz) == 12);
static_assert(offsetof(ListenBlock, szText) == 26);
static_assert(offsetof(MehrereBruttosDaten, szText) == 42);
static_assert(offsetof(Berechnung, m_lFreibetragAb) - offsetof(Berechnung, m_dJahresfreibetrag) ==
              16);
static_assert(offsetof(Berechnung, m_EZGespeichert) - offsetof(Berechnung, m_dJahresfreibetrag) ==
              20);
static_assert(offsetof(Berechnung, m_dKVAG) - offsetof(Berechnung, m_dKVSatz) == 32);
static_assert(offsetof(Berechnung, m_dAGBrutto) + 13 * sizeof(double) ==
              offsetof(Berechnung, m_dJahresfreibetrag));
static_assert(offsetof(Berechnung, m_dSummeBezuege) - offsetof(Berechnung, m_dBrutto) ==
              11 * sizeof(double));
