// Message-box pictures: road signs on a post, as the drivers know them.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

namespace bild {

namespace {

constexpr int SCHILD = 40; // the sign's square at 1, 0

// The post starts at y 36 because the two shorter signs, Ausruf and Info, end at y 35 and would
// otherwise leave a gap. It is 63 - 39 = 24 pixels long and meets the foot at y 60.
void Pfosten(QPainter& p) {
    const int x = SCHILD_BREITE / 2 - 2;
    Flaeche(p, x, 36, 4, SCHILD_HOEHE - 39, GRAU);
    // Three one-pixel columns over the grey body make the post look round, lit from the left; the
    // third column stays grey.
    Flaeche(p, x, 36, 1, SCHILD_HOEHE - 39, WEISS);
    Flaeche(p, x + 1, 36, 1, SCHILD_HOEHE - 39, HELLGRAU);
    Flaeche(p, x + 3, 36, 1, SCHILD_HOEHE - 39, SCHWARZ);
    // Foot in the ground.
    Flaeche(p, x - 6, SCHILD_HOEHE - 3, 16, 3, GRAU);
    Flaeche(p, x - 6, SCHILD_HOEHE - 3, 16, 1, WEISS);
    Flaeche(p, x - 6, SCHILD_HOEHE - 1, 16, 1, SCHWARZ);
    Flaeche(p, x + 9, SCHILD_HOEHE - 3, 1, 3, SCHWARZ);
}

void Stop(QPainter& p) {
    const int a = 12; // cut of the octagon's corners
    const int l = 1;
    // Vieleck takes the corner pixels themselves, so right and bottom are the last pixels inside
    // the square: r = 1 + 40 - 1 = 40 and u = 39.
    const int r = l + SCHILD - 1;
    const int o = 0;
    const int u = SCHILD - 1;
    Vieleck(p,
            {{l + a, o},
             {r - a, o},
             {r, o + a},
             {r, u - a},
             {r - a, u},
             {l + a, u},
             {l, u - a},
             {l, o + a}},
            DUNKELROT, SCHWARZ);
    // Set in by two pixels with the same corner cut, so that between the black outline and the
    // white one a line of dark red remains: on the top edge y 0 is black, y 1 dark red, y 2 white.
    Vieleck(p,
            {{l + a, o + 2},
             {r - a, o + 2},
             {r - 2, o + a},
             {r - 2, u - a},
             {r - a, u - 2},
             {l + a, u - 2},
             {l + 2, u - a},
             {l + 2, o + a}},
            ROT, WEISS);
    Text(p, QRect(l, o, SCHILD, SCHILD), Qt::AlignCenter, QStringLiteral("STOP"), Schrift(10, true),
         WEISS);
}

void Frage(QPainter& p) {
    Ellipse(p, 1, 0, SCHILD, SCHILD, WEISS, SCHWARZ);
    Ellipse(p, 3, 2, SCHILD - 4, SCHILD - 4, BLAU, DUNKELBLAU);
    Text(p, QRect(1, 0, SCHILD, SCHILD), Qt::AlignCenter, QStringLiteral("?"),
         Schrift(28, true, true), WEISS);
}

void Ausruf(QPainter& p) {
    const int u = 35;
    Vieleck(p, {{21, 0}, {41, u}, {0, u}}, ROT, SCHWARZ);
    // Fill and outline are the same colour, so Vieleck skips tracing the edge. What stays
    // uncovered of the red triangle is the sign's border.
    Vieleck(p, {{21, 9}, {33, u - 5}, {8, u - 5}}, WEISS, WEISS);
    // Stem, a narrower row as its tip, and the dot; y 25 is left white to part them.
    Flaeche(p, 19, 14, 4, 10, SCHWARZ);
    Flaeche(p, 20, 24, 2, 1, SCHWARZ);
    Flaeche(p, 19, 26, 4, 3, SCHWARZ);
}

void Info(QPainter& p) {
    // Three nested rectangles instead of outlines: the insets of 1 and 3 pixels leave a black edge
    // one pixel wide and a white border two pixels wide.
    Flaeche(p, 1, 0, SCHILD, SCHILD - 4, SCHWARZ);
    Flaeche(p, 2, 1, SCHILD - 2, SCHILD - 6, WEISS);
    Flaeche(p, 4, 3, SCHILD - 6, SCHILD - 10, BLAU);
    // Lower-case i: dot and stem with serifs.
    Ellipse(p, 18, 6, 6, 6, WEISS, WEISS);
    Flaeche(p, 16, 14, 8, 3, WEISS);
    Flaeche(p, 19, 14, 5, 15, WEISS);
    Flaeche(p, 16, 28, 11, 3, WEISS);
}

} // namespace

// The post goes first because the round and octagonal signs reach down to y 39 and must cover its
// top.
void ZeichneSchild(QPainter& p, Schild schild) {
    Pfosten(p);
    switch (schild) {
    case Schild::STOP:
        Stop(p);
        break;
    case Schild::FRAGE:
        Frage(p);
        break;
    case Schild::AUSRUF:
        Ausruf(p);
        break;
    case Schild::INFO:
        Info(p);
        break;
    }
}

} // namespace bild
