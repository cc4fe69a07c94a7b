/*
 * Carries one print job at a time from its parameters to a printer, PDF file, text file, the
 * clipboard or a preview window. RunForm begins the job in the engine, settles the output mode
 * through the dialog or the job kind, and hands over to Ausgeben, which prepares the pages and
 * picks the output. All methods work on the one engine object, so a job that has begun must end in
 * Aufraeumen. For the preview this waits until its window closes, because the window keeps asking
 * this view for pages.
 */
#include "printing/ui/druckview.h"

#include "platform/meldung/meldung.h"
#include "printing/ui/painterziel.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/progress.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The progress box while the template is interpreted; the main window is disabled meanwhile.
class CAufbereitung final : public IDruckFortschritt {
public:
    explicit CAufbereitung(QWidget* hauptfenster) : m_pHaupt(hauptfenster) {}
    // Closes the box and enables the main window again even if the engine leaves the preparation
    // early; Ende copes with a box that is already gone.
    ~CAufbereitung() override { Ende(); }

    void Beginn(const std::string& titel, const std::string& text) override {
        if (m_pHaupt) {
            m_pHaupt->setEnabled(false);
        }
        m_pBox = std::make_unique<CProgressDlg>(m_pHaupt);
        m_pBox->Start(QString::fromStdString(text), QString::fromStdString(titel),
                      PROGRESS_OHNE_BALKEN, 0, 1, 0);
    }
    // Shows the progress as a row of dots, so 3 gives "...". False reports that the user
    // cancelled.
    bool Weiter(int punkte) override {
        if (!m_pBox) {
            return true;
        }
        m_pBox->SetInfoText(QString(punkte, QLatin1Char('.')));
        return m_pBox->Step() != PROGRESS_ABGEBROCHEN;
    }
    void Ende() override {
        if (m_pBox) {
            m_pBox->Close();
            m_pBox.reset();
        }
        if (m_pHaupt) {
            m_pHaupt->setEnabled(true);
        }
    }

private:
    QWidget* m_pHaupt;
    std::unique_ptr<CProgressDlg> m_pBox;
};

// Where the job goes: the PDF file, or the printer's location as the print service knows it.
QString DruckerPort(const QString& drucker, const QString& pdfDatei) {
    if (!pdfDatei.isEmpty()) {
        return QDir::toNativeSeparators(pdfDatei);
    }
    const QString ort = QPrinterInfo::printerInfo(drucker).location();
    return ort.isEmpty() ? drucker : ort;
}

} // namespace

CDruckView::CDruckView(QWidget* hauptfenster) : QWidget(hauptfenster) {
    hide();
    m_fnDialog = [](CDruckDlg& dlg) { return dlg.DoModal() == IDOK; };
    m_fnPdfDatei = [this](const QString& vorschlag) { return PdfDateiWaehlen(vorschlag, this); };
    m_pDateiAuswahl = std::make_unique<CDateiAuswahlDlg>(hauptfenster);
    m_fnZwischenablage = [](const std::string& utf8) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
        return true;
    };
}

CDruckView::~CDruckView() {
    // The preview goes first because it draws through this view and so from the engine's job.
    m_pVorschau.reset();
    m_kern.Aufraeumen();
}

void CDruckView::RunForm(CDruckDaten& daten, int art) {
    if (m_pVorschau) {
        // The preview keeps its job until it is closed; a new one starts afterwards.
        m_pVorschau->close();
    }
    if (!m_kern.Beginnen(daten, m_geraet)) {
        return;
    }
    m_sTitel = QString::fromStdString(daten.Parameter().m_sTitel);
    m_kern.SetZoom(static_cast<int16_t>(m_iZoom));
    switch (art) {
    case DRUCKEN_MIT_DIALOG:
        // The dialog path runs Einrichten itself and takes the mode from the chosen destination;
        // the other kinds set their mode first and are set up once below.
        if (!DialogZeigen(daten)) {
            m_kern.Aufraeumen();
            return;
        }
        break;
    case DRUCKEN_IN_VORSCHAU:
        m_kern.SetModus(DRUCK_MODUS_VORSCHAU);
        break;
    case DRUCKEN_IN_ZWISCHENABLAGE:
        m_kern.SetModus(DRUCK_MODUS_ZWISCHENABLAGE);
        break;
    default:
        m_kern.SetModus(DRUCK_MODUS_DRUCKER);
    }
    if (art != DRUCKEN_MIT_DIALOG && m_kern.Einrichten(false) != 0) {
        m_kern.Aufraeumen();
        return;
    }
    if (m_kern.Modus() == DRUCK_MODUS_ZWISCHENABLAGE && art != DRUCKEN_MIT_DIALOG) {
        m_kern.FormVarianteWaehlen();
    }
    Ausgeben();
}

bool CDruckView::DialogZeigen(CDruckDaten& daten) {
    Druckparameter& p = daten.Parameter();
    m_kern.SetKopien(1);
    m_kern.Einrichten(true);
    DruckDlgWerte werte;
    werte.sTitel = QString::fromStdString(p.m_sTitel);
    werte.iZiel = GemerktesZiel();
    werte.sDrucker = GemerkterDrucker().isEmpty() ? m_geraet.Drucker() : GemerkterDrucker();
    werte.lKopien = m_kern.Kopien();
    werte.raender = m_kern.Raender();
    werte.bHochformat = m_kern.Hochformat();
    werte.schrift = QtSchrift(m_kern.StandardSchrift());
    // Turns the font height from device pixels into points: 50 pixels at 300 dpi give 50 * 72 /
    // 300 = 12 points. The lower bound of 1 prevents a division by zero.
    werte.schrift.setPointSizeF(m_kern.StandardSchrift().m_lHoehe * 72.0 /
                                std::max<int32_t>(1, m_kern.Masse().m_lDpiY));
    werte.sFormular = QString::fromStdString(p.m_sFormPfad);
    werte.sFormularDatei = QString::fromStdString(p.m_sFormDatei);
    werte.sFormularVerzeichnis = QString::fromStdString(p.m_sFormVerz);
    const std::string urspruenglicheForm = p.m_sFormPfad;
    CDruckDlg dlg(
        werte,
        [this, &p](const QString& formular, DruckRaender& raender) {
            // The path must be in the job's parameters before the setup pass, which takes no path
            // itself. On failure the dialog's margins stay as they were.
            p.m_sFormPfad = formular.toStdString();
            if (m_kern.Einrichten(true) != 0) {
                return false;
            }
            raender = m_kern.Raender();
            return true;
        },
        parentWidget());
    if (!m_fnDialog(dlg)) {
        // The setup callback may have changed the path while the dialog was open, so a cancel puts
        // the earlier one back.
        p.m_sFormPfad = urspruenglicheForm;
        return false;
    }
    const DruckDlgWerte& gewaehlt = dlg.Werte();
    m_geraet.SetDrucker(gewaehlt.sDrucker);
    m_kern.SetRaender(gewaehlt.raender);
    m_kern.SetSchnelldruck(gewaehlt.bSchnelldruck);
    m_kern.SetKopien(gewaehlt.lKopien);
    m_kern.SetStandardSchrift(DruckSchrift(gewaehlt.schrift, m_kern.Masse().m_lDpiY));
    p.m_sFormPfad = gewaehlt.sFormular.toStdString();
    // Failing to remember the path only brings a message; the job goes on with the chosen form.
    if (!FormPfadMerken(p.m_sName, p.m_sFormPfad)) {
        Meldungen().MessageBox(LoadStr(IDS_DRUCK_INI_OHNE_APP), "", MB_OK | MB_ICONEXCLAMATION);
    }
    m_kern.SetModus(static_cast<int16_t>(gewaehlt.iZiel));
    if (gewaehlt.iZiel == ZIEL_DATEI && !dlg.FormularGeaendert()) {
        m_kern.FormVarianteWaehlen();
    }
    return true;
}

void CDruckView::Ausgeben() {
    // The temporary progress object lives until the whole condition is evaluated. Its destructor
    // therefore closes the box and enables the main window before any output starts.
    if (m_kern.Vorbereiten(std::make_unique<CAufbereitung>(parentWidget()).get()) != 0) {
        m_kern.Aufraeumen();
        return;
    }
    switch (m_kern.Modus()) {
    case DRUCK_MODUS_VORSCHAU:
        // No cleanup here: the preview still draws from the job, and VorschauGeschlossen ends it.
        VorschauOeffnen();
        return;
    case DRUCK_MODUS_DATEI:
        m_kern.DateiAusgabe(*m_pDateiAuswahl);
        break;
    case DRUCK_MODUS_ZWISCHENABLAGE:
        m_kern.ZwischenablageAusgabe(m_fnZwischenablage);
        break;
    default:
        DruckerAusgabe();
    }
    m_kern.Aufraeumen();
}

bool CDruckView::SeiteMalen(QPainter& painter, int seite) {
    CPainterDruckZiel ziel(painter);
    return m_kern.SeiteAusgeben(seite, ziel) == 0;
}

// Prints the prepared job but leaves the cleanup to Ausgeben, so that an open preview can print
// and keep its pages.
void CDruckView::DruckerAusgabe() {
    QString pdfDatei;
    if (IstPdfDrucker(m_geraet.Drucker())) {
        // completeBaseName cuts only the last suffix, so "liste.mai.txt" proposes "liste.mai.pdf".
        const QString vorschlag =
            QFileInfo(QString::fromStdString(m_kern.DateiVorschlag())).completeBaseName() +
            QStringLiteral(".pdf");
        pdfDatei = m_fnPdfDatei(vorschlag);
        if (pdfDatei.isEmpty()) {
            return;
        }
    }
    QWidget* haupt = parentWidget();
    const QString& drucker = m_geraet.Drucker();
    CDruckStatusDlg status(m_sTitel, drucker, DruckerPort(drucker, pdfDatei), haupt);
    status.Create(haupt);
    if (haupt) {
        haupt->setEnabled(false);
    }
    // In Qt, disabling a parent reaches its child windows too, so the status dialog has to be
    // enabled again after that step or it would not react to the user.
    status.setEnabled(true);
    SeitenDrucken(
        drucker, m_kern.Hochformat(), pdfDatei, m_sTitel, m_kern.Seitenzahl(), m_kern.Kopien(),
        [this](QPainter& painter, int seite) { return SeiteMalen(painter, seite); }, &status);
    if (haupt) {
        haupt->setEnabled(true);
    }
    status.DestroyWindow();
}

void CDruckView::VorschauOeffnen() {
    m_pVorschau = std::make_unique<CQemPreviewView>(*this, m_sTitel, parentWidget());
    connect(m_pVorschau.get(), &CQemPreviewView::geschlossen, this,
            [this] { VorschauGeschlossen(); });
    m_pVorschau->show();
    m_pVorschau->LeisteZeigen();
    // Each zoom step replays one enlarge command, so a zoom of 2 enlarges twice.
    for (int i = 0; i < m_kern.Zoom(); ++i) {
        m_pVorschau->BefehlAusfuehren(CQemPreviewView::GROESSER);
    }
}

void CDruckView::VorschauGeschlossen() {
    m_kern.Aufraeumen();
    m_iZoom = 0;
    if (m_pVorschau) {
        // This runs inside a signal of the preview window itself. Deleting it later lets that call
        // finish first, while the emptied pointer already says that no preview is open.
        m_pVorschau.release()->deleteLater();
    }
}

int CDruckView::SeitenAnzahl() const {
    return m_kern.Seitenzahl();
}

QSize CDruckView::SeitenGroesse() const {
    const DruckGeraetMasse& m = m_kern.Masse();
    return {m.m_lSeitenBreite, m.m_lSeitenHoehe};
}

void CDruckView::SeiteZeichnen(QPainter& painter, int seite) {
    const DruckGeraetMasse& m = m_kern.Masse();
    // The engine draws from the corner of the printable area, but the preview's origin is the
    // corner of the sheet. With offsets of 50 and 40 pixels the engine's point (0, 0) lands at
    // (50, 40).
    painter.translate(m.m_lOffsetX, m.m_lOffsetY);
    SeiteMalen(painter, seite);
}

void CDruckView::Drucken() {
    AktuellenAuftragDrucken();
}

void CDruckView::AktuellenAuftragDrucken() {
    if (m_kern.IstLeerlauf() || !m_pVorschau) {
        return;
    }
    DruckerAusgabe();
}

void CDruckView::DruckerEinrichten() {
    QPrinter drucker;
    if (!IstPdfDrucker(m_geraet.Drucker())) {
        drucker.setPrinterName(m_geraet.Drucker());
    }
    QPrintDialog dlg(&drucker, parentWidget());
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dlg.exec() == QDialog::Accepted) {
        m_geraet.SetDrucker(drucker.printerName());
        // DialogZeigen prefers the remembered name to the device's, so both are set; otherwise the
        // next print dialog could propose the older printer.
        GemerkterDrucker() = drucker.printerName();
    }
}
