/*
 * Lists the printers a user can choose, sets up a QPrinter for the chosen one and measures its
 * page. The PDF entry is a pseudo printer, recognised by its display text, that takes the same
 * path as the real ones. MasseVon measures what DruckerErzeugen has set up, and RandMinimaVon
 * turns those pixels into the smallest margins in centimetres.
 */
#include "printing/ui/geraet.h"

#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>

namespace {

// Keeps a measure usable as a divisor when a device reports 0.
int32_t MindestensEins(int32_t wert) {
    return std::max<int32_t>(1, wert);
}

// Scales by the millimetres per pixel, and 0.1 turns millimetres into centimetres: 100 pixels on a
// length of 280 mm and 2800 pixels give 1.0 cm.
double PixelInCm(int32_t pixel, int32_t mm, int32_t pixelZahl) {
    return pixel * static_cast<double>(mm) / pixelZahl * 0.1;
}

} // namespace

DruckGeraetMasse MasseVon(const QPagedPaintDevice& geraet) {
    DruckGeraetMasse m;
    m.m_lMmBreite = MindestensEins(geraet.widthMM());
    m.m_lMmHoehe = MindestensEins(geraet.heightMM());
    m.m_lPixelBreite = MindestensEins(geraet.width());
    m.m_lPixelHoehe = MindestensEins(geraet.height());
    m.m_lDpiX = MindestensEins(geraet.logicalDpiX());
    m.m_lDpiY = MindestensEins(geraet.logicalDpiY());
    const QPageLayout layout = geraet.pageLayout();
    const QRect blatt = layout.fullRectPixels(m.m_lDpiX);
    const QRect druckbar = layout.paintRectPixels(m.m_lDpiX);
    // The offset is the corner of the printable area within the sheet, in pixels.
    m.m_lOffsetX = druckbar.left() - blatt.left();
    m.m_lOffsetY = druckbar.top() - blatt.top();
    m.m_lSeitenBreite = MindestensEins(blatt.width());
    m.m_lSeitenHoehe = MindestensEins(blatt.height());
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        m.m_lBildschirmDpiX = MindestensEins(qRound(bildschirm->logicalDotsPerInchX()));
        m.m_lBildschirmDpiY = MindestensEins(qRound(bildschirm->logicalDotsPerInchY()));
    }
    return m;
}

int16_t CQtDruckGeraet::Masse(bool hochformat, DruckGeraetMasse& masse) {
    const auto drucker = DruckerErzeugen(m_sDrucker, hochformat);
    // A failure returns the id of a message text and leaves masse unchanged; 0 means success.
    if (!drucker->isValid()) {
        return IDS_DRUCK_KEIN_GERAET;
    }
    masse = MasseVon(*drucker);
    return 0;
}

GeraetRandMinima RandMinimaVon(const DruckGeraetMasse& m) {
    GeraetRandMinima r;
    r.dOben = PixelInCm(m.m_lOffsetY, m.m_lMmHoehe, m.m_lPixelHoehe);
    r.dLinks = PixelInCm(m.m_lOffsetX, m.m_lMmBreite, m.m_lPixelBreite);
    // The bottom margin is what the sheet has left below the printable area: 3000 pixels less an
    // offset of 100 and 2800 printable pixels leave 100.
    r.dUnten =
        PixelInCm(m.m_lSeitenHoehe - m.m_lOffsetY - m.m_lPixelHoehe, m.m_lMmHoehe, m.m_lPixelHoehe);
    r.dRechts = PixelInCm(m.m_lSeitenBreite - m.m_lOffsetX - m.m_lPixelBreite, m.m_lMmBreite,
                          m.m_lPixelBreite);
    r.dSeitenHoehe = PixelInCm(m.m_lSeitenHoehe, m.m_lMmHoehe, m.m_lPixelHoehe);
    r.dSeitenBreite = PixelInCm(m.m_lSeitenBreite, m.m_lMmBreite, m.m_lPixelBreite);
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
    // The PDF entry is added in every case, so the list is never empty and StandardDrucker can
    // take its front.
    namen << PdfDruckerName();
    return namen;
}

QString StandardDrucker() {
    return DruckerAuswahl().front();
}

std::unique_ptr<QPrinter> DruckerErzeugen(const QString& name, bool hochformat,
                                          const QString& pdfDatei) {
    auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (IstPdfDrucker(name)) {
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(pdfDatei);
        // Without margins the printable area is the whole sheet.
        drucker->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        drucker->setPrinterName(name);
    }
    drucker->setPageSize(QPageSize(QPageSize::A4));
    drucker->setPageOrientation(hochformat ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Puts the painter's origin at the corner of the printable area, which the offsets from
    // MasseVon relate to the sheet.
    drucker->setFullPage(false);
    return drucker;
}
