// A widget that shows a pie chart over its whole area.
#pragma once

#include "platform/chart/piechart.h"

#include <QWidget>

class PieChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit PieChartWidget(QWidget* parent = nullptr);

    // Change the chart, then call update() to have it redrawn.
    PieChart& Chart() { return m_chart; }
    const PieChart& Chart() const { return m_chart; }

    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PieChart m_chart;
};
