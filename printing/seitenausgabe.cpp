// Rendering a page from the streams: head, body from the page's start and foot, each line with
// its font, tab columns, lines and page number, to a drawing or a text target.
#include "printing/druckjobintern.h"

#include "platform/codec/cp1252.h"
#include "resources/texte.h"

#include <algorithm>
#include <iterator>

namespace {

// A rendered line is read with at most this many characters.
constexpr std::size_t AUSGABEZEILE_MAX = 1030;
// At most ten digits of a tab position are read, so the value cannot overflow the 64-bit result.
constexpr std::size_t TABPOSITION_STELLEN_MAX = 10;
// Travels in the same return value as the IDS_ message numbers, so it must be neither 0 nor one of
// those; SeiteRendern turns it into the real message.
constexpr int16_t AUSGABE_FEHLER = 1;
constexpr char SEITE_PLATZHALTER = '\x01';
constexpr std::size_t SEITE_BREITE_MAX = 6;

char Gross(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Each run of placeholders becomes the page number, left-aligned and filled with blanks.
void SeitennummerEinsetzen(std::string& zeile, int32_t seite) {
    // The text is rebuilt in a second string because a number may be longer or shorter than its
    // run of placeholders.
    const std::string nummer = std::to_string(seite);
    std::string text;
    for (std::size_t i = 0; i < zeile.size();) {
        if (zeile[i] != SEITE_PLATZHALTER) {
            text += zeile[i++];
            continue;
        }
        // A run counts for at most six placeholders; the rest starts a new number. On page 12,
        // eight in a row give "12", four blanks and "12" again.
        std::size_t lauf = 0;
        while (i < zeile.size() && zeile[i] == SEITE_PLATZHALTER && lauf < SEITE_BREITE_MAX) {
            ++i;
            ++lauf;
        }
        text += nummer;
        // A number wider than its run is not cut: page 123 in a run of two gives "123" and moves
        // the text behind it by one character.
        if (nummer.size() < lauf)
            text.append(lauf - nummer.size(), ' ');
    }
    zeile = std::move(text);
}

// Splits off "\t<position>" of the tabbed part; -1 when the line has none.
int64_t TabPositionAbtrennen(std::string& zeile) {
    // "Name\t120" leaves "Name" and returns 120; anything behind the digits is dropped with them.
    // A tab without a digit behind it returns -1 and leaves the line as it is.
    const auto tab = zeile.find('\t');
    if (tab == std::string::npos)
        return -1;
    std::size_t ende = tab + 1;
    int64_t pos = 0;
    while (ende < zeile.size() && zeile[ende] >= '0' && zeile[ende] <= '9' &&
           ende - tab <= TABPOSITION_STELLEN_MAX)
        pos = pos * 10 + (zeile[ende++] - '0');
    if (ende == tab + 1)
        return -1;
    zeile.resize(tab);
    return pos;
}

// Empty columns are kept, so that a segment's index matches the index of its tab stop: "A\t\tB"
// gives "A", "" and "B".
std::vector<std::string> Segmente(const std::string& tabTeil) {
    std::vector<std::string> segmente(1);
    for (const char c : tabTeil) {
        if (c == '\t')
            segmente.emplace_back();
        else
            segmente.back() += c;
    }
    return segmente;
}

// The cast relies on the enumerators having the letters A to G as their values.
DruckLinienStil StilAusBuchstabe(char c) {
    return (c >= 'A' && c <= 'G') ? static_cast<DruckLinienStil>(c) : DruckLinienStil::Duenn;
}

} // namespace

// Multiplies in 64 bits before dividing, so large widths do not overflow and the fraction is lost
// only once. With 2480 pixels for 210 mm, 105 mm become 1240. The width in millimetres must not be
// 0.
int32_t CDruckJob::MmNachPixel(int32_t mm) const {
    return static_cast<int32_t>(static_cast<int64_t>(mm) * m_Masse.m_lPixelBreite /
                                m_Masse.m_lMmBreite);
}

// Puts column i at stop i; columns without a stop are left out. A drawing target gets each column
// at its position, while for a text target the columns are appended to the caller's line, each
// after one blank.
void CDruckJob::TabTeilAusgeben(const std::string& tabTeil,
                                const std::vector<const CDruckTab*>& stops,
                                const DruckRect& bereich, int32_t y, int32_t hoehe,
                                IDruckZiel& ziel, std::string& text) {
    const std::vector<std::string> segmente = Segmente(tabTeil);
    const std::size_t anzahl = std::min(segmente.size(), stops.size());
    // A stop is a letter with an optional number of millimetres: "R180" lies at 180. Without a
    // number, R and B mean the full width, Z the middle and any other letter the left edge.
    auto millimeter = [this](const std::string& stop) {
        if (stop.size() > 1)
            return std::stoi(stop.substr(1));
        const char art = Gross(stop[0]);
        if (art == 'R' || art == 'B')
            return m_lBreiteMm;
        if (art == 'Z')
            return static_cast<int32_t>(m_lBreiteMm * 0.5 + 0.01);
        return 0;
    };
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::string& segment = segmente[i];
        if (segment.empty())
            continue;
        if (ziel.IstTextAusgabe()) {
            text += ' ';
            text += segment;
            continue;
        }
        const char art = Gross(stops[i]->m_sStop[0]);
        const int32_t x = bereich.m_lLinks + MmNachPixel(millimeter(stops[i]->m_sStop));
        const std::string utf8 = Cp1252ToUtf8(segment);
        if (art == 'R' || art == 'B') {
            ziel.DrawText(x, y, utf8, DruckAusrichtung::Rechts);
            continue;
        }
        if (art == 'Z') {
            ziel.DrawText(x, y, utf8, DruckAusrichtung::Mitte);
            continue;
        }
        // A left-aligned column ends where the next filled column begins.
        int32_t grenze = bereich.m_lRechts;
        // Only the next filled column counts. The limit is 1 mm before its stop, less the part of
        // its text that reaches left of the stop: the whole width when right-aligned, half of it
        // when centred.
        for (std::size_t j = i + 1; j < anzahl; ++j) {
            if (segmente[j].empty())
                continue;
            const char naechsteArt = Gross(stops[j]->m_sStop[0]);
            grenze = bereich.m_lLinks + MmNachPixel(millimeter(stops[j]->m_sStop) - 1);
            const int32_t breite = ziel.TextBreite(Cp1252ToUtf8(segmente[j]));
            if (naechsteArt == 'R' || naechsteArt == 'B')
                grenze -= breite;
            else if (naechsteArt == 'Z')
                grenze -= static_cast<int32_t>(breite * 0.5 + 0.5);
            break;
        }
        // The right edge never falls left of x, even if the next column's text reaches back beyond
        // this one's start.
        ziel.DrawTextClipped(x, y, utf8, {x, y, std::max(x, grenze), y + 2 * hoehe});
    }
}

// The text is an optional style letter, the direction, for H a position letter, and two numbers.
// "BHO10,190" is a style B line along the top edge from 10 to 190 mm; "V20,3" runs down three
// lines at 20 mm. H needs its position letter, since the character after it is always taken as
// one. Without a comma nothing is drawn.
void CDruckJob::LinieZeichnen(const std::string& linie, const DruckRect& bereich, int32_t y,
                              int32_t hoehe, IDruckZiel& ziel) const {
    std::size_t i = 0;
    DruckLinienStil stil = DruckLinienStil::Duenn;
    if (i < linie.size() && linie[i] >= 'A' && linie[i] <= 'G')
        stil = StilAusBuchstabe(linie[i++]);
    if (i >= linie.size())
        return;
    const char richtung = linie[i++];
    char lage = 0;
    if (richtung == 'H' && i < linie.size())
        lage = linie[i++];
    const auto komma = linie.find(',', i);
    if (komma == std::string::npos)
        return;
    const int32_t a = std::stoi(linie.substr(i, komma - i));
    const int32_t b = std::stoi(linie.substr(komma + 1));
    if (richtung == 'H') {
        const int32_t ly = lage == 'O' ? y : lage == 'M' ? y + hoehe / 2 : y + hoehe;
        ziel.DrawLine(bereich.m_lLinks + MmNachPixel(a), ly, bereich.m_lLinks + MmNachPixel(b), ly,
                      stil);
    } else {
        const int32_t x = bereich.m_lLinks + MmNachPixel(a);
        // The second number of a vertical line counts line heights of the current font, not
        // millimetres.
        ziel.DrawLine(x, y, x, y + b * hoehe, stil);
    }
}

// Outputs the lines from start up to but excluding ende, or to the end of the stream if ende is
// -1. Returns 0, a message number or AUSGABE_FEHLER. After SaveState, errors leave the loop by
// break so that RestoreState still runs.
int16_t CDruckJob::StromAusgeben(DruckStromGruppe& gruppe, const DruckRect& bereich, int64_t start,
                                 int64_t ende, int32_t seite, IDruckZiel& ziel) {
    if (!gruppe.m_pText || start >= gruppe.m_pText->Laenge())
        return 0;
    if (!ziel.SaveState())
        return IDS_DRUCK_DC_SICHERN;
    const bool sichtbar = ziel.IntersectClip(bereich);
    const bool zeichnen = sichtbar && !ziel.IstTextAusgabe();
    int16_t ergebnis = 0;
    gruppe.m_pText->Setzen(start);
    int32_t y = bereich.m_lOben;
    // -1 stands for the standard font, which SeiteRendern selects beforehand; lines before the
    // first font entry therefore select nothing. The next stream assumes the same, so RestoreState
    // has to bring that font back.
    std::ptrdiff_t gewaehlt = -1;
    std::string zeile, tabTeil;
    bool umbruch = false;
    while (true) {
        // Fonts, tab stops and ruled lines are looked up by the position where the line starts, so
        // it must be taken before reading.
        const int64_t pos = gruppe.m_pText->Position();
        if (ende >= 0 && pos >= ende)
            break;
        const auto& schriften = gruppe.m_aSchriften;
        // Finds the last font set at or before this line; the list must be sorted by position.
        // With entries at 0, 50 and 120, a line at 50 already uses the second.
        const auto schrift =
            std::upper_bound(schriften.begin(), schriften.end(), pos,
                             [](int64_t p, const CDruckSchrift& s) { return p < s.m_lPos; });
        const std::ptrdiff_t index = (schrift - schriften.begin()) - 1;
        const DruckSchriftArt& art = index >= 0 ? schriften[index].m_Art : m_Standard;
        if (index != gewaehlt) {
            if (!ziel.SelectFont(art)) {
                ergebnis = IDS_DRUCK_SCHRIFT_VERLOREN;
                break;
            }
            gewaehlt = index;
        }
        // At least 1, so that y advances with every line and the area fills up.
        const int32_t hoehe = std::max(art.m_lHoehe, 1);
        if (y + hoehe > bereich.m_lUnten)
            break;
        if (!gruppe.m_pText->ZeileLesen(zeile, AUSGABEZEILE_MAX, umbruch))
            break;
        tabTeil.clear();
        if (const int64_t tabPos = TabPositionAbtrennen(zeile); tabPos >= 0) {
            // The column texts come from a stream of their own; the text position is set again
            // afterwards so that the next turn continues behind this line.
            const int64_t zurueck = gruppe.m_pText->Position();
            if (gruppe.m_pTabs->Setzen(tabPos))
                gruppe.m_pTabs->ZeileLesen(tabTeil, AUSGABEZEILE_MAX, umbruch);
            gruppe.m_pText->Setzen(zurueck);
        }
        SeitennummerEinsetzen(zeile, seite);
        SeitennummerEinsetzen(tabTeil, seite);
        const DruckRect zeilenRect{bereich.m_lLinks, y, bereich.m_lRechts, y + hoehe};
        if (zeichnen && ziel.IsVisible(zeilenRect))
            ziel.DrawText(bereich.m_lLinks, y, Cp1252ToUtf8(zeile), DruckAusrichtung::Links);
        if (!tabTeil.empty()) {
            // The stops in force: those set together by the last TABS before this line.
            std::vector<const CDruckTab*> stops;
            const auto& tabs = gruppe.m_aTabs;
            // With stops at 0, 80, 80 and 200, a line at 100 gets the two set at 80. Walking
            // backwards and inserting in front keeps their order.
            auto letzter =
                std::upper_bound(tabs.begin(), tabs.end(), pos,
                                 [](int64_t p, const CDruckTab& t) { return p < t.m_lPos; });
            if (letzter != tabs.begin()) {
                const int64_t gesetzt = std::prev(letzter)->m_lPos;
                for (auto it = std::prev(letzter);; --it) {
                    if (it->m_lPos != gesetzt)
                        break;
                    stops.insert(stops.begin(), &*it);
                    if (it == tabs.begin())
                        break;
                }
            }
            if (zeichnen || ziel.IstTextAusgabe())
                TabTeilAusgeben(tabTeil, stops, bereich, y, hoehe, ziel, zeile);
        }
        // Only ruled lines stored for exactly this line's start are drawn; several may share it.
        // Quick print leaves them out.
        if (zeichnen && !m_bSchnelldruck) {
            const auto [von, bis] = std::equal_range(
                gruppe.m_aLinien.begin(), gruppe.m_aLinien.end(), CDruckLinie{pos, {}},
                [](const CDruckLinie& a, const CDruckLinie& b) { return a.m_lPos < b.m_lPos; });
            for (auto linie = von; linie != bis; ++linie)
                LinieZeichnen(linie->m_sText, bereich, y, hoehe, ziel);
        }
        y += hoehe;
        // Sent only now because TabTeilAusgeben has added the columns to the line.
        if (ziel.IstTextAusgabe() && !ziel.TextZeile(zeile)) {
            ergebnis = AUSGABE_FEHLER;
            break;
        }
    }
    ziel.RestoreState();
    return ergebnis;
}

// 0 draws nothing, 2 a full rectangle, any other value a single line on the side facing the body:
// below the head or above the foot.
void CDruckJob::RahmenZeichnen(int rahmen, const DruckRect& bereich, bool kopf,
                               IDruckZiel& ziel) const {
    if (m_bSchnelldruck || rahmen == 0)
        return;
    if (rahmen == 2) {
        ziel.DrawRect(bereich);
        return;
    }
    const int32_t y = kopf ? bereich.m_lUnten : bereich.m_lOben;
    ziel.DrawLine(bereich.m_lLinks, y, bereich.m_lRechts, y, DruckLinienStil::Duenn);
}

// An earlier error of the job is returned again without output. A page number outside the job's
// pages outputs nothing and is no error.
int16_t CDruckJob::SeiteRendern(int32_t seite, IDruckZiel& ziel) {
    if (m_nFehler)
        return m_nFehler;
    if (!m_pKopfText)
        return DateiFehler(IDS_DRUCK_FALSCHE_UEBERGABE, {}), m_nFehler;
    if (!ziel.SelectFont(m_Standard))
        return Fehler(IDS_DRUCK_SCHRIFT_VERLOREN), m_nFehler;
    const auto anzahl = static_cast<int32_t>(m_aSeiten.size());
    if (seite < 1 || seite > anzahl)
        return 0;
    const bool kopfUndFuss = !ziel.IstTextAusgabe();
    int16_t rc = 0;
    if (kopfUndFuss) {
        rc = StromAusgeben(m_Kopf, m_aBereiche[BEREICH_KOPF], 0, -1, seite, ziel);
        if (!rc && m_bKopfGesehen)
            RahmenZeichnen(m_nKopfRahmen, m_aBereiche[BEREICH_KOPF], true, ziel);
    }
    if (!rc) {
        // m_aSeiten holds the start of each page's body. With starts 0, 900 and 1750, page 2
        // covers 900 up to 1750 and page 3 runs to the end of the stream.
        const int64_t ende = seite < anzahl ? m_aSeiten[seite] : -1;
        rc = StromAusgeben(m_Rumpf, m_aBereiche[BEREICH_RUMPF], m_aSeiten[seite - 1], ende, seite,
                           ziel);
    }
    if (!rc && kopfUndFuss) {
        rc = StromAusgeben(m_Fuss, m_aBereiche[BEREICH_FUSS], 0, -1, seite, ziel);
        if (!rc && m_bFussGesehen)
            RahmenZeichnen(m_nFussRahmen, m_aBereiche[BEREICH_FUSS], false, ziel);
    }
    if (rc == AUSGABE_FEHLER) {
        DateiFehler(m_nModus == DRUCK_MODUS_ZWISCHENABLAGE ? IDS_DRUCK_ZWISCHENABLAGE_UNVOLLSTAENDIG
                                                           : IDS_DRUCK_PLATTE_VOLL,
                    {});
    } else if (rc) {
        DateiFehler(rc, {});
    }
    return m_nFehler;
}

int16_t CDruckJob::SeiteAusgeben(int32_t seite, IDruckZiel& ziel) {
    // Must be read before rendering, since SeiteRendern also returns old errors; only one that
    // arises on this page is shown.
    const bool schonGemeldet = m_nFehler != 0;
    const int16_t rc = SeiteRendern(seite, ziel);
    if (rc && !schonGemeldet)
        FehlerZeigen(false);
    return rc;
}
