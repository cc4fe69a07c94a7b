// The parameters of a calculation object: "state", "state_previous_year" and "company" as a
// ParameterQuelle for the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/parameter.h"
#include "tools/slda-calc/json_felder.h"

// Status of a read the input has no record for (the record manager's "not found").
constexpr int16_t PARAMETER_FEHLT = 4;

struct JsonParameter {
    std::optional<BundeslandParameter> land;    // valid on day 1 of the calculation month
    std::optional<BundeslandParameter> vorjahr; // the same month a year earlier
    std::optional<FirmenParameter> firma;
};

// A "state" object: the parameters and the state's name, which no calculation uses. Absent
// fields are 0 and the minimum rule a blank.
struct LandEingabe {
    BundeslandParameter werte;
    char szName[60] = {};
};
extern const FeldVerzeichnis kLandVerzeichnis;

// A "company" object into FirmenParameter.
extern const FeldVerzeichnis kFirmaVerzeichnis;

// Answers the state read of the calculation month with the "state" object and the read of the
// same month a year earlier with "state_previous_year", whatever the state number, and the
// company read with "company". Every other read, and a read of an object the input lacks, goes
// to ersatz (an installation's files), or fails with PARAMETER_FEHLT without one.
class JsonParameterQuelle : public ParameterQuelle {
public:
    JsonParameterQuelle(const JsonParameter& parameter, int32_t monat, int32_t jahr,
                        const ParameterQuelle* ersatz = nullptr)
        : m_parameter(parameter), m_monat(monat), m_jahr(jahr), m_ersatz(ersatz) {}

    int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                       BundeslandParameter& out) const override;
    int16_t Firma(FirmenParameter& out) const override;

private:
    const JsonParameter& m_parameter;
    int32_t m_monat;
    int32_t m_jahr;
    const ParameterQuelle* m_ersatz;
};
