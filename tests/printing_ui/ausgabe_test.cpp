// Printer output in spool documents, the painter target and the PDF device.
#include "printing/ui/ausgabe.h"

#include "printing/ui/geraet.h"
#include "printing/ui/painterziel.h"
#include "tests/printing_ui/programm.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SpoolPlan, EachDocumentEndsAfterAMultipleOfThePagesPerDocument) {
    EXPECT_EQ(SpoolPlan(45, 30), (std::vector<SpoolDokument>{{1, 30}, {31, 45}}));
    EXPECT_EQ(SpoolPlan(30, 30), (std::vector<SpoolDokument>{{1, 30}}));
    EXPECT_EQ(SpoolPlan(3, 0), (std::vector<SpoolDokument>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(SpoolPlan(0, 30).empty());
}

TEST(QtDateiFilter, TheEnginesFilterBecomesQtsList) {
    EXPECT_EQ(QtDateiFilter("Druckausgabe in Datei (*.qem)|*.qem|Alle Dateien (*.*)|*.*||"),
              QStringLiteral("Druckausgabe in Datei (*.qem);;Alle Dateien (*.*)"));
}

TEST(DateiVorhanden, EachButtonAnswersItsChoice) {
    const std::pair<int, int> knoepfe[] = {{DATEI_UEBERSCHREIBEN, DATEI_UEBERSCHREIBEN},
                                           {DATEI_ANFUEGEN, DATEI_ANFUEGEN},
                                           {IDOK, DATEI_ZURUECK},
                                           {IDCANCEL, DATEI_ABBRECHEN}};
    for (const auto& [knopf, antwort] : knoepfe) {
        CDateiVorhandenDlg dlg(QStringLiteral("/tmp/Lohnabre.qem"));
        ASSERT_TRUE(dlg.Create());
        dlg.SendCommand(knopf);
        EXPECT_EQ(dlg.result(), antwort) << knopf;
    }
    CDateiVorhandenDlg dlg(QStringLiteral("/tmp/Lohnabre.qem"));
    ASSERT_TRUE(dlg.Create());
    QStringList texte;
    for (const QPushButton* knopf : dlg.findChildren<QPushButton*>()) {
        texte << knopf->text();
    }
    texte.sort();
    EXPECT_EQ(texte, (QStringList{"&Anfügen", "&Zurück", "&Überschreiben"}));
}

// Draws one line per page naming copy and page, as the engine would through its target.
bool SeiteMitText(QPainter& painter, int seite, int& aufrufe) {
    CPainterDruckZiel ziel(painter);
    const DruckSchriftArt schrift{"DejaVu Sans", 50, 700, false};
    if (!ziel.SelectFont(schrift)) {
        return false;
    }
    ++aufrufe;
    ziel.DrawText(100, 100, "Auszahlung Seite " + std::to_string(seite), DruckAusrichtung::Links);
    ziel.DrawText(2000, 300, "1.234,56 DM", DruckAusrichtung::Rechts);
    ziel.DrawLine(100, 400, 2000, 400, DruckLinienStil::Breite5);
    return true;
}

TEST(PdfAusgabe, EveryCopyOfEveryPageReachesThePdfFile) {
    TempDir dir;
    MeldungRecorder meldungen;
    const QString pdf = QString::fromStdString(dir.File("auftrag.pdf"));
    int aufrufe = 0;
    const auto ergebnis = SeitenDrucken(
        PdfDruckerName(), true, pdf, QStringLiteral("Lohnabrechnung"), 2, 2,
        [&](QPainter& painter, int seite) { return SeiteMitText(painter, seite, aufrufe); },
        nullptr);
    ASSERT_EQ(ergebnis, DruckErgebnis::Gedruckt);
    EXPECT_EQ(aufrufe, 4);
    const QString text = Ausfuehren(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Auszahlung Seite 1")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Auszahlung Seite 2")), 2);
    EXPECT_EQ(text.count(QStringLiteral("1.234,56 DM")), 4);
    EXPECT_TRUE(Ausfuehren(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages: +4\n"))));
    EXPECT_TRUE(meldungen.boxes.empty());
}

TEST(PdfAusgabe, TheDeviceOfThePdfOutputIsAnA4SheetWithoutUnprintableBorder) {
    const auto drucker = DruckerErzeugen(PdfDruckerName(), true, QStringLiteral("/dev/null"));
    const DruckGeraetMasse m = MasseVon(*drucker);
    EXPECT_EQ(m.m_lOffsetX, 0);
    EXPECT_EQ(m.m_lOffsetY, 0);
    EXPECT_NEAR(m.m_lMmBreite, 210, 1);
    EXPECT_NEAR(m.m_lMmHoehe, 297, 1);
    EXPECT_EQ(m.m_lSeitenBreite, m.m_lPixelBreite);
    EXPECT_NEAR(m.m_lPixelBreite * 25.4 / m.m_lDpiX, 210, 1);
    const auto quer = DruckerErzeugen(PdfDruckerName(), false, QStringLiteral("/dev/null"));
    EXPECT_GT(MasseVon(*quer).m_lMmBreite, MasseVon(*quer).m_lMmHoehe);
}

TEST(PdfAusgabe, ACancelledJobLeavesNoFileBehind) {
    TempDir dir;
    MeldungRecorder meldungen;
    const QString pdf = QString::fromStdString(dir.File("abgebrochen.pdf"));
    CDruckStatusDlg status(QStringLiteral("Lohnabrechnung"), PdfDruckerName(), pdf);
    ASSERT_TRUE(status.Create());
    int aufrufe = 0;
    const auto ergebnis = SeitenDrucken(
        PdfDruckerName(), true, pdf, QStringLiteral("Lohnabrechnung"), 5, 1,
        [&](QPainter& painter, int seite) {
            if (seite == 2) {
                status.findChild<QPushButton*>()->click();
            }
            return SeiteMitText(painter, seite, aufrufe);
        },
        &status);
    EXPECT_EQ(ergebnis, DruckErgebnis::Abgebrochen);
    EXPECT_EQ(aufrufe, 2);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The seven line styles on a raster image: widths 1, 3, 5, 7 and three broken lines.
TEST(PainterZiel, LineStylesDrawTheirWidthsAndPatterns) {
    QImage bild(400, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    CPainterDruckZiel ziel(painter);
    const struct {
        DruckLinienStil stil;
        int breite;   // dark rows across the line
        bool luecken; // dark and light pixels along it
    } faelle[] = {
        {DruckLinienStil::Duenn, 1, false},      {DruckLinienStil::Breite3, 3, false},
        {DruckLinienStil::Breite5, 5, false},    {DruckLinienStil::Breite7, 7, false},
        {DruckLinienStil::Gestrichelt, 1, true}, {DruckLinienStil::Gepunktet, 1, true},
        {DruckLinienStil::StrichPunkt, 1, true},
    };
    int y = 10;
    for (const auto& fall : faelle) {
        ziel.DrawLine(20, y, 380, y, fall.stil);
        y += 25;
    }
    painter.end();
    y = 10;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(static_cast<char>(fall.stil));
        int dunkleZeilen = 0;
        for (int zeile = y - 6; zeile <= y + 6; ++zeile) {
            dunkleZeilen += qGray(bild.pixel(200, zeile)) < 128 ? 1 : 0;
        }
        int wechsel = 0;
        int dunkelZeile = y;
        for (int zeile = y - 1; zeile <= y; ++zeile) {
            if (qGray(bild.pixel(200, zeile)) < 128 || qGray(bild.pixel(201, zeile)) < 128) {
                dunkelZeile = zeile;
            }
        }
        for (int x = 21; x < 380; ++x) {
            wechsel += (qGray(bild.pixel(x, dunkelZeile)) < 128) !=
                       (qGray(bild.pixel(x - 1, dunkelZeile)) < 128);
        }
        if (!fall.luecken) {
            EXPECT_EQ(dunkleZeilen, fall.breite);
        }
        EXPECT_EQ(wechsel > 4, fall.luecken);
        y += 25;
    }
}

TEST(PainterZiel, TextIsPlacedByItsAlignmentAndClippedToItsRectangle) {
    QImage bild(600, 170, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    CPainterDruckZiel ziel(painter);
    ASSERT_TRUE(ziel.SelectFont({"DejaVu Sans", 30, 400, false}));
    const int breite = ziel.TextBreite("WWWW");
    ASSERT_GT(breite, 20);
    ziel.DrawText(300, 0, "WWWW", DruckAusrichtung::Rechts);
    ziel.DrawText(300, 40, "WWWW", DruckAusrichtung::Mitte);
    ziel.DrawTextClipped(0, 120, "WWWWWWWWWWWW", {0, 110, 50, 170});
    painter.end();
    const auto tinteIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (qGray(bild.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(tinteIn(300 - breite, 300, 0, 35));
    EXPECT_FALSE(tinteIn(301, 600, 0, 35));
    EXPECT_TRUE(tinteIn(300 - breite / 2, 300, 40, 58));
    EXPECT_TRUE(tinteIn(300, 300 + breite / 2, 40, 58));
    EXPECT_FALSE(tinteIn(300 + breite / 2 + 3, 600, 40, 58));
    EXPECT_TRUE(tinteIn(0, 50, 110, 170));
    EXPECT_FALSE(tinteIn(51, 600, 110, 170));
}

} // namespace
