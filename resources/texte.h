// The numbers of the string-table texts that the program names: code, string table and tests
// use these names. Texts reached only through a table or a series (first number plus offset)
// keep their number in that table.
#pragma once

// Status line and engine codes (strings_engine.inc).
constexpr unsigned IDS_IDLE_MESSAGE = 57345; // idle text of the status bar
// The two pairs keep the same order, so each verdict lies two above its combination: 61265 goes
// with 61267, 61266 with 61268.
constexpr unsigned IDS_KOMBINATION_III_V = 61265;
constexpr unsigned IDS_KOMBINATION_V_III = 61266;
constexpr unsigned IDS_URTEIL_III_V = 61267;
constexpr unsigned IDS_URTEIL_V_III = 61268;
constexpr unsigned IDS_URTEIL_IV_IV = 61269;
constexpr unsigned IDS_URTEIL_KEIN_VORTEIL = 61270;
constexpr unsigned IDS_CODE_ALLGEMEIN = 61280;

// Framework and help window (strings_framework.inc).
constexpr unsigned IDS_HILFE_INHALT = 15900;
constexpr unsigned IDS_HILFE_ZURUECK = 15901;
constexpr unsigned IDS_HILFE_VOR = 15902;
constexpr unsigned IDS_HILFE_TITEL = 15903;
constexpr unsigned IDS_HILFEDATEI_FEHLT = 15904;
constexpr unsigned IDS_HILFE_KONTEXT_FEHLT = 15905;
constexpr unsigned IDS_HILFE_THEMA_FEHLT = 15906;
// The same number as MFC's AFX_IDS_APP_TITLE. It lies directly before the idle text 57345, which
// belongs to the engine list, so neighbouring numbers need not come from the same list.
constexpr unsigned IDS_APP_TITLE = 57344; // program title
constexpr unsigned IDS_PARSE_INT = 61740;
constexpr unsigned IDS_PARSE_REAL = 61741;
// Minimum and maximum take the same places here and in the text for real numbers; a reworded text
// must keep %1 and %2 in these roles.
constexpr unsigned IDS_PARSE_INT_RANGE = 61742;   // %1 minimum, %2 maximum
constexpr unsigned IDS_PARSE_REAL_RANGE = 61743;  // %1 minimum, %2 maximum
constexpr unsigned IDS_PARSE_STRING_SIZE = 61744; // %1 the most characters
constexpr unsigned IDS_ASK_TO_SAVE = 61745;       // %1 the document's title
constexpr unsigned IDS_UNGUELTIGE_GANZZAHL = 61746;
constexpr unsigned IDS_UNGUELTIGE_REALZAHL = 61747;
constexpr unsigned IDS_ZULAESSIG_BIS = 61748;
constexpr unsigned IDS_ZULAESSIG_AB = 61749;

// Record manager, data files and settings (strings_db.inc).
constexpr unsigned IDS_PERSONALNR_VORHANDEN = 11024;
// First of twelve: month m has the number 11059 + m - 1, so December is 11070, directly before the
// short names. The series cannot grow without running into them.
constexpr unsigned IDS_FIRST_MONTH = 11059;
// Counts like the long names, twelve higher: the short form of month m is 11071 + m - 1, up to
// 11082.
constexpr unsigned IDS_FIRST_SHORT_MONTH = 11071;
constexpr unsigned IDS_KEIN_SPEICHER = 11129;
constexpr unsigned IDS_DATENBANK_START_FEHLER = 11130;
constexpr unsigned IDS_DATENBANK_STOP_FEHLER = 11131;
constexpr unsigned IDS_READ_ERROR = 11180;

// Message box, memo editor and program-file check (strings_msgbox.inc).
constexpr unsigned IDS_OK = 11035;
// Also the caption of the cancel button in the federal-state dialog, so a new wording shows there
// as well as in the message box.
constexpr unsigned IDS_ABBRECHEN = 11036;
constexpr unsigned IDS_NOCHMAL = 11037;
constexpr unsigned IDS_JA = 11038;
constexpr unsigned IDS_NEIN = 11039;
constexpr unsigned IDS_IGNORIEREN = 11040;
constexpr unsigned IDS_BEENDEN = 11041;
constexpr unsigned IDS_MEMO_NICHT_UMBENANNT = 11191;
constexpr unsigned IDS_MEMO_NICHT_GELOESCHT = 11192;
// A number apart from IDS_READ_ERROR (11180) in the database list; changing one text leaves the
// other as it is.
constexpr unsigned IDS_LESEFEHLER = 11193;
constexpr unsigned IDS_SPEICHERFEHLER = 11194;
constexpr unsigned IDS_AENDERUNGEN_SPEICHERN = 11195;
constexpr unsigned IDS_MEMO_NICHT_BEISEITE = 11196;
constexpr unsigned IDS_MEMO_LOESCHEN_FEHLER = 11197;
constexpr unsigned IDS_HILFE_MIT_F1 = 11199;
// No single offset leads from these status texts to the menu texts from 11220 on. Undo to delete
// lie 22 apart (11201 and 11223, 11205 and 11227), but save lies 20 apart and quit only 15 (11206
// and 11221), because the menu numbers put quit second.
constexpr unsigned IDS_MEMO_SPEICHERN_STATUS = 11200;
constexpr unsigned IDS_MEMO_RUECKGAENGIG_STATUS = 11201;
constexpr unsigned IDS_MEMO_AUSSCHNEIDEN_STATUS = 11202;
constexpr unsigned IDS_MEMO_KOPIEREN_STATUS = 11203;
constexpr unsigned IDS_MEMO_EINFUEGEN_STATUS = 11204;
constexpr unsigned IDS_MEMO_LOESCHEN_STATUS = 11205;
constexpr unsigned IDS_MEMO_BEENDEN_STATUS = 11206;
constexpr unsigned IDS_VIRENKONTROLLE = 11209;
constexpr unsigned IDS_GROESSE_GEAENDERT = 11210;
constexpr unsigned IDS_PRUEFSUMME_GEAENDERT = 11211;
constexpr unsigned IDS_WARNUNG_VIRENKONTROLLE = 11212;
constexpr unsigned IDS_PRUEFUNG_LAEUFT = 11213;
constexpr unsigned IDS_VIRENCHECK = 11214;
constexpr unsigned IDS_ASSERTION_ERROR = 11215;
constexpr unsigned IDS_ASSERTION_TEXT = 11216;
constexpr unsigned IDS_ZEICHEN_UNGUELTIG = 11217;
constexpr unsigned IDS_ZU_LANG = 11218;
constexpr unsigned IDS_DATEI = 11219;
constexpr unsigned IDS_MEMO_MENU_SPEICHERN = 11220;
constexpr unsigned IDS_MEMO_MENU_BEENDEN = 11221;
constexpr unsigned IDS_BEARBEITEN = 11222;
constexpr unsigned IDS_MEMO_MENU_RUECKGAENGIG = 11223;
constexpr unsigned IDS_MEMO_MENU_AUSSCHNEIDEN = 11224;
constexpr unsigned IDS_MEMO_MENU_KOPIEREN = 11225;
constexpr unsigned IDS_MEMO_MENU_EINFUEGEN = 11226;
constexpr unsigned IDS_MEMO_MENU_LOESCHEN = 11227;
constexpr unsigned IDS_FRAGEZEICHEN = 11228;

// Application shell (strings_app.inc).
constexpr unsigned IDS_KIT_FEHLT = 39001;
constexpr unsigned IDS_SPAETERE_VERSION = 39002;
constexpr unsigned IDS_KEINE_PERSONEN = 39003;
constexpr unsigned IDS_BIBLIOTHEK = 39004;
constexpr unsigned IDS_NAME_MIT_NUMMER = 39005;
constexpr unsigned IDS_VERZEICHNIS_FEHLT = 39020;
constexpr unsigned IDS_EINSTELLUNGEN_SCHREIBGESCHUETZT = 39021;
// Shown by CBundeslaenderDlg::DoModal for as long as that dialog is open.
constexpr unsigned IDS_BUNDESLAENDER_STATUS = 61243;
constexpr unsigned IDS_STEUERKLASSENWAHL_STATUS = 61245;
constexpr unsigned IDS_INI_FEHLT = 61254;
constexpr unsigned IDS_EINTRAG_FEHLT = 61255;
constexpr unsigned IDS_DATEI_FEHLT = 61257;
constexpr unsigned IDS_VOREINSTELLUNGEN_STATUS = 61305;
constexpr unsigned IDS_HILFE_FEHLER = 61703;

// Employee and calculation documents (strings_documents.inc).
constexpr unsigned IDS_NICHT_VORHANDEN = 20015;
constexpr unsigned IDS_NACHNAME_FEHLT = 21010;
constexpr unsigned IDS_VORNAME_FEHLT = 21011;
constexpr unsigned IDS_SPEICHERE = 22006;
constexpr unsigned IDS_UNBENANNT = 22011;
constexpr unsigned IDS_NOCH_GEOEFFNET = 22012;
constexpr unsigned IDS_WIRKLICH_LOESCHEN = 22013;
constexpr unsigned IDS_GESPERRT = 22014;
constexpr unsigned IDS_PERSONALDATEN_TITEL = 34300;
constexpr unsigned IDS_PERSDLG_NEU = 34301;
// The jump from 34301 to 34361 does not mean that the numbers between are free: texts reached
// through a table or series have no name here. Look through the lists before giving out a number.
constexpr unsigned IDS_PERSDLG_SPEICHERN = 34361;
constexpr unsigned IDS_PERSDLG_HILFE = 34362;
constexpr unsigned IDS_PERSDLG_MEMO = 34363;
// This number and the next belong to the documents, while 61218 already belongs to the views. All
// lists end up in one table, so a new number must be unique across all of them, not just within
// its group.
constexpr unsigned IDS_FENSTER_WIRD_GESCHLOSSEN = 61216;
constexpr unsigned IDS_BERECHNUNG_SPEICHERN_FRAGE = 61217;
constexpr unsigned IDS_WIRD_BEARBEITET = 61291;
constexpr unsigned IDS_NEUER_MITARBEITER = 61302;

// Input view, result view, chart and list texts (strings_view.inc).
constexpr unsigned IDS_ERGEBNIS_AUSZAHLUNG = 13217;
constexpr unsigned IDS_AG_GESAMT = 13218;
constexpr unsigned IDS_FEHLERZEILE = 13219;
constexpr unsigned IDS_Z = 13220;
constexpr unsigned IDS_UEBERSCHRIFT = 13300;
constexpr unsigned IDS_ERSTE_SPALTE = 13301;
constexpr unsigned IDS_MONAT = 19200;
constexpr unsigned IDS_BRUTTO = 19201;
constexpr unsigned IDS_AUSZAHLUNG = 19202;
constexpr unsigned IDS_WEITERE_BEZUEGE = 19203;
constexpr unsigned IDS_STEUERKLASSE = 19204;
constexpr unsigned IDS_KINDERFREIBETRAEGE = 19205;
constexpr unsigned IDS_LEXIKON = 19206;
constexpr unsigned IDS_FREIBETRAG = 19207;
constexpr unsigned IDS_KIRCHE = 19208;
constexpr unsigned IDS_KV = 19209;
constexpr unsigned IDS_KV_SATZ = 19210;
constexpr unsigned IDS_KV_ZUSCHUSS = 19211;
constexpr unsigned IDS_ABZUG = 19212;
constexpr unsigned IDS_PV = 19213;
constexpr unsigned IDS_PV_ZUSCHUSS = 19214;
constexpr unsigned IDS_RV = 19215;
constexpr unsigned IDS_AV = 19216;
constexpr unsigned IDS_BERECHNUNGSART = 19217;
constexpr unsigned IDS_BRUTTO_AUF_NETTO = 19218;
constexpr unsigned IDS_NETTO_AUF_BRUTTO = 19219;
constexpr unsigned IDS_MONATSWECHSEL = 19220;
constexpr unsigned IDS_BEZUG_SPAETER = 19221;
constexpr unsigned IDS_GELDWERTE_VORTEILE = 19237;
constexpr unsigned IDS_KLASSE_I = 19301;
// The four numbers form a grid: the second kind adds 1, the form without adds 2. So 19313 is 19310
// + 1 + 2, and reordering them would break that pattern.
constexpr unsigned IDS_ALLGEMEINE_MIT = 19310;
constexpr unsigned IDS_BESONDERE_MIT = 19311;
constexpr unsigned IDS_ALLGEMEINE_OHNE = 19312;
constexpr unsigned IDS_BESONDERE_OHNE = 19313;
// No comes before yes here, so a truth value can serve as offset (19320 + 1 is yes). The message
// box texts run the other way: yes is 11038, no is 11039.
constexpr unsigned IDS_AUSWAHL_NEIN = 19320;
constexpr unsigned IDS_AUSWAHL_JA = 19321;
constexpr unsigned IDS_FREIWILLIG = 19322;
constexpr unsigned IDS_GESETZLICH = 19323;
constexpr unsigned IDS_KEIN_PLATZ_STEUERKLASSEN = 61218;
constexpr unsigned IDS_KEIN_PLATZ_TABELLEN = 61219;
constexpr unsigned IDS_KEIN_PLATZ_KINDERFREIBETRAEGE = 61221;
// Input field n has the text 61224 + (n - 501): 508 gives 61231, the last number before
// IDS_GEMILDERT. A ninth field would run into that text.
constexpr unsigned IDS_ERSTE_EINGABE = 61224; // status text of 501; 502 ... 508 follow
constexpr unsigned IDS_GEMILDERT = 61232;
constexpr unsigned IDS_NB_WEITERE_BEZUEGE = 61233;
constexpr unsigned IDS_OHNE_ANGABEN = 61292;
constexpr unsigned IDS_NB_MEHRERE_BRUTTOS = 61312;
constexpr unsigned IDS_NB_ZUSATZTABELLE = 61315;
constexpr unsigned IDS_KEIN_PLATZ_MONATE = 61321;
