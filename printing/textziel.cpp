/*
 * Passes text lines on to the output, an empty one as a single space, and measures without a
 * device: widths in bytes, heights at least 1.
 */
#include "printing/textziel.h"

bool CTextDruckZiel::SelectFont(const DruckSchriftArt& schrift) {
    m_lHoehe = schrift.m_lHoehe > 0 ? schrift.m_lHoehe : 1;
    return true;
}

int32_t CTextDruckZiel::TextBreite(const std::string& utf8) {
    return static_cast<int32_t>(utf8.size());
}

bool CTextDruckZiel::TextZeile(const std::string& cp1252) {
    return m_ausgabe.Write(cp1252.empty() ? std::string_view(" ") : std::string_view(cp1252)) &&
           m_ausgabe.Write("\n");
}
