/*
 * Looks up insurers in a record manager file, by number or by name. One shared CKrank, created on
 * the first call of Krank(), hands its file layout to CDbFile and runs the keyed reads. The caller
 * fills the key field of a KrankSatz and gets the record back in the same structure.
 */
#include "qz_lib/krank.h"

#include "platform/codec/cp1252.h"
#include "platform/recman/btrcall.h"

#include <cstring>

namespace {

// Must not be called while CKrank is being constructed, since Krank() would re-enter the
// initialisation of its own static object.
std::string Describe() {
    return Krank().GetPathName();
}

} // namespace

// Orders the entries from newest to oldest and drops undated ones. Each round copies the latest
// entry and clears its date in the source so that it is not chosen again. AsLong() values of 5, 0
// and 9 become 9, 5 and an empty entry.
void SortRateTable(KrankSatzEintrag (&saetze)[KRANK_SAETZE]) {
    KrankSatzEintrag sorted[KRANK_SAETZE] = {};
    for (KrankSatzEintrag& out : sorted) {
        KrankSatzEintrag* newest = &saetze[0];
        for (KrankSatzEintrag& entry : saetze) {
            if (entry.GueltigAb.AsLong() > newest->GueltigAb.AsLong()) {
                newest = &entry;
            }
        }
        if (newest->GueltigAb.AsLong() == 0) {
            break;
        }
        out = *newest;
        newest->GueltigAb.Clear();
    }
    std::memcpy(saetze, sorted, sizeof sorted);
}

CKrank::CKrank()
    : CDbFile(DB_MODUL_KRANKENKASSE, KRANK_DATEINAME, CreateLayout(), Describe, true) {}

DbFileLayout CKrank::CreateLayout() {
    constexpr uint16_t NAME_KEY = KF_DUPLICATES | KF_MODIFIABLE | KF_ALT_COLLATE | KF_EXTENDED_TYPE;
    // The position in this list is the key number: 0 finds by number, 1 by name. The name starts
    // at 5, right after the four bytes of the number, and may occur more than once.
    return {KRANK_SATZLAENGE,
            {
                {{1, 4, KF_BINARY, 0}},
                {{5, 40, NAME_KEY, KT_ZSTRING}},
            }};
}

int16_t CKrank::GetInsurer(int16_t keyNumber, KrankSatz& satz) {
    int16_t status = KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber, {B_KEY_NOT_FOUND});
    SortRateTable(satz.Saetze);
    return status;
}

// The key value in satz is the starting point, so passing the returned record in again steps
// through the file. Unlike in GetInsurer, the rate table keeps its stored order.
int16_t CKrank::GetNextInsurer(int16_t keyNumber, KrankSatz& satz) {
    return KeyedOnDemand(B_GET_GREATER, &satz, keyNumber, {B_END_OF_FILE});
}

int16_t CKrank::InsurerName(int32_t number, bool shortName, std::string& name) {
    name.clear();
    // Zero and negative numbers get a fixed text without any file access.
    if (number <= 0) {
        name = shortName ? "frei-priv" : "freiw./privat";
        return B_OK;
    }
    KrankSatz satz{};
    satz.lNummer = number;
    int16_t status = GetInsurer(0, satz);
    if (status == B_OK) {
        name = shortName ? GetCp1252Field(satz.szKurzname, sizeof satz.szKurzname)
                         : GetCp1252Field(satz.szName, sizeof satz.szName);
    }
    return status;
}

CKrank& Krank() {
    static CKrank module;
    return module;
}
