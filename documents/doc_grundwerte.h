// The defaults of a calculation: the engine's fresh record with the preferences of section
// "Grundwerte" of the settings file laid over it.
#pragma once

#include "engine/berechnung.h"

#include <cstdint>
#include <string>

// A federal state's number by its name in the federal-state parameter file; 1 when the name is
// empty, cannot be stored or is not in the file.
int16_t BundeslandNummer(const std::string& name);

// The table switches (m_nZusatztabelle, m_nBesondereTabelle) named by a "Tabelle" text, case
// ignored; false for any other text.
bool TabelleAusText(const std::string& text, int16_t& zusatztabelle, int16_t& besondereTabelle);

// Clears rec and applies the defaults. A key that is absent, unreadable or out of range gives
// its fallback. The statutory health rate kept for the input view is the default rate.
void GrundwerteAnwenden(Berechnung& rec);
