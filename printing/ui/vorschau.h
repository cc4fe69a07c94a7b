// The screen preview of a print job: one or two pages at three zoom steps, with the preview
// tool bar (template 30723), scrolling keys and the Alt letters of the tool bar's buttons.
#pragma once

#include <QSize>
#include <QWidget>

class QPainter;
class QScrollArea;
class QToolBar;
class QAction;

// What the preview shows: the pages of the job, drawn in the device's pixels.
class IVorschauQuelle {
public:
    virtual ~IVorschauQuelle() = default;
    virtual int SeitenAnzahl() const = 0;
    // The sheet in device pixels.
    virtual QSize SeitenGroesse() const = 0;
    // Draws page seite (from 1) with the painter scaled to device pixels, origin at the sheet.
    virtual void SeiteZeichnen(QPainter& painter, int seite) = 0;
    // The tool bar's print button (the framework's print command).
    virtual void Drucken() = 0;
};

enum : int {
    IDR_VORSCHAU_LEISTE = 30723,
    VORSCHAU_ZOOM_MAX = 2,
};

class CQemPreviewView : public QWidget {
    Q_OBJECT
public:
    // The tool-bar commands.
    enum Befehl { DRUCKEN, NAECHSTE, VORIGE, SEITENZAHL, GROESSER, KLEINER, SCHLIESSEN };

    CQemPreviewView(IVorschauQuelle& quelle, const QString& titel, QWidget* parent = nullptr);
    ~CQemPreviewView() override;

    // Shows the tool bar once the job is ready.
    void LeisteZeigen();
    // Runs a tool-bar command and gives the focus back to the page.
    void BefehlAusfuehren(Befehl befehl);

    int AktuelleSeite() const { return m_iSeite; }
    bool ZweiSeiten() const { return m_bZweiSeiten; }
    int Zoom() const { return m_iZoom; }
    QToolBar* Leiste() const { return m_pLeiste; }
    QScrollArea* Bereich() const { return m_pBereich; }
    QAction* Aktion(Befehl befehl) const;

signals:
    void geschlossen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Blatt;

    void BuildControls();
    bool TasteVerarbeiten(const QKeyEvent& taste);
    bool AltBuchstabe(const QKeyEvent& taste);
    void Aktualisieren();

    IVorschauQuelle& m_quelle;
    int m_iSeite = 1;
    int m_iZoom = 0;
    bool m_bZweiSeiten = false;
    QToolBar* m_pLeiste = nullptr;
    QScrollArea* m_pBereich = nullptr;
    Blatt* m_pBlatt = nullptr;
};
