// Page buttons of the federal-state dialog: a button face with a small picture and the page's
// name, raised when normal, pressed in with a halftone face when its page is shown.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

namespace bild {

namespace {

// Coordinates of the small pictures are laid out on a 16-pixel grid and scaled to s.
int G(int wert, int s) {
    return wert * s / 16;
}

// An umbrella: insurance.
void Schirm(QPainter& p, int x, int y, int s) {
    Flaeche(p, x + G(8, s), y + G(7, s), 1, G(8, s), SCHWARZ);
    Linie(p, x + G(8, s), y + G(15, s) - 1, x + G(6, s), y + G(15, s) - 1, SCHWARZ);
    Punkt(p, x + G(6, s), y + G(14, s) - 1, SCHWARZ);
    p.save();
    p.setClipRect(QRect(x, y, s, G(8, s)), Qt::IntersectClip);
    Ellipse(p, x, y + 1, s, G(14, s), ROT, SCHWARZ);
    Flaeche(p, x + G(5, s), y + 1, 1, G(7, s), WEISS);
    Flaeche(p, x + G(10, s), y + 1, 1, G(7, s), WEISS);
    p.restore();
    Flaeche(p, x, y + G(8, s) - 1, s, 1, SCHWARZ);
}

// A car: the company car and its flat-rate tax.
void Wagen(QPainter& p, int x, int y, int s) {
    Vieleck(p,
            {{x + G(4, s), y + G(4, s)},
             {x + G(11, s), y + G(4, s)},
             {x + G(13, s), y + G(7, s)},
             {x + G(3, s), y + G(7, s)}},
            TUERKIS, SCHWARZ);
    Flaeche(p, x + G(8, s), y + G(4, s), 1, G(3, s), SCHWARZ);
    Kasten(p, x, y + G(7, s), s, G(5, s), BLAU, SCHWARZ);
    Flaeche(p, x + 1, y + G(8, s), G(2, s), 1, GELB);
    for (const int rad : {2, 10})
        Ellipse(p, x + G(rad, s), y + G(10, s), G(5, s), G(5, s), GRAU, SCHWARZ);
}

// A church with its tower.
void Kirche(QPainter& p, int x, int y, int s) {
    Kasten(p, x + G(2, s), y + G(8, s), G(8, s), G(7, s), WEISS, SCHWARZ);
    Vieleck(p,
            {{x + G(1, s), y + G(8, s)}, {x + G(6, s), y + G(4, s)}, {x + G(11, s), y + G(8, s)}},
            ROT, SCHWARZ);
    Kasten(p, x + G(10, s), y + G(5, s), G(5, s), G(10, s), WEISS, SCHWARZ);
    Vieleck(p, {{x + G(10, s), y + G(5, s)}, {x + G(12, s), y + 1}, {x + G(14, s), y + G(5, s)}},
            ROT, SCHWARZ);
    Flaeche(p, x + G(12, s), y, 1, 2, SCHWARZ);
    Flaeche(p, x + G(5, s), y + G(11, s), G(2, s), G(4, s), DUNKELROT);
}

QString Beschriftung(BulaSeite seite) {
    switch (seite) {
    case BulaSeite::SV:
        return QStringLiteral("&Sozialversicherung");
    case BulaSeite::PAUSCHAL:
        return QStringLiteral("&Pauschalsteuern");
    case BulaSeite::KIRCHE:
        return QStringLiteral("&Kirchensteuer");
    }
    return {};
}

} // namespace

void ZeichneBula(QPainter& p, BulaSeite seite, bool aktiv, bool gross) {
    const int w = gross ? BULA_BREITE_GROSS : BULA_BREITE;
    const int h = gross ? BULA_HOEHE_GROSS : BULA_HOEHE;
    const int s = gross ? 20 : 16;
    if (aktiv)
        Raster(p, 0, 0, w, h, HELLGRAU, WEISS);
    else
        Kasten(p, 0, 0, w, h, HELLGRAU, SCHWARZ);
    Kante3d(p, 1, 1, w - 2, h - 2, !aktiv);
    const int versatz = aktiv ? 1 : 0;
    const int x = 6 + versatz;
    const int y = (h - s) / 2 + versatz;
    switch (seite) {
    case BulaSeite::SV:
        Schirm(p, x, y, s);
        break;
    case BulaSeite::PAUSCHAL:
        Wagen(p, x, y, s);
        break;
    case BulaSeite::KIRCHE:
        Kirche(p, x, y, s);
        break;
    }
    const QRect text(x + s + 6, versatz, w - (x + s + 6) - 4, h);
    Text(p, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, Beschriftung(seite),
         Schrift(gross ? 14 : 11, false), SCHWARZ);
}

} // namespace bild
