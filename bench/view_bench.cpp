// One keystroke in the gross field of an open calculation: the recalculation through the
// document with the installation's parameter files, and the repaint of the result panel. And
// opening a further-payments dialog or the one-off payment assistant up to its first paint, and
// one page change of the assistant.
#include "assistant/ez_regeln.h"
#include "assistant/ez_sheet.h"
#include "documents/bezugsdlg.h"
#include "documents/brutnetv.h"
#include "documents/ergebnis.h"
#include "documents/qemlodoc.h"
#include "documents/steuerklassenwahl.h"
#include "engine/sozialversicherung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "shell/bundeslaender.h"
#include "shell/qemlohn.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// An installation with its data files started, the application object and one open
// calculation in its view, for the whole run.
struct OffeneBerechnung {
    OffeneBerechnung() {
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        StartDatabase(100, 4096, inst.QZDaten());
        DorPers().RegisterOnce();
        QzFirma().RegisterOnce();
        QzBula().RegisterOnce();
        QzFirma().SetPath(inst.QZDaten());
        QzBula().SetPath(inst.Daten());
        DorPers().SetPath(inst.Daten());
        QzPers().Open(inst.QZDaten());
        app.m_lFirmaNr = 0;
        auto* pDoc = new CQemlohnDoc;
        pDoc->OnNewDocument();
        pDoc->GetBerechnung().m_nBundesland = 10;
        view = std::make_unique<CBrutNetView>();
        pDoc->AddView(view.get());
        view->resize(900, 560);
        view->show();
        view->OnInitialUpdate();
    }
    ~OffeneBerechnung() {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QzPers().Close();
        StopDatabase();
    }

    TempInstallation inst;
    MeldungRecorder meldungen;
    CQemlohnApp app;
    std::unique_ptr<CBrutNetView> view;
};

void BM_TasteImBruttofeld(benchmark::State& state) {
    OffeneBerechnung offen;
    auto* pBrutto = qobject_cast<QLineEdit*>(offen.view->GetDlgItem(CBrutNetView::IDC_BRUTTO));
    const QString anfaenge[] = {QStringLiteral("300"), QStringLiteral("450"),
                                QStringLiteral("610")};
    int i = 0;
    for (auto _ : state) {
        pBrutto->setText(anfaenge[i++ % 3]);
        QTest::keyClick(pBrutto, '0');
        offen.view->Ergebnis()->repaint();
    }
    if (offen.view->LetzterCode() != 0)
        state.SkipWithError("the calculation failed");
}
BENCHMARK(BM_TasteImBruttofeld)->Unit(benchmark::kMillisecond);

// The dialog of one further-payments command (502 ... 508): built, initialised, shown, painted
// once and closed again.
void BM_BezugDialogOeffnen(benchmark::State& state) {
    OffeneBerechnung offen;
    const auto befehl = static_cast<unsigned>(state.range(0));
    Berechnung& b = offen.view->GetDocument()->GetBerechnung();
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (auto* pDialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget())) {
                pDialog->repaint();
                pDialog->EndDialog(IDCANCEL);
            }
        });
        if (BezugDialogAusfuehren(befehl, b, offen.view.get()) != IDCANCEL)
            state.SkipWithError("the dialog did not end with Abbrechen");
    }
}
BENCHMARK(BM_BezugDialogOeffnen)
    ->ArgName("befehl")
    ->DenseRange(502, 508)
    ->Unit(benchmark::kMillisecond);

// Opening the spouse comparison: its lists, the settings and the first comparison, shown.
void BM_SteuerklassenwahlOeffnen(benchmark::State& state) {
    OffeneBerechnung offen;
    for (auto _ : state) {
        CSteuerklassenwahlDlg dlg(1);
        dlg.Create(offen.view.get());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SteuerklassenwahlOeffnen)->Unit(benchmark::kMillisecond);

// One keystroke in an income field of the spouse comparison: the four wage tax runs.
void BM_TasteImEinkommen(benchmark::State& state) {
    OffeneBerechnung offen;
    CSteuerklassenwahlDlg dlg(1);
    dlg.Create(offen.view.get());
    auto* feld =
        qobject_cast<QLineEdit*>(dlg.GetDlgItem(CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_MANN));
    const QString anfaenge[] = {QStringLiteral("300"), QStringLiteral("450"),
                                QStringLiteral("610")};
    int i = 0;
    for (auto _ : state) {
        feld->setText(anfaenge[i++ % 3]);
        QTest::keyClick(feld, '0');
        dlg.repaint();
    }
}
BENCHMARK(BM_TasteImEinkommen)->Unit(benchmark::kMillisecond);

// Opening the federal-state dialog: the walk to the latest date, the state list and state 1.
void BM_BundeslaenderOeffnen(benchmark::State& state) {
    OffeneBerechnung offen;
    for (auto _ : state) {
        CBundeslaenderDlg dlg;
        dlg.Create(offen.view.get());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BundeslaenderOeffnen)->Unit(benchmark::kMillisecond);

// The one-off payment assistant with the proposals of the open calculation's record.
EinmalZahlung Vorschlag(const OffeneBerechnung& offen) {
    const Berechnung& b = offen.view->GetDocument()->GetBerechnung();
    EinmalZahlung ez = b.m_EZ;
    EinmalzahlungVorschlagen(ez, b);
    return ez;
}

// Opening the assistant until its first page is painted (drawn into a picture, since the
// offscreen platform paints nothing that is not exposed).
void BM_EinmalzahlungOeffnen(benchmark::State& state) {
    OffeneBerechnung offen;
    const EinmalZahlung ez = Vorschlag(offen);
    for (auto _ : state) {
        CSheet sheet(ez, KV_EIGENE_GRENZE, offen.view.get());
        sheet.Create(offen.view.get());
        benchmark::DoNotOptimize(sheet.grab());
    }
}
BENCHMARK(BM_EinmalzahlungOeffnen)->Unit(benchmark::kMillisecond);

// One page change forward or back, painted.
void BM_EinmalzahlungSeitenwechsel(benchmark::State& state) {
    OffeneBerechnung offen;
    CSheet sheet(Vorschlag(offen), KV_EIGENE_GRENZE, offen.view.get());
    sheet.Create(offen.view.get());
    auto* weiter = qobject_cast<QPushButton*>(sheet.GetDlgItem(CSheet::IDC_WEITER));
    auto* zurueck = qobject_cast<QPushButton*>(sheet.GetDlgItem(CSheet::IDC_ZURUECK));
    // Forward over the first four pages and back again.
    bool vor = true;
    int weitest = 0;
    for (auto _ : state) {
        if (sheet.CurrentIndex() == 3)
            vor = false;
        else if (sheet.CurrentIndex() == 0)
            vor = true;
        (vor ? weiter : zurueck)->click();
        benchmark::DoNotOptimize(sheet.grab());
        weitest = std::max(weitest, sheet.CurrentIndex());
    }
    if (!sheet.isVisible() || weitest != std::min<benchmark::IterationCount>(state.iterations(), 3))
        state.SkipWithError("the pages did not change");
}
BENCHMARK(BM_EinmalzahlungSeitenwechsel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
