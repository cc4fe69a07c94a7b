// The JSON contract of slda-calc through its library: defaults, results, parameters, blocks,
// numbers and texts, bad input and the batch.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/slda-calc/calc_anfragen.h"
#include "tools/slda-calc/calc_parameter.h"
#include "tools/slda-calc/calc_record.h"
#include "tools/slda-calc/calc_stapel.h"
#include "tools/slda-calc/json_felder.h"

using nlohmann::json;

namespace {

// One response in two forms. text keeps the line as it was written, which the tests of key order
// and exact number format need; objekt is the same line parsed for access by name, and it loses
// the key order. berechnet is the return value of AnfrageBearbeiten and is true even when the
// calculation ends with a code other than 0.
struct Antwort {
    bool berechnet = false;
    std::string text;
    json objekt;
};

Antwort Rechnen(const std::string& eingabe, AnfrageArt art = AnfrageArt::Berechnung,
                int zeile = 1) {
    RechnerOptionen optionen;
    optionen.art = art;
    Antwort antwort;
    antwort.berechnet = AnfrageBearbeiten(eingabe, zeile, optionen, antwort.text);
    // With false as the last argument the parser returns a discarded value instead of throwing on
    // bad JSON. The check below is an EXPECT because the fatal ASSERT macros can be used only in
    // functions that return void; the tests themselves then stop on berechnet or on a missing
    // value.
    antwort.objekt = json::parse(antwort.text, nullptr, false);
    EXPECT_FALSE(antwort.objekt.is_discarded()) << antwort.text;
    return antwort;
}

// A West German state of 1995 as the installation data has it.
const char* const kWest1995 =
    R"({"number": 1, "name": "Baden Württemberg", "east": 0, "flat_wage_tax": 15,
        "flat_church_tax": 7, "church_tax": 8, "pension_ceiling": 93600,
        "low_earner_limit": 580, "pension_rate": 18.6, "unemployment_rate": 6.5,
        "care_rate": 1.0, "care_employer_share": 50, "car_per_km": 0.52,
        "car_per_distance_km": 0.70, "chamber_rule": 0, "church_min_per_day": 0,
        "church_min_rule": "A"})";
// The year before kWest1995, with part of the fields left out. Its ceiling of 91200 differs from
// the 93600 of 1995, so a result shows which of the two states was used.
const char* const kWest1994 =
    R"({"number": 1, "church_tax": 8, "pension_ceiling": 91200, "low_earner_limit": 560,
        "pension_rate": 19.2, "unemployment_rate": 6.5, "church_min_rule": "A"})";

// Builds the text of a request from a record and the 1995 state. record must be complete JSON
// text, and weitere is pasted in directly after the state, so it has to begin with a comma, as in
// ", \"company\": null".
std::string MitLand(const std::string& record, const std::string& weitere = "") {
    return R"({"record": )" + record + R"(, "state": )" + kWest1995 + weitere + "}";
}

TEST(CalcJson, AcceptanceCaseComputesTaxesWithTheStatesChurchRate) {
    // The record names only pay and church membership; year, tax class and the other fields come
    // from the defaults. The state names only its church rate.
    const Antwort a =
        Rechnen(R"({"record":{"m_dBrutto":3000,"m_nKirche":1},"state":{"church_tax":9}})");
    ASSERT_TRUE(a.berechnet) << a.text;
    EXPECT_EQ(a.objekt["code"], 0);
    EXPECT_EQ(a.objekt["message"], "Hilfe mit F1");
    const json& r = a.objekt["record"];
    // The three amounts hang together: 33.11 is 7.5 percent of 441.50 (33.1125) and 39.73 is 9
    // percent of it (39.735), in both cases with the rest below a Pfennig cut off. A rate of 8
    // percent would give 35.32, so the last amount proves that church_tax was taken from the
    // request.
    EXPECT_DOUBLE_EQ(r["m_dLohnsteuer"].get<double>(), 441.50);
    EXPECT_DOUBLE_EQ(r["m_dSoli"].get<double>(), 33.11);
    EXPECT_DOUBLE_EQ(r["m_dKirchensteuer"].get<double>(), 39.73);
    EXPECT_DOUBLE_EQ(r["m_dBrutto"].get<double>(), 3000.0);
}

// A check code stops before the engine: the record is the input with the defaults of a fresh
// calculation filled in and the day count corrected.
TEST(CalcJson, CheckCodeEchoesTheInputWithDefaults) {
    // The year 1996 is what leads to code 80. The zero in m_lTage is there to be corrected to 1,
    // and the block m_EZ names a single field so that the others in it must come from the
    // defaults.
    const Antwort a = Rechnen(
        R"({"record": {"m_lJahr": 1996, "m_lTage": 0, "m_EZ": {"szArt": "Prämie"}}, "state": {}})");
    // A refused period is an answer and not an input error: berechnet stays true, and the response
    // carries code, message and record.
    ASSERT_TRUE(a.berechnet) << a.text;
    EXPECT_EQ(a.objekt["code"], 80);
    EXPECT_EQ(a.objekt["message"], "Für diesen Zeitraum kann keine Berechnung durchgeführt werden");
    const json& r = a.objekt["record"];
    // The names are JSON pointers, so that fields inside the blocks can stand in the same table as
    // those of the record itself. The values are either defaults, such as a pay of 5000 and 180
    // trips, or what the input set or had corrected.
    const std::vector<std::pair<std::string, json>> erwartet = {
        {"/m_nBerechnungsart", 1},
        {"/m_lMonat", 1},
        {"/m_lJahr", 1996},
        {"/m_cZeitraum", 1},
        {"/m_lTage", 1},
        {"/m_cSteuerklasse", 1},
        {"/m_nKirche", 1},
        {"/m_nZusatztabelle", 1},
        {"/m_nBesondereTabelle", 0},
        {"/m_nKV", 1},
        {"/m_nRV", 1},
        {"/m_nAV", 1},
        {"/m_nPV", 1},
        {"/m_dKVSatz", 12.0},
        {"/m_lFreibetragAb", 1},
        {"/m_nFahrten", 180},
        {"/m_nBundesland", 1},
        {"/m_dBrutto", 5000.0},
        {"/m_dLohnsteuer", 0.0},
        {"/m_Dienstwagen/dKiStSatz", 7.0},
        {"/m_DV/dKiStSatz", 7.0},
        {"/m_Fahrgeld/dKiStSatz", 7.0},
        {"/m_DV/nArt", 1},
        {"/m_EZ/szArt", "Prämie"},
        {"/m_EZ/lArt", 1},
        {"/m_EZ/lTageKV", 30},
        {"/m_EZ/lTageRV", 30},
        {"/m_EZ/lTageAV", 30},
    };
    // r is const, so the lookup cannot add a missing field; a pointer in the table must name one
    // that the result really has.
    for (const auto& [zeiger, wert] : erwartet)
        EXPECT_EQ(r[json::json_pointer(zeiger)], wert) << zeiger;
}

// Returns the keys of an object in the order of the text. The text is parsed again as ordered_json
// because the plain json type sorts its keys, so Antwort::objekt cannot show the order. The empty
// pointer stands for the whole document, and "/record/m_EZ" for a block in it.
std::vector<std::string> Namen(const std::string& objektText, const char* zeiger = "") {
    const auto objekt = nlohmann::ordered_json::parse(objektText, nullptr, false);
    std::vector<std::string> namen;
    for (const auto& [name, wert] : objekt[nlohmann::ordered_json::json_pointer(zeiger)].items())
        namen.push_back(name);
    return namen;
}

// The lists below are compared as whole vectors, so a missing, an additional and a moved field all
// fail the test. Whoever adds a field to the record has to enter it here at the place where it is
// written.
TEST(CalcJson, ResultHasEveryFieldInContractOrder) {
    const Antwort a = Rechnen(MitLand("{}"));
    ASSERT_TRUE(a.berechnet) << a.text;
    EXPECT_EQ(Namen(a.text), (std::vector<std::string>{"code", "message", "record"}));
    // The blocks stand at the end of the list as single names; their own fields are checked one by
    // one further down.
    const std::vector<std::string> record = {"m_nBerechnungsart",
                                             "m_lMonat",
                                             "m_lJahr",
                                             "m_dBruttoTag",
                                             "m_nZusatztabelle",
                                             "m_nBesondereTabelle",
                                             "m_cSteuerklasse",
                                             "m_cZeitraum",
                                             "m_lTage",
                                             "m_dAuszahlung",
                                             "m_nBundesland",
                                             "m_nKirche",
                                             "m_dStufeBis",
                                             "m_nKammer",
                                             "m_dNetto",
                                             "m_nFahrten",
                                             "m_dGesamtbrutto",
                                             "m_dNettoBeAbzuege",
                                             "m_dBruttoGesamt",
                                             "m_nPV",
                                             "m_nAV",
                                             "m_nRV",
                                             "m_nKV",
                                             "m_dKVSatz",
                                             "m_dKVAG",
                                             "m_dAVAG",
                                             "m_dRVAG",
                                             "m_dKVAN",
                                             "m_dAVAN",
                                             "m_dRVAN",
                                             "m_dPVAN",
                                             "m_dPVAG",
                                             "m_dSVAG",
                                             "m_dSVAN",
                                             "m_dKVBasis",
                                             "m_dRVBasis",
                                             "m_dAVBasis",
                                             "m_dPVBasis",
                                             "m_lKrankenkasse",
                                             "m_dBrutto",
                                             "m_dDienstwagen",
                                             "m_dSonstigeBezuege",
                                             "m_dVWLZuschuss",
                                             "m_dEinmalbezug",
                                             "m_dDirektversicherung",
                                             "m_dFahrgeld",
                                             "m_dKVZuschuss",
                                             "m_dPVZuschuss",
                                             "m_dSteuerfrei",
                                             "m_dDienstwagenPauschal",
                                             "m_dSummeBezuege",
                                             "m_dLohnsteuer",
                                             "m_cGemildert",
                                             "m_dKirchensteuer",
                                             "m_dSachbezugAbzug",
                                             "m_dVWLGesamt",
                                             "m_dSonstigeAbzuege",
                                             "m_dSoli",
                                             "m_dSummeAbzuege",
                                             "m_dKVAbzug",
                                             "m_dPVAbzug",
                                             "m_dSteuerUndSV",
                                             "m_dKammerbeitrag",
                                             "m_dDVAbzug",
                                             "m_dAGBrutto",
                                             "m_dAGSonstige",
                                             "m_dUmlageU1",
                                             "m_dUmlageU2",
                                             "m_dAGKV",
                                             "m_dAGRV",
                                             "m_dAGAV",
                                             "m_dAGPV",
                                             "m_dPauschLSt",
                                             "m_dPauschKiSt",
                                             "m_dAGGesamt",
                                             "m_dAGSV",
                                             "m_dPauschSoli",
                                             "m_dJahresfreibetrag",
                                             "m_dKinderfreibetraege",
                                             "m_lFreibetragAb",
                                             "m_nU1",
                                             "m_nU2",
                                             "m_dKVSatzGesetzlich",
                                             "m_EZ",
                                             "m_VWL",
                                             "m_GWV",
                                             "m_StfrBezuege",
                                             "m_StfrAbzuege",
                                             "m_Dienstwagen",
                                             "m_DV",
                                             "m_Fahrgeld",
                                             "m_MehrereBruttos",
                                             "m_Abrechnung"};
    EXPECT_EQ(Namen(a.text, "/record"), record);
    const std::vector<std::string> ez = {
        "szArt",         "bVorhanden", "dBetrag",      "dJahresbrutto",  "lArt",
        "bMaerzklausel", "lTageKV",    "lTageRV",      "lTageAV",        "lTagePV",
        "dEntgeltKV",    "dEntgeltRV", "dEntgeltAV",   "dEntgeltPV",     "nPflichtKV",
        "nPflichtRV",    "nPflichtAV", "nPflichtPV",   "dKVSatzVorjahr", "dSatzKV",
        "dSatzRV",       "dSatzAV",    "dSatzPV",      "dBetragSV",      "dBetragSt",
        "dLStLaufend",   "dLStEinmal", "dKiStLaufend", "dKiStEinmal",    "dGrenzeKV",
        "dGrenzeRV",     "dBasisKV",   "dBasisRV",     "dBasisAV",       "dBasisPV",
        "dBeitragKV",    "dBeitragRV", "dBeitragAV",   "dBeitragPV",     "dSoliLaufend",
        "dSoliEinmal"};
    EXPECT_EQ(Namen(a.text, "/record/m_EZ"), ez);
    // These three blocks have the same shape, so one list serves them all, and the block is added
    // to the message to tell which one failed.
    const std::vector<std::string> liste = {"bVorhanden", "dBetrag", "szText"};
    for (const char* block : {"/record/m_GWV", "/record/m_StfrBezuege", "/record/m_StfrAbzuege"})
        EXPECT_EQ(Namen(a.text, block), liste) << block;
    EXPECT_EQ(Namen(a.text, "/record/m_VWL"),
              (std::vector<std::string>{"bVorhanden", "dZuschuss", "dSparbetrag"}));
    EXPECT_EQ(Namen(a.text, "/record/m_Dienstwagen"),
              (std::vector<std::string>{"bVorhanden", "dListenpreis", "dZubehoer", "nEntfernung",
                                        "nReserve", "bPauschal", "dKiStSatz"}));
    EXPECT_EQ(
        Namen(a.text, "/record/m_DV"),
        (std::vector<std::string>{"bVorhanden", "dBetrag", "nArt", "bArbeitgeber", "dKiStSatz"}));
    EXPECT_EQ(Namen(a.text, "/record/m_Fahrgeld"),
              (std::vector<std::string>{"bVorhanden", "dBetrag", "nArt", "dKiStSatz"}));
    EXPECT_EQ(Namen(a.text, "/record/m_MehrereBruttos"),
              (std::vector<std::string>{"bVorhanden", "dBetrag", "szText", "dSumme"}));
    const json& r = a.objekt["record"];
    // Arrays are written at their full length even though the input names none of them: 30 entries
    // in m_Abrechnung, three per list block and five in m_MehrereBruttos. The element positions
    // are therefore fixed for a reader of the result.
    EXPECT_EQ(r["m_Abrechnung"].size(), 30u);
    EXPECT_EQ(r["m_GWV"]["dBetrag"].size(), 3u);
    EXPECT_EQ(r["m_GWV"]["szText"].size(), 3u);
    EXPECT_EQ(r["m_MehrereBruttos"]["dBetrag"].size(), 5u);
    EXPECT_EQ(r["m_MehrereBruttos"]["szText"].size(), 5u);
}

TEST(CalcJson, BlockInInputReplacesOnlyTheFieldsItNames) {
    // The year 1996 ends the request with a check code, so the record comes back as it was read
    // and no computed value can hide what the merge of input and defaults did.
    const Antwort a = Rechnen(MitLand(
        R"({"m_lJahr": 1996, "m_Dienstwagen": {"dListenpreis": 40000},
            "m_GWV": {"bVorhanden": 1, "szText": ["Kost", "", "Logis"]}})"));
    ASSERT_TRUE(a.berechnet) << a.text;
    const json& r = a.objekt["record"];
    EXPECT_EQ(r["m_Dienstwagen"]["dListenpreis"], 40000.0);
    // Naming dListenpreis must leave its neighbours alone: the rate keeps the default of 7.0, and
    // bVorhanden stays 0 because giving a price does not switch the block on.
    EXPECT_EQ(r["m_Dienstwagen"]["dKiStSatz"], 7.0);
    EXPECT_EQ(r["m_Dienstwagen"]["bVorhanden"], 0);
    EXPECT_EQ(r["m_GWV"]["bVorhanden"], 1);
    // The empty text in the middle keeps its place, so "Logis" remains the third element and does
    // not move up next to "Kost".
    EXPECT_EQ(r["m_GWV"]["szText"], json::array({"Kost", "", "Logis"}));
    EXPECT_EQ(r["m_GWV"]["dBetrag"], json::array({0.0, 0.0, 0.0}));
}

// Every field written reads back to the same value: feeding a computed record back (with the
// year refused, so nothing is recomputed) gives the same record text.
TEST(CalcJson, ResultRecordReadsBackUnchanged) {
    // The input mixes amounts with decimals, nested blocks and texts with umlauts, so the way back
    // also covers the conversion of texts between UTF-8 and code page 1252.
    Antwort erste = Rechnen(MitLand(
        R"({"m_dBrutto": 4321.09, "m_dKVSatz": 13.4, "m_dKinderfreibetraege": 1.5,
            "m_VWL": {"bVorhanden": 1, "dZuschuss": 26, "dSparbetrag": 78},
            "m_MehrereBruttos": {"szText": ["a", "b", "c", "d", "Überstunden"]},
            "m_StfrAbzuege": {"szText": ["", "", "Vorschuß"]}})"));
    ASSERT_TRUE(erste.berechnet) << erste.text;
    json record = erste.objekt["record"];
    // m_Abrechnung is output only and would be refused as an input field, so it has to go before
    // the record is fed back, and from the echo as well before the two are compared.
    record.erase("m_Abrechnung");
    // The year is changed in record itself before it is dumped. The echo carries 1994 too, and the
    // comparison at the end needs no exception for it.
    record["m_lJahr"] = 1994;
    const Antwort zweite = Rechnen(MitLand(record.dump()));
    // Without this check a record that was computed a second time could give equal values by
    // chance, and the test would no longer show that the fields were merely read and written.
    ASSERT_EQ(zweite.objekt["code"], 80);
    json echo = zweite.objekt["record"];
    echo.erase("m_Abrechnung");
    EXPECT_EQ(echo, record);
}

// Sets every input field of the directory, array elements and texts of full width included,
// to a value of its own; n counts the values set so far.
void Ausfuellen(const FeldVerzeichnis& verzeichnis, char* basis, int& n) {
    // Walks the directory instead of naming members, so a field entered there is covered without a
    // change here. Blocks are handled by recursion with the address of the block as the new base.
    for (const FeldInfo& feld : verzeichnis.Felder()) {
        // Fields for output only are left at zero, because the reader would refuse them on the way
        // back.
        if (feld.nurAusgabe)
            continue;
        // anzahl is 0 for a single field, and the maximum with 1 turns that into exactly one pass.
        for (int i = 0; i < std::max(feld.anzahl, 1); ++i) {
            // Addresses are counted in bytes: offset leads to the field from the start of its
            // block, schritt from one array element to the next. That is why basis must point to
            // the start of the structure that the directory describes.
            char* ziel = basis + feld.offset + i * feld.schritt;
            // n is passed by reference, so the count goes on through nested blocks and does not
            // start again in each one. A block uses up a number of its own before its fields are
            // filled.
            const int wert = ++n;
            switch (feld.typ) {
            case FeldTyp::Block:
                Ausfuellen(*feld.block, ziel, n);
                break;
            case FeldTyp::Text:
                // Fills all characters but the last, which holds the terminating zero. A text cut
                // by even one character would show in the comparison. The letter follows from the
                // count: 27 gives 27 % 26 = 1 and so 'b'.
                std::memset(ziel, 'a' + wert % 26, feld.breite - 1);
                ziel[feld.breite - 1] = 0;
                break;
            case FeldTyp::Double: {
                // The quarter is exact in binary and has two decimals, so 5 becomes 5.25 and is
                // written without any rounding. It also tells a double apart from a field that was
                // handled as an integer.
                const double zahl = wert + 0.25;
                std::memcpy(ziel, &zahl, sizeof zahl);
                break;
            }
            case FeldTyp::Int16: {
                const auto ganz = static_cast<int16_t>(wert);
                std::memcpy(ziel, &ganz, sizeof ganz);
                break;
            }
            case FeldTyp::Int32: {
                // Negative values make sure that the sign of the 32-bit fields survives as well.
                const int32_t ganz = -wert;
                std::memcpy(ziel, &ganz, sizeof ganz);
                break;
            }
            // The remaining types are written as a single byte. The remainder by 100 keeps the
            // value between 0 and 99, which fits signed and unsigned bytes alike; 250 becomes 50.
            default:
                *ziel = static_cast<char>(wert % 100);
                break;
            }
        }
    }
}

// Every field of the record, each with a value of its own, is written and read back into a
// record of zeros: the two records give the same text, so no field is lost, cut or mixed up.
TEST(CalcJson, EveryRecordFieldReadsBackIntoAnEmptyRecord) {
    // The braces set the whole record to zero, so what Ausfuellen skips has the same value here as
    // in gelesen.
    Berechnung voll{};
    int werte = 0;
    // The directory gives offsets from the start of the record, hence the plain byte pointer to
    // it.
    Ausfuellen(kRecordVerzeichnis, reinterpret_cast<char*>(&voll), werte);
    std::string text;
    RecordAlsJson(voll, text);

    json eingabe = json::parse(text);
    eingabe.erase("m_Abrechnung");
    Berechnung gelesen{};
    std::string fehler;
    // Reads straight into a record of zeros, without the defaults that a request would get. A
    // field that the reader missed stays zero and shows up as a difference in the text.
    ASSERT_TRUE(JsonLesen(eingabe.dump(), kRecordVerzeichnis, &gelesen, fehler)) << fehler;
    std::string zurueck;
    RecordAlsJson(gelesen, zurueck);
    EXPECT_EQ(zurueck, text);
    std::string leer;
    RecordAlsJson(Berechnung{}, leer);
    // Guards the test against passing for nothing: if neither the filling nor the writing did any
    // work, both texts above would be equal too, but they would also equal that of an empty
    // record.
    EXPECT_NE(text, leer);
}

// A number off the Pfennig grid reads back to the same double.
TEST(CalcJson, NumbersReadBackToTheSameDouble) {
    // The values cover repeating fractions, three decimals, very small and very large magnitudes
    // and the largest finite double. The last one lies 2e-9 above 39.73, far enough that it must
    // keep its digits and must not be written as 39.73.
    const double werte[] = {1.0 / 3.0, 0.017,        1e-7,         1.7976931348623157e308,
                            1e21,      -1234567.891, 2.5e13 + 0.5, 39.73 + 2e-9};
    for (const double wert : werte) {
        std::string text;
        JsonZahl(text, wert);
        const json gelesen = json::parse(text, nullptr, false);
        // The text must have a decimal point or an exponent even for a value such as 1e21, or the
        // parser would not take it as a floating point number.
        ASSERT_TRUE(gelesen.is_number_float()) << text;
        const double zurueck = gelesen.get<double>();
        // Comparing the bytes asks for the identical double, with no tolerance and with the sign
        // included.
        EXPECT_EQ(std::memcmp(&zurueck, &wert, sizeof wert), 0) << text;
    }
}

// A small structure with its own directory, so that the reader can be tested without the large
// record. The scalars start at -1, a value that the inputs do not set, and so a field that was not
// read is noticed.
struct ZahlUndSchalter {
    double betrag = -1;
    int16_t schalter = -1;
    int8_t klein = -1;
    double reihe[3] = {};
};
constexpr FeldInfo kZahlUndSchalterFelder[] = {
    SLDA_FELD(ZahlUndSchalter, betrag),
    SLDA_FELD(ZahlUndSchalter, schalter),
    SLDA_FELD(ZahlUndSchalter, klein),
    SLDA_REIHE(ZahlUndSchalter, reihe),
};
// The directory is shared by the tests below and by the calls within them, while each call gets a
// new structure to read into.
const FeldVerzeichnis kZahlUndSchalter{kZahlUndSchalterFelder};

// Short plain numbers are read in place, longer ones and exponents by the full conversion:
// both give the correctly rounded double, and an integer's sign is that of the integer.
TEST(CalcJson, NumbersReadAsTheCorrectlyRoundedDouble) {
    // The list goes around the limits of an exact conversion: 15 and 16 digits, 9007199254740993,
    // which is 2 to the power of 53 plus 1 and falls between two doubles, and
    // 18446744073709551616, one more than the largest unsigned 64-bit integer. "-7e-400" is too
    // small for a double and has to be accepted as a negative zero, whereas numbers that are too
    // large are refused.
    const char* const texte[] = {"0",
                                 "-0",
                                 "0.0",
                                 "-0.0",
                                 "0.5",
                                 "-12.05",
                                 "39.73",
                                 "8019.26",
                                 "9014.0",
                                 "123456789012345",
                                 "12345678901234.5",
                                 "1234567890123456",
                                 "0.30000000000000004",
                                 "0.000000000000001",
                                 "4.000000000000001",
                                 "9007199254740993",
                                 "18446744073709551616",
                                 "1e2",
                                 "1.5E-3",
                                 "-7e-400"};
    for (const char* text : texte) {
        ZahlUndSchalter z;
        std::string fehler;
        ASSERT_TRUE(
            JsonLesen(std::string(R"({"betrag": )") + text + "}", kZahlUndSchalter, &z, fehler))
            << text << ": " << fehler;
        // An integer is converted as an integer: "-0" is zero without a sign.
        const bool ganz = std::string_view(text).find_first_of(".eE") == std::string_view::npos;
        // strtod is the reference for the correct rounding, but it gives a negative zero for "-0".
        // The condition replaces that by a plain zero for integers; "-0.0" has a point, so it
        // keeps its sign.
        const double erwartet =
            ganz && std::strtod(text, nullptr) == 0 ? 0.0 : std::strtod(text, nullptr);
        // An ordinary comparison would take 0.0 and -0.0 as equal; the bytes tell them apart.
        EXPECT_EQ(std::memcmp(&z.betrag, &erwartet, sizeof erwartet), 0) << text << " " << z.betrag;
    }
}

// Any order of keys, any spacing, a key named twice (the last counts) and a key with an
// escape: a line in a new order or form reads the same as one in the order seen before.
TEST(CalcJson, KeyOrderAndSpacingDoNotChangeWhatIsRead) {
    const char* const zeilen[] = {
        R"({"betrag": 1.5, "schalter": 7, "klein": -3, "reihe": [1, 2.25, -0.5]})",
        R"({"reihe":[1,2.25,-0.5],"klein":-3,"schalter":7,"betrag":1.5})",
        " \t{ \"klein\" :\r\n-3 ,\"betrag\":\t1.5,\"reihe\" : [ 1 , 2.25 ,-0.5 ] ,\"schalter\":7 } "
        "\r",
        R"({"betrag": 9, "schalter": 7, "klein": -3, "reihe": [1, 2.25, -0.5], "betrag": 1.5})",
        R"({"betr\u0061g": 1.5, "schalter": 7, "klein": -3, "reihe": [1, 2.25, -0.5]})",
        R"({"betrag": 1.5, "schalter": 7, "klein": -3, "reihe": [1, 2.25, -0.5]})",
    };
    for (const char* zeile : zeilen) {
        // A new structure for each line, so that no value can be left over from the line before.
        ZahlUndSchalter z;
        std::string fehler;
        ASSERT_TRUE(JsonLesen(zeile, kZahlUndSchalter, &z, fehler)) << zeile << ": " << fehler;
        EXPECT_EQ(z.betrag, 1.5) << zeile;
        EXPECT_EQ(z.schalter, 7) << zeile;
        EXPECT_EQ(z.klein, -3) << zeile;
        EXPECT_EQ(z.reihe[0], 1.0) << zeile;
        EXPECT_EQ(z.reihe[1], 2.25) << zeile;
        EXPECT_EQ(z.reihe[2], -0.5) << zeile;
    }
    // A fault late in a line that was read well up to there is still named.
    const std::pair<const char*, const char*> fehlerhaft[] = {
        {R"({"betrag": 1.5, "schalter": 7, "klein": -300})",
         "field klein: expected an integer from -128 to 127"},
        {R"({"betrag": 1.5, "reihe": [1, 2, 3, 4]})",
         "field reihe: expected an array of 3 numbers"},
        {R"({"betrag": 1.5, "schalter": 7} x)", "invalid JSON"},
        {R"({"betrag": 01})", "invalid JSON"},
        {R"({"betrag": 1.})", "invalid JSON"},
    };
    // JsonLesen is called directly here, so its messages lack the line number that Rechnen's
    // answers begin with. -300 does not fit the signed byte klein, four elements do not fit the
    // array of three, and a leading zero or a point without a digit after it is not a JSON number.
    for (const auto& [zeile, erwartet] : fehlerhaft) {
        ZahlUndSchalter z;
        std::string fehler;
        EXPECT_FALSE(JsonLesen(zeile, kZahlUndSchalter, &z, fehler)) << zeile;
        EXPECT_EQ(fehler, erwartet) << zeile;
    }
}

// What the arithmetic leaves next to a whole Pfennig is written as that amount.
TEST(CalcJson, AmountsNearAWholePfennigHaveAtMostTwoDecimals) {
    // An amount within about the last digits of a double is written as the amount it stands for:
    // 0.1 + 0.2 is 0.30000000000000004 and becomes "0.3". Trailing zeros are dropped, but one
    // decimal remains, so that 3000 is written as "3000.0" and stays a floating point number. A
    // difference of 1e-10 is removed, while the test above wants one of 2e-9 kept.
    const std::pair<double, const char*> faelle[] = {
        {39.730000000000004, "39.73"},
        {0.1 + 0.2, "0.3"},
        {441.5, "441.5"},
        {3000.0, "3000.0"},
        {-0.0, "-0.0"},
        {-12.05 - 1e-10, "-12.05"},
        {5e-324, "0.0"},
        {5004.150000000001, "5004.15"},
        {1e15 - 1, "999999999999999.0"},
        {1e16 + 2, "10000000000000002.0"},
    };
    for (const auto& [wert, erwartet] : faelle) {
        std::string text;
        JsonZahl(text, wert);
        // The text itself is compared, since reading it back would not show superfluous digits or
        // a missing ".0".
        EXPECT_EQ(text, erwartet);
    }
}

TEST(CalcJson, MarchClauseNeedsThePreviousYearsState) {
    // A one-time payment in February with bMaerzklausel set. The same record is used twice, and
    // the requests differ only in the state of the previous year.
    const std::string record =
        R"({"m_lMonat": 2, "m_dBrutto": 4000,
            "m_EZ": {"bVorhanden": 1, "dBetrag": 2000, "dJahresbrutto": 48000, "lArt": 2,
                     "bMaerzklausel": 1, "lTageKV": 360, "lTageRV": 360, "lTageAV": 360,
                     "dEntgeltKV": 90000, "dEntgeltRV": 90000, "dEntgeltAV": 90000,
                     "nPflichtKV": 1, "nPflichtRV": 1, "nPflichtAV": 1, "dKVSatzVorjahr": 13}})";
    // The missing state of the previous year is reported as code 4 in a normal response and not as
    // an input error, so berechnet is true here.
    const Antwort ohne = Rechnen(MitLand(record));
    ASSERT_TRUE(ohne.berechnet) << ohne.text;
    EXPECT_EQ(ohne.objekt["code"], 4);
    EXPECT_EQ(ohne.objekt["message"], "Allgemeiner Berechnungsfehler !");

    const Antwort mit =
        Rechnen(MitLand(record, std::string(R"(, "state_previous_year": )") + kWest1994));
    ASSERT_EQ(mit.objekt["code"], 0) << mit.text;
    // 91200 is the ceiling of kWest1994 and not the 93600 of the current state, so the limit was
    // taken from the previous year. The 0.13 below is dKVSatzVorjahr, given as 13 percent and held
    // as a fraction.
    EXPECT_EQ(mit.objekt["record"]["m_EZ"]["dGrenzeRV"], 91200.0);
    EXPECT_EQ(mit.objekt["record"]["m_EZ"]["dSatzKV"], 0.13);
}

TEST(CalcJson, CompanyLevyRatesReachTheLevies) {
    const std::string record = R"({"m_nU1": 1, "m_nU2": 1})";
    // A request without a company and one with null must behave alike: the calculation succeeds
    // with code 0, and the levies are zero although both are switched on in the record.
    for (const char* firma : {"", R"(, "company": null)"}) {
        const Antwort a = Rechnen(MitLand(record, firma));
        ASSERT_EQ(a.objekt["code"], 0) << a.text;
        EXPECT_EQ(a.objekt["record"]["m_dUmlageU1"], 0.0) << firma;
        EXPECT_EQ(a.objekt["record"]["m_dUmlageU2"], 0.0) << firma;
    }
    const Antwort mit = Rechnen(
        MitLand(record, R"(, "company": {"u1_rate": 1.8, "u2_rate": 0.2, "levy_ceiling": 0})"));
    ASSERT_EQ(mit.objekt["code"], 0) << mit.text;
    // Only the sign is checked, because the test is about the rates arriving in the engine and not
    // about the amount of the levies.
    EXPECT_GT(mit.objekt["record"]["m_dUmlageU1"].get<double>(), 0.0);
    EXPECT_GT(mit.objekt["record"]["m_dUmlageU2"].get<double>(), 0.0);
}

// A number field that the input accepts, as a JSON pointer; an array is given whole with the
// value in one element.
struct ZahlFeld {
    // Counted from the top of the request, so the name of the section comes first, for example
    // "/record/m_GWV/dBetrag".
    std::string pfad;
    int anzahl = 0; // array length, 0 for a scalar
    int index = 0;
};

// Every number field of a directory; of an array the first and the last element.
void ZahlFelder(const FeldVerzeichnis& verzeichnis, const std::string& pfad,
                std::vector<ZahlFeld>& felder) {
    // Collects the double fields that can be given as input and goes down into blocks with the
    // path extended by their name. Integer fields are passed over.
    for (const FeldInfo& feld : verzeichnis.Felder()) {
        const std::string name = pfad + "/" + std::string(feld.name);
        if (feld.nurAusgabe)
            continue;
        // For an array of three the indices are 0 and 2. A single field has anzahl 0, and the
        // maximum with 0 keeps the second index from becoming -1.
        if (feld.typ == FeldTyp::Block)
            ZahlFelder(*feld.block, name, felder);
        else if (feld.typ == FeldTyp::Double)
            for (int index : {0, std::max(feld.anzahl - 1, 0)})
                felder.push_back({name, feld.anzahl, index});
    }
}

// The path of the first null (a non-finite number) in wert, or "" when there is none.
std::string ErstesNull(const json& wert, const std::string& pfad = "") {
    // The walk goes depth first and stops at the first hit. A null at the very top gives "/"
    // because the empty string already means that nothing was found.
    if (wert.is_null())
        return pfad.empty() ? "/" : pfad;
    // items() gives the position as the name for arrays, so the second element of an array is
    // reported as ".../dBetrag/1".
    if (wert.is_object() || wert.is_array())
        for (const auto& [name, kind] : wert.items())
            if (const std::string fund = ErstesNull(kind, pfad + "/" + name); !fund.empty())
                return fund;
    return "";
}

// Every number of the record, the state and the company set to an extreme value in each
// kind of calculation: a code may refuse it, but no number of the result is ever non-finite.
TEST(CalcJson, ExtremeNumbersNeverGiveNonFiniteResults) {
    // The test starts from a few requests that each lead through a different part of the
    // calculation and then replaces one number at a time. The combinations are built in nested
    // loops, so a new kind of request or a new number field multiplies the number of calculations.
    const json land = json::parse(kWest1995);
    const json firma = {{"u1_rate", 1.8}, {"u2_rate", 0.2}, {"levy_ceiling", 1}};
    // Switches on the optional blocks together, since numbers in a block that is not present might
    // never enter a calculation.
    const json alleWeiteren = {
        {"m_nU1", 1},
        {"m_nU2", 1},
        {"m_GWV", {{"bVorhanden", 1}}},
        {"m_StfrBezuege", {{"bVorhanden", 1}}},
        {"m_StfrAbzuege", {{"bVorhanden", 1}}},
        {"m_VWL", {{"bVorhanden", 1}}},
        {"m_Dienstwagen", {{"bVorhanden", 1}, {"dListenpreis", 30000}, {"nEntfernung", 10}}},
        {"m_Fahrgeld", {{"bVorhanden", 1}, {"dBetrag", 100}}},
        {"m_DV", {{"bVorhanden", 1}, {"dBetrag", 50}}},
    };
    const json einmal = {{"bVorhanden", 1}, {"dBetrag", 2000}, {"dJahresbrutto", 4000},
                         {"lTagePV", 30},   {"nPflichtKV", 1}, {"nPflichtRV", 1},
                         {"nPflichtAV", 1}, {"nPflichtPV", 1}, {"dKVSatzVorjahr", 13}};
    // The position in this list matters: the entry with index 4 has its March clause switched on
    // below. It is the one for February, and the only one with a state of the previous year, so
    // new kinds belong at the end.
    std::vector<json> arten = {
        {{"record", alleWeiteren}},
        {{"record", {{"m_nBerechnungsart", 0}, {"m_dAuszahlung", 3000}}}},
        {{"record", {{"m_nKV", 0}, {"m_nPV", 2}, {"m_dKVZuschuss", 200}, {"m_dKVAbzug", 400}}}},
        {{"record", {{"m_EZ", einmal}, {"m_nU1", 1}}}},
        {{"record", {{"m_lMonat", 2}, {"m_EZ", einmal}}}, {"state_previous_year", land}},
        {{"record", {{"m_dBrutto", 500}}}}, // a low earner
    };
    // Set after the list is built because einmal is shared with the entry before it, which is
    // meant to run without the clause.
    arten[4]["record"]["m_EZ"]["bMaerzklausel"] = 1;
    for (json& art : arten) {
        art["state"] = land;
        art["company"] = firma;
    }

    std::vector<ZahlFeld> felder;
    ZahlFelder(kRecordVerzeichnis, "/record", felder);
    ZahlFelder(kLandVerzeichnis, "/state", felder);
    ZahlFelder(kLandVerzeichnis, "/state_previous_year", felder);
    ZahlFelder(kFirmaVerzeichnis, "/company", felder);
    for (const json& art : arten)
        for (const ZahlFeld& feld : felder) {
            const json::json_pointer zeiger(feld.pfad);
            // Cuts the path at its second slash to get the section, so
            // "/state_previous_year/pension_rate" gives "/state_previous_year". If the request has
            // no such section, the field is skipped; otherwise the assignment below would create
            // the section and change the kind of request being tested.
            if (!art.contains(json::json_pointer(feld.pfad.substr(0, feld.pfad.find('/', 1)))))
                continue;
            // 1e308 is close to the largest double, so doubling it already overflows to infinity.
            // It is still finite itself and therefore passes the reader, which refuses only what
            // does not fit a double.
            for (double wert : {1e308, -1e308, 1e15, -1.0, 100.01}) {
                // A new copy for each value keeps the changes from adding up, and a failure can be
                // traced to the one number named in the message.
                json eingabe = art;
                if (feld.anzahl == 0) {
                    eingabe[zeiger] = wert;
                } else {
                    // The reader wants arrays at their full length, so the array is first filled
                    // with zeros and then gets the value in one place. Blocks that the request
                    // does not have yet are created by the access through the pointer.
                    eingabe[zeiger] = json(feld.anzahl, 0.0);
                    eingabe[zeiger][feld.index] = wert;
                }
                const Antwort a = Rechnen(eingabe.dump());
                // A value that is extreme but finite may lead to a code, yet it must not be turned
                // down as an input error.
                ASSERT_TRUE(a.berechnet) << a.text;
                EXPECT_EQ(ErstesNull(a.objekt), "")
                    << feld.pfad << "[" << feld.index << "] = " << wert << " in " << art
                    << ", code " << a.objekt["code"];
            }
        }
}

TEST(CalcJson, StateFieldsMapToTheParameterRecord) {
    // Calls the reading step alone, without a calculation, so that the filled parameter structures
    // can be looked at directly.
    Berechnung b;
    JsonParameter parameter;
    std::string fehler;
    ASSERT_TRUE(BerechnungsobjektLesen(R"({"state": {"number": 13, "name": "Sachsen", "east": 1,
        "flat_wage_tax": 1, "flat_church_tax": 2, "church_tax": 3, "pension_ceiling": 4,
        "low_earner_limit": 5, "pension_rate": 6, "unemployment_rate": 7, "care_rate": 8,
        "care_employer_share": 9, "car_per_km": 10, "car_per_distance_km": 11,
        "chamber_rule": 2, "church_min_per_day": 12, "church_min_rule": "D"},
        "state_previous_year": {}, "company": {"u1_rate": 1.8, "u2_rate": 0.2, "levy_ceiling": 1}})",
                                       b, parameter, fehler))
        << fehler;
    ASSERT_TRUE(parameter.land && parameter.vorjahr && parameter.firma);
    const BundeslandParameter& p = *parameter.land;
    EXPECT_EQ(p.nNummer, 13);
    EXPECT_EQ(p.bOst, 1);
    // The twelve numbers are given as 1 to 12 in the input, and the members are listed here in the
    // order of the keys they belong to. Two fields that were exchanged would therefore both show a
    // wrong number.
    const double gelesen[] = {p.dPauschLSt,       p.dPauschKiSt, p.dKirchensteuer,  p.dBBG,
                              p.dGeringverdiener, p.dRVSatz,     p.dAVSatz,         p.dPVSatz,
                              p.dPVAGAnteil,      p.dKmSatz,     p.dEntfernungSatz, p.dKiStMinTag};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(gelesen[i], i + 1) << "field number " << i + 1;
    EXPECT_EQ(p.nKammer, 2);
    EXPECT_EQ(p.cKiStMinRegel, 'D');

    EXPECT_EQ(parameter.firma->dU1Satz, 1.8);
    EXPECT_EQ(parameter.firma->dU2Satz, 0.2);
    EXPECT_EQ(parameter.firma->nUmlageGrenze, 1);

    // An empty object counts as given: vorjahr is set, with zero rates and a blank as the rule.
    // This differs from a state that is null or left out.
    const BundeslandParameter& leer = *parameter.vorjahr;
    EXPECT_EQ(leer.dKirchensteuer, 0.0);
    EXPECT_EQ(leer.cKiStMinRegel, ' ');

    // The same parameter object is used again on purpose. null for state and company and the
    // absent state_previous_year must clear what the first call stored, or a batch could carry
    // parameters from one line into the next.
    ASSERT_TRUE(
        BerechnungsobjektLesen(R"({"state": null, "company": null})", b, parameter, fehler));
    EXPECT_FALSE(parameter.land || parameter.vorjahr || parameter.firma);
}

// The source is created for March 1995. It answers for that month from land and for the same month
// one year earlier from vorjahr; another month or a year further back is reported as missing.
TEST(CalcJson, ParameterSourceAnswersTheCalculationMonthAndTheYearBefore) {
    JsonParameter p;
    p.land.emplace().dBBG = 93600;
    p.vorjahr.emplace().dBBG = 91200;
    const JsonParameterQuelle quelle(p, 3, 1995);
    BundeslandParameter land;
    // The two ceilings differ, so the value that arrives in land shows which of the two states
    // gave the answer. land is used again for the next call and must be overwritten there.
    ASSERT_EQ(quelle.Bundesland(7, 1, 3, 1995, land), 0);
    EXPECT_EQ(land.dBBG, 93600);
    ASSERT_EQ(quelle.Bundesland(7, 1, 3, 1994, land), 0);
    EXPECT_EQ(land.dBBG, 91200);
    EXPECT_EQ(quelle.Bundesland(7, 1, 4, 1995, land), PARAMETER_FEHLT);
    EXPECT_EQ(quelle.Bundesland(7, 1, 3, 1993, land), PARAMETER_FEHLT);
    FirmenParameter firma;
    // No company was set in p, and the source says so with a code instead of supplying rates of
    // zero.
    EXPECT_EQ(quelle.Firma(firma), PARAMETER_FEHLT);

    // The source was made before this change and still has to notice it, so it looks at p at the
    // time of the call. p must therefore live at least as long as the source.
    p.vorjahr.reset();
    EXPECT_EQ(quelle.Bundesland(7, 1, 3, 1994, land), PARAMETER_FEHLT);
}

// One line of input and the complete message expected for it, with the line number at its start.
struct FehlerFall {
    std::string eingabe;
    std::string fehler;
};

// 49 characters are the most that szArt takes and one more than an element of szText takes, so the
// same text serves as a valid and as an overlong value.
const std::string k49(49, 'x');
// Built from a count and a character, because a string made from the literal "\0" would end at the
// zero and be empty.
const std::string kNull(1, '\0');
// Repeats a whole string and not a single char, since "ä" takes two bytes in UTF-8.
std::string Mal(int anzahl, const std::string& text) {
    std::string ergebnis;
    for (int i = 0; i < anzahl; ++i)
        ergebnis += text;
    return ergebnis;
}

class CalcJsonFehler : public testing::TestWithParam<FehlerFall> {};

TEST_P(CalcJsonFehler, NamesTheLineAndTheField) {
    // The line number 3 differs from the default of 1, so the message proves that the number
    // passed in is the one used.
    const Antwort a = Rechnen(GetParam().eingabe, AnfrageArt::Berechnung, 3);
    EXPECT_FALSE(a.berechnet);
    // Compares the whole object: an error response has the key error and nothing else, no code and
    // no partial record.
    EXPECT_EQ(a.objekt, json({{"error", GetParam().fehler}})) << a.text;
}

// Names in the messages give the full path from the top, with array positions counted from zero.
// The limit of 64 counts characters: 64 times "ä" is 128 bytes and is still shown whole. In that
// case the key has neither colon nor value, but the unknown name is reported first. The complete
// object before the zero byte is 27 bytes long, hence offset 27. Integer fields refuse 1.0 as well
// as true, and a text one character over its width is refused, not cut.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CalcJsonFehler,
    testing::Values(
        FehlerFall{R"({"record": {"m_dBrutto": 3000)", "line 3: invalid JSON"},
        FehlerFall{R"([1, 2])", "line 3: expected a JSON object"},
        FehlerFall{R"({"record": {"m_dBrutto": "3000"}, "state": {}})",
                   "line 3: field record.m_dBrutto: expected a number"},
        FehlerFall{R"({"record": {"m_dBrutoo": 1}, "state": {}})",
                   "line 3: field record.m_dBrutoo: unknown field"},
        FehlerFall{R"({"recrd": {}, "state": {}})", "line 3: field recrd: unknown field"},
        // An unknown name is echoed up to 64 characters.
        FehlerFall{R"({"record": {")" + Mal(64, "ä") + R"("}, "state": {}})",
                   "line 3: field record." + Mal(64, "ä") + ": unknown field"},
        FehlerFall{R"({"record": {")" + Mal(100000, "ä") + R"(": 1}, "state": {}})",
                   "line 3: field record." + Mal(64, "ä") + "…: unknown field"},
        FehlerFall{R"({")" + Mal(65, "x") + R"(": 1})",
                   "line 3: field " + Mal(64, "x") + "…: unknown field"},
        // A zero byte is no JSON, not even after a complete object.
        FehlerFall{R"({"record": {}, "state": {}})" + kNull + "egal",
                   "line 3: invalid JSON: zero byte at offset 27"},
        FehlerFall{R"({"record": {}, "state": {}})" + kNull,
                   "line 3: invalid JSON: zero byte at offset 27"},
        FehlerFall{R"({"record": {"m_EZGespeichert": {}}, "state": {}})",
                   "line 3: field record.m_EZGespeichert: unknown field"},
        FehlerFall{R"({"record": {"m_Abrechnung": []}, "state": {}})",
                   "line 3: field record.m_Abrechnung: output only, not accepted as input"},
        FehlerFall{R"({"record": {"m_nKirche": 32768}, "state": {}})",
                   "line 3: field record.m_nKirche: expected an integer from -32768 to 32767"},
        FehlerFall{R"({"record": {"m_cSteuerklasse": -1}, "state": {}})",
                   "line 3: field record.m_cSteuerklasse: expected an integer from 0 to 255"},
        FehlerFall{R"({"record": {"m_lMonat": 1.0}, "state": {}})",
                   "line 3: field record.m_lMonat: expected an integer from -2147483648 to "
                   "2147483647"},
        FehlerFall{R"({"record": {"m_DV": {"nArt": true}}, "state": {}})",
                   "line 3: field record.m_DV.nArt: expected an integer from -32768 to 32767"},
        FehlerFall{R"({"record": {"m_VWL": 5}, "state": {}})",
                   "line 3: field record.m_VWL: expected an object"},
        FehlerFall{R"({"record": {"m_GWV": {"dBetrag": [1, 2]}}, "state": {}})",
                   "line 3: field record.m_GWV.dBetrag: expected an array of 3 numbers"},
        FehlerFall{R"({"record": {"m_EZ": {"szArt": "Prämie → Juli"}}, "state": {}})",
                   "line 3: field record.m_EZ.szArt: text cannot be written in code page 1252"},
        FehlerFall{R"({"record": {"m_dBrutto": 1e400}, "state": {}})",
                   "line 3: field record.m_dBrutto: number out of range"},
        FehlerFall{R"({"record": {"m_GWV": {"dBetrag": [1, -1e999, 3]}}, "state": {}})",
                   "line 3: field record.m_GWV.dBetrag[1]: number out of range"},
        FehlerFall{R"({"record": {"m_EZ": {"szArt": "Urlaub\u0000geld"}}, "state": {}})",
                   "line 3: field record.m_EZ.szArt: text contains a zero character"},
        FehlerFall{R"({"record": {"m_EZ": {"szArt": ")" + k49 + R"(x"}}, "state": {}})",
                   "line 3: field record.m_EZ.szArt: text longer than 49 characters"},
        FehlerFall{R"({"record": {"m_GWV": {"szText": ["", "", ")" + k49 + R"("]}}, "state": {}})",
                   "line 3: field record.m_GWV.szText[2]: text longer than 48 characters"},
        FehlerFall{
            R"({"record": {"m_MehrereBruttos": {"szText": ["", "", "", 4, ""]}}, "state": {}})",
            "line 3: field record.m_MehrereBruttos.szText[3]: expected a text"},
        FehlerFall{R"({"record": {}})", "line 3: field state: required"},
        FehlerFall{R"({"state": {"church_min_rule": "AB"}})",
                   "line 3: field state.church_min_rule: expected a text of one character"},
        FehlerFall{R"({"state": {"chamber_rule": 3}})",
                   "line 3: field state.chamber_rule: expected an integer from 0 to 2"},
        FehlerFall{R"({"state": {"name": "Łódź"}})",
                   "line 3: field state.name: text cannot be written in code page 1252"},
        FehlerFall{R"({"state": {}, "state_previous_year": {"pension_rate": "19.2"}})",
                   "line 3: field state_previous_year.pension_rate: expected a number"},
        FehlerFall{R"({"state": {}, "company": {"u3_rate": 1}})",
                   "line 3: field company.u3_rate: unknown field"}));

TEST(CalcJson, TextsUpToTheirWidthAreKept) {
    // Both texts fill their fields exactly: 49 characters in szArt and 48 in the first element of
    // szText. The year 1996 avoids a calculation, so the record is returned as read.
    const Antwort a = Rechnen(R"({"record": {"m_lJahr": 1996, "m_EZ": {"szArt": ")" + k49 +
                              R"("}, "m_GWV": {"szText": [")" + k49.substr(1) +
                              R"(", "€ Œ ß", ""]}}, "state": {}})");
    ASSERT_TRUE(a.berechnet) << a.text;
    EXPECT_EQ(a.objekt["record"]["m_EZ"]["szArt"], k49);
    EXPECT_EQ(a.objekt["record"]["m_GWV"]["szText"][0], k49.substr(1));
    // These characters take two or three bytes in UTF-8 but one each in code page 1252. They have
    // to come back unchanged after both conversions.
    EXPECT_EQ(a.objekt["record"]["m_GWV"]["szText"][1], "€ Œ ß");
}

TEST(CalcJson, WageTaxRequest) {
    // year is left out here and the request is still computed, so the field is optional, unlike
    // special_table further down.
    const Antwort a = Rechnen(
        R"({"pay": 3000.0, "period_kind": 1, "tax_class": 1, "special_table": 0, "children": 0.0,
            "period_allowance": 0.0, "church_base_wanted": 1, "additional_table": 0})",
        AnfrageArt::Lohnsteuer);
    ASSERT_TRUE(a.berechnet) << a.text;
    // The comparison is made on the raw text, which fixes the order of the keys, the spacing and
    // the form of the numbers, such as 441.5 without a second decimal. The pay of 3000 lies inside
    // the step from 2997.15 to 3001.65 that is returned with it.
    EXPECT_EQ(a.text, R"({"code": 0, "wage_tax": 441.5, "church_base": 441.5, "soli": 33.11, )"
                      R"("step_upper": 3001.65, "step_lower": 2997.15, "reduced": 0})");

    const Antwort jahr = Rechnen(
        R"({"pay": 3000.0, "period_kind": 1, "tax_class": 1, "special_table": 0, "children": 0.0,
            "period_allowance": 0.0, "church_base_wanted": 1, "additional_table": 0, "year": 1996})",
        AnfrageArt::Lohnsteuer);
    ASSERT_TRUE(jahr.berechnet);
    // As with a full calculation, a year that cannot be computed gives a code in a normal
    // response, and the tax is zero.
    EXPECT_EQ(jahr.objekt["code"], 80);
    EXPECT_EQ(jahr.objekt["wage_tax"], 0.0);

    // Several fields of the first request are absent here, but the message names a single one,
    // special_table.
    const Antwort fehlt =
        Rechnen(R"({"pay": 3000.0, "period_kind": 1, "tax_class": 1})", AnfrageArt::Lohnsteuer);
    EXPECT_FALSE(fehlt.berechnet);
    EXPECT_EQ(fehlt.objekt["error"], "line 1: field special_table: required");
}

TEST(CalcJson, SpouseRequest) {
    const std::string eingabe =
        R"({"period_kind": 1, "children": 0.0, "income_husband": 4000.0, "income_wife": 2000.0,
            "special_husband": 0, "special_wife": 0, "additional_husband": 1,
            "additional_wife": 1, "allowance_husband": 0.0, "allowance_wife": 0.0, "year": 1995})";
    const Antwort a = Rechnen(eingabe, AnfrageArt::Ehegatten);
    ASSERT_TRUE(a.berechnet) << a.text;
    const json& r = a.objekt;
    EXPECT_EQ(r["code"], 0);
    EXPECT_EQ(r["combination"], "III/V");
    EXPECT_EQ(r["verdict"], 1);
    EXPECT_EQ(r["verdict_text"], "Steuerklasse III/V ist günstiger. Vorteil :");
    // The sums are checked against their own parts, so the test holds without fixing the tax
    // amounts. The advantage is the tax with IV/IV minus that with III/V; it is positive when
    // III/V costs less, which is what verdict 1 says.
    EXPECT_DOUBLE_EQ(r["sum_unequal"].get<double>(),
                     r["husband_unequal"].get<double>() + r["wife_unequal"].get<double>());
    EXPECT_DOUBLE_EQ(r["advantage"].get<double>(),
                     r["sum_iv"].get<double>() - r["sum_unequal"].get<double>());
    EXPECT_EQ(Namen(a.text),
              (std::vector<std::string>{"code", "husband_unequal", "wife_unequal", "sum_unequal",
                                        "husband_iv", "wife_iv", "sum_iv", "advantage",
                                        "combination", "verdict", "verdict_text"}));

    // Other fields of the request are left out as well, yet the wrong type of income_husband is
    // the fault that gets reported.
    const Antwort falsch =
        Rechnen(R"({"period_kind": 1, "income_husband": "viel"})", AnfrageArt::Ehegatten);
    EXPECT_EQ(falsch.objekt["error"], "line 1: field income_husband: expected a number");
}

TEST(CalcJson, BatchGoesOnAfterABadLine) {
    // Five lines of input: a good one, one with a wrong type, an empty one, one with a zero byte
    // and text after the object, and one that ends in a carriage return and line feed. kNull is
    // added as a string so that the zero byte really gets into the input.
    std::istringstream ein(
        std::string(R"({"record": {"m_dBrutto": 3000}, "state": {"church_tax": 9}})"
                    "\n{\"record\": {\"m_dBrutto\": \"x\"}, \"state\": {}}\n"
                    "\n{\"record\": {}, \"state\": {}}") +
        kNull + "x\n" + R"({"record": {"m_lJahr": 1996}, "state": {}})" + "\r\n");
    std::ostringstream aus;
    // A single line with an input error makes the whole batch return false, although the lines
    // after it are still worked through.
    EXPECT_FALSE(StapelBearbeiten(ein, aus, RechnerOptionen{}));
    std::istringstream zeilen(aus.str());
    std::vector<json> ergebnisse;
    for (std::string zeile; std::getline(zeilen, zeile);)
        ergebnisse.push_back(json::parse(zeile, nullptr, false));
    ASSERT_EQ(ergebnisse.size(), 4u) << aus.str();
    EXPECT_EQ(ergebnisse[0]["record"]["m_dLohnsteuer"], 441.5);
    EXPECT_EQ(ergebnisse[1]["error"], "line 2: field record.m_dBrutto: expected a number");
    EXPECT_EQ(ergebnisse[2]["error"], "line 4: invalid JSON: zero byte at offset 27");
    // The carriage return at the end of the last line does no harm; the request is read and gets
    // its usual check code.
    EXPECT_EQ(ergebnisse[3]["code"], 80);

    // A refused calculation is not an input error, so a batch with code 80 in it still returns
    // true. The last line has no line feed at its end.
    std::istringstream gut(R"({"record": {"m_lJahr": 1996}, "state": {}})"
                           "\n"
                           R"({"record": {}, "state": {}})");
    std::ostringstream aus2;
    EXPECT_TRUE(StapelBearbeiten(gut, aus2, RechnerOptionen{}));
}

} // namespace
