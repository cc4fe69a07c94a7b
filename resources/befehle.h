// Command and resource numbers of the application's menus, keys and windows, used by the shell
// and by the documents.
#pragma once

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
    ID_ERGEBNIS_ANSICHT = 33065,
    // Keys without a handler.
    ID_TASTE_F8 = 32769,
    ID_TASTE_CTRL_W = 33025,
};

// Resource numbers of the main frame and of the calculation template.
constexpr unsigned IDR_MAINFRAME = 5;
constexpr unsigned IDR_QEMLOHTYPE = 6;
