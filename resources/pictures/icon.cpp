// The program icon: a pay statement with a Mark coin in front of it.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

namespace bild {

namespace {

// Laid out on a 32-pixel grid and scaled to the icon's size.
int G(int wert, int groesse) {
    return wert * groesse / 32;
}

} // namespace

void ZeichneIcon(QPainter& p, int groesse) {
    const int s = groesse;
    Blatt(p, G(2, s), 0, G(22, s), G(30, s), G(6, s));
    Flaeche(p, G(4, s), G(3, s), G(12, s), qMax(1, G(3, s)), DUNKELBLAU);
    const int zeilen = s >= 32 ? 5 : 3;
    Zeilen(p, G(4, s), G(9, s), G(16, s), zeilen, qMax(2, G(3, s)), GRAU);
    // Sum line.
    Flaeche(p, G(12, s), G(26, s), G(8, s), 1, SCHWARZ);
    const int d = G(18, s);
    const int x = s - d;
    const int y = s - d;
    Ellipse(p, x + 1, y + 1, d - 1, d - 1, GRAU, GRAU);
    Muenze(p, x, y, d - 1);
}

} // namespace bild
