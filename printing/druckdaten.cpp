/*
 * Supplies the values that a print layout asks for by group letter and field number, all from the
 * one personnel record in m_Pers. Only group 'P' has fields, and each typed getter accepts its own
 * set of numbers; any other request gets DRUCK_WERT_UNBEKANNT and leaves the output argument
 * untouched. Numbers stored in the record for departments, states or countries are resolved to
 * names at the moment of the request. An entry that cannot be found gives empty text but still
 * counts as a known value.
 */
#include "printing/druckdaten.h"

#include "platform/codec/cp1252.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/verwalt.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <iterator>

namespace {

// The array size is deduced from the field, so a changed record layout needs no change here; a
// plain pointer does not compile.
template <std::size_t N> std::string Text(const char (&feld)[N]) {
    return GetCp1252Field(feld, N);
}

// Name (or short name) of an administrative-list entry; empty when there is none.
std::string ListenName(int16_t liste, int32_t nummer, bool kurz) {
    // The record serves as search key and result: number and list go in, the names come back in
    // the same struct.
    VerwaltSatz satz{};
    satz.lNummer = nummer;
    satz.nListe = liste;
    if (nummer == 0 || Verwalt().GetListEntry(0, satz) != 0)
        return {};
    return kurz ? Text(satz.szKurzname) : Text(satz.szName);
}

// Zero stands for "not assigned" and prints as nothing rather than as "0".
std::string ListenNummer(int32_t nummer) {
    return nummer == 0 ? std::string() : std::to_string(nummer);
}

// Unlike the other lookups, number 0 is not filtered out here but looked up like any other.
std::string BundeslandName(int16_t nummer) {
    BulaSatz satz{};
    satz.nNummer = nummer;
    if (QzBula().GetStateParameters(BULA_KEY_NUMMER, satz) != 0)
        return {};
    return Text(satz.szName);
}

std::string LandName(int16_t code) {
    LandSatz satz{};
    satz.nLand = code;
    if (code == 0 || Land().GetCountry(0, satz) != 0)
        return {};
    return Text(satz.szName);
}

// Values from 3 up share the last entry: 1 gives "ev", 3 and 7 both give "keine". The long form
// needs the four string ids to be consecutive, starting at IDS_DRUCK_KATHOLISCH.
std::string Konfession(uint8_t wert, bool kurz) {
    static const char* const kKurz[] = {"rk", "ev", "sonst.", "keine"};
    const unsigned index = wert < 3 ? wert : 3;
    return kurz ? kKurz[index] : LoadStr(IDS_DRUCK_KATHOLISCH + index);
}

// Some of the numbers left out here belong to the other getters, such as 24 to GetLong and 31 to
// GetDate. A new field needs a number that none of them uses.
int16_t PersText(const PersSatz& p, int32_t feld, std::string& wert) {
    switch (feld) {
    case 1:
        wert = Text(p.szPersonalNr);
        break;
    case 2:
        wert = Text(p.szName);
        break;
    case 3:
        wert = Text(p.szVorname);
        break;
    case 4:
        wert = Text(p.szStrasse);
        break;
    case 5:
        wert = Text(p.szPlz);
        break;
    case 6:
        wert = Text(p.szOrt);
        break;
    case 7:
        wert = Text(p.szFeld7);
        break;
    case 8:
        wert = Text(p.szFeld8);
        break;
    case 9:
        wert = Text(p.szFeld9);
        break;
    case 11:
        wert = ListenName(VERWALT_ABTEILUNG, p.lAbteilung, false);
        break;
    case 12:
        wert = ListenName(VERWALT_ABTEILUNG, p.lAbteilung, true);
        break;
    case 13:
        wert = Text(p.szFeld13);
        break;
    case 14:
        wert = Text(p.szFeld14);
        break;
    case 15:
        wert = ListenName(VERWALT_KOSTENSTELLE, p.lKostenstelle, false);
        break;
    case 16:
        wert = ListenNummer(p.lKostenstelle);
        break;
    case 21:
        wert = ListenName(VERWALT_TAETIGKEIT, p.lTaetigkeit, false);
        break;
    case 22:
        wert = ListenNummer(p.lTaetigkeit);
        break;
    case 26:
        wert = Text(p.szFeld26);
        break;
    case 27:
        wert = BundeslandName(p.nBundesland);
        break;
    case 28:
        wert = LoadStr(p.cGeschlecht ? IDS_DRUCK_WEIBLICH : IDS_DRUCK_MAENNLICH);
        break;
    case 32:
        wert = Text(p.szFeld32);
        break;
    case 33:
        wert = Text(p.szFeld33);
        break;
    case 34:
        wert = LandName(p.nLand);
        break;
    case 35:
        wert = Konfession(p.cKonfession, false);
        break;
    case 36:
        wert = Konfession(p.cKonfession, true);
        break;
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
    return DRUCK_WERT_OK;
}

// Each answer is 0 or 1, from a comparison.
int16_t PersFlag(const PersSatz& p, int32_t feld, int16_t& wert) {
    switch (feld) {
    case 29:
        wert = p.cGeschlecht == 0;
        break;
    case 30:
        wert = p.cGeschlecht == 1;
        break;
    case 37:
    case 38:
    case 39:
    case 40:
        // The four field numbers map to the values 0 to 3, so field 39 is true when cKonfession is
        // 2.
        wert = p.cKonfession == feld - 37;
        break;
    case 41:
        wert = p.nU1 != 0;
        break;
    case 42:
        wert = p.nU2 != 0;
        break;
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
    return DRUCK_WERT_OK;
}

} // namespace

// Zeroes the record, so text fields are empty and list numbers read as "not assigned" until it is
// filled.
CDruckDaten::CDruckDaten() : m_Pers{} {}

int16_t CDruckDaten::PrepareData(int16_t) {
    return 1;
}

void CDruckDaten::FinishData(int16_t) {}

// The braces turn the constant into int16_t, giving both branches the same type.
int16_t CDruckDaten::GetString(std::string& wert, char gruppe, int32_t feld) {
    return gruppe == 'P' ? PersText(m_Pers, feld, wert) : int16_t{DRUCK_WERT_UNBEKANNT};
}

int16_t CDruckDaten::GetLong(int32_t& wert, char gruppe, int32_t feld) {
    if (gruppe != 'P' || feld != 24)
        return DRUCK_WERT_UNBEKANNT;
    wert = m_Pers.lNummer24;
    return DRUCK_WERT_OK;
}

// No field is a floating-point number, so every request is unknown.
int16_t CDruckDaten::GetDouble(double&, char, int32_t) {
    return DRUCK_WERT_UNBEKANNT;
}

int16_t CDruckDaten::GetBool(int16_t& wert, char gruppe, int32_t feld) {
    return gruppe == 'P' ? PersFlag(m_Pers, feld, wert) : int16_t{DRUCK_WERT_UNBEKANNT};
}

int16_t CDruckDaten::GetDate(CDate& wert, char gruppe, int32_t feld) {
    if (gruppe != 'P')
        return DRUCK_WERT_UNBEKANNT;
    switch (feld) {
    case 19:
        wert = m_Pers.Datum19;
        break;
    case 20:
        wert = m_Pers.Datum20;
        break;
    case 31:
        wert = m_Pers.Datum31;
        break;
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
    return DRUCK_WERT_OK;
}

int16_t CDruckDaten::GetTime(DruckZeit&, char, int32_t) {
    return DRUCK_WERT_UNBEKANNT;
}

// There is no list of records to step through: the answer is fixed for every group, and m_Pers
// stays the record in use.
int16_t CDruckDaten::NextRecord(char) {
    return 1;
}

int16_t CDruckDaten::FirstRecord(char) {
    return 0;
}
