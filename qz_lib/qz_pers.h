// The employee file "qz_pers.btw". It is shared with other programs: this program knows some
// fields, prints others, and writes every record back whole.
#pragma once

#include "qz_lib/cdate.h"
#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t QZ_PERS_SATZLAENGE = 677;
constexpr const char* QZ_PERS_DATEINAME = "qz_pers.btw";

#pragma pack(push, 1)

// Texts are zero-terminated code page 1252. The numbered fields are printed as employee fields
// of the same numbers; the bytes between the known fields belong to other programs.
struct PersSatz {
    int32_t lPersNr;       // key 0, assigned by the program
    char szPersonalNr[20]; // key 1
    char szName[30];       // key 2, with the first name
    char szVorname[30];
    char szStrasse[35];
    char szPlz[10];
    char szOrt[35];
    char szFeld7[20];
    char szFeld8[15];
    char szFeld9[44];
    int32_t lAbteilung;
    char szFeld13[20];
    char szFeld14[20];
    int32_t lKostenstelle;
    char fremd1[55];
    CDate Datum19;
    CDate Datum20;
    int32_t lTaetigkeit;
    char fremd2[8];
    int32_t lNummer24;
    char szFeld26[30];
    int16_t nBundesland;
    uint8_t cGeschlecht; // 0 male, otherwise female
    CDate Datum31;
    char szFeld32[30];
    char szFeld33[35];
    int16_t nLand;
    uint8_t cKonfession; // 0 katholisch, 1 evangelisch, 2 sonstige, otherwise keine
    char fremd3[2];
    int16_t nU1; // U1 levy liability 0/1
    int16_t nU2;
    char fremd4[196];
};

#pragma pack(pop)

static_assert(sizeof(PersSatz) == QZ_PERS_SATZLAENGE);
static_assert(offsetof(PersSatz, szPersonalNr) == 4);
static_assert(offsetof(PersSatz, szName) == 24);
static_assert(offsetof(PersSatz, szVorname) == 54);
static_assert(offsetof(PersSatz, szStrasse) == 84);
static_assert(offsetof(PersSatz, szPlz) == 119);
static_assert(offsetof(PersSatz, szOrt) == 129);
static_assert(offsetof(PersSatz, szFeld7) == 164);
static_assert(offsetof(PersSatz, szFeld8) == 184);
static_assert(offsetof(PersSatz, szFeld9) == 199);
static_assert(offsetof(PersSatz, lAbteilung) == 243);
static_assert(offsetof(PersSatz, szFeld13) == 247);
static_assert(offsetof(PersSatz, szFeld14) == 267);
static_assert(offsetof(PersSatz, lKostenstelle) == 287);
static_assert(offsetof(PersSatz, Datum19) == 346);
static_assert(offsetof(PersSatz, Datum20) == 350);
static_assert(offsetof(PersSatz, lTaetigkeit) == 354);
static_assert(offsetof(PersSatz, lNummer24) == 366);
static_assert(offsetof(PersSatz, szFeld26) == 370);
static_assert(offsetof(PersSatz, nBundesland) == 400);
static_assert(offsetof(PersSatz, cGeschlecht) == 402);
static_assert(offsetof(PersSatz, Datum31) == 403);
static_assert(offsetof(PersSatz, szFeld32) == 407);
static_assert(offsetof(PersSatz, szFeld33) == 437);
static_assert(offsetof(PersSatz, nLand) == 472);
static_assert(offsetof(PersSatz, cKonfession) == 474);
static_assert(offsetof(PersSatz, nU1) == 477);
static_assert(offsetof(PersSatz, nU2) == 479);

// Module 1; registers itself on first use. The application keeps the file open for the run.
class CQzPers : public CDbFile {
public:
    CQzPers();
    static DbFileLayout CreateLayout();

    // Get Equal by key 0 (number), 1 (personnel number) or 2 (surname, first name); another
    // key number gives 6. 4 comes back without an error box.
    int16_t GetEmployee(int16_t keyNumber, PersSatz& satz);
    // The stored employee of that number into satz (emptied first); false when there is none,
    // also for 0, which no stored employee has.
    bool ReadEmployee(int32_t persNr, PersSatz& satz);
    // Get Greater, Get Next and Get Last by that key; 9 comes back without an error box.
    int16_t GetNextEmployee(int16_t keyNumber, PersSatz& satz);
    int16_t GetFollowingEmployee(int16_t keyNumber, PersSatz& satz);
    int16_t GetLastEmployee(int16_t keyNumber, PersSatz& satz);

    // Stores a new employee under the last number + 1 (written back into satz). When the
    // personnel number exists, the user is asked; No gives 5 and nothing is stored.
    int16_t InsertEmployee(PersSatz& satz);
    // Writes satz over the stored employee of its number, with the same question when the
    // personnel number changes to one another employee has.
    int16_t UpdateEmployee(PersSatz& satz);
    // Deletes the employee of satz's number when it exists (4 without an error box).
    int16_t DeleteEmployee(PersSatz& satz);

    // Reads the employee with a no-wait lock; 84 (in use) and 81 (lock error) come back
    // without an error box.
    int16_t LockEmployee(int16_t keyNumber, PersSatz& satz);
    // Releases the lock on the employee of satz's number; satz is not changed.
    int16_t UnlockEmployee(const PersSatz& satz);

private:
    // Whether the personnel number of satz may be stored for an employee other than
    // ownNumber: 0 yes, 5 when the user refuses the duplicate, or the failing status.
    int16_t CheckPersonalNr(const PersSatz& satz, int32_t ownNumber);
    int16_t NextEmployeeNumber(int32_t& number);
};

CQzPers& QzPers();

// First name, a blank and surname of the record (UTF-8).
std::string PersAnzeigename(const PersSatz& satz);
