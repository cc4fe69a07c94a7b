// The program's pictures, all drawn in code: message-box pictures, splash screen, toolbar,
// memo editor buttons, the page buttons of the federal-state dialog, the one-off payment
// assistant's page pictures and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// One entry per picture. The comment names the resource name the picture stands for and
// where the program shows it.
enum class BildName : int {
    // Message box and progress box picture (button 104 / 101), chosen by the icon nibble.
    MSG_STOP,   // "MSG_STOP": stop (nibble 0x10 and any nibble above 0x40)
    MSG_FRAGE,  // "MSG_FRAGE": question (0x20)
    MSG_AUSRUF, // "MSG_AUSRUF": exclamation (0x30, and 0)
    MSG_INFO,   // "MSG_INFO": information (0x40)

    // Splash screen (dialog 600): background, then the six frames drawn at x 0, y 61.
    INTRO,        // "INTRO"
    INTRO_START1, // "INTRO_START1"
    INTRO_START2, // "INTRO_START2"
    INTRO_START3, // "INTRO_START3"
    INTRO_START4, // "INTRO_START4"
    INTRO_START5, // "INTRO_START5"
    INTRO_START6, // "INTRO_START6"

    // Main frame toolbar (bitmap 5), one 26 x 26 image per command.
    TB_NEU,             // 32773 "&Neu"
    TB_OEFFNEN,         // 32774 "&Öffnen..."
    TB_SCHLIESSEN,      // 32776 "S&chließen"
    TB_PERSONALDATEN,   // 32790 "&Personaldaten..."
    TB_ERGEBNISANSICHT, // 33065 "&Ergebnisse numerisch / grafisch"
    TB_SEITENANSICHT,   // 32803 "Sei&tenansicht"
    TB_STEUERKLASSEN,   // 32784 "Steuerklassen&wahl..."
    TB_DRUCKEN,         // 32819 print straight to the printer
    TB_BEENDEN,         // 32818 "&Beenden"

    // Memo editor (dialog 10008), the seven tbSuperBtn buttons 100, 103-107, 2.
    MEMO_SAVE,   // "SAVE"
    MEMO_UNDO,   // "UNDO"
    MEMO_CUT,    // "CUT"
    MEMO_COPY,   // "COPY"
    MEMO_PASTE,  // "PASTE"
    MEMO_DELETE, // "DELETE"
    MEMO_EXIT,   // "EXIT"

    // Federal-state dialog 443, page buttons 89, 90, 91 (tbRadioBtn): checked (state 34) and
    // normal (state 18) picture, for large fonts (1200-1205) and normal fonts (1300-1305).
    BULA_SV_GROSS_AKTIV,     // "1200": button 89, social insurance, checked, large fonts
    BULA_SV_GROSS,           // "1201": button 89, normal, large fonts
    BULA_PAUSCH_GROSS_AKTIV, // "1202": button 90, flat-rate taxes / company car, checked, large
    BULA_PAUSCH_GROSS,       // "1203": button 90, normal, large fonts
    BULA_KIRCHE_GROSS_AKTIV, // "1204": button 91, church tax, checked, large fonts
    BULA_KIRCHE_GROSS,       // "1205": button 91, normal, large fonts
    BULA_SV_AKTIV,           // "1300": button 89, checked
    BULA_SV,                 // "1301": button 89, normal
    BULA_PAUSCH_AKTIV,       // "1302": button 90, checked
    BULA_PAUSCH,             // "1303": button 90, normal
    BULA_KIRCHE_AKTIV,       // "1304": button 91, checked
    BULA_KIRCHE,             // "1305": button 91, normal

    // One-off payment assistant, owner-drawn picture button of the pages.
    EZ_PAGE1, // "BITMAP_PAGE1" (201): kind of payment
    EZ_PAGE2, // "BITMAP_PAGE2" (202): amount
    EZ_PAGE4, // "BITMAP_PAGE4" (203): social insurance days
    EZ_PAGE5, // "BITMAP_PAGE5" (204): social insurance pay so far
    EZ_PAGE7, // "BITMAP_PAGE7" (205): previous year's days
    EZ_PAGE8, // "BITMAP_PAGE8" (206): previous year's pay

    // Program icon (icon resource 5) at its drawn sizes; SldaIcon() holds all of them.
    ICON_16, // "5" at 16 x 16: window menus, task bar
    ICON_32, // "5" at 32 x 32: program information box
    ICON_48, // "5" at 48 x 48
    ICON_64, // "5" at 64 x 64
};

// Number of pictures; BildName values run from 0 to BILD_ANZAHL - 1.
constexpr int BILD_ANZAHL = static_cast<int>(BildName::ICON_64) + 1;

// The picture drawn for the given device pixel ratio: its pixel size is SldaBildGroesse times
// the ratio, and the pixmap carries the ratio, so it paints at its logical size.
QPixmap SldaBild(BildName name, qreal devicePixelRatio = 1);
// The greyed, engraved face a disabled button shows (toolbar and memo buttons).
QPixmap SldaBildInaktiv(BildName name, qreal devicePixelRatio = 1);
// Normal and disabled faces at ratios 1 and 2, for buttons and actions.
QIcon SldaBildIcon(BildName name);
// Logical size in pixels.
QSize SldaBildGroesse(BildName name);
// The resource name the picture stands for ("MSG_STOP", "INTRO_START3", "SAVE", "1302",
// "BITMAP_PAGE4", toolbar pictures "TB_" and the command number, icons "5").
QString SldaBildRessource(BildName name);
// The picture of a resource name (case ignored); false when no picture has that name. The
// icon name "5" gives ICON_32.
bool SldaBildNachRessource(const QString& resourceName, BildName* name);

// The toolbar picture of a command number; false for a command without one.
bool SldaToolbarBild(int command, BildName* name);
// The message-box picture of a style word's icon nibble (0 gives the exclamation, any nibble
// above 0x40 the stop picture).
BildName SldaMeldungsBild(unsigned style);

// The program icon with all its sizes (16, 32, 48, 64).
QIcon SldaIcon();

// Registers every picture that kit buttons take by name (memo buttons, the federal-state page
// buttons, the message-box and assistant pictures) with the control kit.
void SldaBilderBeimKitAnmelden();
