// What a page is rendered to. The engine lays out every line in device pixels relative to the
// printable origin and tells the target what to draw; a painter target (printer, PDF, preview)
// draws it, the text target of file and clipboard output only takes the lines' text.
#pragma once

#include <cstdint>
#include <string>

struct DruckRect {
    int32_t m_lLinks = 0;
    int32_t m_lOben = 0;
    int32_t m_lRechts = 0;
    int32_t m_lUnten = 0;
    int32_t Breite() const { return m_lRechts - m_lLinks; }
    int32_t Hoehe() const { return m_lUnten - m_lOben; }
};

// A font by face, height in device pixels, weight (400 normal, 700 bold) and slant.
struct DruckSchriftArt {
    std::string m_sName; // UTF-8, at most 32 characters
    int32_t m_lHoehe = 0;
    int16_t m_nGewicht = 400;
    bool m_bKursiv = false;
    friend bool operator==(const DruckSchriftArt&, const DruckSchriftArt&) = default;
};

enum class DruckAusrichtung { Links, Rechts, Mitte };

// Line styles by their letter: A thin, B width 3, C width 5, D width 7 (device units),
// E dashed, F dotted, G dash-dot; no letter is thin.
enum class DruckLinienStil : char {
    Duenn = 'A',
    Breite3 = 'B',
    Breite5 = 'C',
    Breite7 = 'D',
    Gestrichelt = 'E',
    Gepunktet = 'F',
    StrichPunkt = 'G',
};

class IDruckZiel {
public:
    virtual ~IDruckZiel() = default;

    // True for file and clipboard output: the engine then hands over each line's text through
    // TextZeile and draws nothing, and heads and feet are left out.
    virtual bool IstTextAusgabe() const = 0;

    // False when the font cannot be made (the area then ends with 14053).
    virtual bool SelectFont(const DruckSchriftArt& schrift) = 0;
    // Height of a text line in the selected font, device pixels.
    virtual int32_t TextHoehe() = 0;
    virtual int32_t TextBreite(const std::string& utf8) = 0;
    // Draws at x (the left edge, the right edge or the middle, after ausrichtung) and y (top).
    virtual void DrawText(int32_t x, int32_t y, const std::string& utf8,
                          DruckAusrichtung ausrichtung) = 0;
    // Like DrawText, clipped to clip.
    virtual void DrawTextClipped(int32_t x, int32_t y, const std::string& utf8,
                                 const DruckRect& clip) = 0;
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DruckLinienStil stil) = 0;
    virtual void DrawRect(const DruckRect& rect) = 0;

    // Save and restore the clip state around an area (false: 14052).
    virtual bool SaveState() = 0;
    virtual void RestoreState() = 0;
    // Narrows the clip region to rect; false when nothing of it stays visible.
    virtual bool IntersectClip(const DruckRect& rect) = 0;
    virtual bool IsVisible(const DruckRect& rect) = 0;

    // One line of text output (code page 1252, without line feed); false on a write failure.
    virtual bool TextZeile(const std::string& cp1252) = 0;
};
