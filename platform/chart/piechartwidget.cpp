/*
 * Paints the chart anew over the widget's whole rectangle on each paint event.
 */
#include "platform/chart/piechartwidget.h"

#include <QPainter>

PieChartWidget::PieChartWidget(QWidget* parent) : QWidget(parent) {
    // Fits because Draw first fills the whole rectangle with the backdrop.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PieChartWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    m_chart.Draw(painter, rect());
}
