// The federal-state parameter file "dor_bula.btw": one record per state and valid-from date.
#pragma once

#include "qz_lib/cdate.h"
#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t BULA_SATZLAENGE = 458;
constexpr const char* BULA_DATEINAME = "dor_bula.btw";
constexpr int BULA_ANZAHL_DEFAULT = 19;
constexpr int16_t STATUS_KEIN_PLATZ = 2000;

// Keys: 0 state number, 1 name, 2 valid-from date, 3 date and number, 4 date and name.
enum : int16_t {
    BULA_KEY_NUMMER = 0,
    BULA_KEY_NAME = 1,
    BULA_KEY_DATUM = 2,
    BULA_KEY_DATUM_NUMMER = 3,
    BULA_KEY_DATUM_NAME = 4,
};

#pragma pack(push, 1)

struct BulaSatz {
    CDate GueltigAb;
    int16_t nNummer;
    char szName[60];
    uint16_t nLandBit; // one bit per state
    int16_t nFrei;
    int16_t bOst; // new federal states
    double dPauschLSt;
    char frei1[32];
    double dPauschKiSt;
    char frei2[24];
    double dKirchensteuer; // per cent of the wage tax
    char frei3[106];
    double dBBG;             // contribution ceiling, DM a year
    double dGeringverdiener; // DM a month
    double dRVSatz;
    double dAVSatz;
    char frei4[16];
    double dKmSatz;
    double dEntfernungSatz;
    uint8_t cNurVollstaendig; // 1: left out of the short state lists
    uint8_t cKammer;          // chamber contribution rule 0, 1, 2
    double dKiStMinTag;
    int16_t nKiStMinRegel; // 'A' to 'D'
    double dPVSatz;
    double dPVAGAnteil; // per cent of the care contribution
    char frei5[108];
};

#pragma pack(pop)

static_assert(sizeof(BulaSatz) == BULA_SATZLAENGE);
static_assert(offsetof(BulaSatz, nNummer) == 4);
static_assert(offsetof(BulaSatz, szName) == 6);
static_assert(offsetof(BulaSatz, nLandBit) == 66);
static_assert(offsetof(BulaSatz, nFrei) == 68);
static_assert(offsetof(BulaSatz, bOst) == 70);
static_assert(offsetof(BulaSatz, dPauschLSt) == 72);
static_assert(offsetof(BulaSatz, dPauschKiSt) == 112);
static_assert(offsetof(BulaSatz, dKirchensteuer) == 144);
static_assert(offsetof(BulaSatz, dBBG) == 258);
static_assert(offsetof(BulaSatz, dGeringverdiener) == 266);
static_assert(offsetof(BulaSatz, dRVSatz) == 274);
static_assert(offsetof(BulaSatz, dAVSatz) == 282);
static_assert(offsetof(BulaSatz, dKmSatz) == 306);
static_assert(offsetof(BulaSatz, dEntfernungSatz) == 314);
static_assert(offsetof(BulaSatz, cNurVollstaendig) == 322);
static_assert(offsetof(BulaSatz, cKammer) == 323);
static_assert(offsetof(BulaSatz, dKiStMinTag) == 324);
static_assert(offsetof(BulaSatz, nKiStMinRegel) == 332);
static_assert(offsetof(BulaSatz, dPVSatz) == 334);
static_assert(offsetof(BulaSatz, dPVAGAnteil) == 342);
static_assert(offsetof(BulaSatz, frei5) == 350);

// What FillStateCombo needs of a combo box. Texts are UTF-8.
class IStateCombo {
public:
    virtual ~IStateCombo() = default;
    virtual void ResetContent() = 0;
    // The index of the new item, or a negative value when there is no room.
    virtual int AddString(const std::string& text) = 0;
    virtual void SetItemData(int index, int32_t data) = 0;
    virtual void SetCurSel(int index) = 0;
};

// Module 8; registered by the database start-up.
class CQzBula : public CDbFile {
public:
    CQzBula();
    static DbFileLayout CreateLayout();

    // Get Equal; 4 comes back without an error box. Key numbers 0 to 4, else 6.
    int16_t GetStateParameters(int16_t keyNumber, BulaSatz& satz);
    // Get Greater; 9 comes back without an error box.
    int16_t GetNextStateParameters(int16_t keyNumber, BulaSatz& satz);
    // Get Less or Equal; every failure is reported. By key 3 with a state number and a date:
    // that state's record with the latest valid-from date not after it, or 4 (satz unchanged)
    // when the state has none so early.
    int16_t GetValidStateParameters(int16_t keyNumber, BulaSatz& satz);
    int16_t InsertStateParameters(BulaSatz& satz);
    // Rewrite / remove the stored record of satz's date and number.
    int16_t UpdateStateParameters(BulaSatz& satz);
    int16_t DeleteStateParameters(BulaSatz& satz);

    // Copies every record of the latest validity date not after newDate to newDate. Returns 4
    // when the copy ran to its normal end, another status when a step failed.
    int16_t CopyStateParameters(const CDate& newDate, BulaSatz& satz);

    // Lists the state names once each in collating order (without the records marked for the
    // full list unless allStates), each item's data its number; selects selectedNumber or the
    // first item. 2000 when the combo box has no room.
    int16_t FillStateCombo(IStateCombo& combo, int16_t selectedNumber, bool allStates);

    // Creates the file in directory with the 19 default states dated 1.1.1993 and their copy
    // dated 1.1.1994, and closes it.
    int16_t CreateDefaultStateFile(const std::string& directory);
    // At start-up: opens the file, or creates it with the defaults when there is none; closes it.
    // Any other failure to open is returned.
    int16_t PrepareStateFile();

private:
    int16_t InsertDefaultStates();
    int16_t CopyLoop(const CDate& newDate, BulaSatz& satz);
};

CQzBula& QzBula();
