// Command, menu, accelerator and resource numbers: menus, keys, toolbar, pictures, the string
// table's command prompts (a command's prompt and tool tip are the text of its number) and tests
// use these names.
#pragma once

// Commands the framework knows by number.
constexpr unsigned ID_SEPARATOR = 0; // separator in toolbar and status-bar lists
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_WINDOW_ARRANGE = 57649; // arrange minimised children
constexpr unsigned ID_WINDOW_CASCADE = 57650;
constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
constexpr unsigned ID_WINDOW_TILE_VERT = 57652;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_HELP_INDEX = 57666;
constexpr unsigned ID_HELP_USING = 57667;
constexpr unsigned ID_CONTEXT_HELP = 57668;
constexpr unsigned ID_HELP = 57669;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;

// Commands of the application's menus (the numbers of their menu items and keys).
enum : unsigned {
    ID_DATEI_NEU = 32773,
    ID_DATEI_OEFFNEN = 32774,
    ID_DATEI_SCHLIESSEN = 32776,
    ID_DATEI_SPEICHERN = 32777,
    ID_DATEI_SPEICHERN_UNTER = 32778,
    ID_DATEI_LOESCHEN = 32779,
    ID_DATEI_LETZTE_PERS1 = 32780,
    ID_DATEI_LETZTE_PERS3 = 32782,
    ID_DATEI_STEUERKLASSENWAHL = 32784,
    ID_VERWALTUNG_PERSONALDATEN = 32790,
    ID_MEMO = 32791,
    ID_VERWALTUNG_BUNDESLAENDER = 32796,
    ID_VERWALTUNG_VOREINSTELLUNGEN = 32797,
    ID_HILFE_DATEI = 32798,
    ID_HILFE_VERWALTUNG = 32800,
    ID_HILFE_LEXIKON = 32802,
    ID_DATEI_SEITENANSICHT = 32803,
    ID_DATEI_DRUCKEN = 32804,
    ID_AG_DRUCKEN = 32816,
    ID_FENSTER_NAECHSTES = 32817,
    ID_DATEI_BEENDEN = 32818,
    ID_DIREKT_DRUCKEN = 32819,
    ID_ABRECHNUNG_KOPIEREN = 32820, // the pay statement as text on the clipboard
    ID_ERGEBNIS_ANSICHT = 33065,
    // Keys without a handler.
    ID_TASTE_F8 = 32769,
    ID_TASTE_CTRL_W = 33025,
};

// Resource numbers of the main frame (menu, keys, toolbar bitmap 5, icon 5) and of the
// calculation template (menu and keys 6).
constexpr unsigned IDR_MAINFRAME = 5;
constexpr unsigned IDR_QEMLOHTYPE = 6;

// Commands of the further payments (505, benefits in kind, is reached only by number).
enum : unsigned {
    ID_EINMALZAHLUNG = 501,
    ID_VWL = 502,
    ID_DIENSTWAGEN = 503,
    ID_DIREKTVERSICHERUNG = 504,
    ID_GELDWERTE_VORTEILE = 505,
    ID_FAHRGELD = 506,
    ID_STEUERFREIE_BEZUEGE = 507,
    ID_STEUERFREIE_ABZUEGE = 508,
};
