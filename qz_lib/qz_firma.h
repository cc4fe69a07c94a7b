// The company file "qz_firma.btw": several records per company that share the company number
// and differ in the record type. This program only reads companies.
#pragma once

#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t QZ_FIRMA_SATZLAENGE = 250;
constexpr const char* QZ_FIRMA_DATEINAME = "qz_firma.btw";

// Record types.
enum : int16_t {
    FIRMA_SATZ_ADRESSE = 1,
    FIRMA_SATZ_UMLAGE = 20,
};

#pragma pack(push, 1)

struct FirmaAdresse {
    char szName[30];
    char szStrasse[35];
    char szPlz[10];
    char szOrt[35];
    char szTelefon[20];
    char fremd[114];
};

// The employer-levy settings.
struct FirmaUmlage {
    double dU1Satz; // per cent
    double dU2Satz;
    int16_t nUmlageGrenze; // non-zero: levies on the pay capped at the pension ceiling
    char fremd[226];
};

// Key 0 is the first six bytes: company number and record type.
struct FirmaSatz {
    int32_t lFirmaNr;
    int16_t nSatzart;
    union {
        FirmaAdresse adresse;
        FirmaUmlage umlage;
    };
};

#pragma pack(pop)

static_assert(sizeof(FirmaSatz) == QZ_FIRMA_SATZLAENGE);
static_assert(offsetof(FirmaSatz, nSatzart) == 4);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, szName) == 6);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, szStrasse) == 36);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, szPlz) == 71);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, szOrt) == 81);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, szTelefon) == 116);
static_assert(offsetof(FirmaSatz, adresse) + offsetof(FirmaAdresse, fremd) == 136);
static_assert(offsetof(FirmaSatz, umlage) + offsetof(FirmaUmlage, dU1Satz) == 6);
static_assert(offsetof(FirmaSatz, umlage) + offsetof(FirmaUmlage, dU2Satz) == 14);
static_assert(offsetof(FirmaSatz, umlage) + offsetof(FirmaUmlage, nUmlageGrenze) == 22);
static_assert(offsetof(FirmaSatz, umlage) + offsetof(FirmaUmlage, fremd) == 24);

// Module 9; registered by the database start-up.
class CQzFirma : public CDbFile {
public:
    CQzFirma();
    static DbFileLayout CreateLayout();

    // Get Equal by company number and record type; 4 comes back without an error box.
    int16_t GetCompany(FirmaSatz& satz);
};

CQzFirma& QzFirma();
