#include "printing/druckvariableintern.h"

#include "platform/codec/cp1252.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr double WORTE_MAX = 4294967295.0;
constexpr double NULL_GRENZE = 1e-11;
constexpr std::size_t WORTE_STELLEN_MAX = 20;

bool IstBuchstabe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

char Gross(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

int16_t FehlerAusErgebnis(int16_t ergebnis) {
    switch (ergebnis) {
    case DRUCK_WERT_OK:
        return 0;
    case DRUCK_WERT_UNBEKANNT:
        return IDS_DRUCK_VARIABLE_UNBEKANNT;
    case DRUCK_WERT_DATEIFEHLER:
        return IDS_DRUCK_DATENBANKFEHLER;
    case DRUCK_WERT_GANZZAHL:
        return IDS_DRUCK_GANZZAHL;
    case DRUCK_WERT_GLEITKOMMA:
        return IDS_DRUCK_GLEITKOMMA;
    case DRUCK_WERT_FENSTER_ZU:
        return IDS_DRUCK_FENSTER_GESCHLOSSEN;
    default:
        return IDS_DRUCK_NICHT_INTERPRETIERBAR;
    }
}

// A value of the provider as code page 1252 that keeps the line structure of the streams:
// control characters become blanks.
bool AlsAusgabetext(const std::string& utf8, std::string& cp1252) {
    cp1252.clear();
    if (!Utf8ToCp1252(utf8, cp1252))
        return false;
    if (cp1252.size() > DRUCK_TEXT_MAX)
        cp1252.resize(DRUCK_TEXT_MAX);
    for (char& c : cp1252) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return true;
}

std::string AlsCp1252(const std::string& utf8) {
    std::string text;
    return AlsAusgabetext(utf8, text) ? text : std::string();
}

std::string Grossbuchstaben(std::string text) {
    for (char& c : text)
        c = Gross(c);
    return text;
}

// "%1.<n>lf" with the regional separators, independent of the C locale.
bool ZahlFormatieren(double wert, int dezimalen, const RegionalSeparators& trenner,
                     std::string& text) {
    if (!std::isfinite(wert))
        return false;
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof(puffer), wert, std::chars_format::fixed, dezimalen);
    if (fehler != std::errc())
        return false;
    return AlsAusgabetext(InsertSeparators(std::string(puffer, ende), trenner), text);
}

// Decimal digits go from the right until the number fits; the integral part stays whole.
void DezimalenKuerzen(std::string& zahl, std::size_t breite, const RegionalSeparators& trenner) {
    const std::string dezimal = AlsCp1252(trenner.decimal.empty() ? "." : trenner.decimal);
    const std::size_t komma = dezimal.empty() ? std::string::npos : zahl.rfind(dezimal);
    if (komma == std::string::npos)
        return;
    const std::size_t minimum = komma + dezimal.size();
    while (zahl.size() > breite && zahl.size() > minimum)
        zahl.pop_back();
}

std::string DatumText(const CDate& datum, bool monatsname, bool kurz) {
    if (datum.m_bTag == 0 && datum.m_bMonat == 0 && datum.m_iJahr == 0)
        return {};
    char puffer[64];
    if (!monatsname) {
        std::snprintf(puffer, sizeof(puffer), "%02d.%02d.%04d", datum.m_bTag, datum.m_bMonat,
                      datum.m_iJahr);
    } else {
        std::snprintf(puffer, sizeof(puffer), kurz ? "%02d. %s. %04d" : "%02d. %s %04d",
                      datum.m_bTag, AlsCp1252(GetMonthName(datum.m_bMonat, kurz)).c_str(),
                      datum.m_iJahr);
    }
    return puffer;
}

bool LinksBuendig(char format) {
    return format == 'L' || format == 'A';
}

bool IstTextFormat(char format) {
    return format == 'L' || format == 'R' || format == 'A' || format == 'B';
}

// The value of the variable as text before filling; wahr is its truth.
int16_t WertHolen(CDruckDaten& daten, const DruckVariable& v, const RegionalSeparators& trenner,
                  std::string& text, bool& wahr) {
    const char g = v.m_cGruppe;
    const int32_t f = v.m_lFeld;
    switch (v.m_cFormat) {
    case 'L':
    case 'R':
    case 'A':
    case 'B': {
        std::string wert;
        if (const int16_t rc = daten.GetString(wert, g, f))
            return FehlerAusErgebnis(rc);
        if (!AlsAusgabetext(wert, text))
            return IDS_DRUCK_NICHT_INTERPRETIERBAR;
        if (v.m_cFormat == 'A' || v.m_cFormat == 'B')
            text = Grossbuchstaben(text);
        wahr = !text.empty();
        return 0;
    }
    case 'D':
    case 'M': {
        CDate datum;
        if (const int16_t rc = daten.GetDate(datum, g, f))
            return FehlerAusErgebnis(rc);
        text = DatumText(datum, v.m_cFormat == 'M', v.m_bKurzerMonat);
        wahr = datum.m_bTag || datum.m_bMonat || datum.m_iJahr;
        return 0;
    }
    case 'G':
    case 'P':
    case 'W': {
        double wert = 0.0;
        if (const int16_t rc = daten.GetDouble(wert, g, f))
            return FehlerAusErgebnis(rc);
        if (v.m_cFormat == 'W') {
            if (!ZahlInWorten(wert, text))
                return IDS_DRUCK_WORTE_FEHLER;
            wahr = !text.empty();
            return 0;
        }
        if (v.m_cFormat == 'P')
            wert *= 100.0;
        if (!ZahlFormatieren(wert, v.m_cFormat == 'G' ? v.m_nDezimalen : 2, trenner, text))
            return IDS_DRUCK_GLEITKOMMA;
        wahr = wert < -NULL_GRENZE || wert > NULL_GRENZE;
        return 0;
    }
    case 'I': {
        int32_t wert = 0;
        if (const int16_t rc = daten.GetLong(wert, g, f))
            return FehlerAusErgebnis(rc);
        text = std::to_string(wert);
        wahr = wert != 0;
        return 0;
    }
    case 'J':
    case 'X': {
        int16_t wert = 0;
        if (const int16_t rc = daten.GetBool(wert, g, f))
            return FehlerAusErgebnis(rc);
        if (v.m_cFormat == 'J')
            text = wert ? "Ja" : "Nein";
        else
            text = wert ? "x" : " ";
        wahr = wert != 0;
        return 0;
    }
    case 'U': {
        DruckZeit zeit;
        if (const int16_t rc = daten.GetTime(zeit, g, f))
            return FehlerAusErgebnis(rc);
        char puffer[16];
        std::snprintf(puffer, sizeof(puffer), "%02d:%02d", zeit.Stunden(), zeit.Minuten());
        text = puffer;
        wahr = !zeit.IstLeer();
        return 0;
    }
    default:
        return IDS_DRUCK_NICHT_INTERPRETIERBAR;
    }
}

} // namespace

int16_t VariableLesen(std::string_view zeile, std::size_t erstesAt, std::size_t pos,
                      DruckVariable& v) {
    v = DruckVariable{};
    v.m_nEnde = pos;
    v.m_nBreite = pos - erstesAt;
    if (pos >= zeile.size() || !IstBuchstabe(zeile[pos]))
        return IDS_DRUCK_FORMAT_BUCHSTABE;
    v.m_bFesteBreite = zeile[pos] >= 'A' && zeile[pos] <= 'Z';
    v.m_cFormat = Gross(zeile[pos++]);
    if (v.m_cFormat == 'G' && pos < zeile.size() && IstZiffer(zeile[pos]))
        v.m_nDezimalen = zeile[pos++] - '0';
    if (v.m_cFormat == 'M' && pos < zeile.size() &&
        (Gross(zeile[pos]) == 'L' || Gross(zeile[pos]) == 'K'))
        v.m_bKurzerMonat = Gross(zeile[pos++]) == 'K';
    v.m_nEnde = pos;
    v.m_nBreite = pos - erstesAt;
    if (pos >= zeile.size() || !IstBuchstabe(zeile[pos]))
        return IDS_DRUCK_GRUPPE_BUCHSTABE;
    v.m_cGruppe = Gross(zeile[pos++]);
    int64_t feld = 0;
    while (pos < zeile.size() && IstZiffer(zeile[pos])) {
        // Saturated: a field number this large names no field.
        feld = std::min<int64_t>(feld * 10 + (zeile[pos++] - '0'), INT32_MAX);
    }
    v.m_lFeld = static_cast<int32_t>(feld);
    v.m_nEnde = pos;
    v.m_nBreite = pos - erstesAt;
    return 0;
}

int16_t VariableFormatieren(CDruckDaten& daten, const DruckVariable& v,
                            const RegionalSeparators& trenner, bool imTabTeil,
                            std::string& ausgabe) {
    std::string text;
    bool wahr = false;
    if (const int16_t fehler = WertHolen(daten, v, trenner, text, wahr))
        return fehler;
    if (v.m_bFesteBreite) {
        if (IstTextFormat(v.m_cFormat) && text.size() > v.m_nBreite)
            text.resize(v.m_nBreite);
        if (v.m_cFormat == 'G' || v.m_cFormat == 'P')
            DezimalenKuerzen(text, v.m_nBreite, trenner);
        if (!imTabTeil && text.size() < v.m_nBreite) {
            const std::string fuellung(v.m_nBreite - text.size(), ' ');
            text = LinksBuendig(v.m_cFormat) ? text + fuellung : fuellung + text;
        }
    }
    ausgabe += text;
    return 0;
}

int16_t VariableTesten(CDruckDaten& daten, const DruckVariable& v,
                       const RegionalSeparators& trenner, bool& wahr) {
    std::string text;
    wahr = false;
    return WertHolen(daten, v, trenner, text, wahr);
}

bool ZahlInWorten(double wert, std::string& worte) {
    worte.clear();
    if (!(wert >= 0.0 && wert <= WORTE_MAX))
        return false;
    const std::string ziffern = std::to_string(static_cast<uint64_t>(wert));
    std::string text = LoadStr(IDS_DRUCK_WORTE_ANFANG);
    for (std::size_t i = 0; i < ziffern.size() && i < WORTE_STELLEN_MAX; ++i) {
        if (i > 0)
            text += LoadStr(IDS_DRUCK_WORTE_TRENNER);
        text += LoadStr(IDS_DRUCK_ZIFFER_NULL + static_cast<unsigned>(ziffern[i] - '0'));
    }
    text += LoadStr(IDS_DRUCK_WORTE_ENDE);
    return AlsAusgabetext(text, worte);
}
