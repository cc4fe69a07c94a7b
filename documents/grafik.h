// The chart form of the result panel (dialog 133): how the payments split into taxes, net
// pay, other deductions and social contributions, as a flat or tilted pie.
#pragma once

#include "documents/ergebnis.h"

class PieChartWidget;

// Columns of the chart.
enum : int {
    GRAFIK_STEUER = 1,
    GRAFIK_NETTO = 2,
    GRAFIK_SONSTIGE = 3,
    GRAFIK_SOZIAL = 4,
};

// The shown "Netto" value when the payout is not above 0, so that the slice never vanishes.
inline constexpr double GRAFIK_NETTO_MINIMUM = 0.001;

class CGrafikDlg final : public CErgebnisAnzeige {
    Q_OBJECT
public:
    explicit CGrafikDlg(QWidget* parent);

    // Sets the values from the copy and the chart kind from the settings, then redraws. While
    // a code stands the chart keeps the last results it showed (none if it showed none yet).
    void Anzeigen() override;

    PieChartWidget* Chart() const { return m_pChart; }

private:
    void SetUp();
    void SetValues(const Berechnung& b);
    void ClearValues();
    // 2 or 3, from "Grundwerte"/"GrafikDim" (3 unless it holds 2).
    static int ReadDimension();

    PieChartWidget* m_pChart;
    bool m_bHatErgebnis = false;
};
