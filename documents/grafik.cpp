/*
 * Draws the split of a calculation as a pie with four slices. The constructor builds the layout
 * and fixes colours, fonts and labels once through SetUp; after that Anzeigen refreshes the values
 * and the chart kind. m_bHatErgebnis records whether real results were ever set, and so decides if
 * a failed calculation keeps the old pie or empties it.
 */
#include "documents/grafik.h"

#include "platform/chart/piechartwidget.h"
#include "qz_lib/inientry.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int SPALTEN = 4;
constexpr int SCHRIFT_PUNKTE = 8;
constexpr int HINTERGRUND_GRAU = 192;

// Indexed by column minus 1, so the order must match the GRAFIK_ constants: red for taxes, yellow
// for net pay, blue for other deductions, green for social contributions.
const QColor SPALTEN_FARBEN[SPALTEN] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255),
                                        QColor(0, 255, 0)};

QFont SmallFont(QFont font) {
    font.setPointSize(SCHRIFT_PUNKTE);
    return font;
}

} // namespace

CGrafikDlg::CGrafikDlg(QWidget* parent)
    : CErgebnisAnzeige(parent), m_pChart(new PieChartWidget(this)) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(8, 8, 8, 8);
    pLayout->setSpacing(6);
    auto* pUeberschrift = new QLabel(LoadQString(IDS_UEBERSCHRIFT), this);
    pUeberschrift->setAlignment(Qt::AlignHCenter);
    pLayout->addWidget(pUeberschrift);
    m_pChart->setObjectName(QStringLiteral("114"));
    pLayout->addWidget(m_pChart, 1);
    auto* pLinie = new QFrame(this);
    pLinie->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    pLayout->addWidget(pLinie);
    pLayout->addWidget(Fehlerzeile());
    Fehlerzeile()->setObjectName(QStringLiteral("113"));
    SetUp();
}

void CGrafikDlg::SetUp() {
    PieChart& chart = m_pChart->Chart();
    chart.SetSize(1, SPALTEN);
    chart.SetBackdrop(QColor(HINTERGRUND_GRAU, HINTERGRUND_GRAU, HINTERGRUND_GRAU));
    chart.SetLegendLocation(1, LEGEND_RIGHT);
    chart.SetPointLabelFont(SmallFont(font()));
    chart.SetLegendFont(SmallFont(font()));
    for (int spalte = 1; spalte <= SPALTEN; ++spalte) {
        chart.SetColumnColor(spalte, SPALTEN_FARBEN[spalte - 1]);
        // The label texts need consecutive string ids in column order: column 3 takes
        // IDS_ERSTE_SPALTE + 2.
        chart.SetColumnLabel(spalte, LoadQString(IDS_ERSTE_SPALTE + spalte - 1));
    }
    chart.RandomFill();
}

void CGrafikDlg::Anzeigen() {
    // A failed calculation has no split: the engine clears the deductions but leaves the payout,
    // which is an input in net-to-gross mode.
    if (Code() == 0) {
        SetValues(Kopie());
    } else if (!m_bHatErgebnis) {
        // Without this the random set-up values would stand beside the error line as if they were
        // a result.
        ClearValues();
    }
    PieChart& chart = m_pChart->Chart();
    chart.SetChartType(ReadDimension() == 3 ? CHART_TYPE_PIE_3D : CHART_TYPE_PIE_2D);
    Fehlerzeile()->setVisible(Code() != 0);
    m_pChart->update();
}

void CGrafikDlg::SetValues(const Berechnung& b) {
    PieChart& chart = m_pChart->Chart();
    chart.SetData(1, GRAFIK_STEUER, b.m_dLohnsteuer + b.m_dKirchensteuer + b.m_dSoli);
    chart.SetData(1, GRAFIK_NETTO, b.m_dAuszahlung > 0.0 ? b.m_dAuszahlung : GRAFIK_NETTO_MINIMUM);
    chart.SetData(1, GRAFIK_SONSTIGE, b.m_dSonstigeAbzuege);
    chart.SetData(1, GRAFIK_SOZIAL, b.m_dKVAN + b.m_dAVAN + b.m_dRVAN + b.m_dPVAN);
    // Not reset again, so a later failed calculation leaves these slices standing.
    m_bHatErgebnis = true;
}

// No slice at all rather than the placeholders of the set-up.
void CGrafikDlg::ClearValues() {
    for (int spalte = 1; spalte <= SPALTEN; ++spalte) {
        m_pChart->Chart().SetData(1, spalte, 0.0);
    }
}

int CGrafikDlg::ReadDimension() {
    CIniEntry eintrag;
    eintrag.SetSection("Grundwerte");
    eintrag.SetKey("GrafikDim");
    const int dimension = eintrag.ReadInt(2, 3);
    // A failed read counts as 3, the tilted pie.
    return eintrag.Failed() ? 3 : dimension;
}
