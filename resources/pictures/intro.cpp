// Splash screen: a title band, a middle band in which the frames split the gross pay into its
// deductions one by one down to the payout, and a foot with the program's subject.
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

#include <array>

namespace bild {

namespace {

constexpr int W = INTRO_BREITE;
constexpr int H = INTRO_HOEHE;
constexpr int B = INTRO_BAND_Y;
constexpr int BALKEN_X = 124;
constexpr int BALKEN_B = 280;

struct Posten {
    const char* name;
    QColor farbe;
    int anteil; // in DM of a monthly pay of 5000 DM, tax class I
};

// The six parts in the order the frames add them; the last is the payout.
const std::array<Posten, 6> kPosten = {{
    {"Lohnsteuer", ROT, 1017},
    {"Solidaritätszuschlag", GELB, 76},
    {"Kirchensteuer", VIOLETT, 92},
    {"Kranken-/Pflegeversicherung", TUERKIS, 360},
    {"Renten-/Arbeitslosenversicherung", BLAU, 627},
    {"Auszahlung", GRUEN, 2828},
}};

void Rand(QPainter& p) {
    Kante3d(p, 0, 0, W, H, true);
}

void Kopf(QPainter& p) {
    Verlauf(p, 0, 0, W, B, DUNKELBLAU, BLAU);
    const QFont titel = Schrift(40, true, true);
    QFont kursiv = titel;
    kursiv.setItalic(true);
    const QRect flaeche(18, 0, 320, B);
    Text(p, flaeche.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Soldara '95"), kursiv, SCHWARZ);
    Text(p, flaeche, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Soldara '95"), kursiv,
         WEISS);
    p.save();
    p.translate(W - 58, 7);
    ZeichneIcon(p, 48);
    p.restore();
    Flaeche(p, 0, B - 1, W, 1, SCHWARZ);
}

void Balken(QPainter& p, int y, const QString& name) {
    Text(p, QRect(10, y, BALKEN_X - 18, 20), Qt::AlignRight | Qt::AlignVCenter, name,
         Schrift(12, true), SCHWARZ);
    Kante3d(p, BALKEN_X - 2, y - 2, BALKEN_B + 4, 24, false);
    Flaeche(p, BALKEN_X, y, BALKEN_B, 20, WEISS);
}

// The middle band with the first `stufe` parts shown (0: the empty split).
void Band(QPainter& p, int stufe) {
    Flaeche(p, 0, B, W, INTRO_BAND_HOEHE, HELLGRAU);
    const int yBrutto = B + 14;
    const int yAbzug = B + 48;
    Balken(p, yBrutto, QStringLiteral("Bruttolohn"));
    Flaeche(p, BALKEN_X, yBrutto, BALKEN_B, 20, PETROL);
    Text(p, QRect(BALKEN_X, yBrutto, BALKEN_B, 20), Qt::AlignCenter, QStringLiteral("5.000,00 DM"),
         Schrift(11, true), WEISS);
    Balken(p, yAbzug, QStringLiteral("Verwendung"));

    int summe = 0;
    for (const Posten& posten : kPosten)
        summe += posten.anteil;
    int bisher = 0;
    for (int i = 0; i < stufe; ++i) {
        const Posten& posten = kPosten[static_cast<std::size_t>(i)];
        const int von = BALKEN_X + bisher * BALKEN_B / summe;
        bisher += posten.anteil;
        const int bis = BALKEN_X + bisher * BALKEN_B / summe;
        Flaeche(p, von, yAbzug, bis - von, 20, posten.farbe);
        Flaeche(p, bis - 1, yAbzug, 1, 20, SCHWARZ);

        const int spalte = i / 3;
        const int zeile = i % 3;
        const int lx = 18 + spalte * 176;
        const int ly = B + 86 + zeile * 20;
        Flaeche(p, lx, ly + 2, 12, 12, posten.farbe);
        Rahmen(p, lx, ly + 2, 12, 12, SCHWARZ);
        Text(p, QRect(lx + 18, ly, 196, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8(posten.name), Schrift(11, i == 5), SCHWARZ);
    }
}

void Fuss(QPainter& p) {
    const int y = B + INTRO_BAND_HOEHE;
    Flaeche(p, 0, y, W, H - y, HELLGRAU);
    Flaeche(p, 8, y, W - 16, 1, GRAU);
    Flaeche(p, 8, y + 1, W - 16, 1, WEISS);
    Text(p, QRect(16, y + 8, W - 32, 18), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Lohn- und Gehaltsberechnung 1995"), Schrift(14, true), DUNKELBLAU);
    Text(p, QRect(16, y + 28, W - 32, 16), Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromUtf8("Lohnsteuer \u00b7 Solidaritätszuschlag \u00b7 Kirchensteuer \u00b7 "
                           "Sozialversicherung"),
         Schrift(10, false), SCHWARZ);
    Text(p, QRect(16, y + 48, W - 32, 16), Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("Version 1.00"), Schrift(11, false), SCHWARZ);
}

} // namespace

void ZeichneIntro(QPainter& p) {
    Kopf(p);
    Band(p, 0);
    Fuss(p);
    Rand(p);
}

// Each frame is the whole band, edges of the splash included, so it covers the one before.
void ZeichneIntroBild(QPainter& p, int nummer) {
    p.save();
    p.translate(0, -B);
    p.setClipRect(QRect(0, B, W, INTRO_BAND_HOEHE), Qt::IntersectClip);
    Band(p, nummer);
    Rand(p);
    p.restore();
}

} // namespace bild
