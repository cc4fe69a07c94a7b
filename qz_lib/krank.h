// The health insurer file "dor_kran.btw": insurers with their contribution rates over time.
// This program only reads it.
#pragma once

#include "qz_lib/cdate.h"
#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t KRANK_SATZLAENGE = 399;
constexpr const char* KRANK_DATEINAME = "dor_kran.btw";
constexpr int KRANK_SAETZE = 10;

#pragma pack(push, 1)

// A rate valid from a date; a date of 0 marks an empty entry.
struct KrankSatzEintrag {
    CDate GueltigAb;
    double dSatz; // per cent
};

struct KrankSatz {
    int32_t lNummer; // key 0
    char szName[40]; // key 1
    char fremd1[175];
    char szKurzname[30];
    KrankSatzEintrag Saetze[KRANK_SAETZE]; // newest first after every GetInsurer
    char fremd2[30];
};

#pragma pack(pop)

static_assert(sizeof(KrankSatzEintrag) == 12);
static_assert(sizeof(KrankSatz) == KRANK_SATZLAENGE);
static_assert(offsetof(KrankSatz, szName) == 4);
static_assert(offsetof(KrankSatz, fremd1) == 44);
static_assert(offsetof(KrankSatz, szKurzname) == 219);
static_assert(offsetof(KrankSatz, Saetze) == 249);
static_assert(offsetof(KrankSatz, fremd2) == 369);

// Puts the rate entries in descending date order, empty entries last; of equal dates the
// first in table order comes first.
void SortRateTable(KrankSatzEintrag (&saetze)[KRANK_SAETZE]);

// Module 3; registers itself on first use.
class CKrank : public CDbFile {
public:
    CKrank();
    static DbFileLayout CreateLayout();

    // Get Equal by number (key 0) or name (key 1); another key gives 6, 4 comes back without
    // an error box. The rate table of satz is sorted after every call.
    int16_t GetInsurer(int16_t keyNumber, KrankSatz& satz);
    // Get Greater; 9 comes back without an error box.
    int16_t GetNextInsurer(int16_t keyNumber, KrankSatz& satz);

    // The insurer's name (or short name) for printing: "freiw./privat" ("frei-priv") for a
    // number of 0 or less without reading the file. Returns the status of the read.
    int16_t InsurerName(int32_t number, bool shortName, std::string& name);
};

CKrank& Krank();
