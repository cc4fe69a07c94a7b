#include "printing/ui/geraet.h"

#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

int MindestensEins(int wert) {
    return std::max(1, wert);
}

double PixelInCm(int pixel, int mm, int pixelZahl) {
    return pixel * static_cast<double>(mm) / pixelZahl * 0.1;
}

} // namespace

GeraetMasse MasseVon(const QPagedPaintDevice& geraet) {
    GeraetMasse m;
    m.iMmBreite = MindestensEins(geraet.widthMM());
    m.iMmHoehe = MindestensEins(geraet.heightMM());
    m.iPixelBreite = MindestensEins(geraet.width());
    m.iPixelHoehe = MindestensEins(geraet.height());
    m.iDpiX = MindestensEins(geraet.logicalDpiX());
    m.iDpiY = MindestensEins(geraet.logicalDpiY());
    const QPageLayout layout = geraet.pageLayout();
    const QRect blatt = layout.fullRectPixels(m.iDpiX);
    const QRect druckbar = layout.paintRectPixels(m.iDpiX);
    m.iOffsetX = druckbar.left() - blatt.left();
    m.iOffsetY = druckbar.top() - blatt.top();
    m.iSeitenBreite = MindestensEins(blatt.width());
    m.iSeitenHoehe = MindestensEins(blatt.height());
    return m;
}

GeraetRandMinima RandMinimaVon(const GeraetMasse& m) {
    GeraetRandMinima r;
    r.dOben = PixelInCm(m.iOffsetY, m.iMmHoehe, m.iPixelHoehe);
    r.dLinks = PixelInCm(m.iOffsetX, m.iMmBreite, m.iPixelBreite);
    r.dUnten = PixelInCm(m.iSeitenHoehe - m.iOffsetY - m.iPixelHoehe, m.iMmHoehe, m.iPixelHoehe);
    r.dRechts = PixelInCm(m.iSeitenBreite - m.iOffsetX - m.iPixelBreite, m.iMmBreite,
                          m.iPixelBreite);
    r.dSeitenHoehe = PixelInCm(m.iSeitenHoehe, m.iMmHoehe, m.iPixelHoehe);
    r.dSeitenBreite = PixelInCm(m.iSeitenBreite, m.iMmBreite, m.iPixelBreite);
    return r;
}

QString PdfDruckerName() {
    return LoadQString(IDS_ALS_PDF_SPEICHERN);
}

bool IstPdfDrucker(const QString& name) {
    return name == PdfDruckerName();
}

QStringList DruckerAuswahl() {
    QStringList namen;
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (!standard.isEmpty()) {
        namen << standard;
    }
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name != standard) {
            namen << name;
        }
    }
    namen << PdfDruckerName();
    return namen;
}

QString StandardDrucker() {
    return DruckerAuswahl().front();
}

std::unique_ptr<QPrinter> DruckerErzeugen(const QString& name, const QString& pdfDatei) {
    auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (IstPdfDrucker(name)) {
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(pdfDatei);
        drucker->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        drucker->setPrinterName(name);
    }
    drucker->setPageSize(QPageSize(QPageSize::A4));
    drucker->setPageOrientation(QPageLayout::Portrait);
    drucker->setFullPage(false);
    return drucker;
}
