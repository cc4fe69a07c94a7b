/*
 * Prints a job page by page and supplies the dialogs around it. SeitenDrucken sends PDF output
 * straight into the chosen file; for a real printer it splits the pages with SpoolPlan, renders
 * each part to a temporary PDF and submits that to CUPS. Both ways share DokumentDrucken, which
 * repeats the pages for the copies and asks the status box before each page whether to stop. The
 * file dialogs choose the target of text output and settle what happens to an existing file.
 */
#include "printing/ui/ausgabe.h"

#include "platform/meldung/meldung.h"
#include "printing/druckparameter.h"
#include "printing/ui/dlgintern.h"
#include "printing/ui/geraet.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Counts QString characters, so the UTF-8 name given to CUPS can be longer than 31 bytes.
constexpr int NAME_IN_WARTESCHLANGE = 31;

QLabel* Anzeige(QWidget* parent, int id, const QString& text = {}) {
    auto* label = NeuesElement<QLabel>(parent, id);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CDruckStatusDlg::CDruckStatusDlg(const QString& titel, const QString& drucker, const QString& port,
                                 QWidget* parent)
    : CDialog3d(IDD_DRUCKSTATUS, parent) {
    setWindowTitle(ProgramTitle());
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    BuildControls(titel, drucker, port);
}

void CDruckStatusDlg::BuildControls(const QString& titel, const QString& drucker,
                                    const QString& port) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Anzeige(this, IDC_STATUS_TITEL, titel));
    layout->addWidget(Anzeige(this, IDC_STATUS_DRUCKER, drucker));
    layout->addWidget(Anzeige(this, IDC_STATUS_PORT, LoadQString(IDS_AN_PORT).arg(port)));
    // The page and copy labels start empty; SeiteZeigen and KopieZeigen find them by id and fill
    // them while the job runs.
    layout->addWidget(Anzeige(this, IDC_STATUS_SEITE));
    layout->addWidget(Anzeige(this, IDC_STATUS_KOPIE));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(NeuerKnopf(this, IDCANCEL, QStringLiteral("Abbrechen")));
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
}

void CDruckStatusDlg::SeiteZeigen(int seite) {
    static_cast<QLabel*>(GetDlgItem(IDC_STATUS_SEITE))
        ->setText(LoadQString(IDS_SEITE_NR).arg(seite));
}

void CDruckStatusDlg::KopieZeigen(std::int32_t kopie, std::int32_t kopien) {
    static_cast<QLabel*>(GetDlgItem(IDC_STATUS_KOPIE))
        ->setText(LoadQString(IDS_KOPIE_VON).arg(kopie).arg(kopien));
}

bool CDruckStatusDlg::Abgebrochen() {
    // Printing blocks the event loop, so without this call a click on the cancel button would not
    // arrive and the new page and copy texts would not be painted.
    QCoreApplication::processEvents();
    return m_bAbgebrochen;
}

void CDruckStatusDlg::OnCancel() {
    // Sets the flag without closing the box, because the running job still uses it;
    // DokumentDrucken stops before the next page.
    m_bAbgebrochen = true;
}

std::vector<SpoolDokument> SpoolPlan(int seiten, int seitenProDokument) {
    const int proDokument = std::max(1, seitenProDokument);
    std::vector<SpoolDokument> plan;
    // The last document takes what is left: 7 pages at 3 per document give 1-3, 4-6 and 7-7. With
    // no pages the plan is empty.
    for (int erste = 1; erste <= seiten; erste += proDokument) {
        plan.push_back({erste, std::min(seiten, erste + proDokument - 1)});
    }
    return plan;
}

namespace {

// A spool document on its way to the print service: a file of its own in the temporary
// directory, removed whatever happens.
class CSpoolDatei {
public:
    CSpoolDatei() {
        QByteArray muster = QDir::temp().filePath(QStringLiteral("sldaXXXXXX.pdf")).toLocal8Bit();
        // The 4 is the length of the suffix ".pdf", which must stay behind the six X. mkstemps
        // creates the file and writes its real name into muster.
        const int fd = ::mkstemps(muster.data(), 4);
        if (fd >= 0) {
            ::close(fd);
            // Set only on success; an empty path tells SeitenDrucken that there is no file, and
            // the destructor that there is nothing to remove.
            m_sPfad = QString::fromLocal8Bit(muster);
        }
    }
    ~CSpoolDatei() {
        if (!m_sPfad.isEmpty()) {
            QFile::remove(m_sPfad);
        }
    }
    // A copy would remove the same file a second time, possibly while the other object still needs
    // it.
    CSpoolDatei(const CSpoolDatei&) = delete;
    CSpoolDatei& operator=(const CSpoolDatei&) = delete;
    const QString& Pfad() const { return m_sPfad; }

private:
    QString m_sPfad;
};

void AuftragFehler() {
    Meldungen().MessageBox(LoadStr(IDS_DRUCKAUFTRAG_FEHLER), "", MB_OK | MB_ICONSTOP);
}

// Qt's PDF writer keeps what it wrote when a painter ends; the caller removes the file of a
// cancelled or failed document.
DruckErgebnis DokumentDrucken(QPrinter& drucker, const SpoolDokument& dokument, std::int32_t kopien,
                              const SeiteZeichnen& zeichnen, CDruckStatusDlg* status) {
    QPainter painter;
    if (!painter.begin(&drucker)) {
        AuftragFehler();
        return DruckErgebnis::Fehler;
    }
    bool ersteSeite = true;
    // Copies are drawn into the document itself, as whole sets: pages 3 to 4 in 2 copies come out
    // as 3, 4, 3, 4.
    for (std::int32_t kopie = 1; kopie <= kopien; ++kopie) {
        if (status) {
            status->KopieZeigen(kopie, kopien);
        }
        for (int seite = dokument.iErsteSeite; seite <= dokument.iLetzteSeite; ++seite) {
            if (status) {
                status->SeiteZeigen(seite);
                if (status->Abgebrochen()) {
                    return DruckErgebnis::Abgebrochen;
                }
            }
            // begin() has already opened the first page, so a new one is started before each later
            // page; doing it after drawing would leave a blank sheet at the end.
            if (!ersteSeite && !drucker.newPage()) {
                return DruckErgebnis::Fehler;
            }
            ersteSeite = false;
            // Keeps pen, font or transformation changes made by zeichnen from reaching the next
            // page; the restore comes before the result is checked, so the pair stays balanced.
            painter.save();
            const bool gezeichnet = zeichnen(painter, seite);
            painter.restore();
            if (!gezeichnet) {
                return DruckErgebnis::Fehler;
            }
        }
    }
    // end() completes the PDF, so the file can be passed on once this function reports Gedruckt.
    return painter.end() ? DruckErgebnis::Gedruckt : DruckErgebnis::Fehler;
}

DruckErgebnis PdfDrucken(bool hochformat, const QString& pdfDatei, const QString& titel, int seiten,
                         std::int32_t kopien, const SeiteZeichnen& zeichnen,
                         CDruckStatusDlg* status) {
    const auto drucker = DruckerErzeugen(PdfDruckerName(), hochformat, pdfDatei);
    drucker->setDocName(titel);
    // All pages go into one document here, since there is no queue whose jobs would have to be
    // split.
    const DruckErgebnis ergebnis = DokumentDrucken(*drucker, {1, seiten}, kopien, zeichnen, status);
    if (ergebnis != DruckErgebnis::Gedruckt) {
        QFile::remove(pdfDatei);
    }
    return ergebnis;
}

} // namespace

DruckErgebnis SeitenDrucken(const QString& drucker, bool hochformat, const QString& pdfDatei,
                            const QString& titel, int seiten, std::int32_t kopien,
                            const SeiteZeichnen& zeichnen, CDruckStatusDlg* status) {
    if (IstPdfDrucker(drucker)) {
        return PdfDrucken(hochformat, pdfDatei, titel, seiten, kopien, zeichnen, status);
    }
    // Nothing is drawn on this printer; it only lends its resolution and page layout to the PDF.
    const auto geraet = DruckerErzeugen(drucker, hochformat);
    const QByteArray warteschlange = drucker.toUtf8();
    const QByteArray name = titel.left(NAME_IN_WARTESCHLANGE).toUtf8();
    // Each document is queued before the next one is drawn, so a cancel or failure in the second
    // leaves the first already submitted.
    for (const SpoolDokument& dokument : SpoolPlan(seiten, DruckerSeitenProAuftrag())) {
        // Created anew in each pass, so its file is removed at the end of the pass, after CUPS has
        // taken the content, and on every early return.
        CSpoolDatei spool;
        if (spool.Pfad().isEmpty()) {
            AuftragFehler();
            return DruckErgebnis::Fehler;
        }
        // The same page and resolution as the printer, written as the PDF the print service
        // takes from Qt as well.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(spool.Pfad());
        pdf.setResolution(geraet->resolution());
        pdf.setPageLayout(geraet->pageLayout());
        // Comes after setPageLayout, because the layout brings its own full-page mode. Off, it
        // puts the painter's origin at the margins instead of the paper's corner.
        pdf.setFullPage(false);
        pdf.setDocName(titel.left(NAME_IN_WARTESCHLANGE));
        const DruckErgebnis ergebnis = DokumentDrucken(pdf, dokument, kopien, zeichnen, status);
        if (ergebnis != DruckErgebnis::Gedruckt) {
            return ergebnis;
        }
        // The result is the job number, with 0 for failure. No options are passed, as the copies
        // are already in the file.
        if (cupsPrintFile(warteschlange.constData(), spool.Pfad().toLocal8Bit().constData(),
                          name.constData(), 0, nullptr) == 0) {
            AuftragFehler();
            return DruckErgebnis::Fehler;
        }
    }
    return DruckErgebnis::Gedruckt;
}

QString QtDateiFilter(const std::string& filter) {
    const QStringList teile = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList namen;
    // Steps over pairs of text and pattern and keeps the text, whose brackets hold the pattern Qt
    // needs: "Text (*.txt)|*.txt|Alle (*.*)|*.*||" becomes "Text (*.txt);;Alle (*.*)". The empty
    // parts left by the closing bars are skipped.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        if (!teile[i].isEmpty()) {
            namen << teile[i];
        }
    }
    return namen.join(QStringLiteral(";;"));
}

bool CDateiAuswahlDlg::Speichern(const std::string& vorschlag, const std::string& filter,
                                 std::string& pfad) {
    // Qt's own overwrite question is switched off because Vorhanden asks instead and also offers
    // to append. On cancel pfad becomes empty.
    const QString datei = QFileDialog::getSaveFileName(
        m_pParent, QString(), QString::fromStdString(vorschlag), QtDateiFilter(filter), nullptr,
        QFileDialog::DontConfirmOverwrite);
    pfad = datei.toStdString();
    return !datei.isEmpty();
}

int CDateiAuswahlDlg::Vorhanden(const std::string& pfad) {
    return CDateiVorhandenDlg(QString::fromStdString(pfad), m_pParent).DoModal();
}

QString PdfDateiWaehlen(const QString& vorschlag, QWidget* parent) {
    // Qt's overwrite question stays on here, unlike in Speichern, as a PDF has no append choice.
    return QFileDialog::getSaveFileName(parent, LoadQString(IDS_PDF_TITEL), vorschlag,
                                        LoadQString(IDS_PDF_FILTER));
}

CDateiVorhandenDlg::CDateiVorhandenDlg(const QString& pfad, QWidget* parent)
    : CDialog3d(IDD_DATEI_VORHANDEN, parent) {
    setWindowTitle(ProgramTitle());
    BuildControls(pfad);
}

void CDateiVorhandenDlg::BuildControls(const QString& pfad) {
    auto* text =
        new QLabel(LoadQString(IDS_DATEI_VORHANDEN).arg(QDir::toNativeSeparators(pfad)), this);
    text->setWordWrap(true);
    auto* zurueck = NeuerKnopf(this, IDOK, QStringLiteral("&Zurück"));
    // Enter goes back instead of overwriting the file.
    zurueck->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(NeuerKnopf(this, DATEI_UEBERSCHREIBEN, QStringLiteral("&Überschreiben")));
    knoepfe->addWidget(NeuerKnopf(this, DATEI_ANFUEGEN, QStringLiteral("&Anfügen")));
    knoepfe->addWidget(zurueck);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(knoepfe);
    // These two buttons close the dialog with their own id, which Vorhanden returns to its caller.
    OnCommand(DATEI_UEBERSCHREIBEN, [this] { EndDialog(DATEI_UEBERSCHREIBEN); });
    OnCommand(DATEI_ANFUEGEN, [this] { EndDialog(DATEI_ANFUEGEN); });
}
