// A 100-page job (one pay statement a page) interpreted and written to a text file, and one
// page rendered again as a preview page change does.
#include "printing/textziel.h"
#include "tests/printing/druck_fixture.h"

#include <benchmark/benchmark.h>

namespace {

// One statement a page: heads, 40 tabbed rows of variables and conditionals, a page break.
std::string Vorlage() {
    std::string v = "@RAND O100 U100 L150 R100\n" + STANDARD;
    v += "@KOPFANFANG 1\n@TABS R\nLohnabrechnung @MLDATUM\t@SEITE\n@KOPFENDE\n";
    v += "@FUSSANFANG 1\nSeite @SEITE\n@FUSSENDE\n";
    v += "@TABS L20 R120 R170\n";
    v += "@VERTANFANG N\n@lN2\tPersonal-Nr. @iN1\n";
    v += "@VERTANFANG 40\n@IF (@GF1)Zeile @NR2\t@LF3\t@@@@@@@@@GF1\t@@@@@@@@@GF2@ENDIF@ZA\n";
    v += "Zeile @NR2\t@LF3\t@@@@@@@@@GF1\t@@@@@@@@@GF2\n@VERTENDE\n@NEUESEITE\n@VERTENDE\n";
    return v;
}

// The template and the data of 100 employees in the test's directory.
void Vorbereiten(DruckTest& test) {
    FakeDaten& daten = test.daten;
    daten.zahlen[{'F', 1}] = 3456.78;
    daten.zahlen[{'F', 2}] = 1234.5;
    daten.texte[{'F', 3}] = "Bruttolohn";
    for (int i = 0; i < 100; ++i)
        daten.gruppen['N'].push_back("Mitarbeiter " + std::to_string(i + 1));
    DateiSchreiben(test.FormPfad(), Vorlage());
    daten.Parameter().m_sFormPfad = test.FormPfad();
}

void BM_HundertSeitenInEineTextdatei(benchmark::State& state) {
    DruckTest test;
    Vorbereiten(test);
    MeldungRecorder recorder;
    int32_t seiten = 0;
    for (auto _ : state) {
        CDruckKern kern;
        kern.Beginnen(test.daten, test.geraet);
        if (kern.Einrichten(false) || kern.Vorbereiten(nullptr) ||
            kern.DateiSchreiben(test.Ausgabe(), false))
            state.SkipWithError(recorder.boxes.empty() ? "job failed"
                                                       : recorder.boxes[0].text.c_str());
        seiten = kern.Seitenzahl();
    }
    state.counters["Seiten"] = seiten;
}
BENCHMARK(BM_HundertSeitenInEineTextdatei)->Unit(benchmark::kMillisecond);

class NullAusgabe : public IDruckAusgabe {
public:
    bool Write(std::string_view) override { return true; }
    int16_t Fehler() const override { return 0; }
};

void BM_EineSeiteErneutAusgeben(benchmark::State& state) {
    DruckTest test;
    Vorbereiten(test);
    MeldungRecorder recorder;
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    if (kern.Einrichten(false) || kern.Vorbereiten(nullptr))
        state.SkipWithError("job failed");
    NullAusgabe ausgabe;
    CTextDruckZiel ziel(ausgabe);
    int32_t seite = 1;
    for (auto _ : state) {
        kern.SeiteAusgeben(seite, ziel);
        seite = seite % kern.Seitenzahl() + 1;
    }
}
BENCHMARK(BM_EineSeiteErneutAusgeben)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
