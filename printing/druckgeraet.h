// The device a job is laid out for, as plain numbers: the user interface measures its printer or
// PDF writer and fills them; tests and tools use a fixed A4 page.
#pragma once

#include <cstdint>

struct DruckGeraetMasse {
    int32_t m_lMmBreite = 0; // printable area in millimetres
    int32_t m_lMmHoehe = 0;
    int32_t m_lPixelBreite = 0; // printable area in device pixels
    int32_t m_lPixelHoehe = 0;
    int32_t m_lOffsetX = 0; // printable origin on the page, device pixels
    int32_t m_lOffsetY = 0;
    int32_t m_lSeitenBreite = 0; // physical page, device pixels
    int32_t m_lSeitenHoehe = 0;
    int32_t m_lDpiX = 0; // logical pixels per inch of the device
    int32_t m_lDpiY = 0;
    int32_t m_lBildschirmDpiX = 96; // of the screen
    int32_t m_lBildschirmDpiY = 96;
};

class IDruckGeraet {
public:
    virtual ~IDruckGeraet() = default;
    // Sets the orientation (FORMAT writes it at once) and measures the device in it. 0, or
    // 14045 when no printer is installed, 14046 when it cannot be measured.
    virtual int16_t Masse(bool hochformat, DruckGeraetMasse& masse) = 0;
};

// An A4 page (210 x 297 mm) at dpi with an unprintable border of randMm on every side.
class CFestesDruckGeraet : public IDruckGeraet {
public:
    explicit CFestesDruckGeraet(int32_t dpi = 300, int32_t randMm = 5)
        : m_lDpi(dpi), m_lRandMm(randMm) {}
    int16_t Masse(bool hochformat, DruckGeraetMasse& masse) override;

private:
    int32_t m_lDpi;
    int32_t m_lRandMm;
};
