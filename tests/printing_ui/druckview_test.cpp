// Whole jobs through the application's print view: the dialog's choices, the form variants, the
// remembered form, PDF, clipboard and preview.
#include "printing/ui/druckview.h"

#include "platform/profile/profile.h"
#include "tests/printing_ui/programm.h"
#include "tests/printing_ui/programmverzeichnis.h"
#include "tests/support/meldung_recorder.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* KOPF = "@STANDARDSCHRIFT \"DejaVu Sans\" \"Standard\" \"12\"\n"
                             "@RAND O200 U200 L250 R150\n";

// Answers the save dialog of file output with a fixed path.
class FesteDatei final : public IDateiAuswahl {
public:
    explicit FesteDatei(std::string pfad) : m_sPfad(std::move(pfad)) {}
    bool Speichern(const std::string&, const std::string&, std::string& pfad) override {
        pfad = m_sPfad;
        return true;
    }
    int Vorhanden(const std::string&) override { return DATEI_UEBERSCHREIBEN; }

private:
    std::string m_sPfad;
};

class DruckView : public ProgrammverzeichnisTest {
protected:
    void SetUp() override {
        ProgrammverzeichnisTest::SetUp();
        Formular("ABRECH.FOR", "Formular Abrechnung\n");
        Druckparameter& p = m_daten.Parameter();
        p.m_sFormVerz = m_sProg;
        p.m_sArbeitsVerz = m_sProg;
        p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
        p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");
        m_view.m_pDateiAuswahl = std::make_unique<FesteDatei>(m_dir.File("ausgabe.qem"));
        m_view.m_fnPdfDatei = [this](const QString&) {
            return QString::fromStdString(m_dir.File("ausgabe.pdf"));
        };
        m_view.m_fnZwischenablage = [this](const std::string& text) {
            m_sZwischenablage = text;
            return true;
        };
        GemerktesZiel() = ZIEL_DRUCKER;
    }
    void Formular(const std::string& name, const std::string& text) {
        std::ofstream(m_sProg + name) << KOPF << text;
    }

    // The dialog confirmed with a destination (and a change of its own before).
    void DialogBestaetigt(int ziel, std::function<void(CDruckDlg&)> vorher = {}) {
        m_view.m_fnDialog = [ziel, vorher](CDruckDlg& dlg) {
            EXPECT_TRUE(dlg.Create());
            static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_DRUCKER + ziel))->click();
            if (vorher) {
                vorher(dlg);
            }
            dlg.SendCommand(IDOK);
            return dlg.result() == IDOK;
        };
    }

    MeldungRecorder m_meldungen;
    CDruckDaten m_daten;
    CDruckView m_view{nullptr};
    std::string m_sZwischenablage;
};

TEST_F(DruckView, FileOutputPrintsTheFileVariantBesideTheForm) {
    Formular("ABRECH.FDR", "Variante fuer Dateien\n");
    DialogBestaetigt(ZIEL_DATEI);
    m_view.RunForm(m_daten, DRUCKEN_MIT_DIALOG);
    EXPECT_TRUE(m_meldungen.boxes.empty()) << m_meldungen.boxes[0].text;
    const std::string text = Inhalt(m_dir.File("ausgabe.qem"));
    EXPECT_NE(text.find("Variante fuer Dateien"), std::string::npos) << text;
    EXPECT_EQ(text.find("Formular Abrechnung"), std::string::npos);
    EXPECT_TRUE(m_view.Kern().IstLeerlauf());
    // The dialog's form is remembered under the job's name, the variant only used.
    EXPECT_EQ(GetPrivateProfileString("Drucker", "Abrechnung", "", 1024, "SLDA.INI"),
              m_sProg + "ABRECH.FOR");
}

TEST_F(DruckView, AFormChosenInTheDialogIsPrintedWithoutItsVariant) {
    Formular("ABRECH.FDR", "Variante fuer Dateien\n");
    Formular("EIGEN.FOR", "Eigenes Formular\n");
    Formular("EIGEN.FDR", "Variante des eigenen\n");
    std::filesystem::create_directories(m_sProg + "STANDARD");
    std::ofstream(m_sProg + "STANDARD/ABRECH.FOR") << KOPF << "Wiederhergestellt\n";
    // The user had chosen another form, then restores the standard one: the dialog's form is
    // the program directory's copy again and counts as changed.
    m_daten.Parameter().m_sFormPfad = m_sProg + "EIGEN.FOR";
    m_meldungen.SetNextAnswer(IDYES);
    DialogBestaetigt(ZIEL_DATEI, [](CDruckDlg& dlg) { dlg.FormularWiederherstellen(); });
    m_view.RunForm(m_daten, DRUCKEN_MIT_DIALOG);
    const std::string text = Inhalt(m_dir.File("ausgabe.qem"));
    EXPECT_NE(text.find("Wiederhergestellt"), std::string::npos) << text;
    EXPECT_EQ(text.find("Variante"), std::string::npos);
    EXPECT_EQ(GetPrivateProfileString("Drucker", "Abrechnung", "", 1024, "SLDA.INI"),
              m_sProg + "ABRECH.FOR");
}

TEST_F(DruckView, ACancelledDialogEndsTheJobWithoutOutput) {
    m_view.m_fnDialog = [](CDruckDlg&) { return false; };
    m_view.RunForm(m_daten, DRUCKEN_MIT_DIALOG);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ausgabe.qem")));
    EXPECT_TRUE(m_view.Kern().IstLeerlauf());
}

TEST_F(DruckView, TheClipboardGetsItsVariant) {
    Formular("ABRECH.FCR", "Variante fuer die Zwischenablage\n");
    m_view.RunForm(m_daten, DRUCKEN_IN_ZWISCHENABLAGE);
    EXPECT_NE(m_sZwischenablage.find("Variante fuer die Zwischenablage"), std::string::npos)
        << m_sZwischenablage;
}

TEST_F(DruckView, TheClipboardOutputReachesTheSystemClipboard) {
    CDruckView view(nullptr);
    QGuiApplication::clipboard()->clear();
    view.RunForm(m_daten, DRUCKEN_IN_ZWISCHENABLAGE);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QStringLiteral("Formular Abrechnung")))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(DruckView, ThePdfPrinterWritesTheJobToTheChosenFile) {
    Formular("ABRECH.FOR", "@TABS R150\nAuszahlung\t1.234,56 DM\n");
    DialogBestaetigt(ZIEL_DRUCKER, [](CDruckDlg& dlg) {
        auto* drucker = dlg.findChild<QComboBox*>();
        drucker->setCurrentIndex(drucker->findText(PdfDruckerName()));
    });
    m_view.RunForm(m_daten, DRUCKEN_MIT_DIALOG);
    EXPECT_TRUE(m_meldungen.boxes.empty()) << m_meldungen.boxes[0].text;
    const QString pdf = QString::fromStdString(m_dir.File("ausgabe.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = Ausfuehren(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Auszahlung +1.234,56 DM"))))
        << text.toStdString();
}

TEST_F(DruckView, ThePreviewShowsTheJobWithItsZoomStepsUntilItIsClosed) {
    Formular("ABRECH.FOR", "Seite eins\n@NEUESEITE\nSeite zwei\n");
    m_view.SetZoom(1);
    m_view.RunForm(m_daten, DRUCKEN_IN_VORSCHAU);
    CQemPreviewView* vorschau = m_view.Vorschau();
    ASSERT_NE(vorschau, nullptr);
    EXPECT_TRUE(vorschau->Leiste()->isVisible());
    EXPECT_EQ(vorschau->Zoom(), 1);
    EXPECT_EQ(m_view.SeitenAnzahl(), 2);
    EXPECT_FALSE(m_view.Kern().IstLeerlauf());
    // Its print button sends the job on to the printer, here the PDF output.
    m_view.Geraet().SetDrucker(PdfDruckerName());
    vorschau->BefehlAusfuehren(CQemPreviewView::DRUCKEN);
    const QString text = Ausfuehren(QStringLiteral("pdftotext"),
                                    {QString::fromStdString(m_dir.File("ausgabe.pdf")), "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Seite eins"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Seite zwei")));
    EXPECT_FALSE(m_view.Kern().IstLeerlauf());
    vorschau->BefehlAusfuehren(CQemPreviewView::SCHLIESSEN);
    EXPECT_TRUE(m_view.Kern().IstLeerlauf());
    EXPECT_EQ(m_view.Vorschau(), nullptr);
}

} // namespace
