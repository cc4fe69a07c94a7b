// The real output devices of a print job: a printer of the system's print service or a PDF
// file, and what the page layout needs to know about them.
#pragma once

#include "printing/druckgeraet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPagedPaintDevice;
class QPrinter;

// The printer a job starts with: the system's default printer, or the PDF output when none is
// installed.
QString StandardDrucker();

// A printer of the system or the PDF output as the engine's device; measured in the chosen
// orientation on A4.
class CQtDruckGeraet : public IDruckGeraet {
public:
    explicit CQtDruckGeraet(QString drucker = StandardDrucker()) : m_sDrucker(std::move(drucker)) {}
    void SetDrucker(const QString& drucker) { m_sDrucker = drucker; }
    const QString& Drucker() const { return m_sDrucker; }
    int16_t Masse(bool hochformat, DruckGeraetMasse& masse) override;

private:
    QString m_sDrucker;
};

// Measures a printer or a PDF writer, with the screen's resolution. Sizes are at least 1.
DruckGeraetMasse MasseVon(const QPagedPaintDevice& geraet);

// The smallest margins in centimetres the device can print, and the sheet size in centimetres.
struct GeraetRandMinima {
    double dOben = 0;
    double dUnten = 0;
    double dLinks = 0;
    double dRechts = 0;
    double dSeitenHoehe = 0;
    double dSeitenBreite = 0;
};
GeraetRandMinima RandMinimaVon(const DruckGeraetMasse& masse);
// The name under which the PDF file output is offered among the printers.
QString PdfDruckerName();
// The installed printers (default first), then the PDF output; only the PDF output when the
// system has no printer.
QStringList DruckerAuswahl();
bool IstPdfDrucker(const QString& name);

// A printer device for that name (from DruckerAuswahl), A4 portrait, full resolution. For the
// PDF output the device writes to pdfDatei.
std::unique_ptr<QPrinter> DruckerErzeugen(const QString& name, bool hochformat = true,
                                          const QString& pdfDatei = {});
