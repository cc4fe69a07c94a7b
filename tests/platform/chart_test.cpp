/*
 * Draws a pie chart into off-screen images and judges it by its pixels. The fixture gives each
 * test a fresh chart with four coloured columns, SetValues fills its one row, and Render paints it
 * over black. Regions then gathers, per exact colour, the pixel count, position sums and bounding
 * box, from which the tests deduce shares, angles, tilt and legend boxes. The last two tests check
 * what the chart refuses and how a widget paints a chart of its own.
 */
#include "platform/chart/piechart.h"
#include "platform/chart/piechartwidget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>

namespace {

const QColor STEUER(255, 0, 0);
const QColor NETTO(255, 255, 0);
const QColor SONSTIGE(0, 0, 255);
const QColor SOZIAL(0, 255, 0);
const QColor BACKDROP(192, 192, 192);

// The chart as the result panel sets it up.
void SetUpLikeTheResultPanel(PieChart& chart) {
    chart.SetSize(1, 4);
    chart.SetBackdrop(BACKDROP);
    chart.SetLegendLocation(1, LEGEND_RIGHT);
    QFont font = chart.PointLabelFont();
    font.setPointSize(8);
    chart.SetPointLabelFont(font);
    chart.SetLegendFont(font);
    const char* const labels[] = {"Steuer", "Netto", "Sonstige Abzüge", "Sozialabgaben"};
    const QColor colours[] = {STEUER, NETTO, SONSTIGE, SOZIAL};
    for (int column = 1; column <= 4; ++column) {
        chart.SetColumnLabel(column, QString::fromUtf8(labels[column - 1]));
        chart.SetColumnColor(column, colours[column - 1]);
    }
}

// Sums for one colour. The box starts inside out, left and top at 1048576 and right and bottom at
// -1, so that the first pixel sets all four edges.
struct Region {
    long pixels = 0;
    double x = 0.0;
    double y = 0.0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    // With no pixels this is 0.0 / 0, which is NaN, so the comparisons made with it fail instead
    // of passing on an invented point.
    QPointF Centroid() const { return {x / pixels, y / pixels}; }
};

std::map<QRgb, Region> Regions(const QImage& image, QRect within) {
    std::map<QRgb, Region> regions;
    // QRect::bottom() and right() name the last row and column inside the rectangle, 239 and 399
    // for a 400 by 240 image, hence the <=.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // QColor::rgb() carries alpha 255, so forcing the alpha bits makes the keys comparable
            // with it whatever format the image has.
            Region& r = regions[image.pixel(x, y) | 0xFF000000u];
            ++r.pixels;
            r.x += x;
            r.y += y;
            r.left = std::min(r.left, x);
            r.right = std::max(r.right, x);
            r.top = std::min(r.top, y);
            r.bottom = std::max(r.bottom, y);
        }
    }
    return regions;
}

QImage Render(const PieChart& chart, QSize size = {400, 240}) {
    QImage image(size, QImage::Format_RGB32);
    // Black is none of the chart's colours here, so an area that Draw leaves unpainted cannot pass
    // for backdrop.
    image.fill(Qt::black);
    QPainter painter(&image);
    chart.Draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

class Chart : public ::testing::Test {
protected:
    void SetUp() override { SetUpLikeTheResultPanel(chart); }
    // A failed ASSERT_NE leaves only this helper, not the calling test, which then goes on with
    // the columns stored so far.
    void SetValues(double steuer, double netto, double sonstige, double sozial) {
        const double values[] = {steuer, netto, sonstige, sozial};
        for (int column = 1; column <= 4; ++column)
            ASSERT_NE(chart.SetData(1, column, values[column - 1]), 0);
    }
    long Pixels(const std::map<QRgb, Region>& regions, const QColor& colour) {
        const auto found = regions.find(colour.rgb());
        return found == regions.end() ? 0 : found->second.pixels;
    }

    PieChart chart;
};

TEST_F(Chart, FlatPieSlicesRunClockwiseFromTwelveWithTheirShares) {
    chart.SetChartType(CHART_TYPE_PIE_2D);
    chart.SetLegendLocation(0, LEGEND_RIGHT);
    SetValues(250.0, 500.0, 0.0, 250.0);
    const QImage image = Render(chart);
    EXPECT_EQ(image.pixelColor(0, 0), BACKDROP);

    auto regions = Regions(image, image.rect());
    const long steuer = Pixels(regions, STEUER);
    const long netto = Pixels(regions, NETTO);
    const long sozial = Pixels(regions, SOZIAL);
    EXPECT_EQ(Pixels(regions, SONSTIGE), 0);
    ASSERT_GT(steuer, 1000);
    // The divisor holds only the three fills, which keeps outline and label pixels out. Of 1000 in
    // total, Netto's 500 is 0.5, and the two slices of 250 should have equal areas.
    EXPECT_NEAR(static_cast<double>(netto) / (steuer + netto + sozial), 0.5, 0.02);
    EXPECT_NEAR(static_cast<double>(steuer) / sozial, 1.0, 0.03);

    // Steuer from twelve to three o'clock, Netto the lower half, Sozialabgaben the upper left.
    const QPointF centre(200, 120);
    const QPointF s = regions[STEUER.rgb()].Centroid() - centre;
    const QPointF n = regions[NETTO.rgb()].Centroid() - centre;
    const QPointF z = regions[SOZIAL.rgb()].Centroid() - centre;
    // Image y grows downwards, so a negative y lies above the centre. Netto spans the turn from
    // 0.25 to 0.75, so its centroid sits straight below with x near 0.
    EXPECT_GT(s.x(), 10);
    EXPECT_LT(s.y(), -10);
    EXPECT_NEAR(n.x(), 0, 2);
    EXPECT_GT(n.y(), 10);
    EXPECT_LT(z.x(), -10);
    EXPECT_LT(z.y(), -10);
    // Netto is exactly the lower half, so its width is the diameter and its depth below y = 120
    // the radius.
    const Region& all = regions[NETTO.rgb()];
    EXPECT_NEAR(all.right - all.left, 2 * (all.bottom - 120), 4) << "a round pie";
}

TEST_F(Chart, TiltedPieIsFlatterAndShowsDarkerWalls) {
    SetValues(0.0, 700.0, 0.0, 0.0);
    chart.SetLegendLocation(0, LEGEND_RIGHT);
    chart.SetChartType(CHART_TYPE_PIE_2D);
    auto flat = Regions(Render(chart), QRect(0, 0, 400, 240));
    ASSERT_EQ(chart.SetChartType(CHART_TYPE_PIE_3D), 1);
    auto tilted = Regions(Render(chart), QRect(0, 0, 400, 240));

    // darker(150) divides the brightness by 1.5, which turns (255, 255, 0) into (170, 170, 0).
    const QColor wall = NETTO.darker(150);
    EXPECT_EQ(Pixels(flat, wall), 0);
    EXPECT_GT(Pixels(tilted, wall), 200);
    const Region& top = tilted[NETTO.rgb()];
    const Region& side = tilted[wall.rgb()];
    EXPECT_GT(side.Centroid().y(), top.Centroid().y()) << "the wall is below the top face";
    const Region& round = flat[NETTO.rgb()];
    EXPECT_NEAR(round.right - round.left, round.bottom - round.top, 4);
    EXPECT_GT(top.right - top.left, 1.8 * (top.bottom - top.top));
}

TEST_F(Chart, NearlyZeroPayoutStillGivesANettoSliceAndLegendEntry) {
    for (int type : {CHART_TYPE_PIE_2D, CHART_TYPE_PIE_3D}) {
        SCOPED_TRACE(type);
        chart.SetChartType(type);
        SetValues(0.0, 0.001, 0.0, 0.0);
        EXPECT_DOUBLE_EQ(chart.Share(2), 1.0);
        const QImage image = Render(chart);
        auto pie = Regions(image, QRect(0, 0, 200, 240));
        EXPECT_GT(Pixels(pie, NETTO), 3000) << "the whole pie is Netto";

        // Netto's share is now 0.001 / 550.001, about 0.000002, too thin to rely on a pixel of its
        // slice, so its legend box is counted instead.
        SetValues(200.0, 0.001, 50.0, 300.0);
        EXPECT_GT(chart.Share(2), 0.0);
        // The legend at the right keeps a box of every column, Netto included.
        auto legend = Regions(Render(chart), QRect(250, 0, 150, 240));
        for (const QColor& colour : {STEUER, NETTO, SONSTIGE, SOZIAL})
            EXPECT_GT(Pixels(legend, colour), 20) << colour.name().toStdString();
    }
}

TEST_F(Chart, NegativeOrMissingValuesGiveNoSlice) {
    chart.SetChartType(CHART_TYPE_PIE_2D);
    chart.SetLegendLocation(0, LEGEND_RIGHT);
    // The -50 is accepted as data but left out of the total: 100 / 200 gives 0.5, whereas counting
    // it would give 100 / 150.
    SetValues(100.0, 100.0, -50.0, 0.0);
    EXPECT_DOUBLE_EQ(chart.Share(3), 0.0);
    EXPECT_DOUBLE_EQ(chart.Share(1), 0.5);
    auto regions = Regions(Render(chart), QRect(0, 0, 400, 240));
    EXPECT_EQ(Pixels(regions, SONSTIGE), 0);

    SetValues(0.0, 0.0, 0.0, 0.0);
    regions = Regions(Render(chart), QRect(0, 0, 400, 240));
    for (const QColor& colour : {STEUER, NETTO, SONSTIGE, SOZIAL})
        EXPECT_EQ(Pixels(regions, colour), 0);
}

TEST_F(Chart, PercentLabelsSitOutsideTheSlices) {
    chart.SetChartType(CHART_TYPE_PIE_2D);
    chart.SetLegendLocation(0, LEGEND_RIGHT);
    SetValues(1.0, 0.0, 0.0, 0.0);
    const QImage image = Render(chart);
    // The one label "100,0 %" stands at the middle of its slice, below six o'clock; above the
    // pie (clear of its outline) there is only the backdrop.
    const auto all = Regions(image, image.rect());
    const Region& pie = all.at(STEUER.rgb());
    // Counts whatever in the band is not backdrop, so label, outline and fill count alike.
    const auto written = [&](QRect band) {
        const auto regions = Regions(image, band);
        return band.width() * band.height() - Pixels(regions, BACKDROP);
    };
    EXPECT_GT(written(QRect(150, pie.bottom + 4, 100, 240 - pie.bottom - 4)), 20);
    EXPECT_EQ(written(QRect(0, 0, 400, pie.top - 3)), 0);
}

TEST_F(Chart, RefusesWhatItCannotShow) {
    EXPECT_EQ(chart.SetChartType(12), 0);
    // SetUp picks no type, so this also fixes the flat pie as the type of a new chart.
    EXPECT_EQ(chart.ChartType(), CHART_TYPE_PIE_2D);
    EXPECT_EQ(chart.SetData(1, 5, 1.0), 0);
    EXPECT_EQ(chart.SetData(2, 1, 1.0), 0);
    EXPECT_EQ(chart.SetData(1, 1, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(chart.SetColumnLabel(0, "x"), 0);
    EXPECT_EQ(chart.SetLegendLocation(1, 5), 0);
    EXPECT_EQ(chart.SetSize(0, 4), 0);
    chart.RandomFill();
    for (int column = 1; column <= 4; ++column) {
        EXPECT_GE(chart.Data(1, column), 1.0);
        EXPECT_LE(chart.Data(1, column), 100.0);
    }
    EXPECT_EQ(chart.ColumnLabel(4), "Sozialabgaben");
}

TEST_F(Chart, WidgetDrawsOverItsWholeArea) {
    PieChartWidget widget;
    // This sets up the widget's own chart through a reference; the fixture's chart plays no part
    // here.
    SetUpLikeTheResultPanel(widget.Chart());
    widget.Chart().SetData(1, 2, 1.0);
    widget.resize(300, 180);
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), BACKDROP);
    EXPECT_EQ(image.pixelColor(299, 179), BACKDROP);
    EXPECT_GT(Pixels(Regions(image, image.rect()), NETTO), 1000);
}

} // namespace
