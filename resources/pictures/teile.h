// The drawing functions behind the picture table, one group per source file. Each draws into a
// transparent area of the picture's logical size, starting at 0, 0.
#pragma once

#include <QPainter>

namespace bild {

// Message-box pictures, 42 x 63: a road sign on its post.
enum class Schild { STOP, FRAGE, AUSRUF, INFO };
constexpr int SCHILD_BREITE = 42;
constexpr int SCHILD_HOEHE = 63;
void ZeichneSchild(QPainter& p, Schild schild);

// Splash screen: background and six frames of the band at y INTRO_BAND_Y.
constexpr int INTRO_BREITE = 420;
constexpr int INTRO_HOEHE = 280;
constexpr int INTRO_BAND_Y = 61;
constexpr int INTRO_BAND_HOEHE = 150;
void ZeichneIntro(QPainter& p);
void ZeichneIntroBild(QPainter& p, int nummer); // nummer 1 to 6

// Toolbar images, 26 x 26, by command number.
constexpr int TOOLBAR_GROESSE = 26;
void ZeichneToolbar(QPainter& p, int befehl);

// Memo editor buttons, 20 x 20.
enum class MemoKnopf { SAVE, UNDO, CUT, COPY, PASTE, DELETE, EXIT };
constexpr int MEMO_GROESSE = 20;
void ZeichneMemo(QPainter& p, MemoKnopf knopf);

// Page buttons of the federal-state dialog: the whole button face with picture and label.
enum class BulaSeite { SV, PAUSCHAL, KIRCHE };
constexpr int BULA_BREITE = 144;
constexpr int BULA_HOEHE = 30;
constexpr int BULA_BREITE_GROSS = 180;
constexpr int BULA_HOEHE_GROSS = 38;
void ZeichneBula(QPainter& p, BulaSeite seite, bool aktiv, bool gross);

// Pictures of the one-off payment assistant's pages.
enum class EzSeite { ART, BETRAG, TAGE, ENTGELT, VORJAHR_TAGE, VORJAHR_ENTGELT };
constexpr int EZ_BREITE = 96;
constexpr int EZ_HOEHE = 128;
void ZeichneEzSeite(QPainter& p, EzSeite seite);

// The program icon at a square size of 16, 32, 48 or 64.
void ZeichneIcon(QPainter& p, int groesse);

} // namespace bild
