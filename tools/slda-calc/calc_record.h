// The calculation record as a JSON object: the member names of the record, the blocks as
// nested objects, arrays where a block has three or five slots, m_Abrechnung output only.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/berechnung.h"

// Applies the fields named in objekt to b; the fields and block members it does not name keep
// their values. On failure fehler names the field ("field record.m_dBrutto: expected a
// number") and b may hold the fields read before it.
bool RecordAusJson(const nlohmann::json& objekt, Berechnung& b, std::string& fehler);

// Appends the JSON object of every field of b in the contract's order.
void RecordAlsJson(const Berechnung& b, std::string& out);
