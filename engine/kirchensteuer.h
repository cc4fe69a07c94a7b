// Church tax of a period and the flat-rate solidarity surcharge.
#pragma once

#include <cstdint>

// Church tax of the period from the base the wage tax procedure delivered. satz: church-tax
// rate as a fraction (0.09 for 9 %); minimumJeTag: the state's minimum church tax per day;
// regel: the state's minimum rule 'A'..'D' (any other code never applies); zeitraum: period
// kind 0..3; lohnsteuer: the period wage tax in DM. The church-tax liability is not applied
// here. Returns 0.
int16_t KirchensteuerBerechnen(double basis, double satz, double minimumJeTag, int16_t regel,
                               int8_t zeitraum, int8_t steuerklasse, double lohnsteuer,
                               double& kirchensteuer);

// Solidarity surcharge on an amount of flat-rate wage tax (DM), cut to the Pfennig.
double PauschalSoli(double pauschaleLohnsteuer);
