// The real output devices of a print job: a printer of the system's print service or a PDF
// file, and what the page layout needs to know about them.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPagedPaintDevice;
class QPrinter;

// What a device tells about its page: the printable area in millimetres and pixels, where it
// lies on the sheet and how large the sheet is, in the device's pixels.
struct GeraetMasse {
    int iMmBreite = 1;
    int iMmHoehe = 1;
    int iPixelBreite = 1;
    int iPixelHoehe = 1;
    int iOffsetX = 0;
    int iOffsetY = 0;
    int iSeitenBreite = 1;
    int iSeitenHoehe = 1;
    int iDpiX = 1;
    int iDpiY = 1;
};

// Measures a printer or a PDF writer. Sizes are at least 1 so that no division fails.
GeraetMasse MasseVon(const QPagedPaintDevice& geraet);

// The smallest margins in centimetres the device can print, and the sheet size in centimetres.
struct GeraetRandMinima {
    double dOben = 0;
    double dUnten = 0;
    double dLinks = 0;
    double dRechts = 0;
    double dSeitenHoehe = 0;
    double dSeitenBreite = 0;
};
GeraetRandMinima RandMinimaVon(const GeraetMasse& masse);

// The name under which the PDF file output is offered among the printers.
QString PdfDruckerName();
// The installed printers (default first), then the PDF output; only the PDF output when the
// system has no printer.
QStringList DruckerAuswahl();
// The printer a job starts with: the system's default printer, or the PDF output when none is
// installed.
QString StandardDrucker();
bool IstPdfDrucker(const QString& name);

// A printer device for that name (from DruckerAuswahl), A4 portrait, full resolution. For the
// PDF output the device writes to pdfDatei.
std::unique_ptr<QPrinter> DruckerErzeugen(const QString& name, const QString& pdfDatei = {});
