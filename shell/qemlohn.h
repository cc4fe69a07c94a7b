// The application object: the program-wide configuration and state, the start-up up to the
// first calculation window, the commands the application handles, and the shut-down.
#pragma once

#include "platform/framework/winapp.h"
#include "shell/einstellungen.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class CDocument;
class CMainFrame;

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

class CQemlohnApp : public CWinApp, public CQemlohnEinstellungen {
    Q_OBJECT
public:
    CQemlohnApp();
    ~CQemlohnApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    bool OnIdle(long count) override;

    CMainFrame* MainFrame() const;

    // Opens the calculation of an employee (0: a new, unnamed one). An employee whose window
    // is open gets that window activated instead. Null when nothing was opened.
    CDocument* BerechnungOeffnen(int32_t persNr);

    // The recent-employee list: an opened employee goes to the top, a deleted one leaves it.
    void LetztePersNachOben(int32_t persNr, const std::string& name);
    void LetztePersEntfernen(int32_t persNr);

    // Every open calculation takes the current defaults of the preferences and is shown again.
    void GrundwerteAufOffeneBerechnungen();

    // For tests and the end-to-end run: called at the end of a successful start-up, before
    // the message loop runs.
    void SetStartHook(std::function<void(CQemlohnApp&)> hook) { m_startHook = std::move(hook); }
    // Whether the start-up got as far as reading the settings (only then they are written
    // back at the end).
    bool StartErfolgreich() const { return m_bStartOk; }

private:
    bool Starten();
    bool Hauptfenster();
    void Aufraeumen();
    void Kommandos();
    void OnDateiOeffnen();
    void OnDateiLoeschen();
    void OnVoreinstellungen();
    void OnLexikon();
    void OnHilfeThema(unsigned id);
    void OnSpaeter(unsigned id);

    std::function<void(CQemlohnApp&)> m_startHook;
    bool m_bStartOk = false;
};

// The application object, null while none exists.
CQemlohnApp* QemlohnApp();

// The notice of a command whose feature comes with a later version of the program.
void SpaetereVersionMelden(unsigned commandId);
