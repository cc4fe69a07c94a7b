// The printer's status box (template 13002), the printer output in spool jobs, and the
// question when an output file exists (template 13004) with the choice of output files.
#pragma once

#include "shell/dialogs/dialog3d.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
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
    IDC_DATEI_UEBERSCHREIBEN = 101,
    IDC_DATEI_ANFUEGEN = 102,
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
// Key "Druckerausgabe" of section "Drucker" (default 30).
int SeitenProSpoolDokument();

// Draws page seite (from 1) with the painter; false stops the job.
using SeiteZeichnen = std::function<bool(QPainter& painter, int seite)>;

enum class DruckErgebnis { Gedruckt, Abgebrochen, Fehler };

// Prints every copy of every page in spool documents (SpoolPlan), named after the title cut
// to 31 characters. A cancel in the status box (null: none) aborts the document being
// spooled, so nothing of it reaches the printer.
DruckErgebnis SeitenDrucken(QPrinter& drucker, const QString& titel, int seiten,
                            std::int32_t kopien, const SeiteZeichnen& zeichnen,
                            CDruckStatusDlg* status);

// How the output file was chosen: overwrite or append.
struct AusgabeDatei {
    QString sPfad;
    bool bAnfuegen = false;
};
// Asks for a file name (null: no name, the job ends).
using DateiFrage = std::function<QString(const QString& vorschlag)>;
// The question of template 13004: IDC_DATEI_UEBERSCHREIBEN, IDC_DATEI_ANFUEGEN or IDOK (back).
using VorhandenFrage = std::function<int(const QString& pfad)>;

// Default output file name: the first 8 letters, digits or underscores of the title, a point
// and the extension.
QString AusgabeVorschlag(const QString& titel, const QString& endung);
// The save dialog and, for an existing file, the overwrite/append/back question; back asks
// again. Nothing when the user cancelled.
std::optional<AusgabeDatei> AusgabeDateiWaehlen(const QString& vorschlag, const DateiFrage& frage,
                                                const VorhandenFrage& vorhanden);
// The program's own questions: the save dialog with the output filter of that extension and
// dialog 13004.
DateiFrage AusgabeDateiDialog(const QString& endung, QWidget* parent);
VorhandenFrage VorhandenDialog(QWidget* parent);
// The save dialog of the PDF output; empty when cancelled.
QString PdfDateiWaehlen(const QString& vorschlag, QWidget* parent);

class CDateiVorhandenDlg : public CDialog3d {
    Q_OBJECT
public:
    explicit CDateiVorhandenDlg(const QString& pfad, QWidget* parent = nullptr);

private:
    void BuildControls(const QString& pfad);
};
