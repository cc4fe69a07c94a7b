/*
 * Looks up country records through one shared CLand, whose record layout and two keys are fixed at
 * construction.
 */
#include "qz_lib/land.h"

#include "platform/recman/btrcall.h"

namespace {

std::string Describe() {
    return Land().GetPathName();
}

} // namespace

CLand::CLand() : CDbFile(DB_MODUL_LAND, LAND_DATEINAME, CreateLayout(), Describe, true) {}

DbFileLayout CLand::CreateLayout() {
    constexpr uint16_t NAME = KF_MODIFIABLE | KF_ALT_COLLATE | KF_EXTENDED_TYPE;
    // Segment positions count from 1, so szName at offset 2 begins at 3.
    return {LAND_SATZLAENGE,
            {
                {{1, 2, KF_BINARY, 0}},
                {{3, 50, NAME, KT_ZSTRING}},
            }};
}

int16_t CLand::GetCountry(int16_t keyNumber, LandSatz& satz) {
    return KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber);
}

CLand& Land() {
    static CLand module;
    return module;
}
