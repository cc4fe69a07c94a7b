// The administrative-list file "qz_verwa.btw": departments, cost centres and activities in one
// file, told apart by the list type. This program only reads it.
#pragma once

#include "qz_lib/dbfile.h"

#include <cstddef>
#include <cstdint>

constexpr uint16_t VERWALT_SATZLAENGE = 149;
constexpr const char* VERWALT_DATEINAME = "qz_verwa.btw";

// List types.
enum : int16_t {
    VERWALT_ABTEILUNG = 'A',
    VERWALT_KOSTENSTELLE = 'K',
    VERWALT_TAETIGKEIT = 'T',
};

#pragma pack(push, 1)

struct VerwaltSatz {
    int32_t lNummer; // key 0 with the list type
    int16_t nListe;
    char szName[60];
    char szKurzname[20];
    int16_t bGeloescht; // 1: marked deleted, kept for the employees that refer to it
    int32_t lWert;
    char fremd[57];
};

#pragma pack(pop)

static_assert(sizeof(VerwaltSatz) == VERWALT_SATZLAENGE);
static_assert(offsetof(VerwaltSatz, nListe) == 4);
static_assert(offsetof(VerwaltSatz, szName) == 6);
static_assert(offsetof(VerwaltSatz, szKurzname) == 66);
static_assert(offsetof(VerwaltSatz, bGeloescht) == 86);
static_assert(offsetof(VerwaltSatz, lWert) == 88);
static_assert(offsetof(VerwaltSatz, fremd) == 92);

// Module 2; registers itself on first use.
class CVerwalt : public CDbFile {
public:
    CVerwalt();
    static DbFileLayout CreateLayout();

    // Get Equal; key 0 takes number and list type from satz. 4 comes back without an error
    // box; an entry marked deleted is found like any other.
    int16_t GetListEntry(int16_t keyNumber, VerwaltSatz& satz);
};

CVerwalt& Verwalt();
