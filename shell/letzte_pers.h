// The list of recently opened employees: checked against the employee file at start, moved
// by opening and deleting, shown at the end of the "&Datei" menu.
#pragma once

#include "qz_lib/einstellungen.h"

#include <cstdint>
#include <string>
#include <vector>

// Keeps the employees that exist in the employee file, with their names, packed to the front
// in their order; all other places become 0.
void LetztePersPruefen(CQemlohnEinstellungen& e);

// The employee goes to the first place; the others move down behind it, the last one drops
// out. Number 0 changes nothing.
void LetztePersNachOben(CQemlohnEinstellungen& e, int32_t persNr, const std::string& name);

// The employee leaves the list; the ones behind move up and the freed place becomes 0.
void LetztePersEntfernen(CQemlohnEinstellungen& e, int32_t persNr);

struct LetztePersEintrag {
    unsigned nId = 0;
    int32_t lPersNr = 0;
    std::string sText; // "&1 Anna Berg"
};

// The menu items of the list, in order; empty when the first place is 0.
std::vector<LetztePersEintrag> LetztePersMenue(const CQemlohnEinstellungen& e);
