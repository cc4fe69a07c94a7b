// The application object: the program-wide configuration and state, the start-up up to the
// first calculation window, the commands the application handles, and the shut-down.
#pragma once

#include "documents/anwendung.h"
#include "platform/framework/winapp.h"
#include "printing/lohndruckdaten.h"
#include "printing/ui/druckview.h"
#include "qz_lib/einstellungen.h"
#include "resources/befehle.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CDocument;
class CMainFrame;
class CSteuerklassenwahlDlg;

class CQemlohnApp : public CWinApp,
                    public CQemlohnEinstellungen,
                    public IAnwendung,
                    public ILohnDruckAnwendung {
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

    CQemlohnEinstellungen& Einstellungen() override { return *this; }
    void LetztePersNachOben(int32_t persNr, const std::string& name) override;
    void LetztePersEntfernen(int32_t persNr) override;
    void SpaetereVersionMelden(unsigned commandId) override;
    void FormularDrucken(const DruckBefehl& befehl, IDruckQuelle* quelle) override;

    // What the print data read of the application.
    int32_t DruckFirmaNr() const override { return m_lFirmaNr; }
    const SteuerklassenEingabe& DruckSteuerklassenwahl() const override {
        return m_Steuerklassenwahl;
    }
    // The federal state of the open comparison, else the current default.
    int16_t DruckSteuerklassenwahlLand() const override;

    // The hidden print view as a child of the main window and the print job's data (start-up
    // makes them once the main window is up).
    void DruckenVorbereiten();
    CDruckView* DruckView() const { return m_pDruckView.data(); }

    // Every open calculation takes the current defaults of the preferences and is shown again.
    void GrundwerteAufOffeneBerechnungen();
    // Every open calculation is shown and recalculated again (with the stored parameters).
    void OffeneBerechnungenErneuern();

    // The spouse tax-class choice, opened or brought to the front; null while none is open.
    CSteuerklassenwahlDlg* OnSteuerklassenwahl();
    CSteuerklassenwahlDlg* Steuerklassenwahl() const;
    // The federal-state dialog; after OK every open calculation is recalculated.
    void OnBundeslaender();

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
    std::unique_ptr<CLohnDruckDaten> m_pDruckDaten;
    // Destroyed with the main window when that goes first.
    QPointer<CDruckView> m_pDruckView;
    QPointer<CSteuerklassenwahlDlg> m_pSteuerklassenwahl;
    bool m_bStartOk = false;
};

// The application object, null while none exists.
CQemlohnApp* QemlohnApp();
