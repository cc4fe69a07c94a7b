/*
 * Draws the pictures' basic shapes on whole pixels, so that they keep hard edges at small sizes.
 * Rectangles and single pixels are the base; lines, ellipses, dithers and bevels are built from
 * them, and sheets, coins and figures from those in turn. Positions name the top left pixel and
 * sizes count pixels, so the last column is x + w - 1. Nothing is kept between calls except what
 * the painter holds, and later calls paint over earlier ones, which makes the order of calls the
 * layering.
 */
#include "resources/pictures/zeichnen.h"

#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace bild {

// Zero or negative sizes draw nothing, so callers may pass reduced sizes such as w - 2 without
// checking them.
void Flaeche(QPainter& p, int x, int y, int w, int h, const QColor& farbe) {
    if (w > 0 && h > 0)
        p.fillRect(QRect(x, y, w, h), farbe);
}

void Rahmen(QPainter& p, int x, int y, int w, int h, const QColor& farbe) {
    Flaeche(p, x, y, w, 1, farbe);
    Flaeche(p, x, y + h - 1, w, 1, farbe);
    Flaeche(p, x, y, 1, h, farbe);
    Flaeche(p, x + w - 1, y, 1, h, farbe);
}

void Kasten(QPainter& p, int x, int y, int w, int h, const QColor& fuellung, const QColor& umriss) {
    Flaeche(p, x, y, w, h, fuellung);
    Rahmen(p, x, y, w, h, umriss);
}

// Two nested one-pixel edges. Sunken is not just raised with its colours swapped: the outer and
// inner tones change places too, so black lies inside at the top left instead of outside at the
// bottom right.
void Kante3d(QPainter& p, int x, int y, int w, int h, bool erhaben) {
    const QColor& aussenHell = erhaben ? HELLGRAU : GRAU;
    const QColor& innenHell = erhaben ? WEISS : SCHWARZ;
    const QColor& aussenDunkel = erhaben ? SCHWARZ : WEISS;
    const QColor& innenDunkel = erhaben ? GRAU : HELLGRAU;
    Flaeche(p, x, y, w, 1, aussenHell);
    Flaeche(p, x, y, 1, h, aussenHell);
    Flaeche(p, x + 1, y + 1, w - 2, 1, innenHell);
    Flaeche(p, x + 1, y + 1, 1, h - 2, innenHell);
    // The lower and right edges follow the upper and left ones and so win the two corners they
    // share, top right and bottom left.
    Flaeche(p, x, y + h - 1, w, 1, aussenDunkel);
    Flaeche(p, x + w - 1, y, 1, h, aussenDunkel);
    Flaeche(p, x + 1, y + h - 2, w - 2, 1, innenDunkel);
    Flaeche(p, x + w - 2, y + 1, 1, h - 2, innenDunkel);
}

// Bresenham, so that a line covers exactly the pixels it would on a plain bitmap.
void Linie(QPainter& p, int x1, int y1, int x2, int y2, const QColor& farbe) {
    // dy is kept negative so that one error value serves all directions. From 0, 0 to 3, 1 it
    // starts at 3 - 1 = 2 and the pixels are 0,0 then 1,0 then 2,1 then 3,1. Both end points are
    // drawn, and equal ends give a single pixel.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int fehler = dx + dy;
    while (true) {
        Punkt(p, x1, y1, farbe);
        if (x1 == x2 && y1 == y2)
            return;
        // Taken once before either step, since both tests must see the same error; a diagonal move
        // is both of them succeeding.
        const int doppelt = 2 * fehler;
        if (doppelt >= dy) {
            fehler += dy;
            x1 += sx;
        }
        if (doppelt <= dx) {
            fehler += dx;
            y1 += sy;
        }
    }
}

void Punkt(QPainter& p, int x, int y, const QColor& farbe) {
    p.fillRect(QRect(x, y, 1, 1), farbe);
}

// The outline runs through pixel centres, so the fill meets the outline pixels exactly.
void Vieleck(QPainter& p, std::initializer_list<QPoint> punkte, const QColor& fuellung,
             const QColor& umriss) {
    QPolygonF flaeche;
    for (const QPoint& punkt : punkte)
        flaeche << QPointF(punkt.x() + 0.5, punkt.y() + 0.5);
    QPainterPath pfad;
    pfad.addPolygon(flaeche);
    pfad.closeSubpath();
    p.fillPath(pfad, fuellung);
    // Equal colours mean fill alone, so the edge pixels are then left to the painter's fill rule
    // and the shape can come out slightly smaller.
    if (umriss == fuellung)
        return;
    const std::vector<QPoint> ecken(punkte);
    for (std::size_t i = 0; i < ecken.size(); ++i) {
        const QPoint& a = ecken[i];
        // The modulo joins the last corner back to the first. An empty list never enters the loop,
        // so there is no division by zero.
        const QPoint& b = ecken[(i + 1) % ecken.size()];
        Linie(p, a.x(), a.y(), b.x(), b.y(), umriss);
    }
}

namespace {

bool InEllipse(int px, int py, double cx, double cy, double rx, double ry) {
    const double u = (px + 0.5 - cx) / rx;
    const double v = (py + 0.5 - cy) / ry;
    return u * u + v * v <= 1.0;
}

} // namespace

// A pixel belongs to the ellipse if its centre does. In a 4 x 4 box the corner pixel gives 0.75² +
// 0.75² = 1.125 and is dropped, its neighbour on the edge 0.625 and is kept. Outline pixels are
// those with an outside neighbour above, below, left or right. Each pixel is painted once, as
// outline or as fill, so a transparent fill leaves the background alone.
void Ellipse(QPainter& p, int x, int y, int w, int h, const QColor& fuellung,
             const QColor& umriss) {
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    const double cx = x + rx;
    const double cy = y + ry;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (!InEllipse(px, py, cx, cy, rx, ry))
                continue;
            const bool rand =
                !InEllipse(px - 1, py, cx, cy, rx, ry) || !InEllipse(px + 1, py, cx, cy, rx, ry) ||
                !InEllipse(px, py - 1, cx, cy, rx, ry) || !InEllipse(px, py + 1, cx, cy, rx, ry);
            Punkt(p, px, py, rand ? umriss : fuellung);
        }
    }
}

void Raster(QPainter& p, int x, int y, int w, int h, const QColor& a, const QColor& b) {
    Flaeche(p, x, y, w, h, a);
    for (int py = y; py < y + h; ++py) {
        // The offset makes px and py both even or both odd whatever x is: with x = 3 and py = 2
        // the row starts at 4. The pattern thus hangs on the painter's origin, and neighbouring
        // areas join without a seam.
        for (int px = x + ((py + x) & 1); px < x + w; px += 2)
            Punkt(p, px, py, b);
    }
}

void Torte(QPainter& p, int x, int y, int d, std::initializer_list<Stueck> stuecke) {
    // The black disc shows through as a one-pixel rim, because the pieces stop at radius r - 1.
    Ellipse(p, x, y, d, d, SCHWARZ, SCHWARZ);
    const double r = d / 2.0;
    const double cx = x + r;
    const double cy = y + r;
    const double pi = 3.14159265358979323846;
    for (int py = y; py < y + d; ++py) {
        for (int px = x; px < x + d; ++px) {
            const double u = px + 0.5 - cx;
            const double v = py + 0.5 - cy;
            if (u * u + v * v > (r - 1) * (r - 1))
                continue;
            // Angle clockwise from twelve o'clock, 0 to 1.
            double winkel = std::atan2(u, -v) / (2 * pi);
            if (winkel < 0)
                winkel += 1;
            // The first piece whose running sum exceeds the angle gets the pixel. With shares of
            // 0.45, 0.25, 0.2 and 0.1 the sums are 0.45, 0.7, 0.9 and 1, so 0.75 falls to the
            // third. If the shares fall short of 1, the rest stays black.
            double bis = 0;
            for (const Stueck& stueck : stuecke) {
                bis += stueck.anteil;
                if (winkel < bis) {
                    Punkt(p, px, py, stueck.farbe);
                    break;
                }
            }
        }
    }
}

// Ordered dither from a at the top to b at the bottom, using just these two colours.
void Verlauf(QPainter& p, int x, int y, int w, int h, const QColor& a, const QColor& b) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int py = 0; py < h; ++py) {
        // Runs from 0 in the first row, where no threshold is below it, to 16 in the last, where
        // all are. At h = 61 row 30 gives 30 * 16 / 60 = 8, half of the pixels. A height of 1
        // would divide by zero and gets plain a.
        const int stufe = h > 1 ? py * 16 / (h - 1) : 0;
        for (int px = 0; px < w; ++px) {
            const bool zweite = bayer[py & 3][px & 3] < stufe;
            Punkt(p, x + px, y + py, zweite ? b : a);
        }
    }
}

// Size is in pixels, so text fits its box whatever the screen resolution. The style hint steers
// the choice of a substitute if the named family is not installed.
QFont Schrift(int pixelHoehe, bool fett, bool serifen) {
    QFont schrift(serifen ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    schrift.setStyleHint(serifen ? QFont::Serif : QFont::SansSerif);
    schrift.setPixelSize(pixelHoehe);
    schrift.setBold(fett);
    schrift.setStyleStrategy(QFont::NoAntialias);
    schrift.setHintingPreference(QFont::PreferFullHinting);
    return schrift;
}

// Font and pen stay set on the painter afterwards. The shapes here are not affected, since they
// are filled and never stroked with the pen.
void Text(QPainter& p, const QRect& r, int flags, const QString& text, const QFont& schrift,
          const QColor& farbe) {
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(r, flags, text);
}

// knick is the size of the turned-down corner and must stay below w and h, or the corner points
// change places. The second shape draws the fold over the same slanting edge.
void Blatt(QPainter& p, int x, int y, int w, int h, int knick) {
    Vieleck(p,
            {{x, y},
             {x + w - 1 - knick, y},
             {x + w - 1, y + knick},
             {x + w - 1, y + h - 1},
             {x, y + h - 1}},
            WEISS, SCHWARZ);
    Vieleck(p, {{x + w - 1 - knick, y}, {x + w - 1 - knick, y + knick}, {x + w - 1, y + knick}},
            HELLGRAU, SCHWARZ);
}

void Zeilen(QPainter& p, int x, int y, int w, int anzahl, int abstand, const QColor& farbe) {
    for (int i = 0; i < anzahl; ++i) {
        const int laenge = (i % 3 == 2) ? w * 2 / 3 : w;
        Flaeche(p, x, y + i * abstand, laenge, 1, farbe);
    }
}

void Muenze(QPainter& p, int x, int y, int d) {
    Ellipse(p, x, y, d, d, GELB, OLIV);
    // Small coins have no room for the rim.
    if (d >= 22)
        Ellipse(p, x + 2, y + 2, d - 4, d - 4, GELB, OLIV);
    // The lettering grows with the coin: d = 26 gives 26 * 9 / 20 = 11 pixels. Below 12 it is left
    // out as well, so a coin of 8 is a plain disc.
    if (d >= 12)
        Text(p, QRect(x, y, d, d), Qt::AlignCenter, QStringLiteral("DM"), Schrift(d * 9 / 20, true),
             OLIV);
}

void Person(QPainter& p, int x, int y, int w, int h, const QColor& kleidung) {
    const int kopf = w / 2;
    const int kopfX = x + (w - kopf) / 2;
    // One pixel above the head's lower end, so that head and body overlap without a gap.
    const int schulter = y + kopf * 6 / 5 - 1;
    p.save();
    p.setClipRect(QRect(x, y, w, h), Qt::IntersectClip);
    // The body is the upper half of an ellipse about twice as tall as the space left, cut off by
    // the clip. For y = 5, w = 13, h = 19 the head is 6 wide, the shoulders start at 11 and the
    // ellipse is 27 tall, of which 13 rows show. The row below closes the cut edge.
    Ellipse(p, x, schulter, w, 2 * (y + h - schulter) + 1, kleidung, SCHWARZ);
    p.restore();
    Flaeche(p, x, y + h - 1, w, 1, SCHWARZ);
    // Drawn last so that the head covers the top of the shoulders.
    Ellipse(p, kopfX, y, kopf, kopf * 6 / 5, HAUT, SCHWARZ);
}

} // namespace bild
