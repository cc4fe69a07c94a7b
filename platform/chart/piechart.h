// A pie chart of one row of labelled values: flat, or tilted with depth; percentages on the
// slices, a legend with colour boxes, a solid backdrop. Rows and columns count from 1.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include <cstdint>

class QPainter;
class QRect;

constexpr int CHART_TYPE_PIE_3D = 13;
constexpr int CHART_TYPE_PIE_2D = 14;

// Legend positions, numbered like a numeric keypad (7 top left ... 6 right ... 3 bottom
// right); 5 is not a position.
constexpr int LEGEND_RIGHT = 6;

class PieChart {
public:
    PieChart();

    // Non-zero when both are at least 1; the values are cleared, labels and colours kept.
    std::int16_t SetSize(int rows, int columns);
    int Rows() const { return m_rows; }
    int Columns() const { return static_cast<int>(m_columns.size()); }

    // Each non-zero when the column (and row) exists.
    std::int16_t SetColumnLabel(int column, const QString& label);
    std::int16_t SetColumnColor(int column, const QColor& colour);
    std::int16_t SetData(int row, int column, double value);
    QString ColumnLabel(int column) const;
    QColor ColumnColor(int column) const;
    double Data(int row, int column) const;

    // Placeholder values of 1 to 100 in every cell.
    void RandomFill();

    // CHART_TYPE_PIE_3D or CHART_TYPE_PIE_2D; non-zero when the type is one of them.
    std::int16_t SetChartType(int type);
    int ChartType() const { return m_type; }

    void SetBackdrop(const QColor& colour) { m_backdrop = colour; }
    QColor Backdrop() const { return m_backdrop; }
    void SetPointLabelFont(const QFont& font) { m_labelFont = font; }
    QFont PointLabelFont() const { return m_labelFont; }
    void SetLegendFont(const QFont& font) { m_legendFont = font; }
    QFont LegendFont() const { return m_legendFont; }
    // shown 0 hides the legend; non-zero when the position is one of the keypad positions.
    std::int16_t SetLegendLocation(int shown, int position);

    // Share of the first row's total for the column, 0 ... 1; values below 0 count as 0.
    double Share(int column) const;

    // Draws the first row into the rectangle.
    void Draw(QPainter& painter, const QRect& area) const;

private:
    struct Column {
        QString label;
        QColor colour;
    };
    bool IsColumn(int column) const { return column >= 1 && column <= Columns(); }
    bool IsCell(int row, int column) const { return row >= 1 && row <= m_rows && IsColumn(column); }
    double& Cell(int row, int column) { return m_values[(row - 1) * Columns() + column - 1]; }
    double Cell(int row, int column) const { return m_values[(row - 1) * Columns() + column - 1]; }

    int m_rows = 1;
    QVector<Column> m_columns;
    QVector<double> m_values;
    int m_type = CHART_TYPE_PIE_2D;
    QColor m_backdrop = Qt::white;
    QFont m_labelFont;
    QFont m_legendFont;
    bool m_legendShown = true;
    int m_legendPosition = LEGEND_RIGHT;
};
