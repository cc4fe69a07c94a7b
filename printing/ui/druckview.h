// The print engine's window side: one hidden view the application keeps for its whole life.
// It runs each job from the print dialog to the printer (or PDF file), the preview, a text file
// or the clipboard around the headless engine.
#pragma once

#include "printing/druckkern.h"
#include "printing/ui/ausgabe.h"
#include "printing/ui/druckbefehle.h"
#include "printing/ui/druckdlg.h"
#include "printing/ui/geraet.h"
#include "printing/ui/vorschau.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

// Its child number in the main window.
inline constexpr int DRUCK_VIEW_ID = 1000;

class CDruckView : public QWidget, public IVorschauQuelle {
    Q_OBJECT
public:
    explicit CDruckView(QWidget* hauptfenster);
    ~CDruckView() override;

    // One job for the provider's parameters; returns when the job is done or, for the
    // preview, once the preview window shows it.
    void RunForm(CDruckDaten& daten, int art);
    // The framework's print command: the job of the open preview goes to the printer.
    void AktuellenAuftragDrucken();
    // The framework's printer setup: the system's printer dialog chooses the printer of the
    // following jobs.
    void DruckerEinrichten();

    // Zoom steps of the next preview (0 to 2).
    void SetZoom(int stufen) { m_iZoom = stufen; }
    CDruckKern& Kern() { return m_kern; }
    CQtDruckGeraet& Geraet() { return m_geraet; }
    CQemPreviewView* Vorschau() const { return m_pVorschau.get(); }

    // What the windows ask; tests put their answers here.
    std::function<bool(CDruckDlg& dlg)> m_fnDialog;
    std::function<QString(const QString& vorschlag)> m_fnPdfDatei;
    std::unique_ptr<IDateiAuswahl> m_pDateiAuswahl;
    std::function<bool(const std::string& utf8)> m_fnZwischenablage;

    // The pages of the running job for the preview.
    int SeitenAnzahl() const override;
    QSize SeitenGroesse() const override;
    void SeiteZeichnen(QPainter& painter, int seite) override;
    void Drucken() override;

private:
    bool DialogZeigen(CDruckDaten& daten);
    void Ausgeben();
    void DruckerAusgabe();
    void VorschauOeffnen();
    void VorschauGeschlossen();
    bool SeiteMalen(QPainter& painter, int seite);

    CDruckKern m_kern;
    CQtDruckGeraet m_geraet;
    DruckSchriftArt m_standardSchrift;
    int m_iZoom = 0;
    QString m_sTitel;
    std::unique_ptr<CQemPreviewView> m_pVorschau;
};
