/*
 * Describes the main window's two menus, two shortcut tables, toolbar and status bar as plain
 * data, and turns the menus into Qt popups. Both menus are put together from shared pieces, so an
 * entry changed in a shared piece changes in both. The descriptions are built once, on first use,
 * and handed out by reference, while popups are made anew by each call of MenueErstellen. A
 * command id is the only link between a menu entry, a shortcut and a toolbar button, so the same
 * id has to be used in all three places.
 */
#include "shell/ressourcen.h"

#include "platform/framework/accel.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/fwres.h"
#include "shell/qemlohn.h"

#include <QMenu>

namespace {

// The null text is what MenueErstellen tests for; the id beside it is not read.
constexpr CMenuPunkt TRENNER = {nullptr, 0};

// The places of the popups that menu 5 and menu 6 share.
std::vector<CMenuPunkt> DateiEnde() {
    // Ends with a separator, so the printing entries can be appended directly behind it.
    return {{"Steuerklassen&wahl...", ID_DATEI_STEUERKLASSENWAHL}, TRENNER};
}

// Starts with a separator, so the list in front of it has to end with a real entry, or two
// separators would stand together.
std::vector<CMenuPunkt> Beenden() {
    return {TRENNER,
            {"&Beenden\tAlt+F4", ID_DATEI_BEENDEN},
            TRENNER,
            {"&zuletzt geladene Berechnung", ID_DATEI_LETZTE_PERS1}};
}

// The last popup of both menus; a new one put behind it leaves the index MENUE6_FENSTER valid, one
// put before "Fenster" does not.
CMenuPopup Hilfe() {
    return {"&?",
            {{"&Index", ID_HELP_INDEX},
             {"&Hilfe benutzen", ID_HELP_USING},
             TRENNER,
             {"&Datei", ID_HILFE_DATEI},
             {"&Verwaltung", ID_HILFE_VERWALTUNG},
             TRENNER,
             {"&Lexikon", ID_HILFE_LEXIKON},
             TRENNER,
             {"Info &über...", ID_APP_ABOUT}}};
}

// The first list is taken by value: the caller's list stays as it was until the result is assigned
// back to it.
std::vector<CMenuPunkt> Verbinden(std::vector<CMenuPunkt> a, const std::vector<CMenuPunkt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<CMenuPopup> BaueMenue5() {
    std::vector<CMenuPunkt> datei = {{"&Neu\tF2", ID_DATEI_NEU},
                                     {"&Öffnen...\tF3", ID_DATEI_OEFFNEN},
                                     TRENNER,
                                     {"&Löschen...", ID_DATEI_LOESCHEN},
                                     TRENNER};
    // The pieces are appended in the order in which the entries appear: file commands, tax-class
    // choice, printing, exit.
    datei = Verbinden(datei, DateiEnde());
    datei = Verbinden(
        datei, {{"&Drucken", ID_DATEI_DRUCKEN}, {"Drucker&einrichtung...", ID_FILE_PRINT_SETUP}});
    datei = Verbinden(datei, Beenden());
    return {{"&Datei", datei},
            {"&Verwaltung",
             {{"&Bundesländer...", ID_VERWALTUNG_BUNDESLAENDER},
              TRENNER,
              {"&Voreinstellungen...", ID_VERWALTUNG_VOREINSTELLUNGEN}}},
            Hilfe()};
}

std::vector<CMenuPopup> BaueMenue6() {
    std::vector<CMenuPunkt> datei = {{"&Neu\tF2", ID_DATEI_NEU},
                                     {"&Öffnen...\tF3", ID_DATEI_OEFFNEN},
                                     {"S&chließen", ID_DATEI_SCHLIESSEN},
                                     TRENNER,
                                     {"&Speichern\tCtrl+S", ID_DATEI_SPEICHERN},
                                     {"Speichern &unter...", ID_DATEI_SPEICHERN_UNTER},
                                     {"&Löschen...", ID_DATEI_LOESCHEN},
                                     TRENNER};
    datei = Verbinden(datei, DateiEnde());
    datei = Verbinden(datei, {{"Sei&tenansicht", ID_DATEI_SEITENANSICHT},
                              {"&Drucken", ID_DATEI_DRUCKEN},
                              {"Abrechnung in die &Zwischenablage", ID_ABRECHNUNG_KOPIEREN},
                              {"Drucker&einrichtung...", ID_FILE_PRINT_SETUP}});
    datei = Verbinden(datei, Beenden());
    // MENUE6_FENSTER is the index 2 of "Fenster" in this list. A popup inserted before it, or a
    // changed order, needs that constant changed too.
    return {{"&Datei", datei},
            {"&Verwaltung",
             {{"&Personaldaten...\tF9", ID_VERWALTUNG_PERSONALDATEN},
              TRENNER,
              {"&Bundesländer...", ID_VERWALTUNG_BUNDESLAENDER},
              TRENNER,
              {"&Voreinstellungen...", ID_VERWALTUNG_VOREINSTELLUNGEN}}},
            {"&Fenster",
             {{"Über&lappend", ID_WINDOW_CASCADE},
              {"&Nebeneinander", ID_WINDOW_TILE_VERT},
              {"&Symbole anordnen", ID_WINDOW_ARRANGE},
              {"Nächstes &Fenster", ID_FENSTER_NAECHSTES},
              TRENNER,
              {"&Ergebnisse numerisch / grafisch", ID_ERGEBNIS_ANSICHT}}},
            Hilfe()};
}

// Ten keys are common to both tables. With a calculation F5 and F9 are added, which makes twelve;
// without one Ctrl+S is added, which makes eleven. The key names shown after the tab in the menu
// texts, such as F2 and F3, have to be kept in step with these entries by hand.
std::vector<CAccelerator> Tabelle(bool mitBerechnung) {
    std::vector<CAccelerator> table = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), ID_AG_DRUCKEN},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), ID_AG_DRUCKEN},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_W), ID_TASTE_CTRL_W},
        {QKeyCombination(Qt::Key_F1), ID_HELP},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), ID_CONTEXT_HELP},
        {QKeyCombination(Qt::Key_F2), ID_DATEI_NEU},
        {QKeyCombination(Qt::Key_F3), ID_DATEI_OEFFNEN},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), ID_PREV_PANE},
        {QKeyCombination(Qt::Key_F8), ID_TASTE_F8},
    };
    if (mitBerechnung) {
        table.push_back({QKeyCombination(Qt::Key_F5), ID_MEMO});
        table.push_back({QKeyCombination(Qt::Key_F9), ID_VERWALTUNG_PERSONALDATEN});
    } else {
        // Table 6 has no Ctrl+S: the key is found in table 5.
        table.push_back({QKeyCombination(Qt::ControlModifier, Qt::Key_S), ID_DATEI_SPEICHERN});
    }
    return table;
}

} // namespace

// The static is built at the first call and lives until the program ends, so callers may keep the
// reference. Menue6, ToolbarKommandos and StatusbarIndikatoren work the same way.
const std::vector<CMenuPopup>& Menue5() {
    static const std::vector<CMenuPopup> menue = BaueMenue5();
    return menue;
}

const std::vector<CMenuPopup>& Menue6() {
    static const std::vector<CMenuPopup> menue = BaueMenue6();
    return menue;
}

// The result has one popup for each entry of the description and in the same order, so an index
// such as MENUE6_FENSTER fits both. Qt deletes the popups with their parent; with a null parent
// the caller has to do it. A second call gives a second, independent set.
QList<QMenu*> MenueErstellen(const std::vector<CMenuPopup>& menue, QWidget* parent) {
    QList<QMenu*> popups;
    for (const CMenuPopup& popup : menue) {
        // The titles and texts hold umlauts, so they are decoded as UTF-8 explicitly.
        QMenu* menu = new QMenu(QString::fromUtf8(popup.szTitel), parent);
        for (const CMenuPunkt& punkt : popup.punkte) {
            if (punkt.szText == nullptr) {
                menu->addSeparator();
            } else {
                menu->addAction(
                    CreateCommandAction(menu, punkt.nId, QString::fromUtf8(punkt.szText)));
            }
        }
        popups.append(menu);
    }
    return popups;
}

// The flag picks the variant: IDR_MAINFRAME gets the table with Ctrl+S, IDR_QEMLOHTYPE the one
// with F5 and F9.
void TastenkuerzelAnmelden() {
    SetAcceleratorTable(IDR_MAINFRAME, Tabelle(false));
    SetAcceleratorTable(IDR_QEMLOHTYPE, Tabelle(true));
}

const std::vector<unsigned>& ToolbarKommandos() {
    static const std::vector<unsigned> ids = {ID_DATEI_NEU,
                                              ID_DATEI_OEFFNEN,
                                              ID_DATEI_SCHLIESSEN,
                                              ID_SEPARATOR,
                                              ID_VERWALTUNG_PERSONALDATEN,
                                              ID_SEPARATOR,
                                              ID_ERGEBNIS_ANSICHT,
                                              ID_DATEI_SEITENANSICHT,
                                              ID_SEPARATOR,
                                              ID_DATEI_STEUERKLASSENWAHL,
                                              ID_SEPARATOR,
                                              ID_DIREKT_DRUCKEN,
                                              ID_SEPARATOR,
                                              ID_DATEI_BEENDEN};
    return ids;
}

const std::vector<unsigned>& StatusbarIndikatoren() {
    static const std::vector<unsigned> ids = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                              ID_INDICATOR_SCRL};
    return ids;
}
