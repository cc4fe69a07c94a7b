/*
 * Turns one JSON request into one JSON object appended to out. The request kind in the options
 * picks a handler, which reads the text through a field table into a struct, calls the engine and
 * writes the returned code beside the values. A handler returns false only before it has written
 * anything, so out then receives just the error object. Engine codes other than 0 are ordinary
 * results.
 */
#include "tools/slda-calc/calc_anfragen.h"

#include <cstddef>

#include "engine/codes.h"
#include "engine/comparison/steuerklassenvergleich.h"
#include "engine/eingabe.h"
#include "engine/lohnsteuer.h"
#include "tools/slda-calc/calc_parameter.h"
#include "tools/slda-calc/calc_record.h"
#include "tools/slda-calc/json_felder.h"

namespace {

// Gathers the engine record and the parameter objects in one struct, so that a single field table
// can describe the whole request.
struct Berechnungsobjekt {
    Berechnung record; // filled by BerechnungVorbelegen before it is read
    LandEingabe state{};
    LandEingabe state_previous_year{};
    FirmenParameter company{};
};

// Takes the entry by value and returns the changed copy, which lets the flag be set inside a
// constexpr table.
constexpr FeldInfo NullAbwesend(FeldInfo feld) {
    feld.nullAbwesend = true;
    return feld;
}

// These constants index gegeben in ObjektLesen, so their order must stay that of the table below.
enum BerechnungsobjektFeld { BO_RECORD, BO_STATE, BO_STATE_PREVIOUS_YEAR, BO_COMPANY };
constexpr FeldInfo kBerechnungsobjektFelder[] = {
    NullAbwesend(SLDA_BLOCK(Berechnungsobjekt, record, kRecordVerzeichnis)),
    NullAbwesend(SLDA_BLOCK(Berechnungsobjekt, state, kLandVerzeichnis)),
    NullAbwesend(SLDA_BLOCK(Berechnungsobjekt, state_previous_year, kLandVerzeichnis)),
    NullAbwesend(SLDA_BLOCK(Berechnungsobjekt, company, kFirmaVerzeichnis)),
};
const FeldVerzeichnis kBerechnungsobjekt{kBerechnungsobjektFelder};

// The record is read and computed in place: a whole record is large enough that copying it
// shows in a batch.
bool ObjektLesen(std::string_view text, Berechnungsobjekt& objekt, JsonParameter& parameter,
                 std::string& fehler) {
    // The defaults must go in before the input is read; afterwards they would overwrite the fields
    // it names.
    BerechnungVorbelegen(objekt.record);
    FelderGegeben gegeben;
    if (!JsonLesen(text, kBerechnungsobjekt, &objekt, fehler, &gegeben))
        return false;
    // Drops what an earlier call may have left in parameter. Presence is decided by gegeben and
    // not by the values, so a given state full of zeros still counts, while an absent one stays an
    // empty optional and its read goes to the data source.
    parameter = JsonParameter{};
    if (gegeben[BO_STATE])
        parameter.land = objekt.state.werte;
    if (gegeben[BO_STATE_PREVIOUS_YEAR])
        parameter.vorjahr = objekt.state_previous_year.werte;
    if (gegeben[BO_COMPANY])
        parameter.firma = objekt.company;
    return true;
}

void BerechnungsErgebnis(int16_t code, const Berechnung& b, std::string& out) {
    JsonObjektSchreiber ergebnis(out);
    JsonGanzzahl(ergebnis.Feld("code"), code);
    JsonText(ergebnis.Feld("message"), CodeMeldung(code));
    RecordAlsJson(b, ergebnis.Feld("record"));
    ergebnis.Ende();
}

bool BerechnungBearbeiten(std::string_view text, const RechnerOptionen& optionen, std::string& out,
                          std::string& fehler) {
    Berechnungsobjekt objekt;
    JsonParameter parameter;
    if (!ObjektLesen(text, objekt, parameter, fehler))
        return false;
    Berechnung& b = objekt.record;
    // Only the state is demanded up front. Without a data source, a missing previous year or
    // company shows up as PARAMETER_FEHLT if the engine asks for it.
    if (!parameter.land && !optionen.datenQuelle) {
        fehler = "field state: required";
        return false;
    }
    // quelle keeps a reference to parameter, which must outlive it, but copies month and year.
    // They have to be taken after parsing, since the record holds the requested month only then.
    const JsonParameterQuelle quelle(parameter, b.m_lMonat, b.m_lJahr, optionen.datenQuelle);
    const int16_t code = Neuberechnen(b, quelle);
    BerechnungsErgebnis(code, b, out);
    return true;
}

struct LohnsteuerEingabe {
    double pay = 0;
    int8_t period_kind = 0;
    int8_t tax_class = 0;
    int8_t special_table = 0;
    double children = 0;
    double period_allowance = 0;
    int8_t church_base_wanted = 0;
    int8_t additional_table = 0;
    int32_t year = 1995;
};

constexpr FeldInfo Pflicht(FeldInfo feld) {
    feld.pflicht = true;
    return feld;
}

// year alone is not marked as required; left out, it keeps the 1995 set in LohnsteuerEingabe.
constexpr FeldInfo kLohnsteuerFelder[] = {
    Pflicht(SLDA_FELD(LohnsteuerEingabe, pay)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, period_kind)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, tax_class)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, special_table)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, children)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, period_allowance)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, church_base_wanted)),
    Pflicht(SLDA_FELD(LohnsteuerEingabe, additional_table)),
    SLDA_FELD(LohnsteuerEingabe, year),
};
const FeldVerzeichnis kLohnsteuer{kLohnsteuerFelder};

bool LohnsteuerBearbeiten(std::string_view text, std::string& out, std::string& fehler) {
    LohnsteuerEingabe e;
    if (!JsonLesen(text, kLohnsteuer, &e, fehler))
        return false;
    LohnsteuerErgebnis r;
    const int16_t code =
        LohnsteuerJahr(e.year, e.pay, e.period_kind, e.tax_class, e.special_table, e.children,
                       e.period_allowance, e.church_base_wanted, e.additional_table, r);
    // The amounts are written whatever the code is, so a reader of the result has to look at code
    // first.
    JsonObjektSchreiber ergebnis(out);
    JsonGanzzahl(ergebnis.Feld("code"), code);
    JsonZahl(ergebnis.Feld("wage_tax"), r.dLohnsteuer);
    JsonZahl(ergebnis.Feld("church_base"), r.dKirchenBasis);
    JsonZahl(ergebnis.Feld("soli"), r.dSoli);
    JsonZahl(ergebnis.Feld("step_upper"), r.dStufeBis);
    JsonZahl(ergebnis.Feld("step_lower"), r.dStufeVon);
    JsonGanzzahl(ergebnis.Feld("reduced"), r.cGemildert);
    ergebnis.Ende();
    return true;
}

// The member may be a path such as mann.dEinkommen, so flat JSON keys fill the nested structs of
// both spouses.
#define SLDA_EHEGATTE(name, m) Pflicht(SLDA_BENANNT(name, SteuerklassenEingabe, m))

constexpr FeldInfo kEhegattenFelder[] = {
    SLDA_EHEGATTE("period_kind", cZeitraum),
    SLDA_EHEGATTE("children", dKinderfreibetraege),
    SLDA_EHEGATTE("income_husband", mann.dEinkommen),
    SLDA_EHEGATTE("income_wife", frau.dEinkommen),
    SLDA_EHEGATTE("special_husband", mann.nBesondereTabelle),
    SLDA_EHEGATTE("special_wife", frau.nBesondereTabelle),
    SLDA_EHEGATTE("additional_husband", mann.nZusatztabelle),
    SLDA_EHEGATTE("additional_wife", frau.nZusatztabelle),
    SLDA_EHEGATTE("allowance_husband", mann.dFreibetrag),
    SLDA_EHEGATTE("allowance_wife", frau.dFreibetrag),
    SLDA_BENANNT("year", SteuerklassenEingabe, lJahr),
};
const FeldVerzeichnis kEhegatten{kEhegattenFelder};

bool EhegattenBearbeiten(std::string_view text, std::string& out, std::string& fehler) {
    SteuerklassenEingabe e;
    if (!JsonLesen(text, kEhegatten, &e, fehler))
        return false;
    SteuerklassenErgebnis r;
    // A code other than 0 still leads to a full result object and a return of true.
    const int16_t code = SteuerklassenVergleich(e, r);
    JsonObjektSchreiber ergebnis(out);
    JsonGanzzahl(ergebnis.Feld("code"), code);
    JsonZahl(ergebnis.Feld("husband_unequal"), r.dMannUngleich);
    JsonZahl(ergebnis.Feld("wife_unequal"), r.dFrauUngleich);
    JsonZahl(ergebnis.Feld("sum_unequal"), r.dSummeUngleich);
    JsonZahl(ergebnis.Feld("husband_iv"), r.dMannIV);
    JsonZahl(ergebnis.Feld("wife_iv"), r.dFrauIV);
    JsonZahl(ergebnis.Feld("sum_iv"), r.dSummeIV);
    JsonZahl(ergebnis.Feld("advantage"), r.dVorteil);
    JsonText(ergebnis.Feld("combination"), r.szKombination);
    JsonGanzzahl(ergebnis.Feld("verdict"), r.nUrteil);
    JsonText(ergebnis.Feld("verdict_text"), r.szUrteil);
    ergebnis.Ende();
    return true;
}

bool AnfrageAusfuehren(std::string_view text, const RechnerOptionen& optionen, std::string& out,
                       std::string& fehler) {
    switch (optionen.art) {
    case AnfrageArt::Lohnsteuer:
        return LohnsteuerBearbeiten(text, out, fehler);
    case AnfrageArt::Ehegatten:
        return EhegattenBearbeiten(text, out, fehler);
    // Covers AnfrageArt::Berechnung; a new kind without a case of its own would also be read as a
    // calculation object.
    default:
        return BerechnungBearbeiten(text, optionen, out, fehler);
    }
}

void FehlerObjekt(int zeile, const std::string& fehler, std::string& out) {
    JsonObjektSchreiber objekt(out);
    JsonText(objekt.Feld("error"), "line " + std::to_string(zeile) + ": " + fehler);
    objekt.Ende();
}

} // namespace

bool BerechnungsobjektLesen(std::string_view text, Berechnung& b, JsonParameter& parameter,
                            std::string& fehler) {
    // Reading into a local object leaves b untouched when the input is faulty; parameter also
    // keeps its old content then, because ObjektLesen resets it only after a successful parse.
    Berechnungsobjekt objekt;
    if (!ObjektLesen(text, objekt, parameter, fehler))
        return false;
    b = objekt.record;
    return true;
}

bool AnfrageBearbeiten(std::string_view text, int zeile, const RechnerOptionen& optionen,
                       std::string& out) {
    std::string fehler;
    if (AnfrageAusfuehren(text, optionen, out, fehler))
        return true;
    FehlerObjekt(zeile, fehler, out);
    return false;
}
