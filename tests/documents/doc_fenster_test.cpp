/*
 * Opens calculations in real windows and checks what opening, editing, saving, closing, printing
 * and deleting leave in the document, the window title, the stored record and the recorded
 * messages. A typical test puts an employee and a calculation straight into the files, opens them
 * through the application, changes the record or types into the form, and then reads the file
 * again. Message boxes get an answer set beforehand, and the employee dialog is driven by a step
 * queued before the call that opens it. Closing leaves deletions pending, so tests run Aufraeumen
 * before they look at the list of open documents.
 */
#include "documents/brutnetv.h"
#include "documents/persdlg.h"
#include "printing/ui/druckview.h"
#include "resources/pictures/bilder.h"
#include "shell/dialogs/memodatei.h"
#include "tests/documents/doc_fenster.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* FREMDER_TEXT = "von der Lohnbuchhaltung";

// What an employee's stored calculation holds before the program touches it.
DorPersSatz Vorgefunden(int32_t persNr) {
    // The values are chosen to be told apart from others: a gross of 3333.0 against the 5000.0 of
    // a calculation with nothing stored, and state 7 against the 1 that the preferences put in its
    // place. The two foreign fields must come through a save unchanged.
    DorPersSatz satz{};
    satz.lPersNr = persNr;
    satz.lMonat = 5;
    satz.lJahr = 1995;
    satz.cSteuerklasse = 3;
    satz.cZeitraum = 1;
    satz.lTage = 1;
    satz.nKV = 1;
    satz.nRV = 1;
    satz.nAV = 1;
    satz.nPV = 1;
    satz.nKirche = 1;
    satz.dKVSatz = 13.4;
    satz.dBrutto = 3333.0;
    satz.nBundesland = 7;
    satz.lFreibetragAb = 1;
    satz.nFremdKennung = 3;
    std::strcpy(satz.szFremdText, FREMDER_TEXT);
    return satz;
}

// The inputs of a record as the calculation file keeps them.
DorPersSatz Eingaben(Berechnung rec, int32_t persNr) {
    // Starting from zero gives fields the conversion does not set the same value in two results,
    // which matters because they are compared with memcmp. The record comes in by value, so the
    // document's own record stays as it is.
    DorPersSatz satz{};
    DorPersSatzAusBerechnung(rec, persNr, true, satz);
    return satz;
}

// Fills the employee dialog with a new employee and stores it.
void NeuerMitarbeiter(CPersDlg* dialog, const QString& name, const QString& vorname) {
    // Meant to run inside a BeimDialog step, while the dialog is open. Both names have to be typed
    // before the click, which stores the employee and lets the waiting save go on.
    Eintippen(dialog, CPersDlg::IDC_PERS_NAME, name);
    Eintippen(dialog, CPersDlg::IDC_PERS_VORNAME, vorname);
    Klicken(dialog, CPersDlg::IDC_PERS_SPEICHERN);
}

class DocumentTest : public DocFensterTest {
protected:
    // The record goes into the calculation file directly, without a window, so opening it later
    // meets data the document did not write itself.
    int32_t AdlerMitBerechnung() {
        const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
        DorPersSatz satz = Vorgefunden(nr);
        EXPECT_EQ(DorPers().InsertCalculation(satz), B_OK);
        return nr;
    }
};

TEST_F(DocumentTest, OpenSaveAndReopenKeepsTheCalculationAndTheBytesOfOtherPrograms) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    // This is a reference into the open document, so the checks see its live record; it must not
    // be used once the window is destroyed further down.
    const Berechnung& rec = doc->GetBerechnung();
    EXPECT_EQ(rec.m_lMonat, 5);
    EXPECT_EQ(rec.m_cSteuerklasse, 3);
    EXPECT_DOUBLE_EQ(rec.m_dBrutto, 3333.0);
    EXPECT_DOUBLE_EQ(rec.m_dKVSatzGesetzlich, 13.4);
    EXPECT_EQ(rec.m_nBundesland, 1) << "the current preferences win over the stored state";
    EXPECT_GT(rec.m_dAuszahlung, 0.0) << "the window has calculated once";
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_meldungen.assertions.empty());
    EXPECT_EQ(m_app.m_alLetztePers[0], nr);
    EXPECT_EQ(m_app.m_asLetztePersName[0], "Paul Adler");

    doc->GetBerechnung().m_dBrutto = 4444.44;
    doc->GetBerechnung().m_lMonat = 9;
    std::strcpy(doc->GetBerechnung().m_GWV.szText[2], "Kantinenessen");
    doc->SetModifiedFlag();
    ASSERT_EQ(doc->SaveCalculation(), 0);
    EXPECT_FALSE(doc->IsModified());
    // Taken while the document still exists, since closing the window ends it. It holds the inputs
    // as they stand after the save, to be compared with those of the reopened document.
    const DorPersSatz gespeichert = Eingaben(doc->GetBerechnung(), nr);

    Fenster(doc)->DestroyWindow();
    Aufraeumen();
    ASSERT_TRUE(m_app.GetDocuments().empty());

    CQemlohnDoc* wieder = Oeffnen(nr);
    ASSERT_NE(wieder, nullptr);
    const DorPersSatz gelesen = Eingaben(wieder->GetBerechnung(), nr);
    EXPECT_EQ(std::memcmp(&gelesen, &gespeichert, sizeof gelesen), 0);
    EXPECT_DOUBLE_EQ(wieder->GetBerechnung().m_dBrutto, 4444.44);

    // The record is read past the document this time, because the foreign fields are checked in
    // the file itself: they must still hold what Vorgefunden put there although the program
    // rewrote the record.
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_EQ(datei.nFremdKennung, 3);
    EXPECT_STREQ(datei.szFremdText, FREMDER_TEXT);
    EXPECT_NE(std::find(m_meldungen.statusHistory.begin(), m_meldungen.statusHistory.end(),
                        "Speichere die Mitarbeiterdaten in der Datenbank."),
              m_meldungen.statusHistory.end());
}

TEST_F(DocumentTest, EmployeeWithoutStoredCalculationOpensWithDefaultsAndItsLevySwitches) {
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    PersSatz satz{};
    satz.lPersNr = nr;
    // The employee is read before the change so that the update writes back the full record with
    // just the two switches altered.
    ASSERT_EQ(QzPers().GetEmployee(0, satz), B_OK);
    satz.nU1 = 1;
    satz.nU2 = 1;
    ASSERT_EQ(QzPers().UpdateEmployee(satz), B_OK);

    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    // Opening an employee with no stored calculation is reported as one assertion and still yields
    // a usable document. Expression, module and line are compared with fixed values, so a change
    // in what the assertion reports has to be followed here.
    ASSERT_EQ(m_meldungen.assertions.size(), 1u);
    EXPECT_EQ(m_meldungen.assertions[0].expression, "NOT rc");
    EXPECT_EQ(m_meldungen.assertions[0].module, "qemlodoc");
    EXPECT_EQ(m_meldungen.assertions[0].line, 231);
    EXPECT_DOUBLE_EQ(doc->GetBerechnung().m_dBrutto, 5000.0);
    EXPECT_EQ(doc->GetBerechnung().m_nU1, 1);
    EXPECT_EQ(doc->GetBerechnung().m_nU2, 1);
    EXPECT_EQ(m_app.m_nAktU1, 1);
}

TEST_F(DocumentTest, OneOffPaymentIsStoredOnlyWhenThePreferenceSaysSo) {
    const int32_t nr = AdlerMitBerechnung();
    // The order matters: the first pass stores a payment of 1500.0, and the second opens that same
    // record with the preference off. The file must then hold 0 and 0.0, so saving has to clear an
    // older payment and not merely skip the new one.
    for (int16_t speichernEZ : {1, 0}) {
        m_app.m_nSpeichernEZ = speichernEZ;
        CQemlohnDoc* doc = Oeffnen(nr);
        ASSERT_NE(doc, nullptr);
        doc->GetBerechnung().m_EZ.bVorhanden = 1;
        doc->GetBerechnung().m_EZ.dBetrag = 1500.0;
        doc->SetModifiedFlag();
        ASSERT_EQ(doc->SaveCalculation(), 0);
        Fenster(doc)->DestroyWindow();
        Aufraeumen();
        DorPersSatz datei;
        ASSERT_EQ(Gespeichert(nr, datei), B_OK);
        EXPECT_EQ(datei.EZBlock.bVorhanden, speichernEZ);
        EXPECT_DOUBLE_EQ(datei.EZBlock.dBetrag, speichernEZ ? 1500.0 : 0.0);
    }
}

TEST_F(DocumentTest, TitleIsTheNameWithAStarWhileModified) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* adler = Oeffnen(nr);
    // Number 0 opens a calculation that belongs to no employee, and each such call makes a new
    // document.
    CQemlohnDoc* erster = Oeffnen(0);
    CQemlohnDoc* zweiter = Oeffnen(0);
    ASSERT_TRUE(adler && erster && zweiter);

    EXPECT_EQ(Fenster(adler)->windowTitle(), "Adler Paul");
    adler->SetModifiedFlag();
    EXPECT_EQ(Fenster(adler)->windowTitle(), "Adler Paul*");
    adler->SetModifiedFlag(false);
    EXPECT_EQ(Fenster(adler)->windowTitle(), "Adler Paul");

    // The two numbers are compared with each other and not with fixed values, so the test does not
    // depend on where the counting starts.
    EXPECT_EQ(zweiter->GetUnbenanntNr(), erster->GetUnbenanntNr() + 1);
    EXPECT_EQ(Fenster(erster)->windowTitle(),
              QString("Unbenannt %1").arg(erster->GetUnbenanntNr()));
    EXPECT_TRUE(m_meldungen.assertions.empty()) << "a new calculation has nothing stored";
}

TEST_F(DocumentTest, NewWindowFitsItsFormTheOnlyOneIsCentredAndFurtherOnesCascade) {
    CQemlohnDoc* doc = Oeffnen(0);
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* fenster = Fenster(doc);
    const auto* form = dynamic_cast<const CFormView*>(fenster->GetActiveView());
    ASSERT_NE(form, nullptr);
    // The outer window size is the form's size plus the frame's margins on all sides, so the form
    // shows whole without spare room.
    EXPECT_EQ(fenster->size(), form->GetFormSize().grownBy(fenster->contentsMargins()));
    // Leaves a picture of the main frame in the temporary directory for looking at; nothing is
    // checked against it.
    m_pFrame->grab().save(QDir::tempPath() + "/slda_berechnung.png");

    // A second window cascades from the first.
    CQemlohnDoc* zweiter = Oeffnen(0);
    ASSERT_NE(zweiter, nullptr);
    CMDIChildWnd* zweites = Fenster(zweiter);
    EXPECT_EQ(zweites->size(), fenster->size());
    EXPECT_GT(zweites->pos().x(), fenster->pos().x());
    // The cascade goes diagonally: the step to the right equals the step down.
    EXPECT_EQ(zweites->pos().x() - fenster->pos().x(), zweites->pos().y() - fenster->pos().y());
    const QRect bereich = m_pFrame->GetMDIArea()->viewport()->rect();
    // Centring is checked just when the window fits the area. One pixel of difference is allowed
    // for whole-number rounding: a window 50 wide at x 25 in an area 101 wide has its centre at
    // 49, the area at 50.
    if (fenster->width() <= bereich.width() && fenster->height() <= bereich.height()) {
        EXPECT_LE(std::abs(fenster->geometry().center().x() - bereich.center().x()), 1);
        EXPECT_LE(std::abs(fenster->geometry().center().y() - bereich.center().y()), 1);
    }
}

// One answer to the save question with its outcome: whether the document is closed, and which
// gross the file holds afterwards. 3333.0 is the gross stored before the test, 7777.0 the one
// changed in the window.
struct SchliessenFall {
    const char* name;
    int antwort;
    bool geschlossen;
    double gespeichertesBrutto;
};

// DocumentTest already brings the test base class, so WithParamInterface adds the parameter alone;
// TestWithParam would bring that base in a second time.
class SaveModifiedTest : public DocumentTest,
                         public ::testing::WithParamInterface<SchliessenFall> {};

TEST_P(SaveModifiedTest, ClosingAModifiedWindowAsksAndFollowsTheAnswer) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    doc->GetBerechnung().m_dBrutto = 7777.0;
    doc->SetModifiedFlag();
    // The answer has to be set before the close, because the question is asked and answered while
    // close() is still running.
    m_meldungen.SetNextAnswer(GetParam().antwort);
    Fenster(doc)->close();
    Aufraeumen();

    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "Möchten Sie die Änderungen von \nAdler Paul\nabspeichern ?");
    // A question, not a warning: the question picture.
    const unsigned style = m_meldungen.boxes[0].style;
    // The low four bits of the style name the set of buttons; the icon and the default button lie
    // in higher bits and are masked out here.
    EXPECT_EQ(style & 0x0F, unsigned{MB_YESNOCANCEL});
    // The recorder answered in place of a box, so one is built from the recorded style to see
    // which picture that style leads to. The expected picture is made for the label's own pixel
    // ratio, as the images would otherwise differ in size.
    CMessageBoxDlg box(QString(), QString(), style, MESSAGEBOX_TIMEOUT);
    box.Create();
    auto* bild = qobject_cast<QLabel*>(FindDlgItem(&box, IDC_MSG_BILD));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->pixmap().toImage(),
              SldaBild(BildName::MSG_FRAGE, bild->devicePixelRatioF()).toImage());
    EXPECT_EQ(m_app.GetDocuments().empty(), GetParam().geschlossen);
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, GetParam().gespeichertesBrutto);
}

// The last argument turns each case's name into the ending of its test name, so the names must be
// unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Antworten, SaveModifiedTest,
                         ::testing::Values(SchliessenFall{"Ja", IDYES, true, 7777.0},
                                           SchliessenFall{"Nein", IDNO, true, 3333.0},
                                           SchliessenFall{"Abbrechen", IDCANCEL, false, 3333.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, CloseCommandAsksTheSameAndCancelKeepsTheWindow) {
    CQemlohnDoc* doc = Oeffnen(AdlerMitBerechnung());
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    // Cancelling leaves the document alive, which is why the same pointer can be used for the
    // second close. The recorded boxes add up over both, giving two at the end.
    m_meldungen.SetNextAnswer(IDCANCEL);
    doc->OnBerechnungSchliessen();
    Aufraeumen();
    ASSERT_EQ(m_app.GetDocuments().size(), 1u);
    m_meldungen.SetNextAnswer(IDNO);
    doc->OnBerechnungSchliessen();
    Aufraeumen();
    EXPECT_TRUE(m_app.GetDocuments().empty());
    EXPECT_EQ(m_meldungen.boxes.size(), 2u) << "one question per close";
}

TEST_F(DocumentTest, EndingTheProgramAsksAndCancelKeepsEverythingOpen) {
    CQemlohnDoc* doc = Oeffnen(AdlerMitBerechnung());
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    m_meldungen.SetNextAnswer(IDCANCEL);
    // close() returns false when the window refuses to close, so a cancelled question must reach
    // the frame as a refusal. The document stays modified here; TearDown clears that flag before
    // it closes everything.
    EXPECT_FALSE(m_pFrame->close());
    Aufraeumen();
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_EQ(m_app.GetDocuments().size(), 1u);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);
}

TEST_F(DocumentTest, SaveCommandTakesOverTheFieldsOfTheView) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    // The amount is typed with a German decimal comma and must arrive in the file as 4321.5.
    // Typing alone marks the document as modified, before any save.
    Eintippen(doc->GetFirstView(), CBrutNetView::IDC_BRUTTO, "4321,5");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Fenster(doc)->windowTitle(), "Adler Paul*");
    EXPECT_TRUE(m_pFrame->SendCommand(ID_DATEI_SPEICHERN));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Fenster(doc)->windowTitle(), "Adler Paul");
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, 4321.5);
}

// The gross the net-to-gross search finds for the largest payout is far above the largest
// payout: back in gross-to-net mode it is saved as found.
TEST_F(DocumentTest, TheGrossFoundForTheLargestPayoutIsSaved) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    CView* view = doc->GetFirstView();
    // The first click switches to searching the gross for a given payout, the second one back. The
    // gross is read in between, so the last check proves that neither switching back nor saving
    // altered it.
    Klicken(view, CBrutNetView::IDC_BERECHNUNGSART);
    Eintippen(view, CBrutNetView::IDC_AUSZAHLUNG, "1.000.000,00");
    const double brutto = doc->GetBerechnung().m_dBrutto;
    ASSERT_GT(brutto, 2000000.0);
    Klicken(view, CBrutNetView::IDC_BERECHNUNGSART);
    // Messages from typing and switching are dropped, so that the check after the save covers the
    // save alone.
    m_meldungen.boxes.clear();
    EXPECT_TRUE(m_pFrame->SendCommand(ID_DATEI_SPEICHERN));
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_FALSE(doc->IsModified());
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, brutto);
}

TEST_F(DocumentTest, PrintCommandsOfACalculationRunTheirFormsThroughThePrintView) {
    m_app.DruckenVorbereiten();
    CDruckView* druck = m_app.DruckView();
    ASSERT_NE(druck, nullptr);
    QStringList dialoge;
    // The hooks stand in for the print dialog, the PDF file question and the clipboard, and note
    // what reaches them. They hold references to locals of this test, so they must not be called
    // after it ends.
    druck->m_fnDialog = [&dialoge](CDruckDlg& dlg) {
        dialoge << dlg.Werte().sTitel + " " + QFileInfo(dlg.Werte().sFormular).fileName();
        return false;
    };
    int pdfFragen = 0;
    druck->m_fnPdfDatei = [&pdfFragen](const QString&) {
        ++pdfFragen;
        return QString();
    };
    std::string zwischenablage;
    druck->m_fnZwischenablage = [&zwischenablage](const std::string& text) {
        zwischenablage = text;
        return true;
    };
    CQemlohnDoc* doc = Oeffnen(0);
    ASSERT_NE(doc, nullptr);
    for (unsigned befehl : {ID_DATEI_DRUCKEN, ID_AG_DRUCKEN}) {
        EXPECT_TRUE(IsCommandEnabled(m_pFrame.get(), befehl)) << befehl;
        EXPECT_TRUE(m_pFrame->SendCommand(befehl));
    }
    // The list shows that each command asked once, in the order sent, and with its own title and
    // form.
    EXPECT_EQ(dialoge, (QStringList{"Lohnabrechnung ABRECH.FOR", "Arbeitgeberbelastung AG.FOR"}));

    // Straight to the printer, here the PDF output whose file question is cancelled.
    EXPECT_TRUE(m_pFrame->SendCommand(ID_DIREKT_DRUCKEN));
    EXPECT_EQ(pdfFragen, 1);

    EXPECT_TRUE(m_pFrame->SendCommand(ID_ABRECHNUNG_KOPIEREN));
    const double auszahlung = doc->GetBerechnung().m_dAuszahlung;
    ASSERT_GT(auszahlung, 0);
    // The payout is searched in the form the copied text shows it, with German separators and two
    // decimals: 1234.5 would be looked for as 1.234,50.
    const std::string betrag = QLocale(QLocale::German).toString(auszahlung, 'f', 2).toStdString();
    EXPECT_NE(zwischenablage.find(betrag), std::string::npos) << betrag << " in " << zwischenablage;

    EXPECT_TRUE(m_pFrame->SendCommand(ID_DATEI_SEITENANSICHT));
    ASSERT_NE(druck->Vorschau(), nullptr);
    EXPECT_EQ(druck->Vorschau()->Zoom(), 1);
    druck->Vorschau()->close();
    // With the preview closed, the print core must be idle again. After that, any box recorded
    // during the test counts as a failure and is reported with its text.
    EXPECT_TRUE(druck->Kern().IstLeerlauf());
    for (const GezeigteMeldung& m : m_meldungen.boxes) {
        ADD_FAILURE() << m.text;
    }
}

TEST_F(DocumentTest, FindOpenCalculationActivatesOrClosesTheOneWindowOfAnEmployee) {
    const int32_t adler = AdlerMitBerechnung();
    const int32_t berg = MitarbeiterAnlegen("Berg", "Anna");
    CQemlohnDoc* adlerDoc = Oeffnen(adler);
    CQemlohnDoc* bergDoc = Oeffnen(berg);
    ASSERT_TRUE(adlerDoc && bergDoc);
    EXPECT_EQ(m_app.m_alLetztePers[0], berg);

    // The window is minimised first so that activating has to restore it as well as bring it to
    // the front. Activating also moves the employee to the top of the recent list, ahead of the
    // one opened last.
    Fenster(adlerDoc)->showMinimized();
    EXPECT_EQ(CQemlohnDoc::FindOpenCalculation(adler, true, false), 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), Fenster(adlerDoc));
    EXPECT_FALSE(Fenster(adlerDoc)->isMinimized());
    EXPECT_EQ(m_app.m_alLetztePers[0], adler);
    EXPECT_EQ(m_app.m_alLetztePers[1], berg);

    // Opening the same employee again brings the open window instead of a second one.
    EXPECT_EQ(m_app.BerechnungOeffnen(berg), bergDoc);
    EXPECT_EQ(m_app.GetDocuments().size(), 2u);

    // With the last argument set, the call closes the window and announces it in a box. It still
    // returns 1 because a window was found; once that is gone, the same search returns 0.
    EXPECT_EQ(CQemlohnDoc::FindOpenCalculation(berg, false, true), 1);
    Aufraeumen();
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "\n\nDas geöffnete Berechnungsfenster wird geschlossen!");
    EXPECT_EQ(m_meldungen.boxes[0].caption, "Berg Anna");
    EXPECT_EQ(m_app.GetDocuments().size(), 1u);
    EXPECT_EQ(CQemlohnDoc::FindOpenCalculation(berg, true, false), 0);
}

TEST_F(DocumentTest, DeletingNeedsAClosedWindowAndAYes) {
    const int32_t nr = AdlerMitBerechnung();
    const std::string memo = MemoPath(nr, m_app.m_sQZDatenDir);
    ASSERT_EQ(SaveMemoFile(memo, QStringLiteral("Notiz zu Adler")), MemoSchreiben::GESCHRIEBEN);
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    // With the window open, deletion is refused with a notice and no yes or no question follows,
    // hence exactly one box.
    EXPECT_FALSE(CQemlohnDoc::DeleteCalculation(nr));
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "\nDieser Personaldatensatz kann nicht gelöscht werden,\nda er noch geöffnet ist.");
    Fenster(doc)->DestroyWindow();
    Aufraeumen();

    m_meldungen.SetNextAnswer(IDNO);
    EXPECT_FALSE(CQemlohnDoc::DeleteCalculation(nr));
    // The second button is the default, so pressing Enter without reading answers No. After a No
    // the record and the memo must both still be there.
    EXPECT_EQ(m_meldungen.boxes.back().style, unsigned{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});
    DorPersSatz datei;
    EXPECT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_TRUE(std::filesystem::exists(memo));

    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_TRUE(CQemlohnDoc::DeleteCalculation(nr));
    EXPECT_EQ(Gespeichert(nr, datei), B_KEY_NOT_FOUND);
    // The memo goes with the employee, so a new employee of the same number starts without it.
    EXPECT_FALSE(std::filesystem::exists(memo));
    PersSatz satz{};
    satz.lPersNr = nr;
    EXPECT_EQ(QzPers().GetEmployee(0, satz), B_KEY_NOT_FOUND);
    EXPECT_EQ(m_app.m_alLetztePers[0], 0) << "the employee left the recent list";
}

TEST_F(DocumentTest, UnnamedCalculationBecomesANewEmployeeThroughTheDialog) {
    CQemlohnDoc* doc = Oeffnen(0);
    ASSERT_NE(doc, nullptr);
    doc->GetBerechnung().m_dBrutto = 2500.0;
    doc->SetModifiedFlag();
    // The step is queued before SaveCalculation because that call does not return until the modal
    // dialog has closed. A timer looks for the dialog every 10 milliseconds and runs the step
    // once.
    BeimDialog<CPersDlg>([](CPersDlg* dialog) { Klicken(dialog, IDCANCEL); });
    EXPECT_EQ(doc->SaveCalculation(), IDCANCEL);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPersNr(), 0);
    DorPersSatz ohneNummer;
    EXPECT_EQ(Gespeichert(0, ohneNummer), B_KEY_NOT_FOUND) << "nothing is stored without employee";

    bool statusGezeigt = false;
    BeimDialog<CPersDlg>([&](CPersDlg* dialog) {
        // The status text is read inside the step, since the request for data is shown just while
        // the dialog is open; after the save it must have been replaced.
        statusGezeigt =
            m_meldungen.StatusText() == "Bitte geben Sie die Daten für den neuen Mitarbeiter ein.";
        EXPECT_EQ(dialog->windowTitle(), "Personaldaten : <Neu>");
        NeuerMitarbeiter(dialog, "Berg", "Anna");
    });
    ASSERT_EQ(doc->SaveCalculation(), 0);
    EXPECT_TRUE(statusGezeigt);
    EXPECT_NE(m_meldungen.StatusText(), "Bitte geben Sie die Daten für den neuen Mitarbeiter ein.");
    const int32_t nr = doc->GetPersNr();
    EXPECT_NE(nr, 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Fenster(doc)->windowTitle(), "Berg Anna");
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, 2500.0);

    // From now on saving goes straight to the calculation file.
    doc->GetBerechnung().m_dBrutto = 2600.0;
    doc->SetModifiedFlag();
    ASSERT_EQ(doc->SaveCalculation(), 0);
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, 2600.0);
}

TEST_F(DocumentTest, SaveAsCopiesToANewEmployeeAndCancellingKeepsTheNumber) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);

    BeimDialog<CPersDlg>([](CPersDlg* dialog) { Klicken(dialog, IDCANCEL); });
    doc->OnBerechnungSpeichernUnter();
    EXPECT_EQ(doc->GetPersNr(), nr);

    // The second attempt goes through, and the document then belongs to the new employee. The old
    // record stays in the file, and both must hold the same gross.
    BeimDialog<CPersDlg>([](CPersDlg* dialog) { NeuerMitarbeiter(dialog, "Adler", "Paula"); });
    doc->OnBerechnungSpeichernUnter();
    const int32_t kopie = doc->GetPersNr();
    EXPECT_NE(kopie, nr);
    DorPersSatz alt, neu;
    ASSERT_EQ(Gespeichert(nr, alt), B_OK);
    ASSERT_EQ(Gespeichert(kopie, neu), B_OK);
    EXPECT_DOUBLE_EQ(neu.dBrutto, alt.dBrutto);
    EXPECT_EQ(neu.nFremdKennung, 0) << "the copy starts without the other programs' bytes";
    EXPECT_EQ(Fenster(doc)->windowTitle(), "Adler Paula");
}

TEST_F(DocumentTest, FailedSaveKeepsTheChangesMarked) {
    const int32_t nr = AdlerMitBerechnung();
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    // The calculation file vanishes behind the program's back.
    const std::string pfad = DorPers().GetPathName();
    ASSERT_EQ(std::rename(pfad.c_str(), (pfad + ".weg").c_str()), 0);
    EXPECT_NE(doc->SaveCalculation(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(m_meldungen.boxes.empty()) << "the failure was reported";
    // The file gets its name back so that the second save can succeed, which shows that a failed
    // save leaves the document able to be saved again.
    ASSERT_EQ(std::rename((pfad + ".weg").c_str(), pfad.c_str()), 0);
    EXPECT_EQ(doc->SaveCalculation(), 0);
}

} // namespace
