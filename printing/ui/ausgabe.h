// The printer's status box (template 13002), the printer output in spool jobs, and the
// question when an output file exists (template 13004) with the choice of output files.
#pragma once

#include "printing/druckkern.h"
#include "shell/dialogs/dialog3d.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QPrinter;

enum : int {
    IDD_DRUCKSTATUS = 13002,
    IDC_STATUS_TITEL = 101,
    IDC_STATUS_DRUCKER = 102,
    IDC_STATUS_PORT = 103,
    IDC_STATUS_SEITE = 104,
    IDC_STATUS_KOPIE = 105,

    IDD_DATEI_VORHANDEN = 13004,
};

class CDruckStatusDlg : public CDialog3d {
    Q_OBJECT
public:
    CDruckStatusDlg(const QString& titel, const QString& drucker, const QString& port,
                    QWidget* parent = nullptr);

    void SeiteZeigen(int seite);
    void KopieZeigen(std::int32_t kopie, std::int32_t kopien);
    // Lets waiting events through; true once the user cancelled.
    bool Abgebrochen();

protected:
    void OnCancel() override;

private:
    void BuildControls(const QString& titel, const QString& drucker, const QString& port);

    bool m_bAbgebrochen = false;
};

// One spool document: all copies of the pages erste to letzte (counted from 1).
struct SpoolDokument {
    int iErsteSeite = 1;
    int iLetzteSeite = 1;
    bool operator==(const SpoolDokument&) const = default;
};
// The documents of a job: each ends after a page whose number is a multiple of
// seitenProDokument (values below 1 count as 1).
std::vector<SpoolDokument> SpoolPlan(int seiten, int seitenProDokument);
// Draws page seite (from 1) with the painter; false stops the job.
using SeiteZeichnen = std::function<bool(QPainter& painter, int seite)>;

enum class DruckErgebnis { Gedruckt, Abgebrochen, Fehler };

// Prints every copy of every page to the queue drucker of the print service, in spool
// documents (SpoolPlan) named after the title cut to 31 characters, or for the PDF output
// into pdfDatei as one document. Each spool document is written to a private temporary file
// first and handed to the print service only when complete, so a cancel in the status box
// (null: none) sends nothing and leaves no file behind.
DruckErgebnis SeitenDrucken(const QString& drucker, bool hochformat, const QString& pdfDatei,
                            const QString& titel, int seiten, std::int32_t kopien,
                            const SeiteZeichnen& zeichnen, CDruckStatusDlg* status);

// The save dialog with the output filter of the job and dialog 13004 for an existing file.
class CDateiAuswahlDlg : public IDateiAuswahl {
public:
    explicit CDateiAuswahlDlg(QWidget* parent) : m_pParent(parent) {}
    bool Speichern(const std::string& vorschlag, const std::string& filter,
                   std::string& pfad) override;
    int Vorhanden(const std::string& pfad) override;

private:
    QWidget* m_pParent;
};

// A filter of the form "text (*.x)|*.x|...||" as Qt's file dialogs write it.
QString QtDateiFilter(const std::string& filter);

// The save dialog of the PDF output; empty when cancelled.
QString PdfDateiWaehlen(const QString& vorschlag, QWidget* parent);

class CDateiVorhandenDlg : public CDialog3d {
    Q_OBJECT
public:
    explicit CDateiVorhandenDlg(const QString& pfad, QWidget* parent = nullptr);

private:
    void BuildControls(const QString& pfad);
};
