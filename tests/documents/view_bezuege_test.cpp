/*
 * Works the dialogs for further pay and deductions on an unnamed calculation and compares what
 * reaches the record with a recalculation by the engine. BezugTest opens the window; its
 * Bearbeiten registers the steps, lets the view show the dialog of a command and comes back when
 * the dialog has closed, so checks after it see the finished record. BlockDialogTest runs its two
 * tests for each row of BLOCK_FAELLE, and the remaining tests cover what is special to single
 * dialogs. Answers to message boxes are queued beforehand and used up in order.
 */
#include "documents/bezugsdlg.h"
#include "documents/brutnetv.h"
#include "engine/abrechnung.h"
#include "platform/codec/cp1252.h"
#include "platform/kit/menubutton.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/wtools.h"
#include "tests/documents/doc_fenster.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>

#include <algorithm>
#include <cstring>

namespace {

// With MB_DEFBUTTON3 the default is "Abbrechen", so a hasty Enter neither saves nor discards.
constexpr unsigned FRAGE_STIL = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3;
const char* const SPEICHERN_FRAGE = "\n\nMöchten Sie die vorgenommenen Änderungen speichern?";

// One block dialog: its command and template, its "&Speichern", the field that fills it with the
// value typed, and the record's block as switch, filling value and the engine's result of it.
struct BlockFall {
    const char* name;
    unsigned befehl;
    unsigned templateId;
    int speichernId;
    int fuellFeld;
    const char* eingabe;
    double wert;
    // These are functions because the values sit in nested blocks, some of them in array elements.
    // The lambdas in the table capture nothing and so convert to plain function pointers. The
    // first two return references into the record passed in, which must outlive their use.
    std::int16_t& (*schalter)(Berechnung&);
    double& (*betrag)(Berechnung&);
    double (*ergebnis)(const Berechnung&);
    const char* status;
};

// The three list dialogs fill different lines on purpose: IDC_BETRAG + 1 has to arrive in
// dBetrag[1], IDC_BETRAG in dBetrag[0] and IDC_BETRAG + 2 in dBetrag[2], so a shifted line index
// would show. Their save button has another id than that of the other four dialogs.
const BlockFall BLOCK_FAELLE[] = {
    {"VWL", ID_VWL, 120, 94, CVWLDlg::IDC_ZUSCHUSS, "26", 26,
     [](Berechnung& b) -> std::int16_t& { return b.m_VWL.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_VWL.dZuschuss; },
     [](const Berechnung& b) { return b.m_dVWLZuschuss; },
     "Bitte geben Sie die Vermögenswirksamen Leistungen ein"},
    {"Dienstwagen", ID_DIENSTWAGEN, 121, 94, CDienstwagenDlg::IDC_LISTENPREIS, "34950", 34950,
     [](Berechnung& b) -> std::int16_t& { return b.m_Dienstwagen.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_Dienstwagen.dListenpreis; },
     [](const Berechnung& b) { return b.m_dDienstwagen; }, "Bitte geben Sie den Dienstwagen ein"},
    {"Direktversicherung", ID_DIREKTVERSICHERUNG, 190, 94, CDirektversicherungDlg::IDC_BETRAG,
     "200", 200, [](Berechnung& b) -> std::int16_t& { return b.m_DV.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_DV.dBetrag; },
     [](const Berechnung& b) { return b.m_dDirektversicherung; },
     "Bitte geben Sie die Direktversicherung ein"},
    {"GeldwerteVorteile", ID_GELDWERTE_VORTEILE, 125, 70, CListenDlg::IDC_BETRAG + 1, "150", 150,
     [](Berechnung& b) -> std::int16_t& { return b.m_GWV.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_GWV.dBetrag[1]; },
     [](const Berechnung& b) { return b.m_dSonstigeBezuege; },
     "Bitte geben Sie die Geldwertervorteile ein"},
    {"Fahrgeld", ID_FAHRGELD, 126, 94, CFahrgeldDlg::IDC_BETRAG, "80", 80,
     [](Berechnung& b) -> std::int16_t& { return b.m_Fahrgeld.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_Fahrgeld.dBetrag; },
     [](const Berechnung& b) { return b.m_dFahrgeld; }, "Bitte geben Sie das Fahrgeld ein"},
    {"SteuerfreieBezuege", ID_STEUERFREIE_BEZUEGE, 122, 70, CListenDlg::IDC_BETRAG, "40", 40,
     [](Berechnung& b) -> std::int16_t& { return b.m_StfrBezuege.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_StfrBezuege.dBetrag[0]; },
     [](const Berechnung& b) { return b.m_dSteuerfrei; },
     "Bitte geben Sie die steuerfreien Beüge ein"},
    {"SteuerfreieAbzuege", ID_STEUERFREIE_ABZUEGE, 123, 70, CListenDlg::IDC_BETRAG + 2, "60", 60,
     [](Berechnung& b) -> std::int16_t& { return b.m_StfrAbzuege.bVorhanden; },
     [](Berechnung& b) -> double& { return b.m_StfrAbzuege.dBetrag[2]; },
     [](const Berechnung& b) { return b.m_dSonstigeAbzuege; },
     "Bitte geben Sie die steuerfreien Abüge ein"},
};

// googletest finds this through the namespace of BlockFall and prints the name for a failed row
// instead of the raw bytes of the struct.
void PrintTo(const BlockFall& fall, std::ostream* os) {
    *os << fall.name;
}

// An unnamed calculation of 3000 DM gross in its window.
class BezugTest : public DocFensterTest {
protected:
    void SetUp() override {
        DocFensterTest::SetUp();
        m_pDoc = Oeffnen(0);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = dynamic_cast<CBrutNetView*>(m_pDoc->GetFirstView());
        ASSERT_NE(m_pView, nullptr);
        // The gross goes straight into the record, past the view, so UpdateAllViews has to follow
        // before the view's results fit it.
        Rec().m_dBrutto = 3000;
        m_pDoc->UpdateAllViews(nullptr);
        ASSERT_EQ(m_pView->LetzterCode(), 0);
    }

    Berechnung& Rec() { return m_pDoc->GetBerechnung(); }

    // Runs the entry's dialog with the steps done while it is shown; the dialog's result is
    // whether the record changed.
    void Bearbeiten(unsigned befehl, std::function<void(CBezugDlg*)> schritte) {
        // The flag is cleared on each call, so a command that shows no dialog is noticed even
        // after an earlier one did. The handler has to be in place before the view shows the
        // dialog. If the steps leave the dialog open, it is ended with IDCANCEL, so a failed step
        // does not leave the test waiting.
        m_bGelaufen = false;
        BeimDialog<CBezugDlg>([this, schritte](CBezugDlg* d) {
            m_bGelaufen = true;
            schritte(d);
            if (d->isVisible())
                d->EndDialog(IDCANCEL);
        });
        m_pView->WeitereBezuegeBearbeiten(befehl);
        EXPECT_TRUE(m_bGelaufen) << "the dialog was shown";
    }

    static bool Enabled(CBezugDlg* d, int id) { return FindDlgItem(d, id)->isEnabled(); }
    static bool Shown(CBezugDlg* d, int id) { return FindDlgItem(d, id)->isVisible(); }

    // The record as the engine computes it from its inputs, as slda-calc does.
    Berechnung Nachgerechnet() {
        // Calculating on a copy keeps the record's own results as the view left them; otherwise
        // the engine would be compared with itself.
        Berechnung kopie = Rec();
        const CDateiParameterQuelle quelle(m_app.m_lFirmaNr);
        EXPECT_EQ(AbrechnungBerechnen(kopie, quelle), 0);
        return kopie;
    }

    // Also false when the menu has no entry for the command.
    bool MenuChecked(unsigned befehl) {
        for (QAction* action : m_pView->MenuButton()->Menu()->actions())
            if (action->data().toUInt() == befehl)
                return action->isChecked();
        return false;
    }

    CQemlohnDoc* m_pDoc = nullptr;
    CBrutNetView* m_pView = nullptr;
    bool m_bGelaufen = false;
};

class BlockDialogTest : public BezugTest, public ::testing::WithParamInterface<BlockFall> {};

TEST_P(BlockDialogTest, SavingPutsTheFilledBlockIntoTheRecordAndDeletingTakesItOut) {
    const BlockFall& fall = GetParam();
    const Berechnung vorher = Rec();
    Bearbeiten(fall.befehl, [&](CBezugDlg* d) {
        EXPECT_EQ(d->GetTemplateId(), fall.templateId);
        EXPECT_EQ(m_meldungen.StatusText(), fall.status);
        // An empty block offers neither saving nor deleting; only the filling field of the row
        // changes that.
        EXPECT_FALSE(Enabled(d, fall.speichernId));
        EXPECT_FALSE(Enabled(d, CBezugDlg::IDC_LOESCHEN));
        EXPECT_TRUE(Enabled(d, IDCANCEL));
        EXPECT_TRUE(Shown(d, IDC_HELP_BUTTON));
        Eintippen(d, fall.fuellFeld, fall.eingabe);
        EXPECT_TRUE(Enabled(d, fall.speichernId));
        // Comparing all bytes also catches a change in a field that the row does not name.
        EXPECT_EQ(std::memcmp(&vorher, &Rec(), sizeof vorher), 0) << "the dialog edits a copy";
        // The picture is for looking at; no check here reads it.
        d->grab().save(QDir::tempPath() + "/slda_bezug_" + fall.name + ".png");
        Klicken(d, fall.speichernId);
    });
    // A reference, so the checks after the deletion below see the changed record through it as
    // well.
    Berechnung& b = Rec();
    EXPECT_EQ(fall.schalter(b), 1);
    EXPECT_DOUBLE_EQ(fall.betrag(b), fall.wert);
    const Berechnung engine = Nachgerechnet();
    // Checked on its own because two results of 0 would agree in the next line too.
    EXPECT_GT(fall.ergebnis(b), 0.0);
    EXPECT_DOUBLE_EQ(fall.ergebnis(b), fall.ergebnis(engine));
    for (const auto summe :
         {&Berechnung::m_dAuszahlung, &Berechnung::m_dSummeBezuege, &Berechnung::m_dSummeAbzuege,
          &Berechnung::m_dLohnsteuer, &Berechnung::m_dAGGesamt})
        EXPECT_DOUBLE_EQ(b.*summe, engine.*summe);
    EXPECT_NE(b.m_dAuszahlung, vorher.m_dAuszahlung);
    std::string summe;
    // The button shows what the entries add to the pay: the total less the gross of 3000.
    FormatNumber(summe, "%.2lf", engine.m_dSummeBezuege - engine.m_dBrutto);
    EXPECT_EQ(m_pView->MenuButton()->text().toStdString(), summe);
    if (fall.befehl != ID_GELDWERTE_VORTEILE) {
        EXPECT_TRUE(MenuChecked(fall.befehl));
    }
    EXPECT_EQ(m_pView->focusWidget(), m_pView->MenuButton());
    EXPECT_EQ(m_meldungen.StatusText(), "Hilfe mit F1");

    // The block is filled now, so both buttons are enabled from the start, before anything is
    // typed.
    Bearbeiten(fall.befehl, [&](CBezugDlg* d) {
        EXPECT_TRUE(Enabled(d, fall.speichernId));
        EXPECT_TRUE(Enabled(d, CBezugDlg::IDC_LOESCHEN));
        Klicken(d, CBezugDlg::IDC_LOESCHEN);
    });
    EXPECT_EQ(fall.schalter(b), 0);
    EXPECT_DOUBLE_EQ(fall.betrag(b), 0.0);
    // Both kinds are checked for each row, whichever block was deleted: clearing one block must
    // leave the direct insurance at 1 and the travel money at 0.
    EXPECT_EQ(b.m_DV.nArt, 1) << "a cleared direct insurance is a salary conversion";
    EXPECT_EQ(b.m_Fahrgeld.nArt, 0);
    EXPECT_EQ(m_pView->MenuButton()->text(), "ohne Angaben");
    EXPECT_FALSE(MenuChecked(fall.befehl));
    EXPECT_DOUBLE_EQ(b.m_dAuszahlung, vorher.m_dAuszahlung);
}

TEST_P(BlockDialogTest, AbbrechenWithChangesAsksAndEachAnswerDoesItsPart) {
    const BlockFall& fall = GetParam();
    const Berechnung vorher = Rec();
    // "Abbrechen" in the question keeps the dialog; "&Nein" leaves the record alone.
    m_meldungen.SetNextAnswer(IDCANCEL);
    m_meldungen.SetNextAnswer(IDNO);
    bool offenNachAbbrechen = false;
    // This unchanged run must not use up an answer; both queued ones are meant for the next run.
    Bearbeiten(fall.befehl, [&](CBezugDlg* d) {
        Klicken(d, IDCANCEL);
        EXPECT_TRUE(m_meldungen.boxes.empty()) << "unchanged: no question";
        EXPECT_FALSE(d->isVisible());
    });
    // The first click takes IDCANCEL and the dialog stays; the second takes IDNO and closes it
    // without saving.
    Bearbeiten(fall.befehl, [&](CBezugDlg* d) {
        Eintippen(d, fall.fuellFeld, fall.eingabe);
        Klicken(d, IDCANCEL);
        offenNachAbbrechen = d->isVisible();
        Klicken(d, IDCANCEL);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(offenNachAbbrechen);
    ASSERT_EQ(m_meldungen.boxes.size(), 2u);
    EXPECT_EQ(m_meldungen.boxes[0].text, SPEICHERN_FRAGE);
    // The style is 0x3 + 0x20 + 0x200 = 0x223. The mask 0x3FF keeps the button, icon and default
    // button bits and ignores higher ones such as modality.
    EXPECT_EQ(m_meldungen.boxes[0].style & 0x3FF, FRAGE_STIL);
    EXPECT_EQ(std::memcmp(&vorher, &Rec(), sizeof vorher), 0);

    // With IDYES the cancel button has to do the work of the save button: the block is stored and
    // the record recalculated.
    m_meldungen.SetNextAnswer(IDYES);
    Bearbeiten(fall.befehl, [&](CBezugDlg* d) {
        Eintippen(d, fall.fuellFeld, fall.eingabe);
        Klicken(d, IDCANCEL);
    });
    EXPECT_EQ(fall.schalter(Rec()), 1);
    EXPECT_DOUBLE_EQ(fall.betrag(Rec()), fall.wert);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, Nachgerechnet().m_dAuszahlung);
}

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(SevenBlocks, BlockDialogTest, ::testing::ValuesIn(BLOCK_FAELLE),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BezugTest, TheMenuOpensTheDialogOfTheChosenEntry) {
    // Stays 0 if no dialog appears, which the comparison below then reports.
    unsigned gezeigt = 0;
    BeimDialog<CBezugDlg>([&](CBezugDlg* d) {
        gezeigt = d->GetTemplateId();
        d->EndDialog(IDCANCEL);
    });
    // This goes through the button's own menu, where the other tests call the view directly, and
    // so checks that the entry is connected to its command.
    CMenuButton* knopf = m_pView->MenuButton();
    knopf->OpenMenu();
    for (QAction* action : knopf->Menu()->actions())
        if (action->data().toUInt() == ID_FAHRGELD)
            action->trigger();
    EXPECT_EQ(gezeigt, CFahrgeldDlg::IDD);
    EXPECT_EQ(m_pView->focusWidget(), knopf);
}

// The results of this car on 3000 DM gross (state 1, class I) are slda-calc's for the record
// {"m_dBrutto": 3000, "m_nU1": 0, "m_nU2": 0, "m_Dienstwagen": {"bVorhanden": 1,
// "dListenpreis": 34950}} with --data on a fresh installation.
TEST_F(BezugTest, TheCompanyCarRowsFollowTheDistanceAndTheBenefitIsTheEngines) {
    Bearbeiten(ID_DIENSTWAGEN, [&](CBezugDlg* d) {
        const auto zusatz = {CDienstwagenDlg::IDC_PAUSCHAL, CDienstwagenDlg::IDC_KIRCHENSTEUER,
                             CDienstwagenDlg::IDC_KIRCHENSTEUER_LABEL};
        for (const int id : zusatz)
            EXPECT_FALSE(Shown(d, id)) << id;
        // Any distance above 0 would do here; 12 brings up the extra rows, and 0 further down
        // hides them again.
        Eintippen(d, CDienstwagenDlg::IDC_ENTFERNUNG, "12");
        for (const int id : zusatz)
            EXPECT_TRUE(Shown(d, id)) << id;
        EXPECT_FALSE(Enabled(d, CBezugDlg::IDC_SPEICHERN)) << "only the list price fills it";
        // Back to 0, so that the amounts expected below are those of the list price alone.
        Eintippen(d, CDienstwagenDlg::IDC_ENTFERNUNG, "0");
        EXPECT_FALSE(Shown(d, CDienstwagenDlg::IDC_PAUSCHAL));
        Eintippen(d, CDienstwagenDlg::IDC_LISTENPREIS, "34950");
        d->grab().save(QDir::tempPath() + "/slda_dienstwagen.png");
        Klicken(d, CBezugDlg::IDC_SPEICHERN);
    });
    // 349.00 fits one percent of 34900, the list price cut to full hundreds; without the cut it
    // would be 349.50.
    EXPECT_DOUBLE_EQ(Rec().m_dDienstwagen, 349.0);
    // The same amount is taken off again, since the car is taxed as pay but not paid out in money.
    EXPECT_DOUBLE_EQ(Rec().m_dSachbezugAbzug, 349.0);
    EXPECT_DOUBLE_EQ(Rec().m_dLohnsteuer, 538.41);
    EXPECT_DOUBLE_EQ(Rec().m_dAuszahlung, 1740.14);
    EXPECT_DOUBLE_EQ(Rec().m_dAGGesamt, 3987.0);
    EXPECT_EQ(Rec().m_Dienstwagen.nEntfernung, 0);
}

TEST_F(BezugTest, TheTravelChurchRowIsShownOnlyWhileTheEmployerBearsTheTax) {
    Bearbeiten(ID_FAHRGELD, [&](CBezugDlg* d) {
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(FindDlgItem(d, CFahrgeldDlg::IDC_ARBEITNEHMER))
                        ->isChecked());
        // The order matters: the row has to appear when coming from each of the other two choices
        // and to vanish on changing to either of them.
        const std::pair<int, bool> faelle[] = {{CFahrgeldDlg::IDC_ARBEITGEBER, true},
                                               {CFahrgeldDlg::IDC_STEUERFREI, false},
                                               {CFahrgeldDlg::IDC_ARBEITGEBER, true},
                                               {CFahrgeldDlg::IDC_ARBEITNEHMER, false}};
        for (const auto& [knopf, kirche] : faelle) {
            qobject_cast<QAbstractButton*>(FindDlgItem(d, knopf))->click();
            EXPECT_EQ(Shown(d, CFahrgeldDlg::IDC_KIRCHENSTEUER), kirche) << knopf;
            EXPECT_EQ(Shown(d, CFahrgeldDlg::IDC_KIRCHENSTEUER_LABEL), kirche) << knopf;
        }
        // The loop ended on the employee, so the employer is chosen again before the church tax
        // field, hidden until then, is typed into.
        qobject_cast<QAbstractButton*>(FindDlgItem(d, CFahrgeldDlg::IDC_ARBEITGEBER))->click();
        Eintippen(d, CFahrgeldDlg::IDC_BETRAG, "80");
        Eintippen(d, CFahrgeldDlg::IDC_KIRCHENSTEUER, "8");
        Klicken(d, CBezugDlg::IDC_SPEICHERN);
    });
    const Berechnung& b = Rec();
    EXPECT_EQ(b.m_Fahrgeld.nArt, 1);
    EXPECT_DOUBLE_EQ(b.m_Fahrgeld.dKiStSatz, 8.0);
    // A flat-rate tax above 0 shows that the employer's choice reached the engine and not just the
    // record.
    EXPECT_GT(b.m_dPauschLSt, 0.0);
    EXPECT_DOUBLE_EQ(b.m_dPauschKiSt, Nachgerechnet().m_dPauschKiSt);
}

TEST_F(BezugTest, TheDirectInsuranceKeepsItsKindAndStoresWhoBearsTheTax) {
    // 2 differs from the 1 that a cleared block gets, so a dialog that resets the kind would be
    // noticed.
    Rec().m_DV.nArt = 2;
    Bearbeiten(ID_DIREKTVERSICHERUNG, [&](CBezugDlg* d) {
        for (const int id :
             {CDirektversicherungDlg::IDC_STEUER_LABEL,
              CDirektversicherungDlg::IDC_KIRCHENSTEUER_LABEL, CDirektversicherungDlg::IDC_PROZENT})
            EXPECT_TRUE(Shown(d, id)) << id;
        Eintippen(d, CDirektversicherungDlg::IDC_BETRAG, "200");
        qobject_cast<QAbstractButton*>(FindDlgItem(d, CDirektversicherungDlg::IDC_ARBEITGEBER))
            ->click();
        Klicken(d, CBezugDlg::IDC_SPEICHERN);
    });
    EXPECT_EQ(Rec().m_DV.nArt, 2);
    EXPECT_EQ(Rec().m_DV.bArbeitgeber, 1);
    EXPECT_GT(Rec().m_dPauschLSt, 0.0);
}

TEST_F(BezugTest, AListOffersItsSortedDescriptionsAndTakesOverAtMost48Characters) {
    Bearbeiten(ID_STEUERFREIE_BEZUEGE, [&](CBezugDlg* d) {
        for (int zeile = 0; zeile < LISTEN_ANZAHL; ++zeile) {
            auto* combo = qobject_cast<QComboBox*>(FindDlgItem(d, CListenDlg::IDC_ART + zeile));
            // An ASSERT in here leaves the steps only, not the test; Bearbeiten then ends the
            // dialog and the checks below still run.
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->count(), 21);
            EXPECT_EQ(combo->itemText(0), "Abfindungen wegen Auflösung des Dienstverhältnisses");
            EXPECT_EQ(combo->itemText(20), "Werkzeuggelder");
            // Strictly ascending without regard to case, which also rules out the same description
            // twice.
            for (int i = 1; i < combo->count(); ++i)
                EXPECT_LT(combo->itemText(i - 1).compare(combo->itemText(i), Qt::CaseInsensitive),
                          0);
        }
        auto* erste = qobject_cast<QComboBox*>(FindDlgItem(d, CListenDlg::IDC_ART));
        erste->setCurrentIndex(0);
        auto* dritte = qobject_cast<QComboBox*>(FindDlgItem(d, CListenDlg::IDC_ART + 2));
        dritte->lineEdit()->setFocus();
        // 64 characters are typed one key at a time. The Ω does not exist in code page 1252 and
        // must be dropped, so "abc" and 45 of the 60 x make up the 48 characters allowed.
        for (const QChar zeichen : QString::fromUtf8("abcΩ") + QString(60, QChar('x')))
            QTest::sendKeyEvent(QTest::Click, dritte->lineEdit(), Qt::Key_unknown, QString(zeichen),
                                Qt::NoModifier);
        Eintippen(d, CListenDlg::IDC_BETRAG, "40");
        d->grab().save(QDir::tempPath() + "/slda_stfr_bezuege.png");
        Klicken(d, CBezugDlg::IDC_LISTE_SPEICHERN);
    });
    const ListenBlock& l = Rec().m_StfrBezuege;
    const QString abfindungen =
        QString::fromUtf8("Abfindungen wegen Auflösung des Dienstverhältnisses");
    // The description has 51 characters; the 48 kept end in "Dienstverhältnis". left(48) counts
    // characters, not UTF-8 bytes, so the umlauts count once each.
    EXPECT_EQ(GetCp1252Field(l.szText[0], LISTEN_SLOT), abfindungen.left(48).toStdString());
    // The second line was left alone and has to stay empty between its filled neighbours.
    EXPECT_EQ(GetCp1252Field(l.szText[1], LISTEN_SLOT), "");
    EXPECT_EQ(GetCp1252Field(l.szText[2], LISTEN_SLOT), "abc" + std::string(45, 'x'));

    // The other two commands share the dialog class but must bring their own descriptions. Nothing
    // is typed, so Bearbeiten closes both without a change.
    Bearbeiten(ID_STEUERFREIE_ABZUEGE, [&](CBezugDlg* d) {
        auto* combo = qobject_cast<QComboBox*>(FindDlgItem(d, CListenDlg::IDC_ART));
        EXPECT_EQ(combo->itemText(0), "Pfändung");
        EXPECT_EQ(combo->itemText(1), "Vorschußzahlung");
    });
    Bearbeiten(ID_GELDWERTE_VORTEILE, [&](CBezugDlg* d) {
        auto* combo = qobject_cast<QComboBox*>(FindDlgItem(d, CListenDlg::IDC_ART));
        ASSERT_EQ(combo->count(), 15);
        EXPECT_EQ(combo->itemText(0), "Aktienüberlassung zum Vorzugskurs");
        EXPECT_EQ(combo->itemText(14), "Wohnungsüberlassung");
    });
}

// The kit's message, the dialog stays open and the record keeps its block, also when "&Ja" to
// the save question meets the refused field.
TEST_F(BezugTest, AnAmountBeyondItsRangeIsRefusedAndNothingReachesTheRecord) {
    const Berechnung vorher = Rec();
    // The answers in the order of the boxes: IDOK to the range message on saving, IDYES to the
    // save question on cancelling, IDOK to the range message that this save meets again, and IDNO
    // to the question on the second cancel, which closes the dialog.
    m_meldungen.SetNextAnswer(IDOK);
    m_meldungen.SetNextAnswer(IDYES);
    m_meldungen.SetNextAnswer(IDOK);
    m_meldungen.SetNextAnswer(IDNO);
    Bearbeiten(ID_VWL, [&](CBezugDlg* d) {
        // The valid 26 fills the block and enables saving; the 2000000 after it lies beyond the
        // upper limit of 1.000.000,00.
        Eintippen(d, CVWLDlg::IDC_ZUSCHUSS, "26");
        Eintippen(d, CVWLDlg::IDC_SPARBETRAG, "2000000");
        Klicken(d, CBezugDlg::IDC_SPEICHERN);
        EXPECT_TRUE(d->isVisible());
        // The focus moves to the refused field, so the user can correct it at once.
        EXPECT_EQ(QApplication::focusWidget(), FindDlgItem(d, CVWLDlg::IDC_SPARBETRAG));
        Klicken(d, IDCANCEL);
        EXPECT_TRUE(d->isVisible());
        Klicken(d, IDCANCEL);
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(m_meldungen.boxes.size(), 4u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "ungültige Realzahl\nzulässig: 0,00 bis 1.000.000,00");
    EXPECT_EQ(m_meldungen.boxes[1].text, SPEICHERN_FRAGE);
    EXPECT_EQ(m_meldungen.boxes[2].text, m_meldungen.boxes[0].text);
    // The valid 26 must not have arrived either: one refused field holds back the whole block.
    EXPECT_EQ(std::memcmp(&vorher, &Rec(), sizeof vorher), 0);
}

} // namespace
