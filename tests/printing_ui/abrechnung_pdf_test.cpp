// The shipped pay statement of a real calculation printed to PDF through the print view: the
// figures read back from the PDF are the calculation's; the PDF and a picture of its first page
// are kept for a reviewer (SLDA_TEST_AUSGABE).
#include "printing/ui/druckview.h"
#include "tests/printing/lohndruck_fixture.h"
#include "tests/printing_ui/programm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>

namespace {

// German notation puts a point between thousands and a comma before the decimals, so 4321.5 is
// searched for as "4.321,50".
QString Betrag(double wert) {
    return QLocale(QLocale::German).toString(wert, 'f', 2);
}

class AbrechnungPdf : public LohnDruckTest {};

TEST_F(AbrechnungPdf, ThePayStatementInThePdfShowsTheCalculationsFigures) {
    TestAnwendung anwendung;
    TestQuelle quelle;
    // The defaults come first, since filling them in later would overwrite the values set below.
    BerechnungVorbelegen(quelle.m_Berechnung);
    Berechnung& b = quelle.m_Berechnung;
    b.m_lMonat = 3;
    b.m_nBundesland = 10;
    b.m_lKrankenkasse = 1;
    b.m_dKVSatz = 13.4;
    b.m_dBrutto = 4321.5;
    b.m_cSteuerklasse = 3;
    quelle.m_lPersNr = s_personal.lMitBerechnung;
    ASSERT_EQ(Rechnen(b), 0);
    // Makes sure the payout searched for in the PDF is a real figure and not zero.
    ASSERT_GT(b.m_dAuszahlung, 0);

    CLohnDruckDaten daten(anwendung);
    Druckparameter& p = daten.Parameter();
    p.m_sFormVerz = s_inst->Prog();
    p.m_sArbeitsVerz = s_inst->Daten();
    p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
    p.m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;
    p.m_pQuelle = &quelle;
    p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");

    TempDir dir;
    const QString pdf = QString::fromStdString(dir.File("abrechnung.pdf"));
    CDruckView view(nullptr);
    view.m_fnPdfDatei = [pdf](const QString& vorschlag) {
        // The suggested name is the first eight characters of the title "Lohnabrechnung" with the
        // extension added.
        EXPECT_EQ(vorschlag, QStringLiteral("Lohnabre.pdf"));
        return pdf;
    };
    view.m_fnDialog = [](CDruckDlg& dlg) {
        EXPECT_TRUE(dlg.Create());
        static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_DRUCK_DRUCKER))->click();
        auto* drucker = static_cast<QComboBox*>(dlg.GetDlgItem(IDC_DRUCK_GERAET));
        // If the PDF printer is not in the list, findText gives -1 and the box is left without a
        // selection.
        drucker->setCurrentIndex(drucker->findText(PdfDruckerName()));
        dlg.SendCommand(IDOK);
        return dlg.result() == IDOK;
    };
    view.RunForm(daten, DRUCKEN_MIT_DIALOG);
    // Reported before the check for the file, so that a job that ended with a message shows its
    // reason.
    for (const GezeigteMeldung& m : m_meldungen.boxes) {
        ADD_FAILURE() << m.text;
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));

    // The final "-" sends the text to standard output, where it is picked up.
    const QString text = Ausfuehren(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    for (const double betrag : {b.m_dBrutto, b.m_dLohnsteuer, b.m_dAuszahlung}) {
        EXPECT_TRUE(text.contains(Betrag(betrag))) << Betrag(betrag).toStdString() << " in\n"
                                                   << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Musterfrau")));

    const QString ausgabe = QStringLiteral(SLDA_TEST_AUSGABE);
    QDir().mkpath(ausgabe);
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
    QFile::remove(ausgabe + QStringLiteral("/abrechnung.pdf"));
    EXPECT_TRUE(QFile::copy(pdf, ausgabe + QStringLiteral("/abrechnung.pdf")));
    // With -singlefile the picture gets no page number in its name, which the check below relies
    // on.
    Ausfuehren(QStringLiteral("pdftoppm"),
               {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf,
                ausgabe + QStringLiteral("/abrechnung")});
    // A missing file has size 0 and fails here as well.
    EXPECT_TRUE(QFileInfo(ausgabe + QStringLiteral("/abrechnung.png")).size() > 1000);
}

} // namespace
