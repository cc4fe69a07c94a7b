/*
 * Checks the two result panels of a payroll document against one hand-filled Berechnung, without
 * running the calculation itself. A test usually hands the record and an error code to a panel
 * through Uebernehmen, then calls Anzeigen, and reads the widgets or the chart back; both calls
 * are repeated whenever the record or the code changes. The fixture supplies its own INI files
 * from a temporary directory and records message boxes, so number formats, chart kind and messages
 * can be checked without a user.
 */
#include "documents/ergebnis.h"
#include "documents/grafik.h"
#include "platform/chart/piechartwidget.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/meldung_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ViewPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts use these separators, so the file has to be there before a panel
        // formats an amount.
        m_windir.Write("WIN.INI", "[intl]\nsThousand=.\nsDecimal=,\n");
        m_b.m_dBrutto = 3000;
        m_b.m_dEinmalbezug = 1250.5;
        m_b.m_dVWLZuschuss = 26;
        m_b.m_dDienstwagen = 410;
        m_b.m_dDirektversicherung = 200;
        m_b.m_dSonstigeBezuege = 12.34;
        m_b.m_dSteuerfrei = 99;
        // Two digit groups and a third decimal: the row has to come out as 1.234.567,89.
        m_b.m_dSummeBezuege = 1234567.891;
        m_b.m_dLohnsteuer = 402.25;
        m_b.m_dSoli = 30.16;
        m_b.m_dKirchensteuer = 36.2;
        m_b.m_dKVAN = 201;
        m_b.m_dPVAN = 15;
        m_b.m_dRVAN = 279;
        m_b.m_dAVAN = 97.5;
        m_b.m_dSonstigeAbzuege = 50;
        m_b.m_dSummeAbzuege = 1111.11;
        m_b.m_dAuszahlung = 1888.89;
        m_b.m_dAGGesamt = 3620.4;
    }

    TempWindowsDirectory m_windir;
    MeldungRecorder m_meldungen;
    // Value-initialised because SetUp leaves m_cGemildert alone, and the Z button test counts on
    // it starting unset.
    Berechnung m_b{};
};

TEST_F(ViewPanels, NumbersShowEveryRowWithGermanSeparators) {
    CErgebnisDlg dlg(nullptr);
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    const std::pair<int, const char*> zeilen[] = {
        {CErgebnisDlg::IDC_BRUTTO, "3.000,00"},
        {CErgebnisDlg::IDC_EINMALBEZUG, "1.250,50"},
        {CErgebnisDlg::IDC_VWL, "26,00"},
        {CErgebnisDlg::IDC_DIENSTWAGEN, "410,00"},
        {CErgebnisDlg::IDC_DIREKTVERSICHERUNG, "200,00"},
        {CErgebnisDlg::IDC_SONSTIGE_BEZUEGE, "12,34"},
        {CErgebnisDlg::IDC_STEUERFREI, "99,00"},
        {CErgebnisDlg::IDC_SUMME_BEZUEGE, "1.234.567,89"},
        {CErgebnisDlg::IDC_LOHNSTEUER, "402,25"},
        {CErgebnisDlg::IDC_SOLI, "30,16"},
        {CErgebnisDlg::IDC_KIRCHENSTEUER, "36,20"},
        {CErgebnisDlg::IDC_KV, "201,00"},
        {CErgebnisDlg::IDC_PV, "15,00"},
        {CErgebnisDlg::IDC_RV, "279,00"},
        {CErgebnisDlg::IDC_AV, "97,50"},
        {CErgebnisDlg::IDC_SONSTIGE_ABZUEGE, "50,00"},
        {CErgebnisDlg::IDC_SUMME_ABZUEGE, "1.111,11"},
        {CErgebnisDlg::IDC_AUSZAHLUNG, "1.888,89"},
        {CErgebnisDlg::IDC_AG_GESAMT, "3.620,40"},
    };
    for (const auto& [id, text] : zeilen) {
        // Stops here on a missing row, since the next line dereferences the pointer; the id in the
        // message names the row.
        ASSERT_NE(dlg.Zahl(id), nullptr) << id;
        EXPECT_EQ(dlg.Zahl(id)->text().toStdString(), text) << id;
    }
}

TEST_F(ViewPanels, AnErrorCodeSwapsPayoutAndEmployerCostForTheErrorLine) {
    CErgebnisDlg dlg(nullptr);
    // isVisible() is false for every child of a window that isn't shown, so without this the
    // positive checks would fail and the negative ones would prove nothing.
    dlg.show();
    dlg.Uebernehmen(m_b, 80);
    dlg.Anzeigen();
    EXPECT_TRUE(dlg.Fehlerzeile()->isVisible());
    EXPECT_EQ(dlg.Fehlerzeile()->text(), "FEHLER ( Beschreibung siehe Statuszeile )");
    EXPECT_FALSE(dlg.Zahl(CErgebnisDlg::IDC_AUSZAHLUNG)->isVisible());
    EXPECT_FALSE(dlg.Zahl(CErgebnisDlg::IDC_AG_GESAMT)->isVisible());
    EXPECT_TRUE(dlg.Zahl(CErgebnisDlg::IDC_LOHNSTEUER)->isVisible());

    // Code 0 on the same panel has to undo the swap, not just leave a fresh panel alone.
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    EXPECT_FALSE(dlg.Fehlerzeile()->isVisible());
    EXPECT_TRUE(dlg.Zahl(CErgebnisDlg::IDC_AUSZAHLUNG)->isVisible());
    EXPECT_TRUE(dlg.Zahl(CErgebnisDlg::IDC_AG_GESAMT)->isVisible());
}

TEST_F(ViewPanels, PayoutAndErrorLineAreDarkRed) {
    CErgebnisDlg dlg(nullptr);
    const QColor rot(192, 0, 0);
    EXPECT_EQ(dlg.Zahl(CErgebnisDlg::IDC_AUSZAHLUNG)->palette().color(QPalette::WindowText), rot);
    EXPECT_EQ(dlg.Fehlerzeile()->palette().color(QPalette::WindowText), rot);
    EXPECT_NE(dlg.Zahl(CErgebnisDlg::IDC_BRUTTO)->palette().color(QPalette::WindowText), rot);
}

TEST_F(ViewPanels, TheZButtonShowsOnlyForALoweredWageTaxAndExplainsIt) {
    CErgebnisDlg dlg(nullptr);
    dlg.show();
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    EXPECT_FALSE(dlg.GemildertButton()->isVisible());
    m_b.m_cGemildert = 1;
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    ASSERT_TRUE(dlg.GemildertButton()->isVisible());
    QTest::mouseClick(dlg.GemildertButton(), Qt::LeftButton);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Die Lohnsteuer wurde nach der Zusatztabelle gemildert");
}

TEST_F(ViewPanels, ChartSplitsIntoTaxNetOtherAndSocial) {
    CGrafikDlg dlg(nullptr);
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    const PieChart& chart = dlg.Chart()->Chart();
    ASSERT_EQ(chart.Columns(), 4);
    // Wage tax, surcharge and church tax share one slice: 402.25 + 30.16 + 36.20 = 468.61. The
    // social slice below adds four employee contributions to 592.50.
    EXPECT_DOUBLE_EQ(chart.Data(1, GRAFIK_STEUER), 402.25 + 30.16 + 36.2);
    EXPECT_DOUBLE_EQ(chart.Data(1, GRAFIK_NETTO), 1888.89);
    EXPECT_DOUBLE_EQ(chart.Data(1, GRAFIK_SONSTIGE), 50);
    EXPECT_DOUBLE_EQ(chart.Data(1, GRAFIK_SOZIAL), 201 + 15 + 279 + 97.5);
    EXPECT_EQ(chart.ColumnLabel(GRAFIK_STEUER), "Steuer");
    EXPECT_EQ(chart.ColumnLabel(GRAFIK_NETTO), "Netto");
    EXPECT_EQ(chart.ColumnLabel(GRAFIK_SONSTIGE), "Sonstige Abzüge");
    EXPECT_EQ(chart.ColumnLabel(GRAFIK_SOZIAL), "Sozialabgaben");
    EXPECT_EQ(chart.ColumnColor(GRAFIK_STEUER), QColor(255, 0, 0));
    EXPECT_EQ(chart.ColumnColor(GRAFIK_NETTO), QColor(255, 255, 0));
    EXPECT_EQ(chart.ColumnColor(GRAFIK_SONSTIGE), QColor(0, 0, 255));
    EXPECT_EQ(chart.ColumnColor(GRAFIK_SOZIAL), QColor(0, 255, 0));
    EXPECT_EQ(chart.Backdrop(), QColor(192, 192, 192));
    EXPECT_EQ(chart.LegendFont().pointSize(), 8);
}

TEST_F(ViewPanels, ANetOfZeroStillGetsASlice) {
    m_b.m_dAuszahlung = 0;
    CGrafikDlg dlg(nullptr);
    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    // A payout of 0 is plotted as 0.001, which keeps the slice's share above zero while being too
    // small to distort the others.
    EXPECT_DOUBLE_EQ(dlg.Chart()->Chart().Data(1, GRAFIK_NETTO), 0.001);
    EXPECT_GT(dlg.Chart()->Chart().Share(GRAFIK_NETTO), 0.0);
}

TEST_F(ViewPanels, ChartKindFollowsGrafikDimAtEachRedisplay) {
    CGrafikDlg dlg(nullptr);
    dlg.Uebernehmen(m_b, 0);
    const std::pair<const char*, int> faelle[] = {
        {"", CHART_TYPE_PIE_3D},
        {"[Grundwerte]\nGrafikDim=2\n", CHART_TYPE_PIE_2D},
        {"[Grundwerte]\nGrafikDim=3\n", CHART_TYPE_PIE_3D},
        {"[Grundwerte]\nGrafikDim=7\n", CHART_TYPE_PIE_3D},
    };
    for (const auto& [ini, typ] : faelle) {
        m_windir.Write("SLDA.INI", ini);
        // Uebernehmen ran just once before the loop, so a changed setting can only arrive through
        // Anzeigen. 2 gives the flat pie; 3 and 7 give the 3D one.
        dlg.Anzeigen();
        EXPECT_EQ(dlg.Chart()->Chart().ChartType(), typ) << ini;
    }
}

TEST_F(ViewPanels, ChartShowsTheErrorLineAndKeepsItsLastResults) {
    CGrafikDlg dlg(nullptr);
    dlg.show();
    const PieChart& chart = dlg.Chart()->Chart();
    // Reads the four slices at the time of each call, because chart is captured by reference.
    // Columns count from 1, so slice n lands at index n - 1.
    const auto werte = [&chart] {
        std::vector<double> werte;
        for (int spalte = GRAFIK_STEUER; spalte <= GRAFIK_SOZIAL; ++spalte) {
            werte.push_back(chart.Data(1, spalte));
        }
        return werte;
    };
    // Opened while a code stands: no slices, neither placeholders nor the payout.
    dlg.Uebernehmen(m_b, 16);
    dlg.Anzeigen();
    EXPECT_TRUE(dlg.Fehlerzeile()->isVisible());
    EXPECT_EQ(werte(), std::vector<double>(4, 0.0));

    dlg.Uebernehmen(m_b, 0);
    dlg.Anzeigen();
    EXPECT_FALSE(dlg.Fehlerzeile()->isVisible());
    const std::vector<double> ergebnis = werte();
    EXPECT_DOUBLE_EQ(ergebnis[GRAFIK_NETTO - 1], 1888.89);
    // A failed calculation: deductions cleared, the payout left standing.
    Berechnung fehlgeschlagen{};
    // Differs from the 1888.89 on display, so a panel that took over the failed record's payout
    // would be noticed.
    fehlgeschlagen.m_dAuszahlung = 2500;
    for (const int16_t code : {16, 80}) {
        dlg.Uebernehmen(fehlgeschlagen, code);
        dlg.Anzeigen();
        EXPECT_TRUE(dlg.Fehlerzeile()->isVisible()) << code;
        EXPECT_EQ(werte(), ergebnis) << code;
    }
}

// Qt passes a key event on to the parent widget when the child ignores it, so this counts the keys
// the panel let through.
class KeyRecorder : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* /*event*/) override { ++keys; }
};

TEST_F(ViewPanels, EnterAndEscapeStayInsideThePanel) {
    KeyRecorder parent;
    // On the heap without a delete, since the parent widget destroys its children.
    auto* pDlg = new CErgebnisDlg(&parent);
    parent.show();
    // The button appears only with this flag set, and it's the target of the keys.
    m_b.m_cGemildert = 1;
    pDlg->Uebernehmen(m_b, 0);
    pDlg->Anzeigen();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(pDlg->GemildertButton(), key);
    EXPECT_EQ(parent.keys, 0);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // Counter-check that keys can reach the parent at all; without it, a count of 0 could just
    // mean that nothing is ever passed on.
    QTest::keyClick(pDlg->GemildertButton(), Qt::Key_A);
    EXPECT_EQ(parent.keys, 1);
}

} // namespace
