/*
 * Fetches single list entries from a file whose keys all include the list type, so equal numbers
 * or names in different lists stay apart.
 */
#include "qz_lib/verwalt.h"

#include "platform/recman/btrcall.h"

namespace {

std::string Describe() {
    return Verwalt().GetPathName();
}

} // namespace

CVerwalt::CVerwalt()
    : CDbFile(DB_MODUL_VERWALTUNG, VERWALT_DATEINAME, CreateLayout(), Describe, true) {}

DbFileLayout CVerwalt::CreateLayout() {
    constexpr uint16_t TYPE = KF_DUPLICATES | KF_MODIFIABLE | KF_BINARY | KF_SEGMENTED;
    constexpr uint16_t NAME = KF_DUPLICATES | KF_MODIFIABLE | KF_ALT_COLLATE | KF_EXTENDED_TYPE;
    // KF_SEGMENTED says that another segment follows, so name carries it and shortName, which ends
    // keys 1 and 2, does not.
    const DbKeySegment name{7, 60, NAME | KF_SEGMENTED, KT_ZSTRING};
    const DbKeySegment shortName{67, 20, NAME, KT_ZSTRING};
    return {VERWALT_SATZLAENGE,
            {
                {{1, 6, KF_BINARY, 0}},
                {{5, 2, TYPE, 0}, name, shortName},
                {{5, 2, TYPE, 0}, {87, 2, TYPE, 0}, name, shortName},
            }};
}

int16_t CVerwalt::GetListEntry(int16_t keyNumber, VerwaltSatz& satz) {
    return KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber, {B_KEY_NOT_FOUND});
}

CVerwalt& Verwalt() {
    static CVerwalt module;
    return module;
}
