// The memo editor's seven button pictures, 20 x 20.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

#include <cmath>

namespace bild {

namespace {

// Lines on the label follow from Zeilen's spacing: two rows 3 apart from y 12 land on 12 and 15,
// inside the label's frame at 10 and 17.
void Diskette(QPainter& p) {
    Vieleck(p, {{1, 1}, {17, 1}, {18, 2}, {18, 18}, {1, 18}}, DUNKELBLAU, SCHWARZ);
    // Shutter with its window.
    Kasten(p, 5, 1, 10, 6, HELLGRAU, SCHWARZ);
    Flaeche(p, 11, 2, 2, 4, DUNKELBLAU);
    // Label.
    Kasten(p, 4, 10, 12, 8, WEISS, SCHWARZ);
    Zeilen(p, 6, 12, 8, 2, 3, BLAU);
}

// A ring piece between radius innen and aussen round the centre, for the angles from von to bis
// (degrees, counter-clockwise from three o'clock).
void Bogen(QPainter& p, double cx, double cy, double innen, double aussen, double von, double bis,
           const QColor& farbe) {
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < MEMO_GROESSE; ++y) {
        for (int x = 0; x < MEMO_GROESSE; ++x) {
            // Distance and angle are taken at the pixel's centre. Rows grow downward, so v is
            // flipped to make positive angles lie above the centre, which gives the
            // counter-clockwise sense.
            const double u = x + 0.5 - cx;
            const double v = cy - (y + 0.5);
            const double r = std::sqrt(u * u + v * v);
            double winkel = std::atan2(v, u) * 180 / pi;
            // atan2 returns -180 to 180, so the lower half is moved up by a full turn: straight
            // down comes as -90 and is compared as 270. A piece running across three o'clock
            // therefore can't be given in one call, as von must not exceed bis.
            if (winkel < 0)
                winkel += 360;
            if (r >= innen && r <= aussen && winkel >= von && winkel <= bis)
                Punkt(p, x, y, farbe);
        }
    }
}

void Rueckgaengig(QPainter& p) {
    // The dark piece comes first. The blue one, one pixel narrower on both radii and 5 degrees
    // shorter at both ends, then leaves it showing as an outline.
    Bogen(p, 10, 12, 3.5, 7.5, 0, 180, DUNKELBLAU);
    Bogen(p, 10, 12, 4.5, 6.5, 5, 175, BLAU);
    // Arrow head pointing down at the left end.
    Vieleck(p, {{0, 12}, {9, 12}, {4, 17}}, BLAU, DUNKELBLAU);
}

void Schere(QPainter& p) {
    // Blades crossing at the screw.
    Vieleck(p, {{5, 1}, {7, 1}, {12, 13}, {10, 13}}, HELLGRAU, SCHWARZ);
    Vieleck(p, {{12, 1}, {14, 1}, {9, 13}, {7, 13}}, HELLGRAU, SCHWARZ);
    Punkt(p, 9, 8, SCHWARZ);
    // Handles.
    for (const int x : {1, 11}) {
        // With QPainter's default source-over mode the transparent fill changes nothing, so the
        // blades stay visible through the handles. The second ellipse sits one pixel further in
        // and thickens the ring to about two pixels.
        Ellipse(p, x, 12, 8, 8, Qt::transparent, SCHWARZ);
        Ellipse(p, x + 1, 13, 6, 6, Qt::transparent, SCHWARZ);
    }
}

// The rear sheet with its lines has to be complete before the front one is drawn, whose white fill
// hides the overlap from x 7, y 6 on.
void Kopieren(QPainter& p) {
    Blatt(p, 1, 1, 11, 13, 3);
    Zeilen(p, 3, 6, 6, 3, 2, GRAU);
    Blatt(p, 7, 6, 11, 13, 3);
    Zeilen(p, 9, 11, 6, 3, 2, GRAU);
}

// Painted from back to front: board, clip over its top edge, then the sheet covering the lower
// right of the board.
void Einfuegen(QPainter& p) {
    Kasten(p, 2, 3, 13, 16, OLIV, SCHWARZ);
    Kasten(p, 5, 1, 7, 4, HELLGRAU, SCHWARZ);
    Blatt(p, 8, 7, 11, 12, 3);
    Zeilen(p, 10, 12, 6, 3, 2, GRAU);
}

void Loeschen(QPainter& p) {
    Vieleck(p, {{2, 4}, {5, 1}, {18, 14}, {15, 17}}, ROT, DUNKELROT);
    Vieleck(p, {{15, 1}, {18, 4}, {5, 17}, {2, 14}}, ROT, DUNKELROT);
}

void Ende(QPainter& p) {
    Kasten(p, 1, 1, 10, 18, GRAU, SCHWARZ);
    // The opening runs to y 18, the frame's last row, and so wipes out the bottom border there: a
    // doorway has no sill.
    Flaeche(p, 3, 3, 6, 16, SCHWARZ);
    Vieleck(p, {{3, 3}, {8, 5}, {8, 19}, {3, 18}}, DUNKELROT, SCHWARZ);
    Vieleck(p, {{9, 8}, {13, 8}, {13, 5}, {18, 10}, {13, 15}, {13, 12}, {9, 12}}, GRUEN,
            DUNKELGRUEN);
}

} // namespace

// Paints over what the painter already holds and clears nothing. The switch has no default, so
// compilers that check enum switches can report a new button without a picture.
void ZeichneMemo(QPainter& p, MemoKnopf knopf) {
    switch (knopf) {
    case MemoKnopf::SAVE:
        Diskette(p);
        break;
    case MemoKnopf::UNDO:
        Rueckgaengig(p);
        break;
    case MemoKnopf::CUT:
        Schere(p);
        break;
    case MemoKnopf::COPY:
        Kopieren(p);
        break;
    case MemoKnopf::PASTE:
        Einfuegen(p);
        break;
    case MemoKnopf::DELETE:
        Loeschen(p);
        break;
    case MemoKnopf::EXIT:
        Ende(p);
        break;
    }
}

} // namespace bild
