// The whole program on a fresh installation under a real X server (Xvfb), driven as a user
// would: first start with the preferences, a gross pay typed in, the payout compared with
// slda-calc, the calculation saved as a new employee, the pay statement printed to PDF through
// the print dialog, quit, second start, the employee found in the employee list.
// SLDA_SCREENSHOTS=DIR keeps a picture of every step.
#include "assistant/ez_sheet.h"
#include "documents/bezugsdlg.h"
#include "documents/brutnetv.h"
#include "documents/ergebnis.h"
#include "documents/persdlg.h"
#include "documents/qemlodoc.h"
#include "platform/framework/fwres.h"
#include "platform/kit/menubutton.h"
#include "printing/ui/druckview.h"
#include "resources/befehle.h"
#include "shell/dialogs/meldungen_gui.h"
#include "shell/dialogs/messagebox.h"
#include "shell/mainfrm.h"
#include "shell/persliste.h"
#include "shell/qemlohn.h"
#include "shell/voreinst.h"
#include "tests/support/temp_installation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs CQemlohnApp inside the test process on a temporary installation, operates its widgets and
// compares the payout shown with the one the separate slda-calc process computes from the same
// installation. Programmlauf hands a script to the message loop and quits the program after it.
// Since a modal dialog blocks the step that opens it, each test arms a BeimDialog handler first,
// and a timer runs it inside the dialog's own event loop. Values needed after a run are copied out
// of the script, and message boxes nobody expected are collected in the fixture and checked at the
// end.
constexpr int STAATSNUMMER = 10;

void Bild(const char* name) {
    const char* dir = std::getenv("SLDA_SCREENSHOTS");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    // Lets pending paint events finish first, so that the picture shows the current state. Window
    // 0 stands for the whole screen, which brings menus and dialogs into the picture too.
    QApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" +
                                                         QString::fromUtf8(name) + ".png");
}

// Waits (with the event loop running) until cond holds or the time is up.
bool Warten(const std::function<bool()>& cond, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    // The condition is tested before the clock, so one that already holds returns at once without
    // running the event loop.
    while (!cond()) {
        if (uhr.elapsed() > ms) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// Runs action on the next modal dialog of type T once it is open.
template <class T> void BeimDialog(std::function<void(T*)> action) {
    // Lives on the heap because it must outlast this call: the dialog usually opens only after
    // BeimDialog has returned. The handler stays armed until a modal dialog of type T appears, and
    // other dialogs are passed over.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action, because waiting for the window runs the event loop again
            // and another tick would start the action a second time. Deletion is deferred since
            // the timer is still delivering its own signal.
            timer->stop();
            timer->deleteLater();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            action(dialog);
        }
    });
    timer->start();
}

template <class T> T* Item(QWidget* parent, int id) {
    // The cast is unchecked, so the caller must name the type the widget with this id really has.
    return static_cast<T*>(FindDlgItem(parent, id));
}

double AlsZahl(QString text) {
    // Reads a number in German notation: "1.234,56" becomes "1234,56", then "1234.56". The
    // grouping dots have to go before the comma turns into a dot, or the two could not be told
    // apart. Text that is no number gives 0.
    text.remove('.');
    text.replace(',', '.');
    return text.trimmed().toDouble();
}

// slda-calc's payout for the record fields given (JSON members), with the installation's
// parameter files.
double SldaCalcAuszahlung(const std::string& installation, const std::string& felder) {
    const std::string eingabe = "{\"record\":{" + felder + "}}";
    const ToolErgebnis ergebnis = RunTool("slda-calc", {"--data", installation}, eingabe);
    // Googletest's ASSERT macros need a function returning void, so failures are only recorded
    // here and the function runs on to its return value.
    EXPECT_EQ(ergebnis.exitCode, 0) << ergebnis.err;
    const std::string key = "\"m_dAuszahlung\":";
    const std::size_t at = ergebnis.out.find(key);
    EXPECT_NE(at, std::string::npos) << ergebnis.out;
    // The value is read from right behind the key's first occurrence, and atof stops at the first
    // character that is not part of a number: "m_dAuszahlung":2012.5, gives 2012.5. A missing key
    // gives -1, which callers can reject by asking for a payout above 0.
    return at == std::string::npos ? -1 : std::atof(ergebnis.out.c_str() + at + key.size());
}

// The payout slda-calc computes for 3000 DM gross in January 1995, class I, state 10, with the
// further record fields given (JSON members, each with a leading comma).
double AuszahlungVonSldaCalc(const std::string& installation, const std::string& weitere = "") {
    // Class, state, month and year are those a new calculation shows after the first start, so a
    // test only has to type the gross pay to arrive at the same record.
    return SldaCalcAuszahlung(installation, "\"m_dBrutto\":3000,\"m_cSteuerklasse\":1,"
                                            "\"m_nBundesland\":" +
                                                std::to_string(STAATSNUMMER) +
                                                ",\"m_lMonat\":1,\"m_lJahr\":1995" + weitere);
}

class AppE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves out the test body, but googletest still calls TearDown.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        }
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        // Environment and working directory are set before any CQemlohnApp exists, so the program
        // finds them in place from its construction on.
        setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
        m_alt = std::filesystem::current_path();
        std::filesystem::current_path(m_inst.Prog());
        InstallGuiMeldungen();
        // A message box nobody expects would stop the run: note it and close it.
        QObject::connect(&m_waechter, &QTimer::timeout, [this] {
            if (auto* box = dynamic_cast<CMessageBoxDlg*>(QApplication::activeModalWidget())) {
                // Only recorded here; each test ends by expecting this list to be empty and prints
                // the texts if it is not. Other kinds of modal dialog fail the cast and stay open
                // for their BeimDialog handlers.
                m_unerwartet << box->findChild<QLabel*>()->text();
                box->done(IDOK);
            }
        });
        m_waechter.start(200);
    }
    void TearDown() override {
        m_waechter.stop();
        UninstallGuiMeldungen();
        // Empty when SetUp ended before it had noted the directory, and then there is nothing to
        // go back to.
        if (!m_alt.empty()) {
            std::filesystem::current_path(m_alt);
        }
        unsetenv("SLDA_WINDIR");
    }

    // The first start's preferences make state 10 the default.
    void VoreinstellungenBestaetigen() {
        // Has to be called before Programmlauf, because the dialog comes up during start-up, ahead
        // of the script. A second start on the same installation needs no handler, as the
        // preferences are stored by then.
        BeimDialog<CVoreinstellungenDlg>([](CVoreinstellungenDlg* dlg) {
            auto* land = Item<QComboBox>(dlg, IDC_VOR_BUNDESLAND);
            // Looks for the state number stored with the entry, which need not equal its position
            // in the list.
            const int index = land->findData(STAATSNUMMER);
            ASSERT_GE(index, 0);
            land->setCurrentIndex(index);
            Bild("1-voreinstellungen");
            Item<QPushButton>(dlg, IDC_VOR_SPEICHERN)->click();
        });
    }

    // One run of the program; skript runs once the start-up is done, inside the message loop.
    int Programmlauf(std::function<void(CQemlohnApp&)> skript) {
        CQemlohnApp app;
        app.SetStartHook([skript](CQemlohnApp& started) {
            // The zero timer puts the script off until the message loop runs; called directly from
            // the hook, it would run before that. The reference stays valid because app lives on
            // this function's stack until Run returns.
            QTimer::singleShot(0, [&started, skript] {
                skript(started);
                // Reached even when an ASSERT in the script fails, since that only returns from
                // the script's lambda. Without this command Run would not come back. A script
                // should leave the document saved or marked unmodified, so that quitting raises no
                // question.
                if (CMainFrame* frame = started.MainFrame()) {
                    frame->SendCommand(ID_DATEI_BEENDEN);
                }
            });
        });
        return app.Run();
    }

    TempInstallation m_inst;
    std::filesystem::path m_alt;
    QTimer m_waechter;
    QStringList m_unerwartet;
};

TEST_F(AppE2ETest, CalculateSaveQuitAndFindTheEmployeeAgain) {
    // Computed before the program starts, so the expectation owes nothing to what the window does.
    const double erwartet = AuszahlungVonSldaCalc(m_inst.Root());
    ASSERT_GT(erwartet, 0);

    VoreinstellungenBestaetigen();
    // Carries the employee number from the first run to the second; 0 means not saved.
    int32_t persNr = 0;
    const QString pdf = QString::fromStdString(m_inst.Root() + "abrechnung.pdf");
    const int lauf1 = Programmlauf([&](CQemlohnApp& app) {
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_TRUE(frame->isMaximized());
        auto* view = dynamic_cast<CBrutNetView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        auto* doc = view->GetDocument();
        // These defaults must agree with the record given to slda-calc. Checking them first shows
        // a wrong default as such and not as a puzzling difference in the payout.
        EXPECT_EQ(doc->GetBerechnung().m_nBundesland, STAATSNUMMER);
        EXPECT_EQ(doc->GetBerechnung().m_cSteuerklasse, 1);
        EXPECT_EQ(doc->GetBerechnung().m_lMonat, 1);
        EXPECT_EQ(doc->GetBerechnung().m_lJahr, 1995);

        auto* brutto = Item<QLineEdit>(view, CBrutNetView::IDC_BRUTTO);
        ASSERT_NE(brutto, nullptr);
        brutto->setFocus();
        // Selects the present content so that the typed digits replace it instead of being added
        // to it.
        brutto->selectAll();
        QTest::keyClicks(brutto, "3000");
        QTest::keyClick(brutto, Qt::Key_Tab);
        auto* zahlen = dynamic_cast<CErgebnisDlg*>(view->Ergebnis());
        ASSERT_NE(zahlen, nullptr);
        QLabel* auszahlung = zahlen->Zahl(CErgebnisDlg::IDC_AUSZAHLUNG);
        ASSERT_NE(auszahlung, nullptr);
        // The label is polled because it may be updated after the key press has returned. The
        // tolerance of 0.005 covers rounding to two decimals; the check on the document below
        // compares the unrounded value.
        EXPECT_TRUE(Warten([&] {
            return std::abs(AlsZahl(auszahlung->text()) - erwartet) < 0.005;
        })) << auszahlung->text().toStdString()
            << " statt " << erwartet;
        EXPECT_DOUBLE_EQ(doc->GetBerechnung().m_dAuszahlung, erwartet);
        Bild("2-berechnung");

        // Saved as a new employee through the employee data dialog.
        BeimDialog<CPersDlg>([](CPersDlg* dlg) {
            QTest::keyClicks(Item<QLineEdit>(dlg, CPersDlg::IDC_PERS_NAME), "Berg");
            QTest::keyClicks(Item<QLineEdit>(dlg, CPersDlg::IDC_PERS_VORNAME), "Anna");
            Bild("3-personaldaten");
            Item<QPushButton>(dlg, CPersDlg::IDC_PERS_SPEICHERN)->click();
        });
        QTest::keyClick(brutto, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Warten([&] { return doc->GetPersNr() != 0; }));
        persNr = doc->GetPersNr();
        EXPECT_FALSE(doc->IsModified());
        Bild("4-gespeichert");

        // The pay statement to PDF through the print dialog and the PDF's save dialog.
        BeimDialog<CDruckDlg>([](CDruckDlg* dlg) {
            Item<QRadioButton>(dlg, IDC_DRUCK_DRUCKER)->click();
            auto* drucker = Item<QComboBox>(dlg, IDC_DRUCK_GERAET);
            drucker->setCurrentIndex(drucker->findText(PdfDruckerName()));
            Bild("4b-druckdialog");
            Item<QPushButton>(dlg, IDOK)->click();
        });
        BeimDialog<QFileDialog>([pdf](QFileDialog* dlg) {
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // would have no such child.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QStringLiteral("Lohnabre.pdf"));
            // The full path replaces the proposed name, so the PDF lands in the temporary
            // installation.
            name->setText(pdf);
            // Called by name through the meta-object because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        frame->SendCommand(ID_DATEI_DRUCKEN);
        // A size above 0 alone could be seen while the file is still being written, so the print
        // view must be idle as well. QFileInfo is built anew in each round because it caches what
        // it has read.
        EXPECT_TRUE(Warten(
            [&] { return QFileInfo(pdf).size() > 0 && app.DruckView()->Kern().IstLeerlauf(); }));
    });
    EXPECT_EQ(lauf1, 0);
    // A failed ASSERT in the script does not end the test itself, so the result is checked again
    // before the parts that depend on it.
    ASSERT_NE(persNr, 0);
    QProcess text;
    // The lone dash makes pdftotext write to standard output. The program must be found on the
    // PATH.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString gedruckt = QString::fromUtf8(text.readAllStandardOutput());
    // The statement prints amounts in German notation, so 1234.5 is looked for as "1.234,50".
    EXPECT_TRUE(gedruckt.contains(QLocale(QLocale::German).toString(erwartet, 'f', 2)))
        << gedruckt.toStdString();

    // Second start: the employee is in the list of stored calculations.
    QStringList liste;
    const int lauf2 = Programmlauf([&](CQemlohnApp& app) {
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        Bild("5-zweiter-start");
        BeimDialog<CPersListeDlg>([&liste](CPersListeDlg* dlg) {
            // Every entry is collected, so the comparison after the run also fails if the employee
            // was stored twice.
            for (int i = 0; i < dlg->Liste()->count(); ++i) {
                liste << dlg->Liste()->item(i)->text();
            }
            Bild("6-personalauswahl");
            // No row is chosen here; the test relies on the selection the dialog opens with.
            Item<QPushButton>(dlg, IDC_PERS_AKTION)->click();
        });
        QTest::keyClick(frame, Qt::Key_F3);
        EXPECT_TRUE(Warten([&] {
            // The active document is fetched anew in each round, so one that is replaced while
            // loading is noticed too.
            auto* doc = dynamic_cast<CQemlohnDoc*>(frame->GetActiveDocument());
            return doc != nullptr && doc->GetPersNr() == persNr;
        }));
    });
    EXPECT_EQ(lauf2, 0);
    EXPECT_EQ(liste, QStringList{QStringLiteral("Berg, Anna")});
    EXPECT_TRUE(m_unerwartet.isEmpty()) << m_unerwartet.join("\n").toStdString();
}

// The company car chosen from the further-payments menu by its mnemonic and entered in its
// dialog: the payout shown is slda-calc's for the same record.
TEST_F(AppE2ETest, ACompanyCarEnteredInItsDialogGivesTheSldaCalcPayout) {
    const double erwartet = AuszahlungVonSldaCalc(
        m_inst.Root(), ",\"m_Dienstwagen\":{\"bVorhanden\":1,\"dListenpreis\":34950}");
    ASSERT_GT(erwartet, 0);
    VoreinstellungenBestaetigen();
    bool gespeichert = false;
    const int lauf = Programmlauf([&](CQemlohnApp& app) {
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        auto* view = dynamic_cast<CBrutNetView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        auto* brutto = Item<QLineEdit>(view, CBrutNetView::IDC_BRUTTO);
        brutto->setFocus();
        brutto->selectAll();
        QTest::keyClicks(brutto, "3000");

        CMenuButton* knopf = view->MenuButton();
        // Moving the focus to the button also leaves the gross pay field, as Tab does in the first
        // test.
        knopf->setFocus();
        QTest::keyClick(knopf, Qt::Key_Space);
        // The mnemonic further down goes to the menu, so the menu must be on the screen first.
        ASSERT_TRUE(Warten([knopf] { return knopf->Menu()->isVisible(); }));
        Bild("7-weitere-bezuege");
        BeimDialog<CDienstwagenDlg>([&gespeichert](CDienstwagenDlg* dlg) {
            auto* preis = Item<QLineEdit>(dlg, CDienstwagenDlg::IDC_LISTENPREIS);
            preis->setFocus();
            QTest::keyClicks(preis, "34950");
            Bild("8-dienstwagen");
            Item<QPushButton>(dlg, CBezugDlg::IDC_SPEICHERN)->click();
            // Set after the click, so the wait below ends only when the handler has entered and
            // saved the price.
            gespeichert = true;
        });
        QTest::keyClick(knopf->Menu(), Qt::Key_W);
        ASSERT_TRUE(Warten([&gespeichert] { return gespeichert; }));
        auto* zahlen = dynamic_cast<CErgebnisDlg*>(view->Ergebnis());
        ASSERT_NE(zahlen, nullptr);
        EXPECT_NEAR(AlsZahl(zahlen->Zahl(CErgebnisDlg::IDC_AUSZAHLUNG)->text()), erwartet, 0.005);
        EXPECT_DOUBLE_EQ(view->GetDocument()->GetBerechnung().m_dAuszahlung, erwartet);
        // Fits one per cent of the list price cut down to full hundreds: 34950 becomes 34900 and
        // gives 349,00, where the uncut price would give 349,50.
        EXPECT_EQ(knopf->text(), "349,00");
        // Closing the dialog must hand the keyboard focus back to the button that opened the menu.
        EXPECT_EQ(knopf->window()->focusWidget(), knopf);
        Bild("9-mit-dienstwagen");
        // The calculation was never saved, and quitting would otherwise find it modified.
        view->GetDocument()->SetModifiedFlag(false);
    });
    EXPECT_EQ(lauf, 0);
    EXPECT_TRUE(gespeichert);
    EXPECT_TRUE(m_unerwartet.isEmpty()) << m_unerwartet.join("\n").toStdString();
}

TEST_F(AppE2ETest, AChristmasBonusEnteredThroughTheAssistantIsPaidOutAsSldaCalcComputesIt) {
    VoreinstellungenBestaetigen();
    std::string felder;
    double gezeigt = 0;
    const int lauf = Programmlauf([&](CQemlohnApp& app) {
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        auto* view = dynamic_cast<CBrutNetView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        auto* monat = Item<QComboBox>(view, CBrutNetView::IDC_MONAT);
        monat->setCurrentIndex(11);
        // Setting the index in code does not emit activated, which Qt keeps for choices by the
        // user, so the signal is sent by hand. The index counts from 0: 11 is December, the month
        // 12 in the record below.
        emit monat->activated(11);
        auto* brutto = Item<QLineEdit>(view, CBrutNetView::IDC_BRUTTO);
        brutto->setFocus();
        brutto->selectAll();
        QTest::keyClicks(brutto, "4000");

        BeimDialog<CSheet>([](CSheet* sheet) {
            // The same button id serves on all pages, so one lambda moves through the whole
            // assistant.
            const auto weiter = [sheet] { Item<QPushButton>(sheet, CSheet::IDC_WEITER)->click(); };
            Item<QRadioButton>(sheet, CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD)->click();
            Bild("11-assistent-art");
            weiter();
            auto* betrag = Item<QLineEdit>(sheet, CEZ_Page2_Dlg::IDC_BETRAG);
            betrag->selectAll();
            QTest::keyClicks(betrag, "3000");
            Bild("12-assistent-betrag");
            // Three clicks here, with one before and one after, make five in all. Nothing is
            // entered after the amount, so the later pages keep their proposals, which the record
            // for slda-calc restates.
            for (int seite = 3; seite <= 5; ++seite)
                weiter();
            Bild("13-assistent-entgelt");
            weiter();
        });
        CMenuButton* knopf = view->MenuButton();
        // Opened only for the picture and closed again; the command is triggered through its
        // action below, found by the command id in the action's data.
        knopf->OpenMenu();
        Bild("10-einmalzahlung-menue");
        knopf->CloseMenu();
        for (QAction* action : knopf->Menu()->actions())
            if (action->data().toInt() == ID_EINMALZAHLUNG)
                action->trigger();
        // Refers to the document's own data, so everything taken from it is used or copied out
        // before the program ends.
        const Berechnung& b = view->GetDocument()->GetBerechnung();
        EXPECT_EQ(b.m_EZ.bVorhanden, 1);
        EXPECT_EQ(knopf->text(), "3.000,00");
        auto* zahlen = dynamic_cast<CErgebnisDlg*>(view->Ergebnis());
        ASSERT_NE(zahlen, nullptr);
        gezeigt = AlsZahl(zahlen->Zahl(CErgebnisDlg::IDC_AUSZAHLUNG)->text());
        Bild("14-mit-einmalzahlung");
        // Quitting asks nothing about the unsaved calculation.
        view->GetDocument()->SetModifiedFlag(false);
        // The same calculation as a clerk states it for slda-calc: the payment with the
        // proposals for December (annual gross 12 x 4000, 360 days, 12 x 4000 so far).
        const auto zahl = [](const char* name, double wert) {
            // Builds one JSON member, such as "m_dBrutto":4000. Seventeen significant digits are
            // enough for a double to be read back unchanged.
            return "\"" + std::string(name) + "\":" + QString::number(wert, 'g', 17).toStdString();
        };
        // The insurance settings come from the document, so both sides use the same ones.
        // Multiplying by a setting works as a switch: 1 gives 48000 and 0 gives 0. m_nPV is
        // compared with 1 instead, so any other value counts as no contribution.
        felder =
            zahl("m_dBrutto", 4000) + ",\"m_cSteuerklasse\":1," +
            zahl("m_nBundesland", STAATSNUMMER) + "," + zahl("m_lMonat", 12) + "," +
            zahl("m_lJahr", 1995) + "," + zahl("m_nKV", b.m_nKV) + "," +
            zahl("m_dKVSatz", b.m_dKVSatz) + "," + zahl("m_nPV", b.m_nPV) + "," +
            zahl("m_nRV", b.m_nRV) + "," + zahl("m_nAV", b.m_nAV) + "," +
            zahl("m_nKirche", b.m_nKirche) + "," + zahl("m_nZusatztabelle", b.m_nZusatztabelle) +
            ",\"m_EZ\":{\"szArt\":\"Weihnachtsgeld\",\"bVorhanden\":1,\"dBetrag\":3000," +
            "\"dJahresbrutto\":48000,\"lArt\":12,\"lTageKV\":360,\"lTageRV\":360," +
            "\"lTageAV\":360,\"lTagePV\":360," + zahl("dEntgeltKV", 48000.0 * b.m_nKV) + "," +
            zahl("dEntgeltRV", 48000.0 * b.m_nRV) + "," + zahl("dEntgeltAV", 48000.0 * b.m_nAV) +
            "," + zahl("dEntgeltPV", b.m_nPV == 1 ? 48000.0 : 0.0) + "," +
            zahl("nPflichtKV", b.m_nKV) + "," + zahl("nPflichtRV", b.m_nRV) + "," +
            zahl("nPflichtAV", b.m_nAV) + "," + zahl("nPflichtPV", b.m_nPV == 1) + "," +
            zahl("dKVSatzVorjahr", b.m_dKVSatz) + "}";
    });
    EXPECT_EQ(lauf, 0);
    // Still empty if the script stopped at a failed ASSERT, and then there is no record to
    // compute.
    ASSERT_FALSE(felder.empty());
    // Here slda-calc runs after the program, because its record needs settings read from the
    // document.
    EXPECT_NEAR(gezeigt, SldaCalcAuszahlung(m_inst.Root(), felder), 0.005);
    EXPECT_TRUE(m_unerwartet.isEmpty()) << m_unerwartet.join("\n").toStdString();
}

} // namespace
