// The print dialog's rules and the margins dialog's limits.
#include "printing/ui/druckdlg.h"

#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "tests/support/meldung_recorder.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

DruckDlgWerte Werte() {
    DruckDlgWerte w;
    w.sTitel = QStringLiteral("Lohnabrechnung");
    w.sDrucker = PdfDruckerName();
    w.sFormular = QStringLiteral("/tmp/ABRECH.FOR");
    return w;
}

class DruckDlg : public ::testing::Test {
protected:
    void SetUp() override { GemerktesZiel() = ZIEL_DRUCKER; }
    MeldungRecorder m_meldungen;
};

TEST_F(DruckDlg, CopiesOutsideOneToNinetyNineAreRefusedAndTheDialogStaysOpen) {
    const struct {
        const char* eingabe;
        bool angenommen;
    } faelle[] = {{"0", false}, {"100", false}, {"", false}, {"1", true}, {"99", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        m_meldungen.boxes.clear();
        CDruckDlg dlg(Werte(), {});
        ASSERT_TRUE(dlg.Create());
        static_cast<TbInteger*>(dlg.GetDlgItem(IDC_DRUCK_KOPIEN))
            ->setText(QString::fromLatin1(fall.eingabe));
        dlg.SendCommand(IDOK);
        if (fall.angenommen) {
            EXPECT_TRUE(m_meldungen.boxes.empty());
            EXPECT_EQ(dlg.result(), IDOK);
            EXPECT_EQ(dlg.Werte().lKopien, QString::fromLatin1(fall.eingabe).toInt());
        } else {
            ASSERT_EQ(m_meldungen.boxes.size(), 1u);
            EXPECT_EQ(m_meldungen.boxes[0].text, LoadStr(IDS_KOPIEN_BEREICH));
            EXPECT_TRUE(dlg.isVisible());
        }
    }
}

TEST_F(DruckDlg, TheCopiesFieldIsEnabledOnlyForThePrinterAndTheDestinationIsRemembered) {
    CDruckDlg dlg(Werte(), {});
    ASSERT_TRUE(dlg.Create());
    QWidget* kopien = dlg.GetDlgItem(IDC_DRUCK_KOPIEN);
    EXPECT_TRUE(kopien->isEnabled());
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_BILDSCHIRM))->click();
    EXPECT_FALSE(kopien->isEnabled());
    EXPECT_EQ(GemerktesZiel(), ZIEL_BILDSCHIRM);
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_DATEI))->click();
    EXPECT_FALSE(kopien->isEnabled());
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_DRUCKER))->click();
    EXPECT_TRUE(kopien->isEnabled());

    // The next job's dialog opens on the destination chosen last.
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_DATEI))->click();
    DruckDlgWerte naechste = Werte();
    naechste.iZiel = GemerktesZiel();
    CDruckDlg zweiter(naechste, {});
    ASSERT_TRUE(zweiter.Create());
    EXPECT_TRUE(static_cast<QRadioButton*>(zweiter.GetDlgItem(IDC_DRUCK_DATEI))->isChecked());
    EXPECT_FALSE(zweiter.GetDlgItem(IDC_DRUCK_KOPIEN)->isEnabled());
}

TEST_F(DruckDlg, ThePdfOutputIsAlwaysOfferedAmongThePrinters) {
    const QStringList drucker = DruckerAuswahl();
    ASSERT_FALSE(drucker.isEmpty());
    EXPECT_EQ(drucker.back(), PdfDruckerName());
    EXPECT_EQ(PdfDruckerName(), QStringLiteral("Als PDF speichern"));
}

class RaenderDlg : public ::testing::Test {
protected:
    // A sheet of 29.7 x 21 cm whose printer leaves 0.5 cm at the top and 0.4 cm elsewhere.
    GeraetRandMinima m_minima{0.5, 0.4, 0.4, 0.4, 29.7, 21.0};
    MeldungRecorder m_meldungen;

    void Eingeben(CRaenderDlg& dlg, double oben, double unten, double links, double rechts) {
        const std::pair<int, double> felder[] = {{IDC_RAND_OBEN, oben},
                                                 {IDC_RAND_UNTEN, unten},
                                                 {IDC_RAND_LINKS, links},
                                                 {IDC_RAND_RECHTS, rechts}};
        for (const auto& [id, wert] : felder) {
            static_cast<TbFloat*>(dlg.GetDlgItem(id))->SetValue(wert);
        }
    }
};

TEST_F(RaenderDlg, TheFirstMarginBelowItsMinimumOrTooLargeMarginsAreRefused) {
    const struct {
        double oben, unten, links, rechts;
        std::string meldung;
    } faelle[] = {
        {0.2, 0.1, 2, 2, "Der obere Rand sollte mindestens 0.500000 cm betragen!"},
        {1, 0.1, 0.1, 2, "Der untere Rand sollte mindestens 0.400000 cm betragen!"},
        {1, 1, 0.1, 2, "Der linke Rand sollte mindestens 0.400000 cm betragen!"},
        {1, 1, 1, 0.3, "Der rechte Rand sollte mindestens 0.400000 cm betragen!"},
        {15, 15, 1, 1, LoadStr(IDS_RAENDER_OBEN_UNTEN)},
        {1, 1, 11, 10.5, LoadStr(IDS_RAENDER_LINKS_RECHTS)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        m_meldungen.boxes.clear();
        CRaenderDlg dlg({2, 2, 2, 2}, m_minima);
        ASSERT_TRUE(dlg.Create());
        Eingeben(dlg, fall.oben, fall.unten, fall.links, fall.rechts);
        dlg.SendCommand(IDOK);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text, fall.meldung);
        EXPECT_TRUE(dlg.isVisible());
    }
}

TEST_F(RaenderDlg, MarginsAtTheirMinimumAreTakenInTenthsOfAMillimetre) {
    CRaenderDlg dlg({2, 2, 2, 2}, m_minima);
    ASSERT_TRUE(dlg.Create());
    Eingeben(dlg, 0.5, 0.4, 2.5, 1.25);
    dlg.SendCommand(IDOK);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_EQ(dlg.result(), IDOK);
    const DruckRaender r = CRaenderDlg::InZehntelMillimetern(dlg.Werte());
    EXPECT_EQ(r, (DruckRaender{50, 40, 250, 125}));
    EXPECT_DOUBLE_EQ(CRaenderDlg::InZentimetern(r).dRechts, 1.25);
}

TEST(GeraetMinima, TheUnprintableBorderOfADeviceGivesTheMinimumMargins) {
    // 300 dpi A4 sheet (2480 x 3508 pixels) with 0.5 cm (59 pixels) unprintable at the top.
    DruckGeraetMasse m;
    m.m_lMmBreite = 200;
    m.m_lMmHoehe = 282;
    m.m_lPixelBreite = 2362;
    m.m_lPixelHoehe = 3331;
    m.m_lOffsetX = 59;
    m.m_lOffsetY = 59;
    m.m_lSeitenBreite = 2480;
    m.m_lSeitenHoehe = 3508;
    const GeraetRandMinima r = RandMinimaVon(m);
    EXPECT_NEAR(r.dOben, 0.5, 0.01);
    EXPECT_NEAR(r.dLinks, 0.5, 0.01);
    EXPECT_NEAR(r.dUnten, (3508 - 59 - 3331) * 282.0 / 3331 * 0.1, 1e-9);
    EXPECT_NEAR(r.dSeitenHoehe, 29.7, 0.01);
    EXPECT_NEAR(r.dSeitenBreite, 21.0, 0.01);
}

} // namespace
