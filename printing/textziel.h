// The render target of file and clipboard output: each rendered line becomes one line of text
// in the output, written in code page 1252 and ended with a line feed; nothing is drawn.
#pragma once

#include "printing/druckziel.h"
#include "printing/stdiomemfile.h"

class CTextDruckZiel : public IDruckZiel {
public:
    explicit CTextDruckZiel(IDruckAusgabe& ausgabe) : m_ausgabe(ausgabe) {}

    bool IstTextAusgabe() const override { return true; }
    bool SelectFont(const DruckSchriftArt& schrift) override;
    int32_t TextHoehe() override { return m_lHoehe; }
    int32_t TextBreite(const std::string& utf8) override;
    void DrawText(int32_t, int32_t, const std::string&, DruckAusrichtung) override {}
    void DrawTextClipped(int32_t, int32_t, const std::string&, const DruckRect&) override {}
    void DrawLine(int32_t, int32_t, int32_t, int32_t, DruckLinienStil) override {}
    void DrawRect(const DruckRect&) override {}
    bool SaveState() override { return true; }
    void RestoreState() override {}
    bool IntersectClip(const DruckRect&) override { return true; }
    bool IsVisible(const DruckRect&) override { return false; }
    bool TextZeile(const std::string& cp1252) override;

private:
    IDruckAusgabe& m_ausgabe;
    int32_t m_lHoehe = 1;
};
