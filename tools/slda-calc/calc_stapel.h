// JSON Lines through the calculator: the input is read in chunks of whole lines, a pool of
// workers computes the chunks, and the results are written in input order. A regular file is
// read by the workers themselves, a stream by the calling thread. Only a few chunks
// are in flight at a time, so memory stays bounded however long the input is.
#pragma once

#include <cstddef>
#include <iosfwd>

#include "tools/slda-calc/calc_anfragen.h"

struct StapelAufteilung {
    int jobs = 1; // threads that compute; 1 computes on the calling thread
    std::size_t stueckBytes = std::size_t{512} << 10; // a chunk's size, rounded up to a line end
};

// One result line per input line in the same order; blank lines are skipped but counted. A bad
// line gives its error line and the batch goes on; a failing output stream ends it, and so
// does a failing input stream (the lines read whole before it are computed). Returns true when
// every line read was computed. With jobs above 1, optionen.datenQuelle is called from
// several threads at once.
bool StapelBearbeiten(std::istream& ein, std::ostream& aus, const RechnerOptionen& optionen,
                      const StapelAufteilung& aufteilung = {});

struct StapelStand {
    bool alleBerechnet = true;
    bool lesefehler = false; // the input could not be read (to its end)
};

// The same for the input open at datei, from its current offset to its end, which must be a
// regular file (else lesefehler); the offset is left at the end. A chunk that cannot be read
// ends the batch after the chunks before it.
StapelStand StapelBearbeiten(int datei, std::ostream& aus, const RechnerOptionen& optionen,
                             const StapelAufteilung& aufteilung = {});
