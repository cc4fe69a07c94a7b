// The device side of printing: a preview page change and a 100-page job written to PDF.
#include "printing/ui/ausgabe.h"
#include "printing/ui/geraet.h"
#include "printing/ui/painterziel.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// Sets the form's repeat count, the page count a prepared job must reach and the number of pages
// printed, so the three cannot drift apart.
constexpr int SEITEN = 100;

// A statement of 40 lines with tab columns and lines, once per page.
void FormularSchreiben(const std::string& pfad) {
    std::ofstream form(pfad);
    form << "@STANDARDSCHRIFT \"DejaVu Sans\" \"Standard\" \"10\"\n@RAND O150 U150 L200 R150\n"
         << "@VERTANFANG " << SEITEN << "\n@TABS L0 R120 R170\n"
         << "@SCHRIFT \"DejaVu Sans\" \"Fett\" \"14\"\nLohnabrechnung März 1995\n"
         << "@STANDARDSCHRIFT \"DejaVu Sans\" \"Standard\" \"10\"\n@LINIE BH U0,170\n";
    for (int zeile = 0; zeile < 40; ++zeile) {
        form << "Bezug " << zeile << "\t1.234,56\t98.765,43\n";
    }
    // The page break stands inside the repeated part: each of the 100 passes ends its own page,
    // and the job counts as prepared only at exactly 100 pages.
    form << "@NEUESEITE\n@VERTENDE\n";
}

// One job prepared for a device, as the print view holds it.
class Auftrag {
public:
    Auftrag(int16_t modus, IDruckGeraet& geraet) {
        FormularSchreiben(m_dir.File("BENCH.FOR"));
        Druckparameter& p = m_daten.Parameter();
        p.m_sFormVerz = m_dir.Path() + "/";
        p.m_sArbeitsVerz = p.m_sFormVerz;
        p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
        p.Einrichten("Bench", "BENCH.FOR", "Lohnabrechnung");
        // The && stops at the first step that fails, so nothing is set up on a device that was not
        // accepted. The mode is set before Vorbereiten, which prepares the pages.
        m_bOk = m_kern.Beginnen(m_daten, geraet) && m_kern.Einrichten(false) == 0;
        m_kern.SetModus(modus);
        m_bOk = m_bOk && m_kern.Vorbereiten(nullptr) == 0 && m_kern.Seitenzahl() == SEITEN;
    }
    ~Auftrag() { m_kern.Aufraeumen(); }
    bool Ok() const { return m_bOk; }
    CDruckKern& Kern() { return m_kern; }
    TempDir& Dir() { return m_dir; }

private:
    // Members are destroyed in reverse order: the kernel goes before the data and the directory
    // with the form, and the recorder, built first, outlives them all.
    MeldungRecorder m_meldungen;
    TempDir m_dir{"slda-bench"};
    CDruckDaten m_daten;
    CDruckKern m_kern;
    bool m_bOk = false;
};

void BM_VorschauSeitenwechsel(benchmark::State& state) {
    CQtDruckGeraet pdf(PdfDruckerName());
    Auftrag auftrag(DRUCK_MODUS_VORSCHAU, pdf);
    if (!auftrag.Ok()) {
        state.SkipWithError("job not prepared");
        return;
    }
    const DruckGeraetMasse& m = auftrag.Kern().Masse();
    // A sheet at the preview's first zoom step on a 900-pixel-high window.
    QImage bild(600, 850, QImage::Format_RGB32);
    // Pixels per device unit, from the height alone: a page 8500 units high would give 0.1.
    const double massstab = 850.0 / m.m_lSeitenHoehe;
    int seite = 0;
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        painter.scale(massstab, massstab);
        // Follows the scaling, so the offsets count in device units: at a scale of 0.1 an offset
        // of 50 moves the page by 5 pixels.
        painter.translate(m.m_lOffsetX, m.m_lOffsetY);
        painter.setPen(Qt::black);
        CPainterDruckZiel ziel(painter);
        // Pages count from 1 and wrap: seite 0 gives page 1, 99 gives page 100, 100 gives page 1
        // again.
        benchmark::DoNotOptimize(auftrag.Kern().SeiteAusgeben(seite % SEITEN + 1, ziel));
        ++seite;
    }
}
BENCHMARK(BM_VorschauSeitenwechsel)->Unit(benchmark::kMillisecond);

void BM_PdfAusgabe100Seiten(benchmark::State& state) {
    CQtDruckGeraet pdf(PdfDruckerName());
    Auftrag auftrag(DRUCK_MODUS_DRUCKER, pdf);
    if (!auftrag.Ok()) {
        state.SkipWithError("job not prepared");
        return;
    }
    const QString datei = QString::fromStdString(auftrag.Dir().File("bench.pdf"));
    for (auto _ : state) {
        const auto ergebnis = SeitenDrucken(
            PdfDruckerName(), true, datei, QStringLiteral("Lohnabrechnung"), SEITEN, 1,
            [&](QPainter& painter, int seite) {
                // The painter belongs to the print run, so a target is wrapped around it for each
                // page; a code other than 0 is reported as false.
                CPainterDruckZiel ziel(painter);
                return auftrag.Kern().SeiteAusgeben(seite, ziel) == 0;
            },
            nullptr);
        if (ergebnis != DruckErgebnis::Gedruckt) {
            state.SkipWithError("PDF not written");
            return;
        }
    }
}
BENCHMARK(BM_PdfAusgabe100Seiten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which picks the platform then; offscreen
    // needs no display. The application object must exist before the benchmarks run, hence a main
    // of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
