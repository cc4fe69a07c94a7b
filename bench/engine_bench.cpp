// Speed of the engine per calculation and of slda-calc's batch path.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/abrechnung.h"
#include "engine/eingabe.h"
#include "engine/schluessel.h"
#include "tools/slda-calc/calc_anfragen.h"
#include "tools/slda-calc/calc_parameter.h"
#include "tools/slda-calc/calc_record.h"
#include "tools/slda-calc/calc_stapel.h"

namespace {

// The arguments are the values in which the two years differ; the rest is the same for both.
BundeslandParameter West(double bbg, double rv, double pv, double pvAG) {
    BundeslandParameter p;
    p.nNummer = 1;
    p.dPauschLSt = 15;
    p.dPauschKiSt = 7;
    p.dKirchensteuer = 9;
    p.dBBG = bbg;
    p.dGeringverdiener = 580;
    p.dRVSatz = rv;
    p.dAVSatz = 6.5;
    p.dPVSatz = pv;
    p.dPVAGAnteil = pvAG;
    p.dKmSatz = 0.52;
    p.dEntfernungSatz = 0.70;
    p.cKiStMinRegel = 'A';
    return p;
}

// The previous year has the lower ceiling, the higher pension rate and no care insurance rate. The
// March clause case needs this second set beside the current one.
JsonParameter Parameter() {
    JsonParameter p;
    p.land = West(93600, 18.6, 1.0, 50);
    p.vorjahr = West(91200, 19.2, 0, 0);
    p.firma = FirmenParameter{1.8, 0.2, 0};
    return p;
}

// The defaults come first, since filling them in later could overwrite the inputs set here. The
// other cases start from this record and change what they need.
Berechnung Grundfall() {
    Berechnung b{};
    BerechnungVorbelegen(b);
    b.m_dBrutto = 4200;
    b.m_nU1 = b.m_nU2 = 1;
    return b;
}

// Each block is switched on by its bVorhanden and then given its amounts; m_VWL is filled as a
// whole.
Berechnung MitWeiterenBezuegen() {
    Berechnung b = Grundfall();
    b.m_VWL = {1, 26, 78};
    b.m_GWV.bVorhanden = 1;
    b.m_GWV.dBetrag[0] = 120;
    b.m_StfrBezuege.bVorhanden = 1;
    b.m_StfrBezuege.dBetrag[0] = 50;
    b.m_StfrAbzuege.bVorhanden = 1;
    b.m_StfrAbzuege.dBetrag[0] = 30;
    b.m_Dienstwagen.bVorhanden = 1;
    b.m_Dienstwagen.dListenpreis = 45000;
    b.m_Dienstwagen.nEntfernung = 20;
    b.m_Dienstwagen.bPauschal = 1;
    b.m_Fahrgeld.bVorhanden = 1;
    b.m_Fahrgeld.dBetrag = 80;
    b.m_Fahrgeld.nArt = 1;
    b.m_DV.bVorhanden = 1;
    b.m_DV.dBetrag = 200;
    b.m_DV.nArt = 2;
    return b;
}

// A February payment charged to the previous year. The annual gross is twelve times the monthly
// 4200, that is 50400, and 360 days stand for a full year. The previous year's pay of 90000 lies
// 1200 below that year's dBBG of 91200, less than the payment of 3000.
Berechnung EinmalzahlungMaerzklausel() {
    Berechnung b = Grundfall();
    b.m_lMonat = 2;
    EinmalZahlung& ez = b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = 3000;
    ez.dJahresbrutto = 50400;
    ez.lArt = 2;
    ez.bMaerzklausel = 1;
    ez.lTageKV = ez.lTageRV = ez.lTageAV = 360;
    ez.dEntgeltKV = ez.dEntgeltRV = ez.dEntgeltAV = 90000;
    ez.nPflichtKV = ez.nPflichtRV = ez.nPflichtAV = 1;
    ez.dKVSatzVorjahr = 13;
    return b;
}

// The pay-out of 2800 is the given value here and the gross is what the calculation has to find.
Berechnung NettoAufBrutto() {
    Berechnung b = Grundfall();
    b.m_nBerechnungsart = NETTO_BRUTTO;
    b.m_dAuszahlung = 2800;
    return b;
}

void Rechnen(benchmark::State& state, const Berechnung& vorlage) {
    const JsonParameter parameter = Parameter();
    const JsonParameterQuelle quelle(parameter, vorlage.m_lMonat, vorlage.m_lJahr);
    Berechnung b = vorlage;
    // One calculation ahead of the timing: a case that ends early with an error code would
    // otherwise be measured as a very fast one.
    if (const int16_t code = AbrechnungBerechnen(b, quelle); code != 0) {
        state.SkipWithError(("code " + std::to_string(code)).c_str());
        return;
    }
    for (auto _ : state) {
        // The calculation writes its results into b, so each pass starts again from the template;
        // the cost of this copy is part of the measured time.
        b = vorlage;
        benchmark::DoNotOptimize(AbrechnungBerechnen(b, quelle));
        benchmark::ClobberMemory();
    }
}

void BM_BruttoNetto(benchmark::State& state) {
    Rechnen(state, Grundfall());
}
void BM_BruttoNettoAlleWeiterenBezuege(benchmark::State& state) {
    Rechnen(state, MitWeiterenBezuegen());
}
void BM_EinmalzahlungMaerzklausel(benchmark::State& state) {
    Rechnen(state, EinmalzahlungMaerzklausel());
}
void BM_NettoBrutto(benchmark::State& state) {
    Rechnen(state, NettoAufBrutto());
}

// The one-character rule is turned into a string because the JSON library would store a plain char
// as a number, 'A' as 65.
std::string StateJson(const BundeslandParameter& p) {
    return nlohmann::json{{"number", p.nNummer},
                          {"flat_wage_tax", p.dPauschLSt},
                          {"flat_church_tax", p.dPauschKiSt},
                          {"church_tax", p.dKirchensteuer},
                          {"pension_ceiling", p.dBBG},
                          {"low_earner_limit", p.dGeringverdiener},
                          {"pension_rate", p.dRVSatz},
                          {"unemployment_rate", p.dAVSatz},
                          {"care_rate", p.dPVSatz},
                          {"care_employer_share", p.dPVAGAnteil},
                          {"car_per_km", p.dKmSatz},
                          {"car_per_distance_km", p.dEntfernungSatz},
                          {"church_min_rule", std::string(1, p.cKiStMinRegel)}}
        .dump();
}

// The record of a batch line: every field (a computed calculation with further payments;
// the statement totals are output only), or only the inputs a request usually sets.
std::string StapelRecord(bool jedesFeld) {
    if (!jedesFeld)
        return R"({"m_dBrutto": 4200, "m_nU1": 1, "m_nU2": 1, "m_nKirche": 1})";
    // The record is calculated before it is written out, so its result fields carry real values
    // instead of zeros and the line is as long as one from a finished calculation.
    const JsonParameter parameter = Parameter();
    Berechnung b = MitWeiterenBezuegen();
    AbrechnungBerechnen(b, JsonParameterQuelle(parameter, b.m_lMonat, b.m_lJahr));
    std::string record;
    RecordAlsJson(b, record);
    nlohmann::json objekt = nlohmann::json::parse(record);
    objekt.erase("m_Abrechnung");
    return objekt.dump();
}

std::string Stapelzeile(bool jedesFeld) {
    const JsonParameter parameter = Parameter();
    // The company figures repeat those of Parameter() by hand; change both together, or the batch
    // and the direct benchmarks calculate with different levies. The closing newline ends the
    // request, as the batch takes one per line.
    return R"({"record": )" + StapelRecord(jedesFeld) + R"(, "state": )" +
           StateJson(*parameter.land) + R"(, "state_previous_year": )" +
           StateJson(*parameter.vorjahr) +
           R"(, "company": {"u1_rate": 1.8, "u2_rate": 0.2, "levy_ceiling": 0}})" + "\n";
}

// Counts what is written and keeps none of it, as output to /dev/null: the figures are the
// batch's own, not those of a growing string stream.
class ZaehlPuffer : public std::streambuf {
public:
    std::size_t Geschrieben() const { return m_geschrieben; }

protected:
    // Without a put area of its own the buffer receives blocks here and single characters in
    // overflow, so both have to count. Returning n reports the whole block as written.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        m_geschrieben += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++m_geschrieben;
        // Any value but eof means success; eof would put the stream into a failed state.
        return traits_type::not_eof(c);
    }

private:
    std::size_t m_geschrieben = 0;
};

// Reads a text in place, as a file would be read: no copy of the whole input per iteration.
class LesePuffer : public std::streambuf {
public:
    // The get area is the caller's string itself, which must outlive the buffer and stay unchanged
    // while it is read. At its end the inherited underflow reports end of file.
    explicit LesePuffer(std::string& text) {
        setg(text.data(), text.data(), text.data() + text.size());
    }
};

// Lines of the batch as argument 0, whether they give every record field as argument 1, the
// threads that compute as argument 2 (--jobs); the output always holds the whole record.
void BM_SldaCalcStapel(benchmark::State& state) {
    const int zeilen = static_cast<int>(state.range(0));
    const std::string zeile = Stapelzeile(state.range(1) != 0);
    StapelAufteilung aufteilung;
    aufteilung.jobs = static_cast<int>(state.range(2));
    std::string eingabe;
    // The input is put together before the timed loop and consists of the same line over and over.
    for (int i = 0; i < zeilen; ++i)
        eingabe += zeile;
    for (auto _ : state) {
        // Reading uses up the buffer, so each pass gets a new one over the same text.
        LesePuffer lesen(eingabe);
        std::istream ein(&lesen);
        ZaehlPuffer puffer;
        std::ostream aus(&puffer);
        if (!StapelBearbeiten(ein, aus, RechnerOptionen{}, aufteilung)) {
            state.SkipWithError("a line was not computed");
            return;
        }
        benchmark::DoNotOptimize(puffer.Geschrieben());
    }
    // Items are lines, so the reported rate is lines per second whatever the batch size.
    state.SetItemsProcessed(state.iterations() * zeilen);
}

} // namespace

BENCHMARK(BM_BruttoNetto);
BENCHMARK(BM_BruttoNettoAlleWeiterenBezuege);
BENCHMARK(BM_EinmalzahlungMaerzklausel);
BENCHMARK(BM_NettoBrutto);
// Single-threaded, first with the short records and then with the full ones, which shows what
// reading the additional fields costs.
BENCHMARK(BM_SldaCalcStapel)
    ->Args({10000, 0, 1})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);
// Enough lines for some 30 chunks a thread at 15 threads; wall-clock time, since the work is
// done off the benchmark's thread.
BENCHMARK(BM_SldaCalcStapel)
    ->ArgsProduct({{60000}, {1}, {1, 2, 4, 8, 15}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
