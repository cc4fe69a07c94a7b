/*
 * Measures a fixed A4 page from dpi and border alone, turning whole millimetres into device
 * pixels, so the result needs no printer and is always 0.
 */
#include "printing/druckgeraet.h"

#include <utility>

namespace {

constexpr int32_t A4_BREITE_MM = 210;
constexpr int32_t A4_HOEHE_MM = 297;
constexpr double MM_PRO_ZOLL = 25.4;

int32_t Pixel(int32_t mm, int32_t dpi) {
    // Adding 0.5 before the cut rounds to the nearest pixel: 210 mm at 300 dpi is 2480.3 and gives
    // 2480.
    return static_cast<int32_t>(mm * dpi / MM_PRO_ZOLL + 0.5);
}

} // namespace

int16_t CFestesDruckGeraet::Masse(bool hochformat, DruckGeraetMasse& masse) {
    int32_t breite = A4_BREITE_MM;
    int32_t hoehe = A4_HOEHE_MM;
    if (!hochformat)
        std::swap(breite, hoehe);
    masse.m_lMmBreite = breite - 2 * m_lRandMm;
    masse.m_lMmHoehe = hoehe - 2 * m_lRandMm;
    masse.m_lPixelBreite = Pixel(masse.m_lMmBreite, m_lDpi);
    masse.m_lPixelHoehe = Pixel(masse.m_lMmHoehe, m_lDpi);
    masse.m_lOffsetX = Pixel(m_lRandMm, m_lDpi);
    masse.m_lOffsetY = Pixel(m_lRandMm, m_lDpi);
    masse.m_lSeitenBreite = Pixel(breite, m_lDpi);
    masse.m_lSeitenHoehe = Pixel(hoehe, m_lDpi);
    masse.m_lDpiX = m_lDpi;
    masse.m_lDpiY = m_lDpi;
    return 0;
}
