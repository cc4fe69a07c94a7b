/*
 * Scales amounts and counts between a year and a pay period by a switch on the period kind,
 * without any state. An unknown kind is handled differently: GrenzeJeZeitraum takes it as a year,
 * GeringverdienerGrenze and PeriodenJeJahr as a month, and the other two return 0.
 */
#include "engine/zeitraum.h"

#include "engine/runden.h"

double GrenzeJeZeitraum(double dJahresbetrag, uint8_t cZeitraum, int32_t lTage) {
    switch (cZeitraum) {
    case ZEITRAUM_MONAT:
        return RundePf(dJahresbetrag * EIN_ZWOELFTEL);
    case ZEITRAUM_WOCHE:
        return RundePf(dJahresbetrag * SIEBEN_DREIHUNDERTSECHZIGSTEL);
    case ZEITRAUM_TAG:
        // A yearly 3600 for 5 days gives 3600 * 5 / 360 = 50.
        return RundePf(dJahresbetrag * lTage * EIN_DREIHUNDERTSECHZIGSTEL);
    default:
        return RundePf(dJahresbetrag);
    }
}

double GeringverdienerGrenze(double dMonatsgrenze, uint8_t cZeitraum, int32_t lTage) {
    switch (cZeitraum) {
    case ZEITRAUM_JAHR:
        return dMonatsgrenze * 12;
    case ZEITRAUM_WOCHE:
        return RundePf(dMonatsgrenze * (EIN_DREISSIGSTEL * TAGE_JE_WOCHE));
    case ZEITRAUM_TAG:
        return RundePf(dMonatsgrenze * lTage * EIN_DREISSIGSTEL);
    default:
        return dMonatsgrenze;
    }
}

double TagesbetragJeZeitraum(double jeTag, int8_t zeitraum) {
    switch (zeitraum) {
    case ZEITRAUM_JAHR:
        return jeTag * TAGE_JE_JAHR;
    case ZEITRAUM_MONAT:
        return jeTag * TAGE_JE_MONAT;
    case ZEITRAUM_WOCHE:
        return jeTag * TAGE_JE_WOCHE;
    case ZEITRAUM_TAG:
        return jeTag * 1;
    default:
        return 0;
    }
}

int PeriodenJeJahr(uint8_t cZeitraum, int32_t lTage) {
    switch (cZeitraum) {
    case ZEITRAUM_JAHR:
        return 1;
    case ZEITRAUM_WOCHE:
        return 52;
    case ZEITRAUM_TAG:
        // Integer division drops the remainder: 7 days give 51 periods. 400 days would give 0,
        // which becomes 1. The test for 0 days must come first, as it prevents a division by zero.
        return lTage == 0 || TAGE_JE_JAHR / lTage == 0 ? 1 : TAGE_JE_JAHR / lTage;
    default:
        return 12;
    }
}

int32_t VerbleibendePerioden(int8_t zeitraum, int32_t abMonat) {
    switch (zeitraum) {
    case ZEITRAUM_JAHR:
        return 1;
    case ZEITRAUM_MONAT:
        return 13 - abMonat;
    case ZEITRAUM_WOCHE:
        // 390 - 30 * abMonat is the number of days from the start of that month to the end of the
        // 360-day year: 360 for month 1, 30 for month 12, which holds 4 whole weeks.
        return (390 - TAGE_JE_MONAT * abMonat) / TAGE_JE_WOCHE;
    case ZEITRAUM_TAG:
        return 390 - TAGE_JE_MONAT * abMonat;
    default:
        return 0;
    }
}
