/*
 * Holds a grid of values with a label and a colour per column, and paints its first row as a pie.
 * Draw works from the outside in: it cuts the legend's strip off the area, reserves room for the
 * percentages, fits the ellipse and turns the result of Share into slices. It then paints walls,
 * top faces, percentages and legend in that order, so later parts lie over earlier ones. The
 * setters that return a number answer 0 and change nothing when an argument is refused. Columns
 * count from 1 in the calls but from 0 in the vectors.
 */
#include "platform/chart/piechart.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int MARGIN = 4;
// The tilted pie: height of the top face and depth, each as a share of its width.
constexpr double TILT = 0.5;
constexpr double DEPTH = 0.12;
// Shares below this would only read "0,0 %".
constexpr double SMALLEST_LABELLED_SHARE = 0.0005;

const QColor DEFAULT_COLOURS[] = {Qt::red, Qt::yellow, Qt::blue, Qt::green, Qt::cyan, Qt::magenta};

// Where the pie and the legend go inside the chart's rectangle.
struct Layout {
    QRectF pieArea;
    QRectF legend;
};

// A slice's angles in degrees, counter-clockwise from three o'clock, as QPainterPath counts.
struct Slice {
    int column;
    double start;
    double span; // negative: slices run clockwise from twelve o'clock
};

// The angle is that of a circle squeezed into the rectangle. The sine is subtracted because y
// grows downwards on the painter while the angles run counter-clockwise, so 90 degrees is the top.
QPointF PointOnEllipse(const QRectF& ellipse, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {ellipse.center().x() + ellipse.width() / 2.0 * std::cos(radians),
            ellipse.center().y() - ellipse.height() / 2.0 * std::sin(radians)};
}

QPainterPath SlicePath(const QRectF& ellipse, const Slice& slice) {
    QPainterPath path;
    // A full circle gets no centre point, which would otherwise draw a radius line from the middle
    // to twelve o'clock.
    if (slice.span <= -360.0) {
        path.addEllipse(ellipse);
        return path;
    }
    path.moveTo(ellipse.center());
    path.arcTo(ellipse, slice.start, slice.span);
    path.closeSubpath();
    return path;
}

// The part of a slice's outer wall that faces the viewer (the lower half, 180 to 360 degrees).
QPainterPath WallPath(const QRectF& top, double depth, const Slice& slice) {
    // Slices run clockwise, so their end is the smaller angle. The wall is measured from there
    // upwards, with from brought into 0 to 360; to can therefore reach beyond 360. Start 90 and
    // span -180 give from 270 and to 450, of which 270 to 360 faces the viewer.
    const double sweep = -slice.span;
    double from = std::fmod(slice.start + slice.span, 360.0);
    if (from < 0.0)
        from += 360.0;
    const double to = from + sweep;
    const QRectF bottom = top.translated(0.0, depth);
    QPainterPath path;
    // 540 is the front half one turn later. A slice from 300 to 600 shows two separate pieces of
    // wall, 300 to 360 and 540 to 600.
    for (double frontStart : {180.0, 540.0}) {
        const double a = std::max(from, frontStart);
        const double b = std::min(to, frontStart + 180.0);
        if (b <= a)
            continue;
        // The outline follows the top edge from a to b, drops by the depth, and returns along the
        // bottom edge with the negative sweep.
        path.moveTo(PointOnEllipse(top, a));
        path.arcTo(top, a, b - a);
        path.lineTo(PointOnEllipse(bottom, b));
        path.arcTo(bottom, b, a - b);
        path.closeSubpath();
    }
    return path;
}

QString PercentText(double share) {
    // QString::number writes a point in every locale, so the comma is put in by hand: 0.125
    // becomes "12,5 %".
    return QString::number(share * 100.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" %");
}

} // namespace

PieChart::PieChart() {
    SetSize(1, 4);
}

std::int16_t PieChart::SetSize(int rows, int columns) {
    if (rows < 1 || columns < 1)
        return 0;
    // The old count is taken before the resize so that only added columns get a default colour;
    // the colours repeat after the sixth column. When the grid shrinks, the loop does not run.
    const int kept = Columns();
    m_columns.resize(columns);
    for (int column = kept; column < columns; ++column)
        m_columns[column].colour = DEFAULT_COLOURS[column % std::size(DEFAULT_COLOURS)];
    m_rows = rows;
    // Cells lie row after row, so a new column count would shift old values into other cells; all
    // are reset to 0.
    m_values.fill(0.0, rows * columns);
    return 1;
}

std::int16_t PieChart::SetColumnLabel(int column, const QString& label) {
    if (!IsColumn(column))
        return 0;
    m_columns[column - 1].label = label;
    return 1;
}

std::int16_t PieChart::SetColumnColor(int column, const QColor& colour) {
    if (!IsColumn(column))
        return 0;
    m_columns[column - 1].colour = colour;
    return 1;
}

std::int16_t PieChart::SetData(int row, int column, double value) {
    // A NaN or an infinity would spoil the total that Share divides by, and with it every slice.
    if (!IsCell(row, column) || !std::isfinite(value))
        return 0;
    Cell(row, column) = value;
    return 1;
}

QString PieChart::ColumnLabel(int column) const {
    return IsColumn(column) ? m_columns[column - 1].label : QString();
}

QColor PieChart::ColumnColor(int column) const {
    return IsColumn(column) ? m_columns[column - 1].colour : QColor();
}

double PieChart::Data(int row, int column) const {
    return IsCell(row, column) ? Cell(row, column) : 0.0;
}

void PieChart::RandomFill() {
    // The upper bound is exclusive, so 101 gives values up to 100.
    for (double& value : m_values)
        value = QRandomGenerator::global()->bounded(1, 101);
}

std::int16_t PieChart::SetChartType(int type) {
    if (type != CHART_TYPE_PIE_3D && type != CHART_TYPE_PIE_2D)
        return 0;
    m_type = type;
    return 1;
}

std::int16_t PieChart::SetLegendLocation(int shown, int position) {
    // A refused position leaves the shown flag as it was, too.
    if (position < 1 || position > 9 || position == 5)
        return 0;
    m_legendShown = shown != 0;
    m_legendPosition = position;
    return 1;
}

// Negative values count as 0 in the total as well as in the column itself: 30, -5 and 10 give
// 0.75, 0 and 0.25. Without any positive value each share is 0, which avoids dividing by zero.
double PieChart::Share(int column) const {
    if (!IsColumn(column))
        return 0.0;
    double total = 0.0;
    for (int c = 1; c <= Columns(); ++c)
        total += std::max(Cell(1, c), 0.0);
    return total > 0.0 ? std::max(Cell(1, column), 0.0) / total : 0.0;
}

namespace {

// Width is margin, colour box, gap, widest label and margin. The line height must stay equal to
// the one in Draw, or the rows no longer fit the box.
QSizeF LegendSize(const QFont& font, const QStringList& labels) {
    const QFontMetricsF metrics(font);
    double widest = 0.0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const double line = metrics.height() + 2.0;
    return {6.0 + metrics.height() + 4.0 + widest + 6.0, 6.0 + labels.size() * line + 2.0};
}

// The legend beside the pie, or above or below it for the middle keypad positions 8 and 2.
Layout PlaceLegend(const QRectF& area, const QSizeF& legendSize, int position) {
    // Position 6 gives column 2 and row 1, the right edge at half height; position 7 gives column
    // 0 and row 2, the top left corner.
    const int column = (position - 1) % 3; // 0 left, 1 middle, 2 right
    const int row = (position - 1) / 3;    // 0 bottom, 1 middle, 2 top
    const double x = column == 0   ? area.left()
                     : column == 1 ? area.center().x() - legendSize.width() / 2.0
                                   : area.right() - legendSize.width();
    const double y = row == 2   ? area.top()
                     : row == 1 ? area.center().y() - legendSize.height() / 2.0
                                : area.bottom() - legendSize.height();
    Layout layout{area, QRectF(QPointF(x, y), legendSize)};
    const double gap = legendSize.width() + MARGIN;
    const double vgap = legendSize.height() + MARGIN;
    // The column is tested first, so a corner legend takes a strip off the side and not off the
    // height. Only 8 and 2 reach the last two branches, since SetLegendLocation refuses 5.
    if (column == 0)
        layout.pieArea.setLeft(area.left() + gap);
    else if (column == 2)
        layout.pieArea.setRight(area.right() - gap);
    else if (row == 2)
        layout.pieArea.setTop(area.top() + vgap);
    else
        layout.pieArea.setBottom(area.bottom() - vgap);
    return layout;
}

} // namespace

void PieChart::Draw(QPainter& painter, const QRect& area) const {
    // Pen, brush, font and render hints change below; the restore at the end hands the caller's
    // settings back.
    painter.save();
    painter.fillRect(area, m_backdrop);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRectF inner = QRectF(area).adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    QStringList labels;
    for (const Column& column : m_columns)
        labels << column.label;
    const Layout layout =
        m_legendShown ? PlaceLegend(inner, LegendSize(m_legendFont, labels), m_legendPosition)
                      : Layout{inner, QRectF()};

    // Room for the percentages around the pie.
    const QFontMetricsF labelMetrics(m_labelFont);
    // Measured with "100,0 %", the widest text expected, and reserved on both sides.
    const double labelWidth = labelMetrics.horizontalAdvance(PercentText(1.0)) + 4.0;
    const double labelHeight = labelMetrics.height() + 2.0;
    const QRectF room = layout.pieArea.adjusted(labelWidth, labelHeight, -labelWidth, -labelHeight);
    const bool tilted = m_type == CHART_TYPE_PIE_3D;
    // A tilted pie is TILT + DEPTH = 0.62 of its width high, so a room 310 high allows a width of
    // 500, with a top face of 250 and a wall of 60. In a rectangle too small for the labels the
    // room turns negative, and the width is held at 0.
    const double width =
        std::max(0.0, tilted ? std::min(room.width(), room.height() / (TILT + DEPTH))
                             : std::min(room.width(), room.height()));
    const double depth = tilted ? width * DEPTH : 0.0;
    const double height = tilted ? width * TILT : width;
    // Top face and wall are centred together as one figure.
    const QRectF top(room.center().x() - width / 2.0, room.center().y() - (height + depth) / 2.0,
                     width, height);

    // Each slice starts where the previous one ended: shares 0.25 and 0.75 start at 90 and 0
    // degrees. Columns without a share get no slice.
    QVector<Slice> slices;
    double done = 0.0;
    for (int column = 1; column <= Columns(); ++column) {
        const double share = Share(column);
        if (share <= 0.0)
            continue;
        slices.append({column, 90.0 - done * 360.0, -share * 360.0});
        done += share;
    }

    painter.setPen(QPen(Qt::black, 1.0));
    // Without any positive value only the outline is drawn, and the slice loops below have nothing
    // to do.
    if (slices.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(top);
    }
    // All walls are painted before the first top face, so that no wall's outline lies across a
    // top.
    for (const Slice& slice : slices) {
        if (!tilted)
            break;
        painter.setBrush(ColumnColor(slice.column).darker(150));
        painter.drawPath(WallPath(top, depth, slice));
    }
    for (const Slice& slice : slices) {
        painter.setBrush(ColumnColor(slice.column));
        painter.drawPath(SlicePath(top, slice));
    }

    painter.setFont(m_labelFont);
    for (const Slice& slice : slices) {
        const double share = Share(slice.column);
        if (share < SMALLEST_LABELLED_SHARE)
            continue;
        const double middle = slice.start + slice.span / 2.0;
        const double radians = middle * std::numbers::pi / 180.0;
        // A negative sine means the lower half. There the ring reaches down by the depth as well,
        // so that the text clears the wall.
        const bool front = std::sin(radians) < 0.0;
        const QRectF ring = top.adjusted(-6.0, -6.0, 6.0, 6.0 + (front ? depth : 0.0));
        const QPointF anchor = PointOnEllipse(ring, middle);
        const QString text = PercentText(share);
        const QSizeF size(labelMetrics.horizontalAdvance(text), labelMetrics.height());
        // Moves the text outwards by half its own size in the slice's direction, so that its inner
        // side and not its middle meets the ring: at 0 degrees the text begins exactly at the
        // anchor.
        const QPointF centre(anchor.x() + std::cos(radians) * size.width() / 2.0,
                             anchor.y() - std::sin(radians) * size.height() / 2.0);
        painter.drawText(QRectF(centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0,
                                size.width() + 1.0, size.height()),
                         Qt::AlignCenter, text);
    }

    if (m_legendShown) {
        // Without antialiasing the straight edges of the box and the swatches stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRectF box = layout.legend;
        painter.setBrush(m_backdrop);
        painter.drawRect(box);
        painter.setFont(m_legendFont);
        const QFontMetricsF metrics(m_legendFont);
        const double line = metrics.height() + 2.0;
        // Every column is listed, even one whose share is 0 and that has no slice.
        for (int column = 1; column <= Columns(); ++column) {
            const double y = box.top() + 4.0 + (column - 1) * line;
            const QRectF swatch(box.left() + 6.0, y + 2.0, metrics.height() - 2.0,
                                metrics.height() - 2.0);
            painter.setBrush(ColumnColor(column));
            painter.drawRect(swatch);
            painter.drawText(
                QRectF(swatch.right() + 4.0, y, box.right() - swatch.right() - 4.0, line),
                Qt::AlignLeft | Qt::AlignVCenter, ColumnLabel(column));
        }
    }
    painter.restore();
}
