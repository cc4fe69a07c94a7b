// Field lists describe the fields of a structure once, so that one list can make several
// structures with the same fields (a naturally aligned one for working on and a packed one in
// the layout of a file) and the copy between them. A list is a macro taking F and calling
// F(type, name) for each field in order, F(type, name, [n]) or F(type, name, [n][m]) for arrays.
#pragma once

#include <cstring>
#include <type_traits>

#define SLDA_FELD_DEKLARIEREN(typ, name, ...) typ name __VA_ARGS__;

// Bit for bit, through memcpy: either side may be packed, and arrays cannot be assigned.
#define SLDA_FELD_UEBERTRAGEN(typ, name, ...)                                                      \
    static_assert(std::is_same_v<decltype(von.name), decltype(nach.name)>);                        \
    std::memcpy(&nach.name, &von.name, sizeof nach.name);

// FelderUebertragen(von, nach) in both directions between A and B, which both hold the fields
// of the list; fields of A or B outside the list are left alone.
#define SLDA_FELDER_UEBERTRAGEN(A, B, FELDER)                                                      \
    inline void FelderUebertragen(const A& von, B& nach) {                                         \
        FELDER(SLDA_FELD_UEBERTRAGEN)                                                              \
    }                                                                                              \
    inline void FelderUebertragen(const B& von, A& nach) {                                         \
        FELDER(SLDA_FELD_UEBERTRAGEN)                                                              \
    }
