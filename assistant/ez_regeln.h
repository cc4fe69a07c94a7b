// What the one-off payment assistant proposes for a payment and when it offers the March
// clause (Märzklausel), apart from its pages.
#pragma once

#include "engine/berechnung.h"

// Billing months in which the March clause may apply: January to this one.
constexpr int32_t MAERZKLAUSEL_BIS_MONAT = 3;

// Proposals for the block ez from the record b just calculated. A payment not yet entered
// gets the annual gross (12 × the period's taxable pay), the calculation month as billing
// month and the health rate as previous year's rate. Every payment gets the days (billing
// month × 30), the pay so far (regular contribution pay × billing month, per branch times its
// liability; care only when statutory) and the liabilities of the current record, and the
// March clause switched off.
void EinmalzahlungVorschlagen(EinmalZahlung& ez, const Berechnung& b);

// Whether the March clause may apply: a billing month from January to March, and the payment
// with the pay so far of the first liable branch (health, else unemployment, else pension)
// above the pro-rata annual health ceiling dKVGrenze.
bool MaerzklauselMoeglich(const EinmalZahlung& ez, double dKVGrenze);
