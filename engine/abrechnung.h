// The calculation driver: one pay period from the calculation record, with every result and
// the pay-statement totals written back into the record.
#pragma once

#include <cstdint>

#include "engine/berechnung.h"
#include "engine/parameter.h"

// Positions in m_Abrechnung: the regular pay, the one-off payment, and their totals.
enum AbrechnungWert {
    ABR_LFD_STEUERBRUTTO,
    ABR_LFD_SVBRUTTO,
    ABR_LFD_LOHNSTEUER,
    ABR_LFD_SOLI,
    ABR_LFD_KIRCHENSTEUER,
    ABR_LFD_KV,
    ABR_LFD_RV,
    ABR_LFD_AV,
    ABR_LFD_PV,
    ABR_LFD_SUMME,
    ABR_EZ_STEUERBRUTTO,
    ABR_EZ_SVBRUTTO,
    ABR_EZ_LOHNSTEUER,
    ABR_EZ_SOLI,
    ABR_EZ_KIRCHENSTEUER,
    ABR_EZ_KV,
    ABR_EZ_RV,
    ABR_EZ_AV,
    ABR_EZ_PV,
    ABR_EZ_SUMME,
    ABR_GES_STEUERBRUTTO,
    ABR_GES_SVBRUTTO,
    ABR_GES_LOHNSTEUER,
    ABR_GES_SOLI,
    ABR_GES_KIRCHENSTEUER,
    ABR_GES_KV,
    ABR_GES_RV,
    ABR_GES_AV,
    ABR_GES_PV,
    ABR_GES_SUMME,
};
static_assert(ABR_GES_SUMME + 1 == ABRECHNUNG_WERTE);

// Calculates the record with the state parameters valid on day 1 of its month and the
// company's levy values from quelle. Returns 0, a code of the engine or the read status
// of the state parameters.
int16_t AbrechnungBerechnen(Berechnung& b, const ParameterQuelle& quelle);

// Gross-to-net of one period without a one-off payment: taxes of one period unit on
// m_dBruttoTag, bases and employee halves on m_dBruttoGesamt (pension and unemployment
// halves times their liabilities). dGrenzeKV, dGrenzeRV: the annual health and pension
// ceilings. Returns 0 or a code of the wage tax procedure.
int16_t BruttoNettoPeriode(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                           double dGrenzeRV);
