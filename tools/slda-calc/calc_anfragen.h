// The three request kinds of the headless calculator.
#pragma once

#include <string>
#include <string_view>

#include "engine/berechnung.h"
#include "engine/parameter.h"
#include "tools/slda-calc/calc_parameter.h"

enum class AnfrageArt {
    Berechnung, // a calculation object: record, state, state_previous_year, company
    Lohnsteuer, // one run of the wage tax procedure
    Ehegatten,  // the spouse tax-class comparison
};

struct RechnerOptionen {
    AnfrageArt art = AnfrageArt::Berechnung;
    // Answers the parameter reads that the objects of a calculation object leave open (for
    // instance from an installation's data files). Without it "state" is required.
    const ParameterQuelle* datenQuelle = nullptr;
};

// Reads a calculation object: b starts as a fresh calculation and takes the record fields the
// input names; parameter receives the objects the input gives. fehler names the field at fault.
bool BerechnungsobjektLesen(std::string_view text, Berechnung& b, JsonParameter& parameter,
                            std::string& fehler);

// Computes one request given as JSON text and appends its result object, or
// {"error": "line <zeile>: ..."} naming the field at fault, to out (without a line end).
// Returns true when the request was computed; an engine or check code counts as computed.
bool AnfrageBearbeiten(std::string_view text, int zeile, const RechnerOptionen& optionen,
                       std::string& out);
