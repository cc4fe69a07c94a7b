// Field lists describe the fields of a structure once, so that one list can make several
// structures with the same fields (a naturally aligned one for working on and a packed one in
// the layout of a file), the copy between them, the clearing of the results and the exchange
// form of the tools. A list is a macro taking F and calling F(type, name, role) for each field
// in order; an array's type carries its extents (double[3]). Lists of a stored layout may
// leave the role out.
#pragma once

#include <cstring>
#include <type_traits>

// EINGABE: given by the caller or kept from one calculation to the next. ERGEBNIS: cleared
// before each calculation and checked afterwards (a block: its own list says which of its
// fields). AUSGABE: a result that is never taken as input. INTERN: kept with the record but
// not exchanged.
enum class FeldRolle { EINGABE, ERGEBNIS, AUSGABE, INTERN };

constexpr bool IstErgebnis(FeldRolle rolle) {
    return rolle == FeldRolle::ERGEBNIS || rolle == FeldRolle::AUSGABE;
}

#define SLDA_FELD_DEKLARIEREN(typ, name, ...) std::type_identity_t<typ> name;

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

// Calls besuchen on each single value of feld: on the field itself, on each array element, or
// for a block on the results of the block's own list.
template <class T, class Besuch> void EinzelwerteBesuchen(T& feld, Besuch& besuchen) {
    if constexpr (std::is_array_v<T>) {
        for (auto& element : feld)
            EinzelwerteBesuchen(element, besuchen);
    } else if constexpr (std::is_class_v<T>) {
        ErgebnisseBesuchen(feld, besuchen);
    } else {
        besuchen(feld);
    }
}

#define SLDA_ERGEBNIS_BESUCHEN(typ, name, rolle)                                                   \
    if constexpr (IstErgebnis(FeldRolle::rolle))                                                   \
        EinzelwerteBesuchen(objekt.name, besuchen);

// ErgebnisseBesuchen(objekt, besuchen): besuchen on each single value of the list's results.
#define SLDA_ERGEBNISSE_BESUCHEN(S, FELDER)                                                        \
    template <class Besuch> void ErgebnisseBesuchen(S& objekt, Besuch&& besuchen) {                \
        FELDER(SLDA_ERGEBNIS_BESUCHEN)                                                             \
    }
