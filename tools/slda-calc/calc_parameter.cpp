/*
 * Holds the tables that map JSON keys to state and company parameters, and answers the engine's
 * parameter reads from the objects so filled. A state read is matched by month and year alone;
 * what the input cannot answer goes to the fallback source.
 */
#include "tools/slda-calc/calc_parameter.h"

#include <cstddef>

namespace {

#define SLDA_LAND(name, m) SLDA_BENANNT(name, LandEingabe, werte.m)

constexpr FeldInfo MitBereich(FeldInfo feld, long long min, long long max) {
    feld.min = min;
    feld.max = max;
    return feld;
}

// name is written out by hand because it lies in LandEingabe itself, while SLDA_LAND reaches only
// into werte.
constexpr FeldInfo kLandFelder[] = {
    SLDA_LAND("number", nNummer),
    FeldInfo{"name", FeldTyp::Text, offsetof(LandEingabe, szName), 0, 0,
             sizeof(LandEingabe::szName)},
    SLDA_LAND("east", bOst),
    SLDA_LAND("flat_wage_tax", dPauschLSt),
    SLDA_LAND("flat_church_tax", dPauschKiSt),
    SLDA_LAND("church_tax", dKirchensteuer),
    SLDA_LAND("pension_ceiling", dBBG),
    SLDA_LAND("low_earner_limit", dGeringverdiener),
    SLDA_LAND("pension_rate", dRVSatz),
    SLDA_LAND("unemployment_rate", dAVSatz),
    SLDA_LAND("care_rate", dPVSatz),
    SLDA_LAND("care_employer_share", dPVAGAnteil),
    SLDA_LAND("car_per_km", dKmSatz),
    SLDA_LAND("car_per_distance_km", dEntfernungSatz),
    MitBereich(SLDA_LAND("chamber_rule", nKammer), 0, 2),
    SLDA_LAND("church_min_per_day", dKiStMinTag),
    SLDA_LAND("church_min_rule", cKiStMinRegel),
};

constexpr FeldInfo kFirmaFelder[] = {
    SLDA_BENANNT("u1_rate", FirmenParameter, dU1Satz),
    SLDA_BENANNT("u2_rate", FirmenParameter, dU2Satz),
    SLDA_BENANNT("levy_ceiling", FirmenParameter, nUmlageGrenze),
};

} // namespace

const FeldVerzeichnis kLandVerzeichnis{kLandFelder};
const FeldVerzeichnis kFirmaVerzeichnis{kFirmaFelder};

int16_t JsonParameterQuelle::Bundesland(int16_t nummer, int tag, int monat, int jahr,
                                        BundeslandParameter& out) const {
    // Null means that no object fits the date, an empty optional that the fitting one was not
    // given; both go to the fallback. For a calculation in 3/1995, a read for 3/1995 takes land
    // and 3/1994 takes vorjahr, while 2/1995 takes neither.
    const std::optional<BundeslandParameter>* gefunden = nullptr;
    if (monat == m_monat && jahr == m_jahr)
        gefunden = &m_parameter.land;
    else if (monat == m_monat && jahr == m_jahr - 1)
        gefunden = &m_parameter.vorjahr;
    if (gefunden && *gefunden) {
        out = **gefunden;
        return 0;
    }
    return m_ersatz ? m_ersatz->Bundesland(nummer, tag, monat, jahr, out) : PARAMETER_FEHLT;
}

int16_t JsonParameterQuelle::Firma(FirmenParameter& out) const {
    if (m_parameter.firma) {
        out = *m_parameter.firma;
        return 0;
    }
    return m_ersatz ? m_ersatz->Firma(out) : PARAMETER_FEHLT;
}
