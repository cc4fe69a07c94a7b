// The engine's parameters read from the data files: the federal-state record valid on a day
// and the current company's levy settings.
#pragma once

#include "engine/parameter.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"

#include <cstdint>

class CDateiParameterQuelle final : public ParameterQuelle {
public:
    explicit CDateiParameterQuelle(int32_t firmaNr = 0) : m_lFirmaNr(firmaNr) {}

    // GetValidStateParameters by key 3; a failure has shown its error box.
    int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                       BundeslandParameter& out) const override;
    // The company's record type 20; 4 (no such record) comes back without an error box.
    int16_t Firma(FirmenParameter& out) const override;

private:
    int32_t m_lFirmaNr;
};

// The engine's view of a federal-state record.
BundeslandParameter ToBundeslandParameter(const BulaSatz& satz);
FirmenParameter ToFirmenParameter(const FirmaUmlage& umlage);
