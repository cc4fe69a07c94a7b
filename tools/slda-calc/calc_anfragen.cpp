#include "tools/slda-calc/calc_anfragen.h"

#include <cstddef>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/codes.h"
#include "engine/comparison/steuerklassenvergleich.h"
#include "engine/eingabe.h"
#include "engine/lohnsteuer.h"
#include "tools/slda-calc/calc_parameter.h"
#include "tools/slda-calc/calc_record.h"
#include "tools/slda-calc/json_felder.h"

using nlohmann::json;

namespace {

// Reads the member named name of the calculation object; null counts as absent.
const json* Mitglied(const json& objekt, const char* name) {
    const auto it = objekt.find(name);
    return it == objekt.end() || it->is_null() ? nullptr : &*it;
}

bool NurBekannteMitglieder(const json& objekt, std::string& fehler) {
    static constexpr std::string_view kBekannt[] = {"record", "state", "state_previous_year",
                                                    "company"};
    for (const auto& [name, wert] : objekt.items()) {
        bool bekannt = false;
        for (const std::string_view k : kBekannt)
            bekannt = bekannt || name == k;
        if (!bekannt) {
            fehler = "field " + name + ": unknown field";
            return false;
        }
    }
    return true;
}

bool ParameterLesen(const json& anfrage, JsonParameter& parameter, std::string& fehler) {
    if (const json* land = Mitglied(anfrage, "state")) {
        parameter.land.emplace();
        if (!LandAusJson(*land, "state", *parameter.land, fehler))
            return false;
    }
    if (const json* vorjahr = Mitglied(anfrage, "state_previous_year")) {
        parameter.vorjahr.emplace();
        if (!LandAusJson(*vorjahr, "state_previous_year", *parameter.vorjahr, fehler))
            return false;
    }
    if (const json* firma = Mitglied(anfrage, "company")) {
        parameter.firma.emplace();
        if (!FirmaAusJson(*firma, *parameter.firma, fehler))
            return false;
    }
    return true;
}

void BerechnungsErgebnis(int16_t code, const Berechnung& b, std::string& out) {
    JsonObjektSchreiber ergebnis(out);
    JsonGanzzahl(ergebnis.Feld("code"), code);
    JsonText(ergebnis.Feld("message"), CodeMeldung(code));
    RecordAlsJson(b, ergebnis.Feld("record"));
    ergebnis.Ende();
}

bool BerechnungBearbeiten(const json& anfrage, const RechnerOptionen& optionen, std::string& out,
                          std::string& fehler) {
    if (!NurBekannteMitglieder(anfrage, fehler))
        return false;
    Berechnung b{};
    BerechnungVorbelegen(b);
    if (const json* record = Mitglied(anfrage, "record"))
        if (!RecordAusJson(*record, b, fehler))
            return false;
    JsonParameter parameter;
    if (!ParameterLesen(anfrage, parameter, fehler))
        return false;
    const JsonParameterQuelle jsonQuelle(parameter, b.m_lMonat, b.m_lJahr);
    const ParameterQuelle* quelle = &jsonQuelle;
    if (!parameter.land) {
        if (!optionen.datenQuelle) {
            fehler = "field state: required";
            return false;
        }
        quelle = optionen.datenQuelle;
    }
    const int16_t code = Neuberechnen(b, *quelle);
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

FeldInfo Pflicht(FeldInfo feld) {
    feld.pflicht = true;
    return feld;
}

const FeldInfo kLohnsteuerFelder[] = {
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

bool LohnsteuerBearbeiten(const json& anfrage, std::string& out, std::string& fehler) {
    LohnsteuerEingabe e;
    if (!ObjektLesen(anfrage, kLohnsteuer, &e, "", fehler))
        return false;
    LohnsteuerErgebnis r;
    const int16_t code =
        LohnsteuerJahr(e.year, e.pay, e.period_kind, e.tax_class, e.special_table, e.children,
                       e.period_allowance, e.church_base_wanted, e.additional_table, r);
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

#define SLDA_EHEGATTE(name, m) Pflicht(SLDA_BENANNT(name, SteuerklassenEingabe, m))

const FeldInfo kEhegattenFelder[] = {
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

bool EhegattenBearbeiten(const json& anfrage, std::string& out, std::string& fehler) {
    SteuerklassenEingabe e;
    if (!ObjektLesen(anfrage, kEhegatten, &e, "", fehler))
        return false;
    SteuerklassenErgebnis r;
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

bool AnfrageAusfuehren(const json& anfrage, const RechnerOptionen& optionen, std::string& out,
                       std::string& fehler) {
    if (!anfrage.is_object()) {
        fehler = "expected a JSON object";
        return false;
    }
    switch (optionen.art) {
    case AnfrageArt::Lohnsteuer:
        return LohnsteuerBearbeiten(anfrage, out, fehler);
    case AnfrageArt::Ehegatten:
        return EhegattenBearbeiten(anfrage, out, fehler);
    default:
        return BerechnungBearbeiten(anfrage, optionen, out, fehler);
    }
}

void FehlerObjekt(int zeile, const std::string& fehler, std::string& out) {
    JsonObjektSchreiber objekt(out);
    JsonText(objekt.Feld("error"), "line " + std::to_string(zeile) + ": " + fehler);
    objekt.Ende();
}

bool IstLeer(std::string_view zeile) {
    return zeile.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

bool AnfrageBearbeiten(std::string_view text, int zeile, const RechnerOptionen& optionen,
                       std::string& out) {
    const json anfrage = json::parse(text, nullptr, false);
    std::string fehler;
    if (anfrage.is_discarded())
        fehler = "invalid JSON";
    else if (AnfrageAusfuehren(anfrage, optionen, out, fehler))
        return true;
    FehlerObjekt(zeile, fehler, out);
    return false;
}

bool StapelBearbeiten(std::istream& ein, std::ostream& aus, const RechnerOptionen& optionen) {
    bool alleBerechnet = true;
    std::string zeile;
    std::string ergebnis;
    for (int nummer = 1; std::getline(ein, zeile); ++nummer) {
        if (IstLeer(zeile))
            continue;
        ergebnis.clear();
        alleBerechnet = AnfrageBearbeiten(zeile, nummer, optionen, ergebnis) && alleBerechnet;
        ergebnis += '\n';
        aus << ergebnis;
    }
    return alleBerechnet;
}
