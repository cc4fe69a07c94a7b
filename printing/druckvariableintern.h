// Variables of a template line: the token after its at signs, the value fetched from the data
// provider and formatted for the output (code page 1252), and the truth test of conditionals.
#pragma once

#include "platform/profile/profile.h"
#include "printing/druckdaten.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct DruckVariable {
    char m_cFormat = 0;          // the format letter in upper case
    bool m_bFesteBreite = false; // upper case in the template
    int m_nDezimalen = 2;        // G only
    bool m_bKurzerMonat = false; // M only
    char m_cGruppe = 0;          // upper case
    int32_t m_lFeld = 0;
    std::size_t m_nEnde = 0;   // position after the token
    std::size_t m_nBreite = 0; // from the first at sign to the last digit
};

// Reads the token whose at signs start at erstesAt and end before pos. 0, or 14060 (no letter
// for the format) or 14061 (no letter for the group); the end is set either way.
int16_t VariableLesen(std::string_view zeile, std::size_t erstesAt, std::size_t pos,
                      DruckVariable& variable);

// The value as it is printed: fetched, formatted, filled or cut to the token's width in the
// plain part of a line. 0 or the error number.
int16_t VariableFormatieren(CDruckDaten& daten, const DruckVariable& variable,
                            const RegionalSeparators& trenner, bool imTabTeil,
                            std::string& ausgabe);

// The truth test of a conditional on the variable. 0 or the error number.
int16_t VariableTesten(CDruckDaten& daten, const DruckVariable& variable,
                       const RegionalSeparators& trenner, bool& wahr);

// The number written digit by digit in words, ">>> Eins-Null-Fünf <<<" (code page 1252); false
// for a value below 0 or above 4294967295.
bool ZahlInWorten(double wert, std::string& worte);
