// The render target of printer, PDF and preview: draws the engine's text, lines and frames with
// a painter in device pixels.
#pragma once

#include "printing/druckziel.h"

#include <QFont>

#include <vector>

class QPainter;

// A font of the engine as Qt's font (its height is the pixel size).
QFont QtSchrift(const DruckSchriftArt& schrift);
// Qt's font at the device's vertical resolution as the engine's font.
DruckSchriftArt DruckSchrift(const QFont& schrift, int dpiY);

class CPainterDruckZiel : public IDruckZiel {
public:
    // The painter works in device pixels; the preview scales it to the screen.
    explicit CPainterDruckZiel(QPainter& painter) : m_painter(painter) {}

    bool IstTextAusgabe() const override { return false; }
    bool SelectFont(const DruckSchriftArt& schrift) override;
    int32_t TextHoehe() override;
    int32_t TextBreite(const std::string& utf8) override;
    void DrawText(int32_t x, int32_t y, const std::string& utf8,
                  DruckAusrichtung ausrichtung) override;
    void DrawTextClipped(int32_t x, int32_t y, const std::string& utf8,
                         const DruckRect& clip) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DruckLinienStil stil) override;
    void DrawRect(const DruckRect& rect) override;
    bool SaveState() override;
    void RestoreState() override;
    bool IntersectClip(const DruckRect& rect) override;
    bool IsVisible(const DruckRect& rect) override;
    bool TextZeile(const std::string&) override { return true; }

private:
    QPainter& m_painter;
    std::vector<QRect> m_aSichtbar;
};
