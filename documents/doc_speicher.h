// A calculation in the calculation file: reading the stored form into the record and storing
// the record under an employee's number.
#pragma once

#include "engine/berechnung.h"
#include "qz_lib/dor_pers.h"

#include <cstdint>

// Fills rec, which holds the defaults, from the stored calculation of persNr. Returns the
// status of the read: 0 filled, 4 nothing stored (rec unchanged), else the reported failure.
int16_t GespeicherteBerechnungLesen(int32_t persNr, Berechnung& rec);

// Stores rec as the calculation of persNr (not 0): updates the stored record, keeping the bytes
// that other programs own, or inserts a new one. With speichernEZ the one-off payment is
// stored too. Returns 0 or the failing status (its error box has been shown).
int16_t BerechnungSpeichern(int32_t persNr, Berechnung& rec, bool speichernEZ);

// Writes satz over the stored record of its employee number, or inserts it when there is
// none. With fremdeBytesBehalten the bytes that other programs own come from the stored record.
int16_t GespeicherteFormSchreiben(DorPersSatz& satz, bool fremdeBytesBehalten);
