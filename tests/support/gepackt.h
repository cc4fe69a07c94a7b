// The test macros take their operands by reference, which a field of a packed file record at an
// odd address cannot give: Wert(satz.dFeld) hands the field over as a copy.
#pragma once

template <class T> T Wert(T feld) {
    return feld;
}
