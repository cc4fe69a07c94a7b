// The calculation record as a JSON object: the member names of the record, the blocks as
// nested objects, arrays where a block has three or five slots, m_Abrechnung output only.
#pragma once

#include <string>

#include "engine/berechnung.h"
#include "tools/slda-calc/json_felder.h"

// The fields of Berechnung for JsonLesen: a block given in the input replaces only the members
// it names.
extern const FeldVerzeichnis kRecordVerzeichnis;

// Appends the JSON object of every field of b in the contract's order.
void RecordAlsJson(const Berechnung& b, std::string& out);
