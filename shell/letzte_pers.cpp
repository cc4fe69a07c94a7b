/*
 * Keeps the recent employees in two parallel arrays of the settings, number and name at the same
 * index, with number 0 marking an empty place. Checking and removing only zero the numbers and
 * leave it to Packen to close the gaps, while a newly opened employee is shifted in directly. The
 * menu is derived from the arrays without changing them.
 */
#include "shell/letzte_pers.h"

#include "qz_lib/qz_pers.h"
#include "resources/befehle.h"

namespace {

// Moves the non-empty places to the front in their order and empties the rest.
void Packen(CQemlohnEinstellungen& e) {
    // The next place to fill; it never overtakes place, so nothing unread is overwritten. Numbers
    // 7, 0, 9 become 7, 9, 0.
    int ziel = 0;
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        if (e.m_alLetztePers[place] == 0) {
            continue;
        }
        // An entry already in its place is left alone, as moving a string onto itself could lose
        // its content.
        if (ziel != place) {
            e.m_alLetztePers[ziel] = e.m_alLetztePers[place];
            e.m_asLetztePersName[ziel] = std::move(e.m_asLetztePersName[place]);
        }
        ++ziel;
    }
    for (; ziel < ANZAHL_LETZTE_PERS; ++ziel) {
        e.m_alLetztePers[ziel] = 0;
        e.m_asLetztePersName[ziel].clear();
    }
}

} // namespace

void LetztePersPruefen(CQemlohnEinstellungen& e) {
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        e.m_asLetztePersName[place].clear();
        PersSatz satz;
        if (QzPers().ReadEmployee(e.m_alLetztePers[place], satz)) {
            e.m_asLetztePersName[place] = PersAnzeigename(satz);
        } else {
            e.m_alLetztePers[place] = 0;
        }
    }
    Packen(e);
}

void LetztePersNachOben(CQemlohnEinstellungen& e, int32_t persNr, const std::string& name) {
    if (persNr == 0) {
        return;
    }
    int place = 0;
    // Stops at the last place at the latest, so a number not yet in the list pushes out the last
    // entry. From 5, 7, 9, opening 9 gives 9, 5, 7 and opening 8 gives 8, 5, 7.
    while (place < ANZAHL_LETZTE_PERS - 1 && e.m_alLetztePers[place] != persNr) {
        ++place;
    }
    // Runs from back to front, so each entry is copied before it is overwritten.
    for (; place > 0; --place) {
        e.m_alLetztePers[place] = e.m_alLetztePers[place - 1];
        e.m_asLetztePersName[place] = e.m_asLetztePersName[place - 1];
    }
    e.m_alLetztePers[0] = persNr;
    e.m_asLetztePersName[0] = name;
}

void LetztePersEntfernen(CQemlohnEinstellungen& e, int32_t persNr) {
    if (persNr == 0) {
        return;
    }
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        if (e.m_alLetztePers[place] == persNr) {
            e.m_alLetztePers[place] = 0;
        }
    }
    Packen(e);
}

std::vector<LetztePersEintrag> LetztePersMenue(const CQemlohnEinstellungen& e) {
    std::vector<LetztePersEintrag> items;
    // Relies on the list being packed: an empty first place means an empty list.
    if (e.m_alLetztePers[0] == 0) {
        return items;
    }
    for (int place = 0; place < ANZAHL_LETZTE_PERS; ++place) {
        if (e.m_alLetztePers[place] == 0) {
            continue;
        }
        // Counts the items made so far, so command ids and the digits shown run on without gaps.
        const unsigned nummer = static_cast<unsigned>(items.size());
        items.push_back({ID_DATEI_LETZTE_PERS1 + nummer, e.m_alLetztePers[place],
                         "&" + std::to_string(nummer + 1) + " " + e.m_asLetztePersName[place]});
    }
    return items;
}
