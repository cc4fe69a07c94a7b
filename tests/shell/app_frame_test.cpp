// The application on a real installation, offscreen: start-up and its failures, the main frame's
// commands through the routing, the recent-employee menu, the tool tips, the preferences, the
// employee list, the program information and the shut-down.
#include "documents/qemlodoc.h"
#include "platform/codec/cp1252.h"
#include "platform/framework/accel.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/dialog.h"
#include "platform/framework/fwres.h"
#include "platform/kit/kit.h"
#include "platform/profile/profile.h"
#include "platform/recman/btrcall.h"
#include "printing/ui/druckview.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_pers.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "shell/dialogs/messagebox.h"
#include "shell/info.h"
#include "shell/mainfrm.h"
#include "shell/persliste.h"
#include "shell/qemlohn.h"
#include "shell/ressourcen.h"
#include "shell/splash.h"
#include "shell/voreinst.h"
#include "tests/shell/laufende_anwendung.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs action on the next modal dialog of type T once it is open.
template <class T = CDialog> void BeimNaechstenDialog(std::function<void(QWidget*)> action) {
    // A modal dialog blocks the call that opens it, so the action has to be armed beforehand. The
    // timer keeps firing inside the dialog's own event loop and looks at the active modal window
    // every 10 ms. A window of another type, such as a different dialog opened first, fails the
    // cast and is passed over until a T is on top.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (dynamic_cast<T*>(modal) != nullptr) {
            // The timer stops before the action runs, since the action may open an event loop of
            // its own, and a running timer would then start the action a second time. The timer is
            // deleted later because this lambda belongs to its connection and is still executing.
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// The cast is unchecked: T must be the class the control really has. The callers use the result at
// once, so the id must exist in the dialog.
template <class T> T* Item(QWidget* dialog, int id) {
    return static_cast<T*>(FindDlgItem(dialog, id));
}

// Fixture for the tests that need an application. Settings and employees are put into m_inst
// before Starten(), which reads them. The test then acts through Frame(), and what the shut-down
// writes can be read with Ini() after Beenden().
class AppTest : public LaufendeAnwendung {
protected:
    // Dereferences m_app, so the application object must exist; tests call it after Starten() or
    // from a dialog that Starten() opens.
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    bool Aktiv(unsigned id) const { return IsCommandEnabled(Frame(), id); }

    // An employee with a stored calculation, in an installation that is not running.
    int32_t Mitarbeiter(const char* vorname, const char* name) {
        // Remembers who started the database. If it was down, it is started here and stopped again
        // at the end, so that a later Starten() finds it stopped; if it was already up, it is left
        // running.
        const bool gestartet = DatabaseStarted() != 0;
        if (!gestartet) {
            EXPECT_EQ(StartDatabase(100, 4096, m_inst.QZDaten()), 0);
            // The two files live in different directories: the employees in QZDaten(), the
            // calculations in Daten().
            QzPers().SetPath(m_inst.QZDaten());
            DorPers().SetPath(m_inst.Daten());
        }
        // The number starts at zero and is read back from the record after the insert. In a fresh
        // installation the tests count on numbers in the order of insertion: the first employee
        // gets 1, the third 3.
        PersSatz satz{};
        EXPECT_TRUE(PutCp1252Field(vorname, satz.szVorname, sizeof(satz.szVorname)));
        EXPECT_TRUE(PutCp1252Field(name, satz.szName, sizeof(satz.szName)));
        EXPECT_EQ(QzPers().InsertEmployee(satz), 0);
        // The calculation is tied to its employee by lPersNr alone, so it has to be filled after
        // the employee's insert has supplied the number. It is for January 1995 with a gross pay
        // of 3000.
        DorPersSatz berechnung{};
        berechnung.lPersNr = satz.lPersNr;
        berechnung.lMonat = 1;
        berechnung.lJahr = 1995;
        berechnung.cSteuerklasse = 1;
        berechnung.cZeitraum = 1;
        berechnung.nBundesland = 1;
        berechnung.dBrutto = 3000;
        EXPECT_EQ(DorPers().InsertCalculation(berechnung), 0);
        if (!gestartet) {
            StopDatabase();
        }
        return satz.lPersNr;
    }

    // Collects the row texts from top to bottom, so that one comparison checks both the content
    // and the order of the list.
    static QStringList ListenTexte(const CPersListeDlg& dlg) {
        QStringList texte;
        for (int i = 0; i < dlg.Liste()->count(); ++i) {
            texte << dlg.Liste()->item(i)->text();
        }
        return texte;
    }
};

TEST_F(AppTest, StartOpensANewCalculationInTheMaximisedFrame) {
    ASSERT_TRUE(Starten());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isMaximized());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Soldara '95 "));
    EXPECT_TRUE(KitIsStarted());
    EXPECT_EQ(DatabaseStarted(), 1);
    EXPECT_TRUE(QzPers().IsOpen());
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    auto* doc = dynamic_cast<CQemlohnDoc*>(m_app->GetDocuments().front());
    ASSERT_NE(doc, nullptr);
    // Number 0 marks a calculation that belongs to no employee yet.
    EXPECT_EQ(doc->GetPersNr(), 0);
    EXPECT_EQ(Frame()->GetShownMenuResource(), IDR_QEMLOHTYPE);
    EXPECT_EQ(m_app->m_strHelpFilePath, QString::fromStdString(m_inst.Prog() + "SLDA.HLP"));
    EXPECT_EQ(KitMonthName(3, true), QStringLiteral("März"));
    // Light-grey faces with black text; a disabled control's text stays grey.
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
              palette.color(QPalette::Active, QPalette::ButtonText));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));

    // The kit, the database and the employee file are reached through free functions and not
    // through the application object, so their state can still be asked after the end. Each of the
    // three must be back to not started.
    Beenden();
    EXPECT_FALSE(KitIsStarted());
    EXPECT_EQ(DatabaseStarted(), 0);
    EXPECT_FALSE(QzPers().IsOpen());
}

// The real fields take both signs of the regional settings, an empty thousands sign too.
TEST_F(AppTest, StartGivesTheRealFieldsTheRegionalSigns) {
    // The signs come from the section intl of WIN.INI in the configuration directory. They are
    // written before Starten(), as the start picks them up.
    const std::string winIni = m_inst.Config() + "/WIN.INI";
    // Two rounds with a full start and end each. The first expects a comma for thousands and a
    // point for decimals; the second has an empty thousands sign, which must arrive as a null
    // QChar and not as some default sign.
    for (const auto& [tausend, dezimal, gruppe] :
         {std::tuple{",", ".", QChar(QLatin1Char(','))}, std::tuple{"", ",", QChar()}}) {
        ASSERT_TRUE(WritePrivateProfileString("intl", "sThousand", tausend, winIni));
        ASSERT_TRUE(WritePrivateProfileString("intl", "sDecimal", dezimal, winIni));
        ASSERT_TRUE(Starten());
        EXPECT_EQ(KitDecimalSign(), QLatin1Char(dezimal[0]));
        EXPECT_EQ(KitGroupingSign(), gruppe);
        Beenden();
    }
    // The signs belong to the whole process. The last round used an empty thousands sign, so comma
    // and point are put back for the tests that follow.
    KitSetDecimalSign(QLatin1Char(','));
    KitSetGroupingSign(QLatin1Char('.'));
}

TEST_F(AppTest, StartFailsWithoutItsSettingsOrFiles) {
    // One way to break an installation: verderben damages a fresh one, and meldungsAnfang is the
    // start of the message that must then appear. The beginning is enough, as the rest of the text
    // is not checked.
    struct Fall {
        const char* name;
        std::function<void(const TempInstallation&)> verderben;
        std::string meldungsAnfang;
    };
    const std::vector<Fall> faelle = {
        {"kein SLDA.INI",
         [](const TempInstallation& inst) { std::filesystem::remove(inst.SldaIni()); },
         "Die Datei SLDA.INI ist im Windows Verzeichnis"},
        {"kein Prog",
         [](const TempInstallation& inst) { inst.SetIni("Verzeichnisse", "Prog", ""); },
         "Der Eintrag   < Prog >"},
        {"kein qz_firma.btw",
         [](const TempInstallation& inst) {
             std::filesystem::remove(inst.QZDaten() + "qz_firma.btw");
         },
         "\nDie Datei\n"},
        {"kein qz_pers.btw",
         [](const TempInstallation& inst) {
             std::filesystem::remove(inst.QZDaten() + "qz_pers.btw");
         },
         "\nDie Datei\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case gets its own installation instead of the fixture's, so the damage of one case
        // cannot cause the failure expected in the next. SLDA_WINDIR leads the application to it.
        TempInstallation inst;
        ASSERT_TRUE(inst.Ok());
        setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
        fall.verderben(inst);
        // Emptied per case, so that the count of one below proves a single message for this
        // failure and not a leftover from the case before.
        m_meldungen.boxes.clear();
        // The application is built by hand here, because the result of InitInstance() itself is
        // under test.
        m_app = std::make_unique<CQemlohnApp>();
        EXPECT_FALSE(m_app->InitInstance());
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        // rfind with position 0 can match at the very beginning and nowhere else, which makes it a
        // test for a prefix. It gives 0 on a match and npos otherwise.
        EXPECT_EQ(m_meldungen.boxes[0].text.rfind(fall.meldungsAnfang, 0), 0u)
            << m_meldungen.boxes[0].text;
        // The mask 0xF0 cuts the icon out of the box style; the kind of buttons in the low four
        // bits does not matter here.
        EXPECT_EQ(m_meldungen.boxes[0].style & 0xF0, MB_ICONSTOP);
        EXPECT_FALSE(m_app->StartErfolgreich());
        EXPECT_FALSE(KitIsStarted());
        EXPECT_EQ(DatabaseStarted(), 0);
        EXPECT_FALSE(QzPers().IsOpen());
        // The object is destroyed before the settings are read, so that anything written during
        // its destruction would be noticed too.
        m_app.reset();
        // A failed start writes nothing back.
        if (std::filesystem::exists(inst.SldaIni())) {
            EXPECT_EQ(GetPrivateProfileString("Firma", "FirmaNr", "", 10, inst.SldaIni()), "0");
        } else {
            EXPECT_FALSE(std::filesystem::exists(inst.SldaIni()));
        }
    }
}

TEST_F(AppTest, WithoutCompanyNothingOpensAndTheFileCommandsAreDisabled) {
    // The key is removed and not set to 0, because 0 is a valid company number in these tests. The
    // missing key shows up as -1 after the start.
    ASSERT_TRUE(DeletePrivateProfileKey("Firma", "FirmaNr", m_inst.SldaIni()));
    ASSERT_TRUE(Starten());
    EXPECT_EQ(m_app->m_lFirmaNr, -1);
    EXPECT_TRUE(m_app->GetDocuments().empty());
    // With no document open the frame keeps its own menu instead of the one for calculations.
    EXPECT_EQ(Frame()->GetShownMenuResource(), IDR_MAINFRAME);
    for (unsigned id :
         {ID_DATEI_NEU, ID_DATEI_OEFFNEN, ID_DATEI_LOESCHEN, ID_VERWALTUNG_VOREINSTELLUNGEN}) {
        EXPECT_FALSE(Aktiv(id)) << id;
    }
    EXPECT_TRUE(Aktiv(ID_APP_ABOUT));
    EXPECT_TRUE(Aktiv(ID_DATEI_BEENDEN));
}

TEST_F(AppTest, CommandsFollowTheActiveCalculation) {
    ASSERT_TRUE(Starten());
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    // With a calculation active, the commands of the document and its window are available besides
    // those of the application, though the calculation has no name yet.
    for (unsigned id : std::initializer_list<unsigned>{
             ID_DATEI_NEU, ID_DATEI_OEFFNEN, ID_DATEI_SCHLIESSEN, ID_DATEI_SPEICHERN,
             ID_DATEI_SPEICHERN_UNTER, ID_FENSTER_NAECHSTES, ID_WINDOW_CASCADE}) {
        EXPECT_TRUE(Aktiv(id)) << id;
    }
    // An unnamed calculation has no employee data and no memo; keys without handlers do
    // nothing.
    for (unsigned id : std::initializer_list<unsigned>{
             ID_VERWALTUNG_PERSONALDATEN, ID_MEMO, ID_TASTE_F8, ID_TASTE_CTRL_W, ID_NEXT_PANE,
             static_cast<unsigned>(ID_DATEI_LETZTE_PERS1)}) {
        EXPECT_FALSE(Aktiv(id)) << id;
    }

    // Pending events are worked off before the frame is examined, so that the menu and the command
    // states are those after the closing.
    m_app->CloseAllDocuments();
    QApplication::processEvents();
    EXPECT_EQ(Frame()->GetShownMenuResource(), IDR_MAINFRAME);
    for (unsigned id :
         std::initializer_list<unsigned>{ID_DATEI_SCHLIESSEN, ID_DATEI_SPEICHERN,
                                         ID_VERWALTUNG_PERSONALDATEN, ID_MEMO, ID_WINDOW_CASCADE}) {
        EXPECT_FALSE(Aktiv(id)) << id;
    }
    // F2 is found in the main frame's table and opens a new calculation.
    EXPECT_TRUE(Frame()->TranslateAccelerator(QKeyCombination(Qt::Key_F2)));
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
}

TEST_F(AppTest, RecentEmployeesArePackedLoadedAndListed) {
    const int32_t anna = Mitarbeiter("Anna", "Berg");
    const int32_t paul = Mitarbeiter("Paul", "Adler");
    // A number larger than both real ones, so no employee has it. With Anna as 1 and Paul as 2 the
    // settings hold 53, 1, 2; the start must drop the 53 and move the others up, giving 1, 2, 0.
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers1", std::to_string(anna + paul + 50)));
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers2", std::to_string(anna)));
    ASSERT_TRUE(m_inst.SetIni("Mitarbeiter", "Pers3", std::to_string(paul)));
    ASSERT_TRUE(Starten());
    EXPECT_EQ(m_app->m_alLetztePers, (std::array<int32_t, 3>{anna, paul, 0}));
    // The first recent employee's calculation opens at start.
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    auto* doc = dynamic_cast<CQemlohnDoc*>(m_app->GetDocuments().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPersNr(), anna);

    QMenu* datei = Frame()->DateiMenue(IDR_QEMLOHTYPE);
    // The recent employees are entered into the menu by this call, so it has to come before the
    // actions are read.
    Frame()->LetztePersEintragen(datei);
    QStringList texte;
    for (QAction* action : datei->actions()) {
        const unsigned id = CommandId(action);
        // Picks the recent places out of the file menu by their consecutive command ids.
        if (id >= ID_DATEI_LETZTE_PERS1 && id <= ID_DATEI_LETZTE_PERS3) {
            texte << QString::number(id) + " " + action->text();
        }
    }
    // The first place has the id 32780 and the second 32781. The free third place, stored as 0,
    // gets no menu item.
    EXPECT_EQ(texte, (QStringList{"32780 &1 Anna Berg", "32781 &2 Paul Adler"}));
    EXPECT_TRUE(datei->actions().back()->text() == QStringLiteral("&2 Paul Adler"));
    EXPECT_TRUE(Aktiv(ID_DATEI_LETZTE_PERS1 + 1));
    EXPECT_FALSE(Aktiv(ID_DATEI_LETZTE_PERS3));

    // Choosing the second opens Paul, who moves to the top.
    EXPECT_TRUE(Frame()->SendCommand(ID_DATEI_LETZTE_PERS1 + 1));
    EXPECT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->m_alLetztePers, (std::array<int32_t, 3>{paul, anna, 0}));
    // Choosing Anna again activates her window instead of opening a second one.
    EXPECT_TRUE(Frame()->SendCommand(ID_DATEI_LETZTE_PERS1 + 1));
    EXPECT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->m_alLetztePers[0], anna);

    // The order at the end is Anna, Paul, because Anna was chosen last. The free place is written
    // as 0, which also wipes the unknown number from the file's first place.
    Beenden();
    EXPECT_EQ(Ini("Mitarbeiter", "Pers1"), std::to_string(anna));
    EXPECT_EQ(Ini("Mitarbeiter", "Pers2"), std::to_string(paul));
    EXPECT_EQ(Ini("Mitarbeiter", "Pers3"), "0");
    EXPECT_EQ(Ini("Firma", "FirmaNr"), "0");
}

TEST_F(AppTest, EmptyRecentListKeepsTheGreyPlace) {
    ASSERT_TRUE(Starten());
    QMenu* datei = Frame()->DateiMenue(IDR_MAINFRAME);
    Frame()->LetztePersEintragen(datei);
    // With no recent employee the last item of the menu is a placeholder. It has the id of the
    // first recent place but stays disabled, so it cannot be chosen.
    QAction* letzte = datei->actions().back();
    EXPECT_EQ(CommandId(letzte), static_cast<unsigned>(ID_DATEI_LETZTE_PERS1));
    EXPECT_EQ(letzte->text(), QStringLiteral("&zuletzt geladene Berechnung"));
    EXPECT_FALSE(Aktiv(ID_DATEI_LETZTE_PERS1));
}

TEST_F(AppTest, HoveringAMenuItemShowsItsOwnPromptAlsoWhenItIsDisabled) {
    ASSERT_TRUE(Starten());
    QMenu* datei = Frame()->DateiMenue(IDR_MAINFRAME);
    // The menu must really be on the screen, as the mouse positions below are taken from the
    // geometry of its items.
    datei->popup(Frame()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    // Moves the mouse to the middle of the item with this id and returns the status text right
    // after. An id that is not in the menu would leave the mouse where it is and return the
    // previous text.
    const auto zeigen = [this, datei](unsigned id) {
        for (QAction* action : datei->actions()) {
            if (CommandId(action) == id)
                QTest::mouseMove(datei, datei->actionGeometry(action).center());
        }
        return Frame()->StatusBar()->GetMessageText();
    };
    const auto prompt = [](unsigned id) { return LoadQString(id); };
    EXPECT_EQ(zeigen(ID_DATEI_BEENDEN), prompt(ID_DATEI_BEENDEN));
    // Makes sure the next item is disabled; without that the following check would say nothing
    // about grey items.
    EXPECT_FALSE(Aktiv(ID_DATEI_LETZTE_PERS1));
    EXPECT_EQ(zeigen(ID_DATEI_LETZTE_PERS1), prompt(ID_DATEI_LETZTE_PERS1));
    // The keyboard reaches the grey item too.
    QTest::keyClick(datei, Qt::Key_Up);
    EXPECT_EQ(Frame()->StatusBar()->GetMessageText(), prompt(ID_DATEI_BEENDEN));
    QTest::keyClick(datei, Qt::Key_Down);
    EXPECT_EQ(Frame()->StatusBar()->GetMessageText(), prompt(ID_DATEI_LETZTE_PERS1));
    // Closing the menu must take the last prompt away and bring the idle text back.
    datei->hide();
    EXPECT_EQ(Frame()->StatusBar()->GetMessageText(), QStringLiteral("Hilfe mit F1"));
}

TEST_F(AppTest, ShutDownWritesTheComparisonSettings) {
    ASSERT_TRUE(Starten());
    EXPECT_EQ(m_app->m_Steuerklassenwahl.mann.dEinkommen, 4000);
    // Three kinds of values are changed in memory, an amount, a number with one decimal and a
    // switch. Nothing is written until Beenden().
    m_app->m_Steuerklassenwahl.mann.dEinkommen = 1234.5;
    m_app->m_Steuerklassenwahl.dKinderfreibetraege = 2;
    m_app->m_Steuerklassenwahl.frau.nBesondereTabelle = 1;
    Beenden();
    // Each kind has its own format in the file: 1234.5 becomes six decimals, 2 becomes "2.0" and
    // the switch 1 becomes "Ja".
    EXPECT_EQ(Ini("Steuerklassenwahl", "Einkommen Mann"), "1234.500000");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Kinderfreibetrag"), "2.0");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Besondere Tabelle Frau"), "Ja");
}

// A settings file the user made read-only stays as it is (tests run as root, whom the system
// would let write it); the end says once that nothing was saved.
TEST_F(AppTest, ShutDownLeavesAReadOnlySettingsFileAndSaysSo) {
    ASSERT_TRUE(Starten());
    // Two values from different sections are changed, so the end has something to write in both
    // and the unchanged file is a real result.
    m_app->m_Steuerklassenwahl.mann.dEinkommen = 1234.5;
    m_app->m_lFirmaNr = 7;
    const std::string ini = m_inst.SldaIni();
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    struct stat vorher {};
    ASSERT_EQ(stat(ini.c_str(), &vorher), 0);
    // Both values are taken from the file before the end, joined into one string, and compared
    // with the same reading afterwards.
    const std::string inhalt = Ini("Steuerklassenwahl", "Einkommen Mann") + Ini("Firma", "FirmaNr");
    m_meldungen.boxes.clear();
    Beenden();
    struct stat nachher {};
    ASSERT_EQ(stat(ini.c_str(), &nachher), 0);
    // The inode would change if the file were replaced by a new one, and the modification time if
    // it were written in place. Together with the content both ways of saving are covered.
    EXPECT_EQ(nachher.st_ino, vorher.st_ino);
    EXPECT_EQ(nachher.st_mtime, vorher.st_mtime);
    EXPECT_EQ(Ini("Steuerklassenwahl", "Einkommen Mann") + Ini("Firma", "FirmaNr"), inhalt);
    // Exactly one box although values of two sections could not be saved.
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Die Einstellungsdatei\n" + ini +
                                             "\nist schreibgeschützt. Die Einstellungen wurden "
                                             "nicht gespeichert.");
    EXPECT_EQ(m_meldungen.boxes[0].style, MB_OK | MB_ICONINFORMATION);
}

TEST_F(AppTest, FirstStartShowsThePreferencesUntilTheyAreSaved) {
    // The value 0 for Gesetzt makes the start open the preferences by itself.
    ASSERT_TRUE(m_inst.SetIni("Grundwerte", "Gesetzt", "0"));
    // Cancelled without changes: asked again at the next start.
    BeimNaechstenDialog<CVoreinstellungenDlg>(
        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    ASSERT_TRUE(Starten());
    EXPECT_EQ(Ini("Grundwerte", "Gesetzt"), "0");
    Beenden();

    // Armed before Starten(), because the dialog runs inside the start and Starten() does not
    // return while it is open. Saving without any change is enough to set Gesetzt to 1, whereas
    // Escape above left it at 0.
    BeimNaechstenDialog<CVoreinstellungenDlg>(
        [](QWidget* dialog) { Item<QPushButton>(dialog, IDC_VOR_SPEICHERN)->click(); });
    ASSERT_TRUE(Starten());
    EXPECT_EQ(Ini("Grundwerte", "Gesetzt"), "1");
}

TEST_F(AppTest, LockIndicatorsStartDarkAndFollowTheKeysAtOnce) {
    ASSERT_TRUE(m_inst.SetIni("Grundwerte", "Gesetzt", "0"));
    // The first start's preferences dialog holds the idle time: the panes must not show what
    // nobody knows, and a lock key shows and clears its pane while the dialog stays open.
    std::vector<std::array<bool, 3>> gesehen;
    // Capturing by reference is possible because the dialog opens and closes within Starten(),
    // while gesehen is still alive. The main frame already exists at that moment, so its status
    // bar can be read from here.
    BeimNaechstenDialog<CVoreinstellungenDlg>([&](QWidget* dialog) {
        const auto merken = [&] {
            CQzStatusBar* bar = Frame()->StatusBar();
            std::array<bool, 3> an{};
            for (int i = 0; i < 3; ++i) {
                // Relies on the ids of the three indicators following each other in the order
                // Caps, Num, Scroll. Panes are asked for by index, so the id is translated first.
                const int pane = bar->CommandToIndex(ID_INDICATOR_CAPS + static_cast<unsigned>(i));
                an[static_cast<std::size_t>(i)] = bar->IsPaneEnabled(pane);
            }
            gesehen.push_back(an);
        };
        merken();
        // The key goes to the dialog's window and not to a widget, the way a key from the window
        // system comes in. The main frame has no focus here, yet its panes must follow.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_NumLock);
        merken();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_NumLock);
        merken();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_CapsLock);
        merken();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(Starten());
    // One row per look, in the order Caps, Num, Scroll: dark at first, Num Lock pressed, Num Lock
    // pressed again, Caps Lock pressed.
    const std::vector<std::array<bool, 3>> soll = {
        {false, false, false}, {false, true, false}, {false, false, false}, {true, false, false}};
    EXPECT_EQ(gesehen, soll);
}

TEST_F(AppTest, PreferencesAreWrittenAndBecomeCurrent) {
    ASSERT_TRUE(Starten());
    BeimNaechstenDialog([](QWidget* dialog) {
        auto* brutto = Item<QLineEdit>(dialog, IDC_VOR_BRUTTO);
        brutto->clear();
        QTest::keyClicks(brutto, "3500");
        auto* land = Item<QComboBox>(dialog, IDC_VOR_BUNDESLAND);
        // findText gives -1 if the state is not in the list; the check keeps that from being set
        // as a selection.
        const int index = land->findText(QStringLiteral("Hessen"));
        ASSERT_GE(index, 0);
        land->setCurrentIndex(index);
        // The fourth entry stands for two settings at once. It is stored as "besondere ohne
        // Zusatztab." and becomes the special table 1 with the additional table 0.
        Item<QComboBox>(dialog, IDC_VOR_TABELLE)->setCurrentIndex(3);
        Item<QRadioButton>(dialog, IDC_VOR_2D)->click();
        Item<QPushButton>(dialog, IDC_VOR_SPEICHERN)->click();
    });
    // Returns after the dialog has been saved and closed, so the settings file can be read
    // directly below.
    EXPECT_TRUE(Frame()->SendCommand(ID_VERWALTUNG_VOREINSTELLUNGEN));
    EXPECT_EQ(Ini("Grundwerte", "Bruttogehalt"), "3500.000000");
    EXPECT_EQ(Ini("Grundwerte", "Bundesland"), "Hessen");
    EXPECT_EQ(Ini("Grundwerte", "Tabelle"), "besondere ohne Zusatztab.");
    EXPECT_EQ(Ini("Grundwerte", "GrafikDim"), "2");
    // Values not touched in the dialog are written along with the changed ones.
    EXPECT_EQ(Ini("Grundwerte", "Monat"), "1");
    EXPECT_EQ(Ini("Grundwerte", "Jahr"), "1995");
    EXPECT_EQ(Ini("Grundwerte", "AktDatum"), "Nein");
    EXPECT_EQ(m_app->m_nAktZusatztabelle, 0);
    EXPECT_EQ(m_app->m_nAktBesondereTabelle, 1);
    // The file holds the name of the state, the application its number. The test does not fix the
    // number for Hessen, just that it is not 1; the open calculation must carry the same one.
    EXPECT_NE(m_app->m_nAktBundesland, 1);
    // The open calculation takes the new state and table.
    auto* doc = dynamic_cast<CQemlohnDoc*>(m_app->GetDocuments().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetBerechnung().m_nBundesland, m_app->m_nAktBundesland);
    EXPECT_EQ(doc->GetBerechnung().m_nBesondereTabelle, 1);
}

TEST_F(AppTest, CancellingChangedPreferencesAsks) {
    ASSERT_TRUE(Starten());
    // The answer has to be set before the command, as the question is asked while the dialog is
    // still open.
    m_meldungen.SetNextAnswer(IDNO);
    BeimNaechstenDialog([](QWidget* dialog) {
        auto* fahrten = Item<QLineEdit>(dialog, IDC_VOR_FAHRTEN);
        // With the old content selected, the typed 9 replaces it instead of being added to it.
        // This change is what makes Escape ask.
        fahrten->selectAll();
        QTest::keyClicks(fahrten, "9");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(Frame()->SendCommand(ID_VERWALTUNG_VOREINSTELLUNGEN));
    ASSERT_FALSE(m_meldungen.boxes.empty());
    EXPECT_EQ(m_meldungen.boxes.back().text,
              "\n\nMöchten Sie die vorgenommenen Änderungen speichern?");
    // After the answer No the file still holds the old value, not the 9 typed in.
    EXPECT_EQ(Ini("Grundwerte", "Fahrten"), "180");
}

TEST_F(AppTest, EmployeeListShowsEveryStoredCalculationBySurname) {
    std::map<std::string, int32_t> nummer;
    for (const char* name : {"Berg", "Adler", "Ziegler", "Meier", "Kunz", "Meier"}) {
        // The numbers run from 1 for Berg to 6 for the second Meier. The map keeps one number per
        // surname, so the entry for Meier ends up as 6, while the names looked up below occur
        // once.
        nummer[name] = Mitarbeiter("Anna", name);
    }
    {
        // An employee without a stored calculation is not listed.
        ASSERT_EQ(StartDatabase(100, 4096, m_inst.QZDaten()), 0);
        PersSatz satz{};
        PutCp1252Field("Aaron", satz.szName, sizeof(satz.szName));
        ASSERT_EQ(QzPers().InsertEmployee(satz), 0);
        StopDatabase();
    }
    ASSERT_TRUE(Starten());
    CPersListeDlg dlg;
    // Seven employees are stored, six of them with a calculation.
    EXPECT_EQ(dlg.Fuellen(), 6);
    // Equal names are told apart by the employee number.
    EXPECT_EQ(ListenTexte(dlg),
              (QStringList{"Adler, Anna", "Berg, Anna", "Kunz, Anna", "Meier, Anna (Nr. 4)",
                           "Meier, Anna (Nr. 6)", "Ziegler, Anna"}));
    EXPECT_EQ(dlg.Liste()->currentRow(), 0);
    // The row carries the employee number as user data, so the choice does not depend on the text
    // shown.
    EXPECT_EQ(dlg.Liste()->item(5)->data(Qt::UserRole).toInt(), nummer["Ziegler"]);

    dlg.SetAktionsText(QStringLiteral("&Löschen"));
    BeimNaechstenDialog([](QWidget* dialog) {
        EXPECT_EQ(Item<QPushButton>(dialog, IDC_PERS_AKTION)->text(), QStringLiteral("&Löschen"));
        auto* liste = Item<QListWidget>(dialog, IDC_PERS_LISTE);
        liste->setFocus();
        // Row 1 is "Berg, Anna" in the sorted list, though Berg was inserted first and has the
        // number 1.
        liste->setCurrentRow(1);
        // Enter only moves the focus on.
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        // The action button ends the dialog with IDOK and the selected employee, whatever caption
        // was set for it.
        Item<QPushButton>(dialog, IDC_PERS_AKTION)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.PersNr(), nummer["Berg"]);
}

TEST_F(AppTest, EmployeeListShowsSurnamesThatSortBeforeTheDigitZero) {
    Mitarbeiter("Eva", "Adler");
    Mitarbeiter("Jan", "'t Hart");
    Mitarbeiter("Gast", "(Aushilfe)");
    ASSERT_TRUE(Starten());
    CPersListeDlg dlg;
    EXPECT_EQ(dlg.Fuellen(), 3);
    // The apostrophe (0x27) and the opening bracket (0x28) both come before the digit 0 (0x30), so
    // these names stand ahead of Adler and must not be skipped.
    EXPECT_EQ(ListenTexte(dlg), (QStringList{"'t Hart, Jan", "(Aushilfe), Gast", "Adler, Eva"}));
}

TEST_F(AppTest, EmployeesBeyondTheFourthAreOpenedAndDeletedAlsoAfterARestart) {
    for (const char* name : {"Berg", "Adler", "Ziegler", "Meier", "Kunz", "Meier"}) {
        Mitarbeiter("Anna", name);
    }
    // Prepares the choice in the next employee list and must therefore be called before the
    // command that opens it. The text is copied into the action, because the action runs after
    // this call has returned.
    const auto waehlen = [](const QString& text) {
        BeimNaechstenDialog<CPersListeDlg>([text](QWidget* dialog) {
            auto* liste = Item<QListWidget>(dialog, IDC_PERS_LISTE);
            // The full row text must match exactly one row; for the two Meiers this includes the
            // number in brackets.
            const QList<QListWidgetItem*> treffer = liste->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(treffer.size(), 1) << text.toStdString();
            liste->setCurrentItem(treffer.front());
            Item<QPushButton>(dialog, IDC_PERS_AKTION)->click();
        });
    };
    ASSERT_TRUE(Starten());
    waehlen(QStringLiteral("Ziegler, Anna"));
    EXPECT_TRUE(Frame()->SendCommand(ID_DATEI_OEFFNEN));
    auto* doc = dynamic_cast<CQemlohnDoc*>(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // Ziegler was inserted third and is third neither in the list nor in the alphabet, so 3 shows
    // that the stored number is used and not the row.
    EXPECT_EQ(doc->GetPersNr(), 3);

    waehlen(QStringLiteral("Meier, Anna (Nr. 6)"));
    // Answers the question that the deletion asks before it removes anything.
    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_TRUE(Frame()->SendCommand(ID_DATEI_LOESCHEN));
    DorPersSatz berechnung{};
    berechnung.lPersNr = 6;
    // The calculation is looked up by the employee number 6. The status for a missing key proves
    // that the record is gone, not merely hidden from the list.
    EXPECT_EQ(DorPers().GetCalculation(0, berechnung), B_KEY_NOT_FOUND);
    Beenden();

    ASSERT_TRUE(Starten());
    CPersListeDlg dlg;
    EXPECT_EQ(dlg.Fuellen(), 5);
    // After the restart the list is read anew from the files. One Meier is left, so the name is
    // unique again and appears without its number.
    EXPECT_EQ(ListenTexte(dlg), (QStringList{"Adler, Anna", "Berg, Anna", "Kunz, Anna",
                                             "Meier, Anna", "Ziegler, Anna"}));
}

TEST_F(AppTest, EmployeeListWithoutStoredCalculationsSaysSo) {
    ASSERT_TRUE(Starten());
    m_meldungen.boxes.clear();
    CPersListeDlg dlg;
    // No action is armed, because the list must not open at all: the message takes its place, and
    // the result is 0, neither IDOK nor IDCANCEL.
    EXPECT_EQ(dlg.DoModal(), 0);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Er wurden noch keine Personaldatensätze angelegt!");
    EXPECT_EQ(m_meldungen.boxes[0].style, MB_OK | MB_ICONSTOP);
}

TEST_F(AppTest, ToolTipsAppearAfterRestAndStayOnTheScreen) {
    ASSERT_TRUE(Starten());
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    CQzToolBar* bar = Frame()->ToolBar();
    const QPoint ueber = bar->mapToGlobal(QPoint(10, 10));
    // The real cursor is placed where the mouse is reported to be, because the tip appears only if
    // the cursor still rests there when the timer runs out.
    QCursor::setPos(ueber);
    bar->MausBewegt(ID_DATEI_NEU, ueber);
    EXPECT_EQ(Frame()->StatusBar()->GetMessageText(), QStringLiteral("Neue Berechnung"));
    EXPECT_FALSE(bar->TipSichtbar());
    // The timer's end is called by hand, so the test does not wait for the delay. The status text
    // was there at once; the tip comes with this call.
    bar->TimerAbgelaufen();
    ASSERT_TRUE(bar->TipSichtbar());
    EXPECT_EQ(bar->TipFenster()->text(), QStringLiteral("Neue Berechnung"));
    // The tip hangs directly under the tool bar and starts at the mouse's x position.
    EXPECT_EQ(bar->TipFenster()->y(), bar->mapToGlobal(QPoint(0, bar->height())).y());
    EXPECT_EQ(bar->TipFenster()->x(), ueber.x());

    // Another button hides it; a moved cursor keeps it hidden.
    bar->MausBewegt(ID_DATEI_OEFFNEN, ueber);
    EXPECT_FALSE(bar->TipSichtbar());
    // The cursor is three pixels away from the reported position, so the mouse no longer counts as
    // resting.
    QCursor::setPos(ueber + QPoint(3, 0));
    bar->TimerAbgelaufen();
    EXPECT_FALSE(bar->TipSichtbar());

    // The right button shows it at once, at the screen's right edge moved left.
    const int rechts = Frame()->screen()->geometry().right();
    // The mouse is two pixels from the edge, so a tip starting there would run off the screen.
    bar->RechteTaste(ID_DATEI_STEUERKLASSENWAHL, true, QPoint(rechts - 2, ueber.y()));
    ASSERT_TRUE(bar->TipSichtbar());
    EXPECT_EQ(bar->TipFenster()->geometry().right(), rechts);
    // Releasing the button hides the tip and also resets the status text.
    bar->RechteTaste(ID_DATEI_STEUERKLASSENWAHL, false, QPoint(rechts - 2, ueber.y()));
    EXPECT_FALSE(bar->TipSichtbar());
    EXPECT_EQ(Frame()->StatusBar()->GetMessageText(), QStringLiteral("Hilfe mit F1"));

    // An id without a string gives a visible placeholder instead of an empty tip.
    EXPECT_EQ(CQzToolBar::TipText(39999),
              QStringLiteral("!!!! keine Stringressource vorhanden !!!"));
}

TEST_F(AppTest, StatusTextOfACommandOutlastsThePrompt) {
    ASSERT_TRUE(Starten());
    CQzToolBar* bar = Frame()->ToolBar();
    // The widget behind the action is needed, as the leave events are sent to the button itself.
    QWidget* button = bar->widgetForAction(bar->ButtonAction(ID_DATEI_STEUERKLASSENWAHL));
    ASSERT_NE(button, nullptr);
    CQzStatusBar* status = Frame()->StatusBar();
    QEvent leave(QEvent::Leave);

    // The mouse leaves the button: its prompt goes.
    bar->MausBewegt(ID_DATEI_STEUERKLASSENWAHL, button->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so the status text can be checked on the next line.
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(status->GetMessageText(), QStringLiteral("Hilfe mit F1"));

    // The button's command has put up its own text (its box takes the mouse away): it stays.
    bar->MausBewegt(ID_DATEI_STEUERKLASSENWAHL, button->mapToGlobal(QPoint(5, 5)));
    status->SetMessageText(QStringLiteral("Bitte geben Sie die Werte für die Ehegatten ein"));
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(status->GetMessageText(),
              QStringLiteral("Bitte geben Sie die Werte für die Ehegatten ein"));

    // A command whose status text is the button's own prompt, with its dialog open.
    bar->MausBewegt(ID_VERWALTUNG_PERSONALDATEN, button->mapToGlobal(QPoint(5, 5)));
    QString waehrendDialog;
    // Any modal dialog will do for this case. The mouse leaves the button while it is open, and
    // the text is noted at that moment, since it is the time with the dialog that counts.
    // Comparing the text with the prompt could not tell this case from the first one.
    BeimNaechstenDialog<CInfoDlg>([&](QWidget* dialog) {
        QApplication::sendEvent(button, &leave);
        waehrendDialog = status->GetMessageText();
        static_cast<QDialog*>(dialog)->done(IDOK);
    });
    CInfoDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(waehrendDialog, QStringLiteral("Bearbeiten der aktiven Personaldaten"));
}

TEST_F(AppTest, ProgramInformationShowsTheVersions) {
    ASSERT_TRUE(Starten());
    BeimNaechstenDialog([](QWidget* dialog) {
        EXPECT_EQ(Item<QLabel>(dialog, IDC_INFO_VERSION)->text(), QStringLiteral("1.00"));
        EXPECT_EQ(Item<QLabel>(dialog, IDC_INFO_DRUCKVERSION)->text(), QStringLiteral("1.14"));
        // Alt with the full stop and then Alt with O, in this order, bring up the box with the
        // library version before OK closes the dialog.
        QTest::keyClick(dialog, Qt::Key_Period, Qt::AltModifier);
        QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
        Item<QPushButton>(dialog, IDOK)->click();
    });
    // The box appears while the dialog is open, so the list is emptied before the command.
    m_meldungen.boxes.clear();
    EXPECT_TRUE(Frame()->SendCommand(ID_APP_ABOUT));
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Qemvaro Library Version 1.12");
    // The low four bits hold the kind of buttons; MB_OK is 0, so the icon is left out of the
    // comparison.
    EXPECT_EQ(m_meldungen.boxes[0].style & 0x0F, MB_OK);
}

// The printer setup is the system's printer dialog; cancelling it keeps the printer.
TEST_F(AppTest, PrinterSetupOpensThePrinterDialog) {
    ASSERT_TRUE(Starten());
    ASSERT_NE(m_app->DruckView(), nullptr);
    const QString drucker = m_app->DruckView()->Geraet().Drucker();
    m_meldungen.boxes.clear();
    bool gezeigt = false;
    // SendCommand() blocks while the dialog is open, so the shot is set beforehand and fires
    // inside the dialog's event loop. The flag tells a dialog that was shown and rejected from a
    // command that did nothing.
    QTimer::singleShot(100, [&gezeigt] {
        if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            gezeigt = true;
            dlg->reject();
        }
    });
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    // The printer after the rejected dialog must be the one noted before it.
    EXPECT_EQ(m_app->DruckView()->Geraet().Drucker(), drucker);
}

TEST(Feststelltasten, KeyEventsTellTheLockState) {
    // One key event with the state expected after it. geaendert is the return value of Taste(),
    // which reports whether any of the three lights changed.
    struct Druck {
        QEvent::Type typ;
        int key;
        quint32 nativ; // X11 state before the key: 0x02 Caps Lock, 0x10 Num Lock
        bool x11;
        std::array<bool, 3> danach; // CAP, NUM, SCRL
        bool geaendert;
    };
    struct Fall {
        const char* name;
        std::vector<Druck> druecke;
    } const faelle[] = {
        {"X11: any key tells both locks",
         {{QEvent::KeyPress, Qt::Key_A, 0x12, true, {true, true, false}, true},
          {QEvent::KeyPress, Qt::Key_A, 0x12, true, {true, true, false}, false},
          {QEvent::KeyPress, Qt::Key_A, 0x00, true, {false, false, false}, true}}},
        {"X11: a lock key's press switches from the state before it",
         {{QEvent::KeyPress, Qt::Key_NumLock, 0x00, true, {false, true, false}, true},
          {QEvent::KeyPress, Qt::Key_NumLock, 0x10, true, {false, false, false}, true},
          // The release still carries the lock: it was taken off by the release itself.
          {QEvent::KeyRelease, Qt::Key_NumLock, 0x10, true, {false, false, false}, false},
          {QEvent::KeyPress, Qt::Key_CapsLock, 0x10, true, {true, true, false}, true},
          {QEvent::KeyPress, Qt::Key_CapsLock, 0x12, true, {false, true, false}, true}}},
        {"Without the native state the lock keys switch",
         {{QEvent::KeyPress, Qt::Key_A, 0x12, false, {false, false, false}, false},
          {QEvent::KeyPress, Qt::Key_NumLock, 0x00, false, {false, true, false}, true},
          {QEvent::KeyPress, Qt::Key_ScrollLock, 0x00, false, {false, true, true}, true},
          {QEvent::KeyPress, Qt::Key_NumLock, 0x00, false, {false, false, true}, true},
          {QEvent::KeyPress, Qt::Key_ScrollLock, 0x10, true, {false, true, false}, true}}},
    };
    // A case starts with all lights off, and its events build on one another. In the last event of
    // the third case the native state 0x10 switches Num on, while Scroll, which that state does
    // not cover, is toggled off by its own key.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CFeststelltasten tasten;
        for (const Druck& druck : fall.druecke) {
            // The last argument holds the native modifiers. The value 0x12 is 0x02 and 0x10
            // together, so an ordinary A turns on Caps and Num, and the same A again reports no
            // change.
            const QKeyEvent event(druck.typ, druck.key, Qt::NoModifier, 0, 0, druck.nativ);
            EXPECT_EQ(tasten.Taste(event, druck.x11), druck.geaendert) << druck.key;
            const std::array<bool, 3> an = {tasten.An(ID_INDICATOR_CAPS),
                                            tasten.An(ID_INDICATOR_NUM),
                                            tasten.An(ID_INDICATOR_SCRL)};
            EXPECT_EQ(an, druck.danach) << druck.key;
        }
    }
}

TEST(Splash, ZeroDelayStillShowsAllSixFrames) {
    TempInstallation inst;
    ASSERT_TRUE(inst.Ok());
    // Set before the splash is built, so that it finds the settings of this installation; there is
    // no application here to do it.
    setenv("SLDA_WINDIR", inst.Config().c_str(), 1);
    ASSERT_TRUE(inst.SetIni("Start", "Delay", "0"));
    ASSERT_TRUE(inst.SetIni("Start", "LastDelay", "abc"));
    CSplashDlg splash;
    // A delay of 0 is taken as it stands, while the text "abc" is no number and gives the default
    // of 300.
    EXPECT_EQ(splash.Delay(), 0);
    EXPECT_EQ(splash.LastDelay(), 300);
    // The window is one pixel wider and higher than the picture.
    EXPECT_EQ(splash.size(), SldaBildGroesse(BildName::INTRO) + QSize(1, 1));
    // The splash ends by itself after its last frame; nothing here closes it.
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_EQ(splash.FramesShown(), 6);
    // This test has no fixture to clean up, and the variable would otherwise go on naming the
    // directory of this temporary installation.
    unsetenv("SLDA_WINDIR");
}

} // namespace

namespace {

TEST(Ressourcen, AcceleratorTablesOfBothMenus) {
    // No application is started in this test, so the tables are registered here before they are
    // searched.
    TastenkuerzelAnmelden();
    // The key with the command expected from each table: tabelle5 belongs to the main frame,
    // tabelle6 to the calculation window. The value 0 means that the table has no such key.
    struct Fall {
        QKeyCombination taste;
        unsigned tabelle5;
        unsigned tabelle6;
    };
    const Fall faelle[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), ID_AG_DRUCKEN, ID_AG_DRUCKEN},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), ID_AG_DRUCKEN, ID_AG_DRUCKEN},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_W), ID_TASTE_CTRL_W, ID_TASTE_CTRL_W},
        {QKeyCombination(Qt::Key_F1), ID_HELP, ID_HELP},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), ID_CONTEXT_HELP, ID_CONTEXT_HELP},
        {QKeyCombination(Qt::Key_F2), ID_DATEI_NEU, ID_DATEI_NEU},
        {QKeyCombination(Qt::Key_F3), ID_DATEI_OEFFNEN, ID_DATEI_OEFFNEN},
        {QKeyCombination(Qt::Key_F5), 0, ID_MEMO},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE, ID_NEXT_PANE},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), ID_PREV_PANE, ID_PREV_PANE},
        {QKeyCombination(Qt::Key_F8), ID_TASTE_F8, ID_TASTE_F8},
        {QKeyCombination(Qt::Key_F9), 0, ID_VERWALTUNG_PERSONALDATEN},
        // Table 6 has no Ctrl+S; the key is found in table 5.
        {QKeyCombination(Qt::ControlModifier, Qt::Key_S), ID_DATEI_SPEICHERN, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QKeySequence(fall.taste).toString().toStdString());
        // Each table is searched by itself, with no step to the other one. F5 therefore gives 0
        // for the main frame and ID_MEMO for a calculation; combining the tables is left to the
        // caller.
        EXPECT_EQ(FindAccelerator(IDR_MAINFRAME, fall.taste), fall.tabelle5);
        EXPECT_EQ(FindAccelerator(IDR_QEMLOHTYPE, fall.taste), fall.tabelle6);
    }
}

TEST(Ressourcen, EveryCommandHasItsPrompt) {
    // Gathers the ids of the tool bar and of both menus. An id that occurs in several places is
    // checked several times, which does no harm.
    std::vector<unsigned> ids = ToolbarKommandos();
    for (const auto* menue : {&Menue5(), &Menue6()}) {
        for (const CMenuPopup& popup : *menue) {
            for (const CMenuPunkt& punkt : popup.punkte) {
                ids.push_back(punkt.nId);
            }
        }
    }
    for (unsigned id : ids) {
        // Separators stand among the items with an id of their own but have no prompt.
        if (id != ID_SEPARATOR) {
            EXPECT_FALSE(LoadStr(id).empty()) << id;
        }
    }
    // The recent places are filled at run time, so the prompt of the third is checked by itself.
    EXPECT_EQ(LoadStr(ID_DATEI_LETZTE_PERS3), "Diesen Mitarbeiter öffnen");
}

} // namespace
