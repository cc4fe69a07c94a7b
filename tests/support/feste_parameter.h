// An in-memory parameter source for tests: fixed federal-state records by number and
// valid-from date, and an optional company record.
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/parameter.h"

// A state with the West values of 1995: church tax 9 % with rule 'A' and no minimum, flat
// rates 15 % and 7 %, the company-car rates, no chamber.
inline BundeslandParameter West1995(int16_t nummer = 7) {
    BundeslandParameter land;
    land.nNummer = nummer;
    land.dPauschLSt = 15;
    land.dPauschKiSt = 7;
    land.dKirchensteuer = 9;
    land.dBBG = 93600;
    land.dGeringverdiener = 580;
    land.dRVSatz = 18.6;
    land.dAVSatz = 6.5;
    land.dPVSatz = 1.0;
    land.dPVAGAnteil = 50;
    land.dKmSatz = 0.52;
    land.dEntfernungSatz = 0.70;
    land.cKiStMinRegel = 'A';
    return land;
}

class FesteParameter : public ParameterQuelle {
public:
    static constexpr int16_t NICHT_GEFUNDEN = 4;

    FesteParameter() = default;
    explicit FesteParameter(const BundeslandParameter& land, int jahr = 1995) {
        Land(land, 1, 1, jahr);
    }

    // Adds a state record valid from tag.monat.jahr; the state number is taken from it.
    FesteParameter& Land(const BundeslandParameter& land, int tag = 1, int monat = 1,
                         int jahr = 1995) {
        m_laender.push_back({land, Datum(tag, monat, jahr)});
        return *this;
    }

    FesteParameter& Firma(const FirmenParameter& firma) {
        m_firma = firma;
        return *this;
    }

    int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                       BundeslandParameter& out) const override {
        const Eintrag* bester = nullptr;
        for (const Eintrag& e : m_laender)
            if (e.land.nNummer == nummer && e.gueltigAb <= Datum(tag, monat, jahr) &&
                (!bester || e.gueltigAb >= bester->gueltigAb))
                bester = &e;
        if (!bester)
            return NICHT_GEFUNDEN;
        out = bester->land;
        return 0;
    }

    int16_t Firma(FirmenParameter& out) const override {
        if (!m_firma)
            return NICHT_GEFUNDEN;
        out = *m_firma;
        return 0;
    }

private:
    struct Eintrag {
        BundeslandParameter land;
        std::tuple<int, int, int> gueltigAb;
    };
    static std::tuple<int, int, int> Datum(int tag, int monat, int jahr) {
        return {jahr, monat, tag};
    }

    std::vector<Eintrag> m_laender;
    std::optional<FirmenParameter> m_firma;
};
