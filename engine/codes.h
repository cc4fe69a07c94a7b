// Engine and check codes as the status line shows them.
#pragma once

#include <cstdint>
#include <string>

// Number of the string-table text that explains a code (57345 "Hilfe mit F1" for 0).
unsigned CodeTextNummer(int16_t code);

// The code's message without prefix; for 0 the idle text.
std::string CodeMeldung(int16_t code);

// The status-line text: "<code> : <message>", or the idle text for 0.
std::string CodeStatuszeile(int16_t code);
