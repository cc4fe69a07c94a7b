// The calculation file "dor_pers.btw": the last stored calculation of each employee in a fixed
// 1574-byte form, and the correspondence between that form and the calculation record.
#pragma once

#include "engine/berechnung.h"
#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t DOR_PERS_SATZLAENGE = 1574;
constexpr const char* DOR_PERS_DATEINAME = "dor_pers.btw";

#pragma pack(push, 1)

// The record's blocks in the packed layout the file keeps; FelderUebertragen converts between
// each of them and its block of the record.
struct DorPersEZ {
    SLDA_EZ_GESPEICHERT_FELDER(SLDA_FELD_DEKLARIEREN)
};
struct DorPersDienstwagen {
    SLDA_DIENSTWAGEN_FELDER(SLDA_FELD_DEKLARIEREN)
};
struct DorPersDV {
    SLDA_DIREKTVERSICHERUNG_FELDER(SLDA_FELD_DEKLARIEREN)
};
struct DorPersFahrgeld {
    SLDA_FAHRGELD_FELDER(SLDA_FELD_DEKLARIEREN)
};
struct DorPersListe {
    SLDA_LISTEN_FELDER(SLDA_FELD_DEKLARIEREN)
};
struct DorPersVWL {
    SLDA_VWL_FELDER(SLDA_FELD_DEKLARIEREN)
};

// The stored form, field by field in its order: F(type, stored name, record field, copy). copy
// says how the field goes between record and file: IMMER both ways; NUMMER saved, but loaded
// only from the stored form of an employee (number other than 0); BLOCK both ways through the
// block's field list; TEXT both ways, cut to the narrower field; EIGEN by hand or not at all
// (dor_pers.cpp). Integers little-endian, texts zero-terminated code page 1252.
#define DOR_PERS_FELDER(F)                                                                         \
    F(int32_t, lPersNr, , EIGEN)                                                                   \
    F(int32_t, lMonat, m_lMonat, NUMMER)                                                           \
    F(int32_t, lJahr, m_lJahr, NUMMER)                                                             \
    F(int16_t, nZusatztabelle, m_nZusatztabelle, IMMER)                                            \
    F(int16_t, nBesondereTabelle, m_nBesondereTabelle, IMMER)                                      \
    F(uint8_t, cSteuerklasse, m_cSteuerklasse, IMMER)                                              \
    F(uint8_t, cZeitraum, m_cZeitraum, IMMER)                                                      \
    F(int32_t, lTage, m_lTage, IMMER)                                                              \
    F(int16_t, nBundesland, m_nBundesland, NUMMER)                                                 \
    F(double, dPVZuschuss, m_dPVZuschuss, IMMER)                                                   \
    F(double, dPVAbzug, m_dPVAbzug, IMMER)                                                         \
    F(int16_t, nAV, m_nAV, IMMER)                                                                  \
    F(int16_t, nRV, m_nRV, IMMER)                                                                  \
    F(int16_t, nKV, m_nKV, IMMER)                                                                  \
    F(double, dKVSatz, m_dKVSatz, IMMER)                                                           \
    F(double, dKVZuschuss, m_dKVZuschuss, IMMER)                                                   \
    F(double, dKVAbzug, m_dKVAbzug, IMMER)                                                         \
    F(double, dBrutto, m_dBrutto, NUMMER)                                                          \
    F(int16_t, nKirche, m_nKirche, IMMER)                                                          \
    F(int32_t, lKrankenkasse, m_lKrankenkasse, IMMER)                                              \
    F(int16_t, nPV, m_nPV, IMMER)                                                                  \
    F(int16_t, bMehrereBruttos, m_MehrereBruttos.bVorhanden, IMMER)                                \
    F(char[12], frei1, , EIGEN)                                                                    \
    F(double, dJahresfreibetrag, m_dJahresfreibetrag, IMMER)                                       \
    F(double, dKinderfreibetraege, m_dKinderfreibetraege, IMMER)                                   \
    F(int32_t, lFreibetragAb, m_lFreibetragAb, IMMER)                                              \
    F(DorPersDienstwagen, Dienstwagen, m_Dienstwagen, BLOCK)                                       \
    F(DorPersDV, DV, m_DV, BLOCK)                                                                  \
    F(DorPersFahrgeld, Fahrgeld, m_Fahrgeld, BLOCK)                                                \
    F(DorPersListe, GWV, m_GWV, BLOCK)                                                             \
    F(DorPersVWL, VWL, m_VWL, BLOCK)                                                               \
    F(DorPersListe, StfrAbzuege, m_StfrAbzuege, BLOCK)                                             \
    F(DorPersListe, StfrBezuege, m_StfrBezuege, BLOCK)                                             \
    F(char[20], frei2, , EIGEN)                                                                    \
    /* Written by other programs that share the file; every save keeps the stored bytes. */        \
    F(int16_t, nFremdKennung, , EIGEN)                                                             \
    F(char[60], szFremdText, , EIGEN)                                                              \
    F(DorPersEZ, EZBlock, , EIGEN)                                                                 \
    F(int16_t, nU1, m_nU1, IMMER)                                                                  \
    F(int16_t, nU2, m_nU2, IMMER)                                                                  \
    F(char[50], szEZArt, m_EZ.szArt, TEXT)                                                         \
    F(int32_t, lEZTagePV, m_EZ.lTagePV, IMMER)                                                     \
    F(double, dEZEntgeltPV, m_EZ.dEntgeltPV, IMMER)                                                \
    F(int16_t, nEZPflichtPV, m_EZ.nPflichtPV, IMMER)                                               \
    F(char[32], frei3, , EIGEN)
struct DorPersSatz {
    DOR_PERS_FELDER(SLDA_FELD_DEKLARIEREN)
};

#pragma pack(pop)

SLDA_FELDER_UEBERTRAGEN(EZGespeichert, DorPersEZ, SLDA_EZ_GESPEICHERT_FELDER)
SLDA_FELDER_UEBERTRAGEN(DienstwagenDaten, DorPersDienstwagen, SLDA_DIENSTWAGEN_FELDER)
SLDA_FELDER_UEBERTRAGEN(DirektversicherungDaten, DorPersDV, SLDA_DIREKTVERSICHERUNG_FELDER)
SLDA_FELDER_UEBERTRAGEN(FahrgeldDaten, DorPersFahrgeld, SLDA_FAHRGELD_FELDER)
SLDA_FELDER_UEBERTRAGEN(ListenBlock, DorPersListe, SLDA_LISTEN_FELDER)
SLDA_FELDER_UEBERTRAGEN(VWLDaten, DorPersVWL, SLDA_VWL_FELDER)

static_assert(sizeof(DorPersEZ) == 202);
static_assert(offsetof(DorPersEZ, lTageKV) == 24);
static_assert(offsetof(DorPersEZ, dEntgeltKV) == 36);
static_assert(offsetof(DorPersEZ, nPflichtKV) == 60);
static_assert(offsetof(DorPersEZ, dKVSatzVorjahr) == 66);
static_assert(offsetof(DorPersEZ, dSatzKV) == 74);
static_assert(offsetof(DorPersEZ, dBetragSV) == 98);
static_assert(offsetof(DorPersEZ, dGrenzeRV) == 146);
static_assert(offsetof(DorPersEZ, dBasisKV) == 154);
static_assert(offsetof(DorPersEZ, dBeitragKV) == 178);
static_assert(sizeof(DorPersDienstwagen) == 32);
static_assert(offsetof(DorPersDienstwagen, dKiStSatz) == 24);
static_assert(sizeof(DorPersDV) == 22);
static_assert(offsetof(DorPersDV, dKiStSatz) == 14);
static_assert(sizeof(DorPersFahrgeld) == 20);
static_assert(offsetof(DorPersFahrgeld, dKiStSatz) == 12);
static_assert(sizeof(DorPersListe) == 326);
static_assert(offsetof(DorPersListe, szText) == 26);
static_assert(sizeof(DorPersVWL) == 18);
static_assert(sizeof(DorPersSatz) == DOR_PERS_SATZLAENGE);
static_assert(offsetof(DorPersSatz, lPersNr) == 0);
static_assert(offsetof(DorPersSatz, lMonat) == 4);
static_assert(offsetof(DorPersSatz, lJahr) == 8);
static_assert(offsetof(DorPersSatz, nZusatztabelle) == 12);
static_assert(offsetof(DorPersSatz, nBesondereTabelle) == 14);
static_assert(offsetof(DorPersSatz, cSteuerklasse) == 16);
static_assert(offsetof(DorPersSatz, cZeitraum) == 17);
static_assert(offsetof(DorPersSatz, lTage) == 18);
static_assert(offsetof(DorPersSatz, nBundesland) == 22);
static_assert(offsetof(DorPersSatz, dPVZuschuss) == 24);
static_assert(offsetof(DorPersSatz, dPVAbzug) == 32);
static_assert(offsetof(DorPersSatz, nAV) == 40);
static_assert(offsetof(DorPersSatz, nRV) == 42);
static_assert(offsetof(DorPersSatz, nKV) == 44);
static_assert(offsetof(DorPersSatz, dKVSatz) == 46);
static_assert(offsetof(DorPersSatz, dKVZuschuss) == 54);
static_assert(offsetof(DorPersSatz, dKVAbzug) == 62);
static_assert(offsetof(DorPersSatz, dBrutto) == 70);
static_assert(offsetof(DorPersSatz, nKirche) == 78);
static_assert(offsetof(DorPersSatz, lKrankenkasse) == 80);
static_assert(offsetof(DorPersSatz, nPV) == 84);
static_assert(offsetof(DorPersSatz, bMehrereBruttos) == 86);
static_assert(offsetof(DorPersSatz, frei1) == 88);
static_assert(offsetof(DorPersSatz, dJahresfreibetrag) == 100);
static_assert(offsetof(DorPersSatz, lFreibetragAb) == 116);
static_assert(offsetof(DorPersSatz, Dienstwagen) == 120);
static_assert(offsetof(DorPersSatz, DV) == 152);
static_assert(offsetof(DorPersSatz, Fahrgeld) == 174);
static_assert(offsetof(DorPersSatz, GWV) == 194);
static_assert(offsetof(DorPersSatz, VWL) == 520);
static_assert(offsetof(DorPersSatz, StfrAbzuege) == 538);
static_assert(offsetof(DorPersSatz, StfrBezuege) == 864);
static_assert(offsetof(DorPersSatz, frei2) == 1190);
static_assert(offsetof(DorPersSatz, nFremdKennung) == 1210);
static_assert(offsetof(DorPersSatz, szFremdText) == 1212);
static_assert(offsetof(DorPersSatz, EZBlock) == 1272);
static_assert(offsetof(DorPersSatz, nU1) == 1474);
static_assert(offsetof(DorPersSatz, nU2) == 1476);
static_assert(offsetof(DorPersSatz, szEZArt) == 1478);
static_assert(offsetof(DorPersSatz, lEZTagePV) == 1528);
static_assert(offsetof(DorPersSatz, dEZEntgeltPV) == 1532);
static_assert(offsetof(DorPersSatz, nEZPflichtPV) == 1540);
static_assert(offsetof(DorPersSatz, frei3) == 1542);

// Where the several gross pays live: the unused second halves of list-block description slots.
constexpr std::size_t DOR_PERS_FREMDE_BYTES_AB = 1210;
constexpr std::size_t DOR_PERS_FREMDE_BYTES_BIS = 1272; // exclusive
constexpr std::size_t MEHRERE_BRUTTOS_TEXT_OFFSET[MEHRERE_BRUTTOS_ANZAHL] = {270, 370, 470, 614,
                                                                             714};
constexpr std::size_t MEHRERE_BRUTTOS_BETRAG_OFFSET = 1140;
static_assert(offsetof(DorPersSatz, GWV) + offsetof(DorPersListe, szText) + LISTEN_SLOT / 2 == 270);
static_assert(offsetof(DorPersSatz, StfrAbzuege) + offsetof(DorPersListe, szText) +
                  LISTEN_SLOT / 2 ==
              614);
static_assert(offsetof(DorPersSatz, StfrBezuege) + offsetof(DorPersListe, szText) +
                  2 * LISTEN_SLOT + LISTEN_SLOT / 2 ==
              MEHRERE_BRUTTOS_BETRAG_OFFSET);
static_assert(MEHRERE_BRUTTOS_BETRAG_OFFSET + MEHRERE_BRUTTOS_ANZAHL * sizeof(double) <=
              offsetof(DorPersSatz, frei2));

// Builds the stored form of rec for employee persNr. With speichernEZ the one-off payment of
// m_EZ is first copied into rec.m_EZGespeichert and stored; without it that area stays 0.
// The bytes kept for other programs are 0 here: take them over with DorPersFremdeBytesUebernehmen.
void DorPersSatzAusBerechnung(Berechnung& rec, int32_t persNr, bool speichernEZ, DorPersSatz& satz);

// Fills rec from a stored form. Period, federal state and gross pay are taken only for a
// stored form with an employee number other than 0.
void DorPersSatzNachBerechnung(const DorPersSatz& satz, Berechnung& rec);

// Copies the bytes 1210 to 1271 that other programs own from the stored record into neu.
void DorPersFremdeBytesUebernehmen(const DorPersSatz& gespeichert, DorPersSatz& neu);

// The module of the calculation file (module 10). It does not register itself: the start-up
// registers it. Every record operation opens the file on demand and closes it again if it
// opened it; errors are reported with this module's source lines.
class CDorPersDatei final : public CDbFile {
public:
    CDorPersDatei();

    // Key 0 alone (employee number, binary, unique): all this program needs of the file.
    int16_t Create(const std::string& directory);
    int16_t Open(const std::string& directory);
    int16_t Close();

    int16_t InsertCalculation(DorPersSatz& satz);
    // Positions on the stored record by its employee number first; a failing read is reported
    // and the update is still attempted.
    int16_t UpdateCalculation(DorPersSatz& satz);
    int16_t DeleteCalculation(int32_t persNr);
    // Get Equal by key 0 (the employee number in satz); 4 comes back without an error box,
    // any other key number is 6 without touching the file.
    int16_t GetCalculation(int16_t keyNumber, DorPersSatz& satz);
    // Get Greater by key 0 from the employee number in satz; 9 at the end without an error box.
    int16_t GetNextCalculation(int16_t keyNumber, DorPersSatz& satz);
};

// The program's calculation-file module.
CDorPersDatei& DorPers();
// Its describer for the module registry: the full path of the file.
std::string DorPersGetPathName();
