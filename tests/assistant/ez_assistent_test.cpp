// The one-off payment assistant on a calculation record: proposals, the March clause pages,
// the kind of payment, "&Löschen", refused values and the figures the block gives.
#include "assistant/ez_regeln.h"
#include "assistant/ez_sheet.h"
#include "engine/eingabe.h"
#include "engine/schluessel.h"
#include "platform/codec/cp1252.h"
#include "platform/framework/wnd.h"
#include "tests/support/feste_parameter.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Drives the one-off payment assistant through its pages as a user would and checks the payment
// block it proposes, stores or leaves alone. The fixture calculates a record first, because the
// proposals are derived from it. A test then hands its steps to Ausfuehren, which runs them inside
// the modal loop while the blocking call is still open. What the sheet proposes is read from
// Block() during the steps, and what was saved is read from m_b.m_EZ after the call has returned.
// The last test recalculates the record with the stored payment and compares the figures with
// those of the separate slda-calc program.
constexpr int16_t LAND = 7;

class EzAssistent : public ::testing::Test {
protected:
    // The tests start from a monthly pay of 4000 at a health rate of 13.4. They set the month
    // themselves after this, and the proposals follow it: in June the days are 6 * 30 = 180 and
    // the pay so far is 6 * 4000 = 24000.
    void SetUp() override {
        BerechnungVorbelegen(m_b);
        m_b.m_nBundesland = LAND;
        m_b.m_dBrutto = 4000;
        m_b.m_dKVSatz = 13.4;
        m_b.m_nPV = PV_GESETZLICH;
        Neuberechnen(m_b, m_quelle);
    }

    // Runs the assistant on the record with steps done on the sheet while it is open; the
    // assistant's result.
    int Ausfuehren(const std::function<void(CSheet*)>& schritte) {
        // Set by the timer's lambda through a reference, which works because this function is
        // still blocked in the assistant while the lambda runs.
        bool gesehen = false;
        auto* timer = new QTimer;
        // Polls until the active modal window is the assistant's sheet; other ticks return at once
        // and wait for the next. The steps are captured by value, the flag by reference.
        QObject::connect(timer, &QTimer::timeout, [timer, schritte, &gesehen] {
            auto* sheet = dynamic_cast<CSheet*>(QApplication::activeModalWidget());
            if (sheet == nullptr)
                return;
            // The timer has to stop before the steps run. Waiting for the window and typing both
            // process events, so a running timer would fire again and start the steps a second
            // time inside the first. It is deleted later because its own signal is still being
            // delivered.
            timer->stop();
            timer->deleteLater();
            gesehen = true;
            // QApplication::focusWidget() gives a widget only while a window of the application is
            // active, and several tests check the focus or send keys to it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
            schritte(sheet);
            // Steps may leave the sheet open, on purpose or because an ASSERT returned early from
            // the lambda. Cancelling it here lets the blocking call return, so a test that only
            // looks at the proposal needs no closing step and stores nothing.
            if (sheet->isVisible())
                sheet->EndDialog(IDCANCEL);
        });
        // Must be started before the assistant opens, since the next call returns only after the
        // sheet has been closed.
        timer->start(5);
        const int ergebnis = EinmalzahlungErfassen(m_b, m_quelle, nullptr);
        EXPECT_TRUE(gesehen) << "the assistant did not open";
        return ergebnis;
    }

    // Searches the current page only, so the steps must have reached the page of a control before
    // they use its id.
    static QWidget* Ctrl(CSheet* sheet, int id) { return FindDlgItem(sheet->CurrentPage(), id); }
    static QString Text(CSheet* sheet, int id) {
        return qobject_cast<QLineEdit*>(Ctrl(sheet, id))->text();
    }
    // Selecting the old content first makes the typed text replace the proposal instead of being
    // added to it. The ASSERT leaves only this helper, and the caller's steps go on.
    static void Tippen(CSheet* sheet, int id, const QString& text) {
        auto* feld = qobject_cast<QLineEdit*>(Ctrl(sheet, id));
        ASSERT_NE(feld, nullptr) << id;
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }
    // The buttons belong to the sheet and not to a page, so they are found whichever page is
    // shown.
    static QPushButton* Knopf(CSheet* sheet, int id) {
        return qobject_cast<QPushButton*>(sheet->GetDlgItem(id));
    }
    static void Weiter(CSheet* sheet) { Knopf(sheet, CSheet::IDC_WEITER)->click(); }
    static void Zurueck(CSheet* sheet) { Knopf(sheet, CSheet::IDC_ZURUECK)->click(); }
    // Uses click() because it also emits the clicked signal, which setChecked() would not. The
    // sheet reacts to the choice itself, for instance by turning to page 7 on "ja".
    static void Waehlen(CSheet* sheet, int id) {
        qobject_cast<QRadioButton*>(Ctrl(sheet, id))->click();
    }
    static QString Vorwaerts(CSheet* sheet) { return Knopf(sheet, CSheet::IDC_WEITER)->text(); }

    // Pages 1 to 5 with the amount and the health and unemployment pay so far typed in; ends
    // by pressing forward on page 5.
    static void BisSeite5(CSheet* sheet, const QString& betrag, const QString& kv,
                          const QString& av = QString()) {
        Weiter(sheet);
        Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, betrag);
        Weiter(sheet);
        Weiter(sheet);
        Weiter(sheet);
        // Indexes count from 0, so 4 is page 5. A failure here leaves only this helper, not the
        // steps that called it.
        ASSERT_EQ(sheet->CurrentIndex(), 4);
        Tippen(sheet, CEZ_Page5_Dlg::IDC_ENTGELT_KV, kv);
        if (!av.isEmpty())
            Tippen(sheet, CEZ_Page5_Dlg::IDC_ENTGELT_AV, av);
        Weiter(sheet);
    }

    static QString Art(const EinmalZahlung& ez) {
        return QString::fromStdString(GetCp1252Field(ez.szArt, sizeof ez.szArt));
    }

    // Collects the message boxes, so a test can count them and read their text.
    MeldungRecorder m_meldungen;
    // Knows the parameters of LAND only. A test that moves the record to another state has to add
    // that state's set first.
    FesteParameter m_quelle{West1995(LAND)};
    // Each test has its own record, but several runs within one test share it: a payment saved by
    // one run is the stored payment of the next.
    Berechnung m_b{};
};

TEST_F(EzAssistent, ANewPaymentIsProposedFromTheCalculatedRecord) {
    m_b.m_lMonat = 12;
    // Changed after the calculation in SetUp, so the assistant has to take the liability from the
    // record's input when it makes its proposals.
    m_b.m_nRV = 0;
    EinmalZahlung vorschlag{};
    // The block is copied while the sheet is open. Ausfuehren then cancels the run, so the
    // proposal would not be found in the record afterwards.
    Ausfuehren([&](CSheet* sheet) { vorschlag = sheet->Block(); });
    EXPECT_DOUBLE_EQ(vorschlag.dJahresbrutto, 48000);
    EXPECT_EQ(vorschlag.lArt, 12);
    EXPECT_DOUBLE_EQ(vorschlag.dKVSatzVorjahr, 13.4);
    for (const int32_t tage :
         {vorschlag.lTageKV, vorschlag.lTageRV, vorschlag.lTageAV, vorschlag.lTagePV})
        EXPECT_EQ(tage, 360);
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltKV, 48000);
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltRV, 0) << "pension not liable";
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltAV, 48000);
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltPV, 48000);
    // Gives each flag its own binary digit, so one number shows which branches are liable. The
    // expected 13 is health, unemployment and care; with pension it would be 15.
    EXPECT_EQ(vorschlag.nPflichtKV + vorschlag.nPflichtRV * 2 + vorschlag.nPflichtAV * 4 +
                  vorschlag.nPflichtPV * 8,
              1 + 4 + 8);
}

TEST_F(EzAssistent, AStoredPaymentKeepsItsAmountsButGetsDaysAndPayFromTheRecordAgain) {
    m_b.m_lMonat = 6;
    m_b.m_nPV = PV_KEINE;
    EinmalZahlung& ez = m_b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = 2500;
    ez.dJahresbrutto = 51000;
    ez.lArt = 6;
    // Deliberately not what the record gives for June, so the test can tell a fresh proposal (180
    // days, 24000 of pay) from a stored value that was merely kept. The yearly gross of 51000
    // differs from 12 * 4000 = 48000 for the opposite reason: it has to survive.
    ez.lTageKV = 99;
    ez.dEntgeltKV = 1;
    ez.bMaerzklausel = 1;
    EinmalZahlung vorschlag{};
    Ausfuehren([&](CSheet* sheet) {
        // Read before the first press of forward, so this is the block as the assistant opened
        // with it.
        vorschlag = sheet->Block();
        Weiter(sheet);
        EXPECT_EQ(Text(sheet, CEZ_Page2_Dlg::IDC_BETRAG), "2.500,00");
        EXPECT_EQ(qobject_cast<QLabel*>(Ctrl(sheet, CEZ_Page2_Dlg::IDC_MONAT))->text(),
                  "Der Abrechnungsmonat für diese Einmalzahlung ist der Juni.");
    });
    EXPECT_DOUBLE_EQ(vorschlag.dJahresbrutto, 51000);
    EXPECT_EQ(vorschlag.lTageKV, 180);
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltKV, 24000);
    EXPECT_DOUBLE_EQ(vorschlag.dEntgeltPV, 0);
    EXPECT_EQ(vorschlag.nPflichtPV, 0);
    EXPECT_EQ(vorschlag.bMaerzklausel, 0);
}

// One row of the March clause table: what is typed on pages 2 and 5, and whether page 6 must
// follow.
struct MaerzFall {
    int32_t monat;
    const char* betrag;
    const char* kv; // pay so far of health insurance, "0" makes it not liable
    // Pay so far of unemployment insurance. An empty text keeps the proposal, "0" makes the branch
    // not liable.
    const char* av;
    // True if forward on page 5 opens page 6, false if it saves and closes the sheet.
    bool klausel;
};

class EzMaerzklausel : public EzAssistent, public ::testing::WithParamInterface<MaerzFall> {};

// The pro-rata health ceiling of January is 70200 / 12 = 5850.
TEST_P(EzMaerzklausel, ThePageIsOfferedOnlyWhenTheTestHolds) {
    const MaerzFall& fall = GetParam();
    m_b.m_lMonat = fall.monat;
    const int ergebnis = Ausfuehren([&](CSheet* sheet) {
        BisSeite5(sheet, QString::fromLatin1(fall.betrag), QString::fromLatin1(fall.kv),
                  QString::fromLatin1(fall.av));
        EXPECT_EQ(sheet->isVisible(), fall.klausel);
        // Without the clause the sheet has already saved and closed on page 5, so there is no page
        // 6 to look at.
        if (!fall.klausel)
            return;
        EXPECT_EQ(sheet->CurrentIndex(), 5);
        EXPECT_EQ(sheet->windowTitle(), "Assistent Einmalzahlung - Märzklausel - Seite 6 von 6");
        EXPECT_EQ(Vorwaerts(sheet), "&Speichern");
        EXPECT_EQ(QApplication::focusWidget(), Ctrl(sheet, CEZ_Page6_Dlg::IDC_NEIN));
        Weiter(sheet);
        EXPECT_FALSE(sheet->isVisible()) << "\"nein\" on the last page saves";
    });
    // Both ways end in a saved payment: forward on page 5 without the clause, or forward on page 6
    // with "nein" preset.
    EXPECT_EQ(ergebnis, IDOK);
    EXPECT_EQ(m_b.m_EZ.bMaerzklausel, 0);
    EXPECT_EQ(m_b.m_EZ.bVorhanden, 1);
    // A branch without pay so far is not liable, also when the sheet ends on page 5.
    EXPECT_EQ(m_b.m_EZ.nPflichtKV, std::string(fall.kv) == "0" ? 0 : 1);
}

// The limit grows with the month, to 3 * 5850 = 17550 in March, so 18000 lies above it and 17500
// below. In the fifth row unemployment alone would reach 20500, but health is liable and decides.
// The April row comes to 24000, above 4 * 5850 = 23400, so it is the month that keeps the page
// away.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EzMaerzklausel,
    ::testing::Values(MaerzFall{4, "20000", "4000", "", false},     // April never
                      MaerzFall{1, "10000", "4000", "", true},      // 14000 above 5850
                      MaerzFall{1, "4000", "1000", "", false},      // 5000 below 5850
                      MaerzFall{3, "1000", "0", "17000", true},     // health not liable: 18000
                      MaerzFall{3, "500", "17000", "20000", false}, // health decides: 17500
                      MaerzFall{2, "100", "0", "0", false}));       // no branch is liable

TEST_F(EzAssistent, State19HasAHealthCeilingOf70200In1995OthersThreeQuartersOfThePensionOne) {
    // With a pension ceiling of 76800 the others' January share is 57600 / 12 = 4800; state
    // 19's is 5850. A payment of 1000 with 4000 so far lies between.
    for (const auto& [land, klausel] : {std::pair<int16_t, bool>{8, true}, {19, false}}) {
        BundeslandParameter ost = West1995(land);
        ost.dBBG = 76800;
        // The assistant does not open for a state whose parameters the source lacks, so the set
        // has to be there before the run.
        m_quelle.Land(ost);
        m_b.m_nBundesland = land;
        m_b.m_lMonat = 1;
        Ausfuehren([&](CSheet* sheet) {
            BisSeite5(sheet, "1000", "4000");
            EXPECT_EQ(sheet->isVisible(), klausel) << land;
        });
    }
}

TEST_F(EzAssistent, YesThenNoLeavesSixPagesAndThisYearsDays) {
    m_b.m_lMonat = 1;
    Ausfuehren([&](CSheet* sheet) {
        BisSeite5(sheet, "10000", "4000");
        ASSERT_EQ(sheet->CurrentIndex(), 5);
        // Choosing "ja" turns to page 7 at once, without forward being pressed, and raises the
        // page count from 6 to 8.
        Waehlen(sheet, CEZ_Page6_Dlg::IDC_JA);
        EXPECT_EQ(sheet->windowTitle(), "Assistent Einmalzahlung - Vorjahresdaten - Seite 7 von 8");
        EXPECT_EQ(QApplication::focusWidget(), Ctrl(sheet, CEZ_Page7_Dlg::IDC_TAGE_KV));
        // The previous year is proposed as a full one: 12 * 30 = 360 days here, and 12 * 4000 =
        // 48000 of pay on page 8.
        EXPECT_EQ(Text(sheet, CEZ_Page7_Dlg::IDC_TAGE_RV), "360");
        Weiter(sheet);
        EXPECT_EQ(Text(sheet, CEZ_Page8_Dlg::IDC_ENTGELT_AV), "48.000,00");
        EXPECT_EQ(Text(sheet, CEZ_Page8_Dlg::IDC_SATZ_KV), "13,40");
        // Two steps back lead from page 8 to page 6, where the answer can be changed.
        Zurueck(sheet);
        Zurueck(sheet);
        Waehlen(sheet, CEZ_Page6_Dlg::IDC_NEIN);
        // With "nein" the two pages for the previous year are gone again, so page 6 is the last
        // one and its forward button saves.
        EXPECT_EQ(sheet->PageCount(), 6);
        EXPECT_EQ(sheet->windowTitle(), "Assistent Einmalzahlung - Märzklausel - Seite 6 von 6");
        EXPECT_EQ(Vorwaerts(sheet), "&Speichern");
        Weiter(sheet);
    });
    EXPECT_EQ(m_b.m_EZ.bMaerzklausel, 0);
    EXPECT_EQ(m_b.m_EZ.lTageKV, 30) << "the previous year's days never reached the block";
    EXPECT_DOUBLE_EQ(m_b.m_EZ.dEntgeltKV, 4000);
}

TEST_F(EzAssistent, YesTakesThePreviousYearsDaysPayAndRate) {
    m_b.m_lMonat = 2;
    Ausfuehren([&](CSheet* sheet) {
        BisSeite5(sheet, "15000", "8000");
        Weiter(sheet); // "nein" is preset: forward on page 6 as the last page saves ...
        ASSERT_FALSE(sheet->isVisible());
    });
    EXPECT_EQ(m_b.m_EZ.bMaerzklausel, 0);

    // Opens on the payment the first run has saved with "nein". That answer must not keep the
    // clause page from being offered again: 8000 + 15000 = 23000 is above 2 * 5850 = 11700.
    Ausfuehren([&](CSheet* sheet) {
        BisSeite5(sheet, "15000", "8000");
        Waehlen(sheet, CEZ_Page6_Dlg::IDC_JA);
        // Only the health days are changed. The pension days keep their proposal of 360, which
        // shows that the fields are taken over one by one.
        Tippen(sheet, CEZ_Page7_Dlg::IDC_TAGE_KV, "200");
        Weiter(sheet);
        // A previous year's pay of 0 also clears the liability of the branch, as the check of
        // nPflichtRV below shows.
        Tippen(sheet, CEZ_Page8_Dlg::IDC_ENTGELT_RV, "0");
        Tippen(sheet, CEZ_Page8_Dlg::IDC_SATZ_KV, "12,9");
        EXPECT_EQ(Vorwaerts(sheet), "&Speichern");
        Weiter(sheet);
        EXPECT_FALSE(sheet->isVisible());
    });
    const EinmalZahlung& ez = m_b.m_EZ;
    EXPECT_EQ(ez.bMaerzklausel, 1);
    EXPECT_EQ(ez.lTageKV, 200);
    EXPECT_EQ(ez.lTageRV, 360);
    // February gives 2 * 30 = 60 days. The previous year's data replace days and pay of the other
    // branches only.
    EXPECT_EQ(ez.lTagePV, 60) << "care keeps this year's days";
    EXPECT_DOUBLE_EQ(ez.dEntgeltKV, 48000);
    EXPECT_DOUBLE_EQ(ez.dEntgeltRV, 0);
    EXPECT_EQ(ez.nPflichtRV, 0);
    EXPECT_EQ(ez.nPflichtAV, 1);
    EXPECT_DOUBLE_EQ(ez.dKVSatzVorjahr, 12.9);
}

TEST_F(EzAssistent, LoweringTheAmountAfterwardsDropsTheMarchClause) {
    m_b.m_lMonat = 1;
    Ausfuehren([&](CSheet* sheet) {
        BisSeite5(sheet, "10000", "4000");
        Waehlen(sheet, CEZ_Page6_Dlg::IDC_JA);
        // "ja" has already moved the sheet to index 6, so five steps back reach index 1, the page
        // with the amount.
        for (int i = 0; i < 5; ++i)
            Zurueck(sheet);
        ASSERT_EQ(sheet->CurrentIndex(), 1);
        // Now 500 + 4000 = 4500 stays below January's 5850. Forward on page 5 therefore saves at
        // once, and the earlier "ja" must leave neither the clause flag nor the 360 days in the
        // block.
        Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, "500");
        Weiter(sheet);
        Weiter(sheet);
        Weiter(sheet);
        Weiter(sheet);
        EXPECT_FALSE(sheet->isVisible());
    });
    EXPECT_EQ(m_b.m_EZ.bMaerzklausel, 0);
    EXPECT_DOUBLE_EQ(m_b.m_EZ.dBetrag, 500);
    EXPECT_EQ(m_b.m_EZ.lTageKV, 30);
}

TEST_F(EzAssistent, PageOneShowsTheStoredKindAndStoresTheChosenOne) {
    // A stored kind, the radio button that must be checked for it, and whether the description
    // field is shown.
    struct Fall {
        const char* gespeichert;
        int gewaehlt;
        bool feldSichtbar;
    };
    // Known kinds are recognised whatever their case. An unknown text selects the free description
    // and appears there, and an empty one falls back to holiday pay. The umlauts of the first row
    // also have to survive the way into the Cp1252 field and back.
    const Fall faelle[] = {{"Jubiläumsprämie", CEZ_Page1_Dlg::IDC_SONSTIGE, true},
                           {"WEIHNACHTSGELD", CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD, false},
                           {"tantiemen", CEZ_Page1_Dlg::IDC_TANTIEMEN, false},
                           {"", CEZ_Page1_Dlg::IDC_URLAUBSGELD, false}};
    m_b.m_lMonat = 6;
    for (const Fall& fall : faelle) {
        ASSERT_TRUE(PutCp1252Field(fall.gespeichert, m_b.m_EZ.szArt, sizeof m_b.m_EZ.szArt));
        // These runs only look and are then cancelled, so the next row starts from the kind it
        // writes itself.
        Ausfuehren([&](CSheet* sheet) {
            EXPECT_TRUE(qobject_cast<QRadioButton*>(Ctrl(sheet, fall.gewaehlt))->isChecked())
                << fall.gespeichert;
            QWidget* feld = Ctrl(sheet, CEZ_Page1_Dlg::IDC_BESCHREIBUNG);
            EXPECT_EQ(feld->isVisible(), fall.feldSichtbar) << fall.gespeichert;
            if (fall.feldSichtbar) {
                EXPECT_EQ(Text(sheet, CEZ_Page1_Dlg::IDC_BESCHREIBUNG),
                          QString::fromUtf8(fall.gespeichert));
                EXPECT_EQ(QApplication::focusWidget(), feld);
            }
        });
    }

    Ausfuehren([&](CSheet* sheet) {
        Waehlen(sheet, CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD);
        EXPECT_FALSE(Ctrl(sheet, CEZ_Page1_Dlg::IDC_BESCHREIBUNG)->isVisible());
        Weiter(sheet);
        Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, "3000");
        // Four presses lead from page 2 over pages 3, 4 and 5 to saving. June never offers the
        // clause page, so page 5 is the last.
        for (int i = 0; i < 4; ++i)
            Weiter(sheet);
    });
    EXPECT_EQ(Art(m_b.m_EZ), "Weihnachtsgeld");

    Ausfuehren([&](CSheet* sheet) {
        // The stored kind is now "Weihnachtsgeld", which hides the description field. It has to be
        // brought up by this choice before anything can be typed into it.
        Waehlen(sheet, CEZ_Page1_Dlg::IDC_SONSTIGE);
        Tippen(sheet, CEZ_Page1_Dlg::IDC_BESCHREIBUNG, QString(60, QLatin1Char('x')));
        // One press more than above, because the steps start on page 1. The amount of 3000 comes
        // from the payment saved before.
        for (int i = 0; i < 5; ++i)
            Weiter(sheet);
    });
    // Of the 60 characters typed, 49 reach the block; the rest is cut off without the assistant
    // refusing the text.
    EXPECT_EQ(Art(m_b.m_EZ), QString(49, QLatin1Char('x')));
}

TEST_F(EzAssistent, DeleteRemovesThePaymentAndCancelChangesNothing) {
    m_b.m_lMonat = 5;
    EinmalZahlung& ez = m_b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = 800;
    ez.lArt = 5;
    ASSERT_TRUE(PutCp1252Field("Urlaubsgeld", ez.szArt, sizeof ez.szArt));
    // A copy of the block, while ez is a reference into the record and shows what each run has
    // made of it.
    const EinmalZahlung vorher = ez;
    EXPECT_EQ(Ausfuehren([&](CSheet* sheet) {
                  Weiter(sheet);
                  Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, "1200");
                  Weiter(sheet);
                  // Sent on page 3, when the new amount of 1200 has already been accepted on page
                  // 2. Cancelling must still leave the stored 800.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_EQ(std::memcmp(&ez, &vorher, sizeof ez), 0);

    EXPECT_EQ(Ausfuehren([&](CSheet*) {
                  // Alt+L is the shortcut that the ampersand in "&Löschen" defines. Deleting ends
                  // the assistant with IDOK, so the caller treats it as a change.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
              }),
              IDOK);
    EinmalZahlung leer{};
    // A deleted payment is not all zeros: lArt goes back to 1.
    leer.lArt = 1;
    EXPECT_EQ(std::memcmp(&ez, &leer, sizeof ez), 0);
}

TEST_F(EzAssistent, ValuesOutsideTheirRangeAreRefusedOnTheirPage) {
    struct Fall {
        // Index of the page counted from 0, so 1 stands for page 2.
        int seite;
        int id;
        const char* text;
    };
    const Fall faelle[] = {{1, CEZ_Page2_Dlg::IDC_BETRAG, "2000000"},
                           {2, CEZ_Page3_Dlg::IDC_JAHRESBRUTTO, "1000000,01"},
                           {3, CEZ_Page4_Dlg::IDC_TAGE_AV, "400"},
                           {3, CEZ_Page4_Dlg::IDC_TAGE_PV, "0"},
                           {4, CEZ_Page5_Dlg::IDC_ENTGELT_PV, "1500000"}};
    const EinmalZahlung vorher = m_b.m_EZ;
    for (const Fall& fall : faelle) {
        // Each row must bring exactly one box of its own, so those of the row before have to go.
        m_meldungen.boxes.clear();
        Ausfuehren([&](CSheet* sheet) {
            // Moves on with the proposals alone, so the value typed next is the only one that can
            // be refused.
            while (sheet->CurrentIndex() < fall.seite)
                Weiter(sheet);
            Tippen(sheet, fall.id, QString::fromLatin1(fall.text));
            Weiter(sheet);
            EXPECT_TRUE(sheet->isVisible()) << fall.text;
            EXPECT_EQ(sheet->CurrentIndex(), fall.seite) << fall.text;
            ASSERT_EQ(m_meldungen.boxes.size(), 1u) << fall.text;
            EXPECT_NE(m_meldungen.boxes[0].text.find("zulässig"), std::string::npos);
            // After the message the focus is back in the refused field, ready for a correction.
            EXPECT_EQ(QApplication::focusWidget(), Ctrl(sheet, fall.id));
        });
        EXPECT_EQ(std::memcmp(&m_b.m_EZ, &vorher, sizeof vorher), 0) << fall.text;
    }
}

TEST_F(EzAssistent, WithoutTheStatesParametersTheAssistantStaysClosed) {
    const FesteParameter ohneLand;
    // Calls the assistant directly, since Ausfuehren would report a failure when no sheet opens.
    EXPECT_EQ(EinmalzahlungErfassen(m_b, ohneLand, nullptr), IDCANCEL);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EzAssistent, EveryPageFitsTheRoomOfThePages) {
    m_b.m_lMonat = 1;
    Ausfuehren([&](CSheet* sheet) {
        // Compares the room a page's layout needs with the room the sheet has for pages. The
        // height is asked for at the actual width, because wrapped text grows taller as it gets
        // narrower.
        const auto pruefen = [&](int nummer) {
            QLayout* layout = sheet->CurrentPage()->layout();
            const QRect platz = sheet->PageRect();
            EXPECT_LE(layout->totalMinimumSize().width(), platz.width()) << nummer;
            EXPECT_LE(layout->totalHeightForWidth(platz.width()), platz.height()) << nummer;
            // A picture for looking at by eye; the test does not check that it was written.
            sheet->grab().save(QDir::tempPath() +
                               QStringLiteral("/slda_ez_seite%1.png").arg(nummer));
        };
        // Brings up the description field, so page 1 is measured with it.
        Waehlen(sheet, CEZ_Page1_Dlg::IDC_SONSTIGE);
        for (int nummer = 1; nummer <= 5; ++nummer) {
            pruefen(nummer);
            if (nummer == 2)
                Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, "10000");
            // Page 5 is left out here because its pay has to be typed before moving on: 10000 +
            // 4000 is above January's 5850 and leads to page 6.
            if (nummer < 5)
                Weiter(sheet);
        }
        Tippen(sheet, CEZ_Page5_Dlg::IDC_ENTGELT_KV, "4000");
        Weiter(sheet);
        pruefen(6);
        Waehlen(sheet, CEZ_Page6_Dlg::IDC_JA);
        pruefen(7);
        Weiter(sheet);
        pruefen(8);
    });
}

// --- The block's figures against slda-calc ---

std::string Lesen(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

// slda-calc's answer to one calculation object.
nlohmann::json Rechnen(const nlohmann::json& anfrage) {
    const char* bin = std::getenv("SLDA_BIN_DIR");
    const std::string programm = std::string(bin ? bin : ".") + "/slda-calc";
    TempDir temp("ez_calc");
    const std::filesystem::path ein = std::filesystem::path(temp.Path()) / "ein.json";
    const std::filesystem::path aus = std::filesystem::path(temp.Path()) / "aus.json";
    // The temporary stream is closed at the end of this statement, so the request is on disk in
    // full before the program starts.
    std::ofstream(ein) << anfrage.dump();
    const std::string befehl = "'" + programm + "' '" + ein.string() + "' > '" + aus.string() + "'";
    const int status = std::system(befehl.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << befehl;
    // Parsing without exceptions turns unreadable output into a discarded value, which the caller
    // must test for before it uses the answer.
    return nlohmann::json::parse(Lesen(aus), nullptr, false);
}

TEST_F(EzAssistent, AChristmasBonusEnteredThroughThePagesGivesTheFiguresOfSldaCalc) {
    m_b.m_lMonat = 12;
    Ausfuehren([&](CSheet* sheet) {
        Waehlen(sheet, CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD);
        Weiter(sheet);
        Tippen(sheet, CEZ_Page2_Dlg::IDC_BETRAG, "3000");
        for (int i = 0; i < 4; ++i)
            Weiter(sheet);
    });
    // The assistant stores the payment's input only; taxes and contributions come from this
    // recalculation.
    ASSERT_EQ(Neuberechnen(m_b, m_quelle), 0);

    // The same payment as a clerk would state it for slda-calc.
    const BundeslandParameter land = West1995(LAND);
    // Days and pay are written out as 12 * 30 = 360 and 12 * 4000 = 48000, so wrong proposals
    // would show up as different figures. The church rule is passed as a string of one character,
    // because the JSON library would write a plain char as a number.
    const nlohmann::json anfrage = {{"record",
                                     {{"m_lMonat", 12},
                                      {"m_nBundesland", LAND},
                                      {"m_dBrutto", 4000},
                                      {"m_dKVSatz", 13.4},
                                      {"m_nPV", PV_GESETZLICH},
                                      {"m_EZ",
                                       {{"szArt", "Weihnachtsgeld"},
                                        {"bVorhanden", 1},
                                        {"dBetrag", 3000},
                                        {"dJahresbrutto", 48000},
                                        {"lArt", 12},
                                        {"lTageKV", 360},
                                        {"lTageRV", 360},
                                        {"lTageAV", 360},
                                        {"lTagePV", 360},
                                        {"dEntgeltKV", 48000},
                                        {"dEntgeltRV", 48000},
                                        {"dEntgeltAV", 48000},
                                        {"dEntgeltPV", 48000},
                                        {"nPflichtKV", 1},
                                        {"nPflichtRV", 1},
                                        {"nPflichtAV", 1},
                                        {"nPflichtPV", 1},
                                        {"dKVSatzVorjahr", 13.4}}}}},
                                    {"state",
                                     {{"number", LAND},
                                      {"flat_wage_tax", land.dPauschLSt},
                                      {"flat_church_tax", land.dPauschKiSt},
                                      {"church_tax", land.dKirchensteuer},
                                      {"pension_ceiling", land.dBBG},
                                      {"low_earner_limit", land.dGeringverdiener},
                                      {"pension_rate", land.dRVSatz},
                                      {"unemployment_rate", land.dAVSatz},
                                      {"care_rate", land.dPVSatz},
                                      {"care_employer_share", land.dPVAGAnteil},
                                      {"car_per_km", land.dKmSatz},
                                      {"car_per_distance_km", land.dEntfernungSatz},
                                      {"church_min_rule", std::string(1, land.cKiStMinRegel)}}}};
    const nlohmann::json antwort = Rechnen(anfrage);
    ASSERT_FALSE(antwort.is_discarded());
    ASSERT_EQ(antwort["code"], 0);
    const nlohmann::json& r = antwort["record"];
    EXPECT_DOUBLE_EQ(m_b.m_dAuszahlung, r["m_dAuszahlung"].get<double>());
    EXPECT_DOUBLE_EQ(m_b.m_dLohnsteuer, r["m_dLohnsteuer"].get<double>());
    EXPECT_DOUBLE_EQ(m_b.m_EZ.dLStEinmal, r["m_EZ"]["dLStEinmal"].get<double>());
    EXPECT_DOUBLE_EQ(m_b.m_EZ.dBeitragKV, r["m_EZ"]["dBeitragKV"].get<double>());
    EXPECT_DOUBLE_EQ(m_b.m_dAGGesamt, r["m_dAGGesamt"].get<double>());
    // Keeps the comparison from passing merely because both sides are zero.
    EXPECT_GT(m_b.m_EZ.dLStEinmal, 0);
    EXPECT_DOUBLE_EQ(m_b.m_dEinmalbezug, 3000);
}

} // namespace
