/*
 * Builds the starting values of a calculation by laying one section of the settings file over the
 * engine's defaults. GrundwerteAnwenden drives it: it fills the record, sets the period, then
 * reads key after key. Names of states and tables are turned into numbers on the way.
 */
#include "documents/doc_grundwerte.h"

#include "engine/eingabe.h"
#include "engine/zahlenbereich.h"
#include "platform/codec/cp1252.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/cdate.h"
#include "qz_lib/inientry.h"
#include "qz_lib/qz_bula.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* GRUNDWERTE = "Grundwerte";
constexpr int32_t JAHR = 1995;

struct TabellenArt {
    const char* text;
    int16_t nZusatztabelle;
    int16_t nBesondereTabelle;
};

constexpr TabellenArt TABELLEN[] = {
    {"allgemeine mit zusatztab.", 1, 0},
    {"allgemeine ohne zusatztab.", 0, 0},
    {"besondere mit zusatztab.", 1, 1},
    {"besondere ohne zusatztab.", 0, 1},
};

CIniEntry Grundwert(const char* key) {
    CIniEntry entry;
    entry.SetSection(GRUNDWERTE);
    entry.SetKey(key);
    return entry;
}

// Works byte by byte. Without the unsigned char parameter, bytes above 127 could reach tolower as
// negative values, for which it is undefined.
std::string Klein(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ZeitraumVorgeben(Berechnung& rec) {
    CIniEntry aktDatum = Grundwert("AktDatum");
    if (aktDatum.ReadBool()) {
        CDate heute;
        heute.SetToday();
        rec.m_lMonat = heute.m_bMonat;
        // Only 1995 can be calculated, whatever year it is today.
        rec.m_lJahr = JAHR;
        return;
    }
    // Failed() reports on the read before it, so the order matters. A month of 13 is outside 1 to
    // 12 and becomes 1.
    CIniEntry monat = Grundwert("Monat");
    const int16_t m = monat.ReadInt(1, 12);
    rec.m_lMonat = monat.Failed() ? 1 : m;
    CIniEntry jahr = Grundwert("Jahr");
    // Both limits are 1995, so a different year in the settings falls back to 1995.
    const int16_t j = jahr.ReadInt(JAHR, JAHR);
    rec.m_lJahr = jahr.Failed() ? JAHR : j;
}

} // namespace

int16_t BundeslandNummer(const std::string& name) {
    BulaSatz satz{};
    if (name.empty() || !PutCp1252Field(name, satz.szName, sizeof satz.szName)) {
        return 1;
    }
    // An unknown state and a failed read both end in number 1.
    if (QzBula().GetStateParameters(BULA_KEY_NAME, satz) != B_OK) {
        return 1;
    }
    return satz.nNummer;
}

bool TabelleAusText(const std::string& text, int16_t& zusatztabelle, int16_t& besondereTabelle) {
    const std::string klein = Klein(text);
    // The whole text must match: "Besondere mit Zusatztab." gives 1 and 1. Without a match both
    // outputs keep their values.
    for (const TabellenArt& art : TABELLEN) {
        if (klein == art.text) {
            zusatztabelle = art.nZusatztabelle;
            besondereTabelle = art.nBesondereTabelle;
            return true;
        }
    }
    return false;
}

void GrundwerteAnwenden(Berechnung& rec) {
    // Has to come first, since it would overwrite the preferences applied below.
    BerechnungVorbelegen(rec);
    ZeitraumVorgeben(rec);

    CIniEntry fahrten = Grundwert("Fahrten");
    const int16_t f = fahrten.ReadInt(0, 365);
    rec.m_nFahrten = fahrten.Failed() ? 180 : f;

    CIniEntry bundesland = Grundwert("Bundesland");
    const std::string name = bundesland.ReadString();
    rec.m_nBundesland = bundesland.Failed() ? 1 : BundeslandNummer(name);

    CIniEntry brutto = Grundwert("Bruttogehalt");
    const double d = brutto.ReadReal(0.0, EINGABE_BETRAG_MAX);
    rec.m_dBrutto = brutto.Failed() ? 5000.00 : d;

    CIniEntry tabelle = Grundwert("Tabelle");
    const std::string art = tabelle.ReadString();
    // There is no fallback value here: a missing key or an unknown text leaves the switches as
    // BerechnungVorbelegen set them.
    if (!tabelle.Failed()) {
        TabelleAusText(art, rec.m_nZusatztabelle, rec.m_nBesondereTabelle);
    }
    rec.m_dKVSatzGesetzlich = rec.m_dKVSatz;
}
