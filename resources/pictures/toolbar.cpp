// Toolbar images of the main frame, 26 x 26 on the button face.
#include "resources/befehle.h"
#include "resources/pictures/teile.h"
#include "resources/pictures/zeichnen.h"

namespace bild {

namespace {

void Neu(QPainter& p) {
    Blatt(p, 6, 2, 16, 22, 5);
    // A spark at the corner: the sheet is new.
    Linie(p, 1, 2, 7, 8, OLIV);
    Linie(p, 1, 8, 7, 2, OLIV);
    Flaeche(p, 4, 0, 1, 11, GELB);
    Flaeche(p, 0, 5, 9, 1, GELB);
    Flaeche(p, 3, 4, 3, 3, GELB);
    Punkt(p, 4, 5, WEISS);
}

// Folder back with its tab.
void Mappenruecken(QPainter& p, const QColor& farbe) {
    Vieleck(p, {{1, 6}, {8, 6}, {10, 8}, {21, 8}, {21, 22}, {1, 22}}, farbe, SCHWARZ);
}

// Back, sheet, front: this order puts the sheet inside the folder. The front's top edge at y 12
// covers the sheet's lower part and its third line, leaving two to be seen.
void Oeffnen(QPainter& p) {
    Mappenruecken(p, OLIV);
    Blatt(p, 5, 3, 13, 14, 3);
    Zeilen(p, 7, 8, 8, 3, 2, GRAU);
    Vieleck(p, {{1, 22}, {6, 12}, {25, 12}, {20, 22}}, GELB, SCHWARZ);
}

void Schliessen(QPainter& p) {
    // The sheet put away, its edge still showing above the front.
    Mappenruecken(p, OLIV);
    // Of this sheet just y 9 and 10 survive, its top edge and one white row; the front drawn next
    // starts at y 11.
    Flaeche(p, 4, 9, 14, 3, WEISS);
    Rahmen(p, 4, 9, 14, 4, SCHWARZ);
    Vieleck(p, {{1, 11}, {21, 11}, {21, 22}, {1, 22}}, GELB, SCHWARZ);
    // Light and shade stay within x 2 to 20, so the front's black outline at 1 and 21 is not
    // overwritten.
    Flaeche(p, 2, 12, 19, 1, WEISS);
    Flaeche(p, 2, 20, 19, 2, OLIV);
}

void Personaldaten(QPainter& p) {
    Kasten(p, 1, 4, 24, 18, WEISS, SCHWARZ);
    Flaeche(p, 2, 5, 22, 3, DUNKELBLAU);
    Person(p, 3, 9, 9, 12, BLAU);
    Zeilen(p, 14, 11, 8, 4, 3, SCHWARZ);
    // Drop shadow: the card's bottom row and right column repeated one pixel further down and
    // right, beginning one pixel late at the corners.
    Flaeche(p, 2, 22, 24, 1, GRAU);
    Flaeche(p, 25, 5, 1, 18, GRAU);
}

void Ergebnisansicht(QPainter& p) {
    Blatt(p, 1, 6, 14, 19, 3);
    for (int zeile = 0; zeile < 5; ++zeile) {
        Flaeche(p, 3, 11 + zeile * 3, 4, 1, SCHWARZ);
        // The last row's amount is red, marking it as the result.
        Flaeche(p, 9, 11 + zeile * 3, 4, 1, zeile == 4 ? ROT : SCHWARZ);
    }
    // The shares add up to 1, which Torte needs to fill the whole disc. The pie is drawn last and
    // covers the sheet's upper right corner.
    Torte(p, 10, 1, 15, {{0.45, GRUEN}, {0.25, ROT}, {0.2, BLAU}, {0.1, GELB}});
}

void Seitenansicht(QPainter& p) {
    Blatt(p, 2, 1, 16, 22, 4);
    Zeilen(p, 4, 7, 10, 5, 3, GRAU);
    // Magnifying glass over the page.
    Flaeche(p, 18, 18, 2, 2, SCHWARZ);
    Vieleck(p, {{19, 17}, {25, 23}, {23, 25}, {17, 19}}, OLIV, SCHWARZ);
    // The lens comes after page and handle because its opaque fill has to hide the page's lines
    // and part of the handle's inner end. The second ellipse, one pixel further in, adds a grey
    // inner rim.
    Ellipse(p, 9, 8, 12, 12, TUERKIS, SCHWARZ);
    Ellipse(p, 10, 9, 10, 10, TUERKIS, GRAU);
    Flaeche(p, 12, 11, 2, 2, WEISS);
}

// The right figure is painted second and overlaps the left one in columns 12 and 13. Their tops
// differ, but both end at y 23: 5 + 19 - 1 and 3 + 21 - 1.
void Steuerklassen(QPainter& p) {
    Person(p, 1, 5, 13, 19, BLAU);
    Person(p, 12, 3, 13, 21, ROT);
}

// Built from back to front: the lid hides the lower end of the sheet being fed in, and the printed
// page lies over the front of the housing.
void Drucken(QPainter& p) {
    Blatt(p, 7, 1, 12, 11, 3);
    Zeilen(p, 9, 6, 7, 2, 2, GRAU);
    Vieleck(p, {{4, 10}, {21, 10}, {24, 13}, {1, 13}}, HELLGRAU, SCHWARZ);
    Kasten(p, 1, 13, 24, 8, HELLGRAU, SCHWARZ);
    Flaeche(p, 2, 14, 22, 1, WEISS);
    Flaeche(p, 2, 19, 22, 1, GRAU);
    Flaeche(p, 20, 15, 2, 2, GRUEN);
    // Paper coming out at the front.
    Kasten(p, 6, 18, 14, 6, WEISS, SCHWARZ);
    Zeilen(p, 8, 20, 9, 2, 2, GRAU);
}

void Beenden(QPainter& p) {
    Kasten(p, 3, 1, 13, 24, GRAU, SCHWARZ);
    // Reaches the frame's last row, y 24, and removes its bottom border so that the doorway is
    // open at the floor.
    Flaeche(p, 5, 3, 9, 22, SCHWARZ);
    // The open door leaf, seen at an angle.
    Vieleck(p, {{5, 3}, {11, 5}, {11, 25}, {5, 24}}, DUNKELROT, SCHWARZ);
    Punkt(p, 9, 14, GELB);
    // Arrow leaving.
    Vieleck(p, {{13, 11}, {19, 11}, {19, 7}, {25, 13}, {19, 19}, {19, 15}, {13, 15}}, GRUEN,
            DUNKELGRUEN);
}

} // namespace

// A command number without a picture draws nothing and leaves the image as it was, so the caller
// gets no sign of it.
void ZeichneToolbar(QPainter& p, int befehl) {
    switch (befehl) {
    case ID_DATEI_NEU:
        Neu(p);
        break;
    case ID_DATEI_OEFFNEN:
        Oeffnen(p);
        break;
    case ID_DATEI_SCHLIESSEN:
        Schliessen(p);
        break;
    case ID_VERWALTUNG_PERSONALDATEN:
        Personaldaten(p);
        break;
    case ID_ERGEBNIS_ANSICHT:
        Ergebnisansicht(p);
        break;
    case ID_DATEI_SEITENANSICHT:
        Seitenansicht(p);
        break;
    case ID_DATEI_STEUERKLASSENWAHL:
        Steuerklassen(p);
        break;
    case ID_DIREKT_DRUCKEN:
        Drucken(p);
        break;
    case ID_DATEI_BEENDEN:
        Beenden(p);
        break;
    default:
        break;
    }
}

} // namespace bild
