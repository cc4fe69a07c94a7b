// The country file "qz_land.btw". Its directory is never set: it is opened by its bare name in
// the working directory. This program only reads it.
#pragma once

#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t LAND_SATZLAENGE = 119;
constexpr const char* LAND_DATEINAME = "qz_land.btw";

#pragma pack(push, 1)

struct LandSatz {
    int16_t nLand;   // key 0, country code
    char szName[50]; // key 1
    char fremd[67];
};

#pragma pack(pop)

static_assert(sizeof(LandSatz) == LAND_SATZLAENGE);
static_assert(offsetof(LandSatz, szName) == 2);
static_assert(offsetof(LandSatz, fremd) == 52);

// Module 5; registers itself on first use.
class CLand : public CDbFile {
public:
    CLand();
    static DbFileLayout CreateLayout();

    // Get Equal by code (key 0) or name (key 1); every failure is reported, 4 included.
    int16_t GetCountry(int16_t keyNumber, LandSatz& satz);
};

CLand& Land();
