// Pictures of the one-off payment assistant's pages, 96 x 128: a framed scene on a teal ground.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

namespace bild {

namespace {

// Only the ground and its edge follow these sizes. The scenes below use fixed coordinates and must
// be redrawn by hand if the format changes.
constexpr int W = EZ_BREITE;
constexpr int H = EZ_HOEHE;

void Grund(QPainter& p) {
    // Inset by two pixels on each side, which leaves the border to the edge drawn next.
    Verlauf(p, 2, 2, W - 4, H - 4, PETROL, DUNKELBLAU);
    Kante3d(p, 0, 0, W, H, false);
}

void Sonne(QPainter& p, int x, int y) {
    for (const auto& [dx, dy] : {std::pair{0, -9}, {0, 9}, {-9, 0}, {9, 0}})
        Linie(p, x, y, x + dx, y + dy, GELB);
    // Diagonal rays go 6 pixels along both axes, about 8.5 in length, and so look as long as the
    // straight ones of 9.
    for (const auto& [dx, dy] : {std::pair{-6, -6}, {6, 6}, {-6, 6}, {6, -6}})
        Linie(p, x, y, x + dx, y + dy, GELB);
    // Painted last, so that the disc covers the point where the rays cross.
    Ellipse(p, x - 5, y - 5, 11, 11, GELB, OLIV);
}

// x is the middle axis and y the tip; the tree reaches down to y + 27. The lower triangle begins
// at y + 6 and overlaps the upper one, whose base is at y + 10.
void Tanne(QPainter& p, int x, int y) {
    Flaeche(p, x - 1, y + 22, 3, 5, DUNKELROT);
    Vieleck(p, {{x, y}, {x + 7, y + 10}, {x - 7, y + 10}}, DUNKELGRUEN, SCHWARZ);
    Vieleck(p, {{x, y + 6}, {x + 10, y + 22}, {x - 10, y + 22}}, DUNKELGRUEN, SCHWARZ);
    Punkt(p, x - 3, y + 14, ROT);
    Punkt(p, x + 4, y + 17, GELB);
}

// Kind of payment: a present between holiday sun and Christmas tree.
void Art(QPainter& p) {
    Sonne(p, 22, 22);
    Tanne(p, 74, 10);
    Kasten(p, 22, 66, 52, 44, ROT, SCHWARZ);
    Kasten(p, 18, 56, 60, 12, ROT, SCHWARZ);
    Flaeche(p, 19, 57, 58, 1, WEISS);
    // The ribbon follows the box and the lid because it has to run over both.
    Flaeche(p, 44, 57, 8, 52, GELB);
    Flaeche(p, 23, 84, 50, 6, GELB);
    Ellipse(p, 30, 44, 18, 13, Qt::transparent, GELB);
    Ellipse(p, 48, 44, 18, 13, Qt::transparent, GELB);
    // A second outline one pixel inside the yellow one gives each loop of the bow its thickness.
    Ellipse(p, 31, 45, 16, 11, Qt::transparent, OLIV);
    Ellipse(p, 49, 45, 16, 11, Qt::transparent, OLIV);
    // The knot hides the place at x = 48 where the two loops meet.
    Kasten(p, 44, 52, 8, 5, GELB, OLIV);
}

void Schein(QPainter& p, int x, int y) {
    Kasten(p, x, y, 56, 28, TUERKIS, SCHWARZ);
    Rahmen(p, x + 3, y + 3, 50, 22, PETROL);
    Ellipse(p, x + 30, y + 6, 14, 16, WEISS, PETROL);
    Text(p, QRect(x + 5, y + 4, 24, 12), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("100"),
         Schrift(10, true), DUNKELBLAU);
    Text(p, QRect(x + 5, y + 14, 24, 10), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("DM"),
         Schrift(9, true), DUNKELBLAU);
}

// Amount: bank notes and coins.
void Betrag(QPainter& p) {
    // Each note lies 10 pixels right of and 16 below the one before and covers it, leaving the
    // "100" at its top left in view.
    Schein(p, 10, 20);
    Schein(p, 20, 36);
    Schein(p, 30, 52);
    // Builds the pile from the bottom up, at 100, 96, 92 and 88, so that each coin lies on the one
    // before.
    for (int i = 0; i < 4; ++i)
        Muenze(p, 12, 100 - i * 4, 20);
    Muenze(p, 40, 94, 24);
    Muenze(p, 64, 98, 20);
}

// A calendar sheet with its rings and a header.
void Kalender(QPainter& p, const QString& kopf) {
    Kasten(p, 12, 18, 72, 94, WEISS, SCHWARZ);
    // This strip and the next form a shadow, shifted two pixels from the sheet.
    Flaeche(p, 84, 20, 2, 94, SCHWARZ);
    Flaeche(p, 14, 112, 72, 2, SCHWARZ);
    Flaeche(p, 13, 19, 70, 22, ROT);
    Flaeche(p, 13, 41, 70, 1, SCHWARZ);
    Text(p, QRect(13, 20, 70, 21), Qt::AlignCenter, kopf, Schrift(14, true), WEISS);
    // Drawn after the header, since the rings start above the sheet's edge and hang over it.
    for (int ring = 0; ring < 5; ++ring) {
        Kasten(p, 19 + ring * 14, 13, 3, 9, GRAU, SCHWARZ);
    }
    // Days in a grid of five weeks; the days counted are ticked.
    for (int woche = 0; woche < 5; ++woche) {
        for (int tag = 0; tag < 7; ++tag) {
            const int x = 17 + tag * 9;
            const int y = 48 + woche * 12;
            const bool sonntag = tag == 6;
            Flaeche(p, x, y, 7, 9, sonntag ? HELLGRAU : WEISS);
            Rahmen(p, x, y, 7, 9, GRAU);
            // Ticks six days in each of the first four weeks, 24 in all; the seventh column and
            // the last week stay open.
            if (!sonntag && woche < 4) {
                Linie(p, x + 1, y + 4, x + 3, y + 7, DUNKELBLAU);
                Linie(p, x + 3, y + 7, x + 6, y + 1, DUNKELBLAU);
            }
        }
    }
}

// A sheet with the four branches' bars.
void Bilanz(QPainter& p, const QString& kopf) {
    Blatt(p, 12, 10, 72, 104, 12);
    Flaeche(p, 84, 24, 2, 92, SCHWARZ);
    Flaeche(p, 14, 114, 72, 2, SCHWARZ);
    Text(p, QRect(16, 14, 56, 16), Qt::AlignLeft | Qt::AlignVCenter, kopf, Schrift(13, true),
         DUNKELBLAU);
    Flaeche(p, 16, 31, 64, 1, DUNKELBLAU);
    const QColor farben[] = {TUERKIS, GRUEN, BLAU, GELB};
    const int hoehen[] = {58, 20, 68, 34};
    for (int i = 0; i < 4; ++i) {
        const int x = 22 + i * 14;
        // Bars stand on the base line at 106, so the top is 106 less the height: 68 gives 38, just
        // below the heading's line at 31.
        Flaeche(p, x, 106 - hoehen[i], 10, hoehen[i], farben[i]);
        Rahmen(p, x, 106 - hoehen[i], 10, hoehen[i], SCHWARZ);
    }
    Flaeche(p, 18, 106, 60, 1, SCHWARZ);
    Flaeche(p, 18, 36, 1, 71, SCHWARZ);
}

} // namespace

void ZeichneEzSeite(QPainter& p, EzSeite seite) {
    // The ground goes first because it fills the whole picture. The previous year's pages reuse
    // the calendar and the bars with another heading.
    Grund(p);
    switch (seite) {
    case EzSeite::ART:
        Art(p);
        break;
    case EzSeite::BETRAG:
        Betrag(p);
        break;
    case EzSeite::TAGE:
        Kalender(p, QStringLiteral("Tage"));
        break;
    case EzSeite::ENTGELT:
        Bilanz(p, QStringLiteral("Entgelt"));
        break;
    case EzSeite::VORJAHR_TAGE:
        Kalender(p, QStringLiteral("1994"));
        break;
    case EzSeite::VORJAHR_ENTGELT:
        Bilanz(p, QStringLiteral("1994"));
        break;
    }
}

} // namespace bild
