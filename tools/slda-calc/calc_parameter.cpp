#include "tools/slda-calc/calc_parameter.h"

#include <cstddef>

#include "tools/slda-calc/json_felder.h"

namespace {

// The state object with its informational name, which the engine does not use.
struct LandEingabe {
    BundeslandParameter werte;
    char szName[60] = {};
};

#define SLDA_LAND(name, m) SLDA_BENANNT(name, LandEingabe, werte.m)

FeldInfo MitBereich(FeldInfo feld, long long min, long long max) {
    feld.min = min;
    feld.max = max;
    return feld;
}

const FeldInfo kLandFelder[] = {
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

const FeldInfo kFirmaFelder[] = {
    SLDA_BENANNT("u1_rate", FirmenParameter, dU1Satz),
    SLDA_BENANNT("u2_rate", FirmenParameter, dU2Satz),
    SLDA_BENANNT("levy_ceiling", FirmenParameter, nUmlageGrenze),
};

const FeldVerzeichnis kLand{kLandFelder};
const FeldVerzeichnis kFirma{kFirmaFelder};

} // namespace

bool LandAusJson(const nlohmann::json& objekt, const char* pfad, BundeslandParameter& land,
                 std::string& fehler) {
    LandEingabe eingabe;
    if (!ObjektLesen(objekt, kLand, &eingabe, pfad, fehler))
        return false;
    land = eingabe.werte;
    return true;
}

bool FirmaAusJson(const nlohmann::json& objekt, FirmenParameter& firma, std::string& fehler) {
    FirmenParameter eingabe;
    if (!ObjektLesen(objekt, kFirma, &eingabe, "company", fehler))
        return false;
    firma = eingabe;
    return true;
}

int16_t JsonParameterQuelle::Bundesland(int16_t, int, int monat, int jahr,
                                        BundeslandParameter& out) const {
    const std::optional<BundeslandParameter>* gefunden = nullptr;
    if (monat == m_monat && jahr == m_jahr)
        gefunden = &m_parameter.land;
    else if (monat == m_monat && jahr == m_jahr - 1)
        gefunden = &m_parameter.vorjahr;
    if (!gefunden || !*gefunden)
        return PARAMETER_FEHLT;
    out = **gefunden;
    return 0;
}

int16_t JsonParameterQuelle::Firma(FirmenParameter& out) const {
    if (!m_parameter.firma)
        return PARAMETER_FEHLT;
    out = *m_parameter.firma;
    return 0;
}
