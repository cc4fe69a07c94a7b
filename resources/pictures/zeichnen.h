// Drawing helpers of the pictures: the sixteen standard colours and pixel-exact primitives.
// Every picture is drawn in logical pixels without antialiasing, so edges stay crisp at any
// device pixel ratio.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <initializer_list>

namespace bild {

// The sixteen colours of the standard display palette.
inline const QColor SCHWARZ{0, 0, 0};
inline const QColor DUNKELROT{128, 0, 0};
inline const QColor DUNKELGRUEN{0, 128, 0};
inline const QColor OLIV{128, 128, 0};
inline const QColor DUNKELBLAU{0, 0, 128};
inline const QColor VIOLETT{128, 0, 128};
inline const QColor PETROL{0, 128, 128};
inline const QColor HELLGRAU{192, 192, 192};
inline const QColor GRAU{128, 128, 128};
inline const QColor ROT{255, 0, 0};
inline const QColor GRUEN{0, 255, 0};
inline const QColor GELB{255, 255, 0};
inline const QColor BLAU{0, 0, 255};
inline const QColor MAGENTA{255, 0, 255};
inline const QColor TUERKIS{0, 255, 255};
inline const QColor WEISS{255, 255, 255};
// The one colour beyond the sixteen: faces.
inline const QColor HAUT{255, 204, 153};

// A filled rectangle of whole pixels.
void Flaeche(QPainter& p, int x, int y, int w, int h, const QColor& farbe);
// A one-pixel outline lying inside the rectangle.
void Rahmen(QPainter& p, int x, int y, int w, int h, const QColor& farbe);
// A filled rectangle with a one-pixel outline inside it.
void Kasten(QPainter& p, int x, int y, int w, int h, const QColor& fuellung, const QColor& umriss);
// A button edge inside the rectangle: raised (white and light above left, grey and black below
// right) or sunken (the reverse).
void Kante3d(QPainter& p, int x, int y, int w, int h, bool erhaben);
// A one-pixel line from point to point, both ends included.
void Linie(QPainter& p, int x1, int y1, int x2, int y2, const QColor& farbe);
// A single pixel.
void Punkt(QPainter& p, int x, int y, const QColor& farbe);
// A filled polygon with a one-pixel outline (no outline when the two colours are equal).
void Vieleck(QPainter& p, std::initializer_list<QPoint> punkte, const QColor& fuellung,
             const QColor& umriss);
// A filled ellipse in the rectangle with a one-pixel outline.
void Ellipse(QPainter& p, int x, int y, int w, int h, const QColor& fuellung, const QColor& umriss);
// The rectangle filled with two colours in a checkerboard of single pixels (the halftone of
// the sixteen-colour displays).
void Raster(QPainter& p, int x, int y, int w, int h, const QColor& a, const QColor& b);

// A pie of diameter d: slices of the given shares (summing to 1) clockwise from twelve o'clock,
// outlined in black.
struct Stueck {
    double anteil;
    QColor farbe;
};
void Torte(QPainter& p, int x, int y, int d, std::initializer_list<Stueck> stuecke);
// A vertical blend from colour a at the top to b at the bottom, made of whole pixels of the two
// colours in an ordered dither.
void Verlauf(QPainter& p, int x, int y, int w, int h, const QColor& a, const QColor& b);

// A sans-serif (or serif) font of that pixel height, drawn without smoothing.
QFont Schrift(int pixelHoehe, bool fett, bool serifen = false);
// Text in the rectangle with Qt alignment flags.
void Text(QPainter& p, const QRect& r, int flags, const QString& text, const QFont& schrift,
          const QColor& farbe);

// Simple figures that several pictures share.
// A sheet of paper with a folded top-right corner of size knick.
void Blatt(QPainter& p, int x, int y, int w, int h, int knick);
// Text lines on a sheet: every abstand pixels from y, from x to x + w (shorter every third).
void Zeilen(QPainter& p, int x, int y, int w, int anzahl, int abstand, const QColor& farbe);
// A coin of diameter d with "DM" when large enough.
void Muenze(QPainter& p, int x, int y, int d);
// A person's head and shoulders in the rectangle, the body in the given colour.
void Person(QPainter& p, int x, int y, int w, int h, const QColor& kleidung);

} // namespace bild
