// The two tool dialogs of the running application: the spouse tax-class choice and the
// federal-state parameters, on a real installation, offscreen.
#include "documents/qemlodoc.h"
#include "documents/steuerklassenwahl.h"
#include "engine/codes.h"
#include "engine/comparison/steuerklassenvergleich.h"
#include "engine/lohnsteuer.h"
#include "platform/framework/dialog.h"
#include "platform/framework/fwres.h"
#include "platform/kit/tbradiobtn.h"
#include "platform/profile/profile.h"
#include "platform/recman/btrcall.h"
#include "printing/ui/druckview.h"
#include "qz_lib/qz_bula.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/bundeslaender.h"
#include "shell/mainfrm.h"
#include "shell/qemlohn.h"
#include "tests/shell/laufende_anwendung.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Drives two dialogs of the running application through their controls and compares what they show
// and store with the engine, the settings file and the federal-state file. Both fixtures build on
// LaufendeAnwendung, whose Starten and Beenden bring the application up and down. The helpers find
// a control by its id, type into it or read its text. The tax-class dialog is modeless and is
// opened by its command; the state dialog is created directly, or runs modally through its command
// while a timer operates it. Recorded messages gather in m_meldungen, so tests clear them before
// the step they want to judge.
template <class T> T* Item(QWidget* dialog, int id) {
    // The cast is unchecked: the id has to belong to a control of type T.
    return static_cast<T*>(FindDlgItem(dialog, id));
}

QString Text(QWidget* dialog, int id) {
    return Item<QLabel>(dialog, id)->text();
}

// Two decimals with a point, as the result labels show amounts: 3000 gives "3000.00", which
// Eingabe turns into "3000,00".
QString Betrag(double wert) {
    return QString::asprintf("%1.2lf", wert);
}

// An amount as the user types it, with the decimal comma.
QString Eingabe(double wert) {
    return Betrag(wert).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Types text into a field as the user would, replacing what it held.
void Tippen(QWidget* dialog, int id, const QString& text) {
    auto* feld = Item<QLineEdit>(dialog, id);
    feld->selectAll();
    // Sends one key at a time, so the dialog sees a change after every character and also works
    // through the intermediate values.
    QTest::keyClicks(feld, text);
}

// Runs action on the next modal dialog of type T once it is open.
template <class T> void BeimNaechstenDialog(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // The cast gives null when no modal window is open or when it is of another type; the
        // timer then simply tries again.
        if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, since the action may spin the event loop and would
            // otherwise be started a second time.
            timer->stop();
            // The timer is still delivering its own signal here, so it may only be deleted later,
            // from the event loop.
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Tests run as root, whom the system lets write a read-only file; without the override
// capability root is held to the file's permission bits like any user.
class OhneSchreibrecht {
public:
    OhneSchreibrecht() { Setzen(false); }
    ~OhneSchreibrecht() { Setzen(true); }

private:
    // Reads the current capability sets, changes one bit of the effective set and writes them
    // back. The permitted set is left alone, which is what allows the destructor to raise the bit
    // again.
    static void Setzen(bool an) {
        // Process id 0 means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the interface splits the capabilities over two 32-bit words, so the kernel
        // fills two elements; CAP_DAC_OVERRIDE lies in the first.
        __user_cap_data_struct daten[2]{};
        syscall(SYS_capget, &header, daten);
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        daten[0].effective = an ? (daten[0].effective | bit) : (daten[0].effective & ~bit);
        syscall(SYS_capset, &header, daten);
    }
};

// A second copy of the program: its own handle on the federal-state file, holding a no-wait
// lock on one record.
class ZweiteKopie {
public:
    // Opens the file through the record manager directly, not through QzBula, so that the lock
    // belongs to a different handle from the dialog's.
    explicit ZweiteKopie(const std::string& datei) : m_sDatei(datei) {
        uint16_t laenge = 0;
        std::vector<char> name(datei.begin(), datei.end());
        // The record manager expects the file name as a zero-terminated key buffer. Its length is
        // passed in one byte, so name and terminator together may take at most 255 bytes.
        name.push_back('\0');
        m_nStatus = BTRCALL(B_OPEN, m_pos, nullptr, &laenge, name.data(),
                            static_cast<uint8_t>(name.size()), B_OPEN_NORMAL);
    }
    ~ZweiteKopie() {
        uint16_t laenge = 0;
        // Closing the handle also releases the record lock, so the lock lasts no longer than the
        // object.
        BTRCALL(B_CLOSE, m_pos, nullptr, &laenge, nullptr, 0, 0);
    }
    // Reads the record for this state and date and locks it in the same call. With a no-wait lock
    // a conflict comes back as a status and does not block the test.
    int16_t Sperren(int16_t land, const CDate& datum) {
        BulaSatz satz{};
        satz.GueltigAb = datum;
        satz.nNummer = land;
        uint16_t laenge = sizeof satz;
        char key[6];
        // The key is copied from the head of the record. This relies on GueltigAb and nNummer
        // filling the first six bytes of BulaSatz in this order, the same order as in the index.
        std::memcpy(key, &satz, sizeof key);
        return BTRCALL(uint16_t{B_GET_EQUAL} + uint16_t{B_SINGLE_NOWAIT_LOCK}, m_pos, &satz,
                       &laenge, key, sizeof key, BULA_KEY_DATUM_NUMMER);
    }
    // Result of the open call; to be checked before Sperren is used.
    int16_t Status() const { return m_nStatus; }

private:
    std::string m_sDatei;
    // The record manager's state for this open file. The same block has to be passed to every call
    // on the handle.
    char m_pos[POS_BLOCK_SIZE]{};
    int16_t m_nStatus;
};

// --- Spouse tax-class choice ---

class SteuerklassenwahlTest : public LaufendeAnwendung {
protected:
    // Starts the application and opens the dialog through its menu command. The command returns at
    // once because the dialog is modeless. The result may be null, so callers check it first.
    CSteuerklassenwahlDlg* Oeffnen() {
        EXPECT_TRUE(Starten());
        m_app->OnCmdMsg(ID_DATEI_STEUERKLASSENWAHL, CmdMsg::Execute, nullptr);
        return m_app->Steuerklassenwahl();
    }
};

// The two incomes as typed and the combination the dialog has to name for them.
struct Paar {
    double mann;
    double frau;
    const char* kombination;
};

// Every output equals the engine's comparison of the same inputs; equal incomes go to III/V.
TEST_F(SteuerklassenwahlTest, ShowsTheEnginesComparisonForEachCouple) {
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    // A tie of 3000 each goes to III/V. With 1500 and 6000 the wife earns more, so class III moves
    // to her and the label reads V/III. Zero incomes are a tie again.
    for (const Paar& paar :
         {Paar{3000, 3000, "Steuerklasse III/V"}, Paar{1500, 6000, "Steuerklasse V/III"},
          Paar{0, 0, "Steuerklasse III/V"}}) {
        SCOPED_TRACE(paar.mann);
        Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_MANN, Eingabe(paar.mann));
        Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_FRAU, Eingabe(paar.frau));
        SteuerklassenErgebnis erwartet;
        // The expectation is computed from the inputs the dialog holds. The two checks after it
        // tie those inputs to the typed figures; otherwise a misread field would agree with
        // itself.
        ASSERT_EQ(SteuerklassenVergleich(dlg->Eingabe(), erwartet), 0);
        EXPECT_EQ(dlg->Eingabe().mann.dEinkommen, paar.mann);
        EXPECT_EQ(dlg->Eingabe().frau.dEinkommen, paar.frau);
        EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_KOMBINATION),
                  QString::fromUtf8(paar.kombination));
        EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_URTEIL),
                  LoadQString(erwartet.nUrteilText));
        // Pairs each result label with the engine's figure for it, so one loop checks them; a
        // mismatch prints the label's id.
        const std::pair<int, double> felder[] = {
            {CSteuerklassenwahlDlg::IDC_WAHL_MANN_UNGLEICH, erwartet.dMannUngleich},
            {CSteuerklassenwahlDlg::IDC_WAHL_FRAU_UNGLEICH, erwartet.dFrauUngleich},
            {CSteuerklassenwahlDlg::IDC_WAHL_SUMME_UNGLEICH, erwartet.dSummeUngleich},
            {CSteuerklassenwahlDlg::IDC_WAHL_MANN_IV, erwartet.dMannIV},
            {CSteuerklassenwahlDlg::IDC_WAHL_FRAU_IV, erwartet.dFrauIV},
            {CSteuerklassenwahlDlg::IDC_WAHL_SUMME_IV, erwartet.dSummeIV},
            {CSteuerklassenwahlDlg::IDC_WAHL_VORTEIL, erwartet.dVorteil}};
        for (const auto& [id, wert] : felder) {
            EXPECT_EQ(Text(dlg, id), Betrag(wert)) << id;
        }
    }
    // Without incomes nothing is to be gained.
    EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_URTEIL),
              QStringLiteral("Es konnte kein Vorteil ermittelt werden"));
    // The verdict without an advantage is also marked by its colour, a dark red.
    EXPECT_EQ(Item<QLabel>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_URTEIL)
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(192, 0, 0));
    EXPECT_TRUE(Item<QLabel>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_SOLI)->isVisibleTo(dlg));
}

// A selection change recomputes as a text change does: the tie's verdict for 3000/3000 with
// two child allowances is the engine's for the same inputs.
TEST_F(SteuerklassenwahlTest, ASelectionChangeRecomputes) {
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_MANN, QStringLiteral("3000,00"));
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_FRAU, QStringLiteral("3000,00"));
    const QString vorher = Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_MANN_UNGLEICH);
    auto* kinder = Item<QComboBox>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_KINDER);
    // An entry that is not in the list would give index -1 and clear the selection; the check of
    // the child allowances after it would then fail.
    kinder->setCurrentIndex(kinder->findText(QStringLiteral("2.0")));
    EXPECT_EQ(dlg->Eingabe().dKinderfreibetraege, 2.0);
    SteuerklassenErgebnis erwartet;
    ASSERT_EQ(SteuerklassenVergleich(dlg->Eingabe(), erwartet), 0);
    EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_MANN_UNGLEICH),
              Betrag(erwartet.dMannUngleich));
    // Shows that two allowances really change the figure, so the comparison above could not have
    // passed on the old value.
    EXPECT_NE(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_MANN_UNGLEICH), vorher);
}

TEST_F(SteuerklassenwahlTest, AYearBefore1995ShowsMessage80AndBecomes1995) {
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    // An income that gives 1995 a figure to return to once the year has been corrected.
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_MANN, QStringLiteral("5000,00"));
    const QString werte1995 = Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_SUMME_UNGLEICH);
    // Typing has already produced status texts; without the clearing, front() would be one of
    // those.
    m_meldungen.statusHistory.clear();
    // Typed with the focus elsewhere, so the four digits count at once.
    Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->setText(QStringLiteral("1994"));
    ASSERT_FALSE(m_meldungen.statusHistory.empty());
    EXPECT_EQ(m_meldungen.statusHistory.front(), CodeStatuszeile(LST_JAHR_UNGUELTIG));
    EXPECT_EQ(Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->text(),
              QStringLiteral("1995"));
    EXPECT_EQ(dlg->Eingabe().lJahr, 1995);
    // Correcting the year also recomputes: the sum is the one 1995 gave before.
    EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_SUMME_UNGLEICH), werte1995);

    // Typed digit by digit, the year counts once it has four digits: "1" on the way to 1996
    // is no year before 1995.
    auto* jahr = Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR);
    // A field receives the focus only in an active window, and the rule for a partly typed year
    // depends on the focus.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    jahr->setFocus();
    ASSERT_TRUE(jahr->hasFocus());
    m_meldungen.statusHistory.clear();
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR, QStringLiteral("1996"));
    // Unlike 1994, the year 1996 stays in the field, although the status line shows the same code
    // for it.
    EXPECT_EQ(jahr->text(), QStringLiteral("1996"));
    ASSERT_FALSE(m_meldungen.statusHistory.empty());
    EXPECT_EQ(m_meldungen.statusHistory.front(), CodeStatuszeile(LST_JAHR_UNGUELTIG));
    // One message for four key strokes: "1", "19" and "199" pass without comment and "1996"
    // reports.
    EXPECT_EQ(m_meldungen.statusHistory.size(), 1u);
    // Back to a year with a tariff, the prompt replaces the code.
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR, QStringLiteral("1995"));
    EXPECT_EQ(m_meldungen.StatusText(), LoadStr(IDS_STEUERKLASSENWAHL_STATUS));
    // Three digits left behind: the year rule applies as the field is left.
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR, QStringLiteral("199"));
    EXPECT_EQ(jahr->text(), QStringLiteral("199"));
    // Return applies the year rule to the unfinished entry: 199 lies before 1995 and is replaced
    // by it.
    QTest::keyClick(jahr, Qt::Key_Return);
    EXPECT_EQ(jahr->text(), QStringLiteral("1995"));
}

// The comparison starts with the federal state of the active calculation.
TEST_F(SteuerklassenwahlTest, StartsWithTheActiveCalculationsState) {
    ASSERT_TRUE(Starten());
    auto* doc = dynamic_cast<CQemlohnDoc*>(m_app->MainFrame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // Set before the command is sent, because the dialog takes over the state as it opens.
    doc->GetBerechnung().m_nBundesland = 10;
    m_app->OnCmdMsg(ID_DATEI_STEUERKLASSENWAHL, CmdMsg::Execute, nullptr);
    ASSERT_NE(m_app->Steuerklassenwahl(), nullptr);
    EXPECT_EQ(m_app->Steuerklassenwahl()->Bundesland(), 10);
    EXPECT_EQ(
        Item<QComboBox>(m_app->Steuerklassenwahl(), CSteuerklassenwahlDlg::IDC_WAHL_BUNDESLAND)
            ->currentText(),
        QStringLiteral("Nordrhein Westfalen"));
}

// "&Drucken" prints the comparison's form straight to the printer: here the PDF output, as no
// printer is installed; the figures in it are the dialog's.
TEST_F(SteuerklassenwahlTest, PrintingSendsTheComparisonToThePrinter) {
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    CDruckView* druck = m_app->DruckView();
    ASSERT_NE(druck, nullptr);
    TempDir dir;
    const QString pdf = QString::fromStdString(dir.File("wahl.pdf"));
    // Selects the PDF output by its printer name; the hook on the next line then supplies the file
    // name that would otherwise have to be chosen. It holds its own copy of the path.
    druck->Geraet().SetDrucker(PdfDruckerName());
    druck->m_fnPdfDatei = [pdf](const QString&) { return pdf; };
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_MANN, QStringLiteral("5200,00"));
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_FRAU, QStringLiteral("2300,00"));
    SteuerklassenErgebnis erwartet;
    ASSERT_EQ(SteuerklassenVergleich(dlg->Eingabe(), erwartet), 0);
    // Guards the search below: an advantage of zero would make the printed figure too common to
    // prove anything.
    ASSERT_GT(erwartet.dVorteil, 0);
    dlg->SendCommand(CSteuerklassenwahlDlg::IDC_WAHL_DRUCKEN);
    QProcess text;
    // Needs the pdftotext tool on the machine; "-" sends the text to standard output. If the
    // program cannot be started, waitForFinished returns false and the test stops here.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString gedruckt = QString::fromUtf8(text.readAllStandardOutput());
    // The form prints amounts the German way, while the dialog's labels use a plain point: 1234.5
    // would be searched for as "1.234,50".
    const QLocale deutsch(QLocale::German);
    for (const double betrag : {erwartet.dSummeUngleich, erwartet.dSummeIV, erwartet.dVorteil}) {
        EXPECT_TRUE(gedruckt.contains(deutsch.toString(betrag, 'f', 2))) << betrag << " in\n"
                                                                         << gedruckt.toStdString();
    }
    // The print run has to be finished when the command returns, with nothing left waiting.
    EXPECT_TRUE(druck->Kern().IstLeerlauf());
    // No message is expected, so any box fails the test and its text shows the cause.
    for (const GezeigteMeldung& m : m_meldungen.boxes) {
        ADD_FAILURE() << m.text;
    }
}

// While open the status line asks for the values; closing gives back what it showed and ends
// the window, and the command opens a fresh one.
TEST_F(SteuerklassenwahlTest, ClosingGivesTheStatusLineBack) {
    ASSERT_TRUE(Starten());
    // Has to be set before the dialog opens, since that is the text it must bring back.
    m_meldungen.SetStatusText("vorher");
    m_app->OnCmdMsg(ID_DATEI_STEUERKLASSENWAHL, CmdMsg::Execute, nullptr);
    // The guarded pointer turns null when the window is destroyed, which makes the deletion
    // visible below.
    QPointer<CSteuerklassenwahlDlg> dlg = m_app->Steuerklassenwahl();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(m_meldungen.StatusText(), LoadStr(IDS_STEUERKLASSENWAHL_STATUS));
    // Puts a different text into the status line, so that closing has to restore the one from
    // before the dialog, not the last one shown.
    Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->setText(QStringLiteral("1990"));
    EXPECT_EQ(m_meldungen.StatusText(), CodeStatuszeile(LST_JAHR_UNGUELTIG));
    dlg->SendCommand(IDCANCEL);
    EXPECT_EQ(m_meldungen.StatusText(), "vorher");
    // Closing only schedules the deletion. No event loop is running in the test, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(m_app->Steuerklassenwahl(), nullptr);
    m_app->OnCmdMsg(ID_DATEI_STEUERKLASSENWAHL, CmdMsg::Execute, nullptr);
    ASSERT_NE(m_app->Steuerklassenwahl(), nullptr);
    EXPECT_EQ(
        Item<QLineEdit>(m_app->Steuerklassenwahl(), CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->text(),
        QStringLiteral("1995"));
}

// The inputs go into the settings at shut-down and come back at the next start; the year
// always starts as 1995.
TEST_F(SteuerklassenwahlTest, InputsSurviveARestart) {
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_FRAU, QStringLiteral("2500,50"));
    Tippen(dlg, CSteuerklassenwahlDlg::IDC_WAHL_FREIBETRAG_MANN, QStringLiteral("1200,00"));
    auto* kinder = Item<QComboBox>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_KINDER);
    kinder->setCurrentIndex(kinder->findText(QStringLiteral("1.5")));
    auto* tabelle = Item<QComboBox>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_TABELLE_FRAU);
    // One list feeds two settings: choosing the entry with the value 34 is stored as "Ja" for the
    // special table and "Nein" for the additional one.
    tabelle->setCurrentIndex(tabelle->findData(34));
    // Changed on purpose, so that the 1995 seen after the restart cannot be a value that was
    // merely kept.
    Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->setText(QStringLiteral("1996"));
    // Shutting down writes the settings. Afterwards the dialog and its controls are no longer
    // used; pointers to them are fetched again after the second start.
    Beenden();
    EXPECT_EQ(Ini("Steuerklassenwahl", "Einkommen Frau"), "2500.500000");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Freibetrag Mann"), "1200.000000");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Kinderfreibetrag"), "1.5");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Besondere Tabelle Frau"), "Ja");
    EXPECT_EQ(Ini("Steuerklassenwahl", "Zusatztabelle Frau"), "Nein");

    dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    // The same amount in three forms: typed as "2500,50", stored as "2500.500000" and shown again
    // with a thousands separator.
    EXPECT_EQ(Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_EINKOMMEN_FRAU)->text(),
              QStringLiteral("2.500,50"));
    EXPECT_EQ(kinder = Item<QComboBox>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_KINDER), kinder);
    EXPECT_EQ(kinder->currentText(), QStringLiteral("1.5"));
    EXPECT_EQ(Item<QComboBox>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_TABELLE_FRAU)->currentData(),
              34);
    EXPECT_EQ(Item<QLineEdit>(dlg, CSteuerklassenwahlDlg::IDC_WAHL_JAHR)->text(),
              QStringLiteral("1995"));
}

// Values that cannot be read are reported once each and leave the dialog's defaults.
TEST_F(SteuerklassenwahlTest, GarbageSettingsStartTheDialogWithItsDefaults) {
    // Written before the application starts, because the dialog reads these settings as it opens.
    for (const char* key : {"Kinderfreibetrag", "Einkommen Mann", "Zusatztabelle Mann",
                            "Besondere Tabelle Frau", "Freibetrag Frau"}) {
        ASSERT_TRUE(m_inst.SetIni("Steuerklassenwahl", key, "x1y"));
    }
    // A readable number, but one the dialog does not accept as an income, so it is treated like
    // the garbage above.
    ASSERT_TRUE(m_inst.SetIni("Steuerklassenwahl", "Einkommen Frau", "2000000"));
    CSteuerklassenwahlDlg* dlg = Oeffnen();
    ASSERT_NE(dlg, nullptr);
    // A default-constructed input serves as the expectation, so the test needs no copy of the
    // default figures.
    const SteuerklassenEingabe standard;
    EXPECT_EQ(dlg->Eingabe().dKinderfreibetraege, standard.dKinderfreibetraege);
    EXPECT_EQ(dlg->Eingabe().mann.dEinkommen, standard.mann.dEinkommen);
    EXPECT_EQ(dlg->Eingabe().frau.dEinkommen, standard.frau.dEinkommen);
    EXPECT_EQ(dlg->Eingabe().frau.dFreibetrag, standard.frau.dFreibetrag);
    EXPECT_EQ(dlg->Eingabe().mann.nZusatztabelle, standard.mann.nZusatztabelle);
    EXPECT_EQ(dlg->Eingabe().frau.nBesondereTabelle, standard.frau.nBesondereTabelle);
    EXPECT_EQ(Text(dlg, CSteuerklassenwahlDlg::IDC_WAHL_URTEIL),
              QStringLiteral("Es konnte kein Vorteil ermittelt werden"));
    int fehler = 0;
    for (const GezeigteMeldung& box : m_meldungen.boxes) {
        // Counts only the read errors of this section, so other boxes do not disturb the result:
        // five garbage values and the excessive income make six.
        fehler += box.text.starts_with("Fehler beim lesen von \n [Steuerklassenwahl]") ? 1 : 0;
    }
    EXPECT_EQ(fehler, 6);
}

// --- Federal-state dialog ---

class BundeslaenderTest : public LaufendeAnwendung {
protected:
    void SetUp() override {
        // The base class prepares the installation first; Starten depends on it.
        LaufendeAnwendung::SetUp();
        ASSERT_TRUE(Starten());
    }
    // The dialog as a window of its own, initialised as DoModal does.
    std::unique_ptr<CBundeslaenderDlg> Oeffnen() {
        auto dlg = std::make_unique<CBundeslaenderDlg>();
        EXPECT_TRUE(dlg->Create());
        return dlg;
    }
    // Reads through QzBula, past the dialog, so it shows what is really in the file. The share is
    // meaningful only when the returned status is B_OK.
    static int16_t Gespeichert(int16_t land, const CDate& datum, double& anteil) {
        BulaSatz satz{};
        satz.GueltigAb = datum;
        satz.nNummer = land;
        const int16_t status = QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz);
        anteil = satz.dPVAGAnteil;
        return status;
    }
    // Short form for the date 1 January 1995, which most tests here edit; a missing record fails
    // the test.
    static double Gespeichert(int16_t land) {
        double anteil = -1;
        EXPECT_EQ(Gespeichert(land, CDate(1, 1, 1995), anteil), B_OK);
        return anteil;
    }
    // Changing the index notifies the dialog before the call returns, so a question about unsaved
    // changes is asked and answered inside it. The result only says whether the state is in the
    // list, not whether the dialog accepted the change.
    static bool LandWaehlen(CBundeslaenderDlg& dlg, int16_t land) {
        auto* liste = Item<QComboBox>(&dlg, CBundeslaenderDlg::IDC_BULA_LAND);
        const int index = liste->findData(land);
        liste->setCurrentIndex(index);
        return index >= 0;
    }
    static bool Sichtbar(CBundeslaenderDlg& dlg, int id) {
        // Asks whether the control would be seen if the dialog itself were shown, so the answer
        // does not depend on the dialog's own visibility.
        return FindDlgItem(&dlg, id)->isVisibleTo(&dlg);
    }
    std::string BulaDatei() const { return m_inst.Daten() + BULA_DATEINAME; }
};

TEST_F(BundeslaenderTest, ShowsTheLatestDatesValuesOnThreePages) {
    auto dlg = Oeffnen();
    // The date is not chosen anywhere: the dialog takes the latest one in the file.
    EXPECT_EQ(dlg->Datum(), CDate(1, 1, 1995));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Bundeslandspezifische Angaben"));
    auto* liste = Item<QComboBox>(dlg.get(), CBundeslaenderDlg::IDC_BULA_LAND);
    EXPECT_EQ(liste->count(), 19);
    EXPECT_EQ(liste->currentData(), 1);
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_BBG), QStringLiteral("93600.00"));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_KIST), QStringLiteral("8.00"));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_REGEL), LoadQString(IDS_MINDEST_KIST_A));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_KV_TEXT), LoadQString(IDS_BULA_KV_75));
    // Walks a range of ids, so the ids of the care insurance controls have to stay consecutive.
    for (int id = CBundeslaenderDlg::IDC_BULA_PV; id <= CBundeslaenderDlg::IDC_BULA_PV_AG_EINHEIT;
         ++id) {
        EXPECT_TRUE(Sichtbar(*dlg, id)) << id;
    }
    // Every page button carries its two pictures; the first page alone is shown.
    for (int knopf :
         {CBundeslaenderDlg::IDC_BULA_SEITE_SV, CBundeslaenderDlg::IDC_BULA_SEITE_PAUSCHAL,
          CBundeslaenderDlg::IDC_BULA_SEITE_KIRCHE}) {
        auto* button = Item<TbRadioBtn>(dlg.get(), knopf);
        EXPECT_FALSE(button->StatePicture(TbRadioBtn::PICTURE_CHECKED).isNull());
        EXPECT_FALSE(button->StatePicture(TbRadioBtn::PICTURE_NORMAL).isNull());
    }
    // Collects the three pages in one value, so every check also proves that the other two are
    // hidden.
    const auto seiten = [&] {
        return std::array{Sichtbar(*dlg, CBundeslaenderDlg::IDD_BULA_SV),
                          Sichtbar(*dlg, CBundeslaenderDlg::IDD_BULA_PAUSCHAL),
                          Sichtbar(*dlg, CBundeslaenderDlg::IDD_BULA_KIRCHE)};
    };
    EXPECT_EQ(seiten(), (std::array{true, false, false}));
    // Alt+K and Alt+P switch pages even with "&Speichern" and the list's mnemonic around;
    // Alt+S comes back to the first page instead of pressing "&Speichern".
    QWidget* fokus = Item<QWidget>(dlg.get(), CBundeslaenderDlg::IDC_BULA_LAND);
    QTest::keyClick(fokus, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(seiten(), (std::array{false, false, true}));
    EXPECT_TRUE(Item<TbRadioBtn>(dlg.get(), CBundeslaenderDlg::IDC_BULA_SEITE_KIRCHE)->GetCheck());
    QTest::keyClick(fokus, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(seiten(), (std::array{false, true, false}));
    QTest::keyClick(fokus, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(seiten(), (std::array{true, false, false}));
    // Speichern would have closed the dialog with OK, so its still being open shows that Alt+S
    // went to the page button.
    EXPECT_TRUE(dlg->isVisible());
    QTest::mouseClick(Item<TbRadioBtn>(dlg.get(), CBundeslaenderDlg::IDC_BULA_SEITE_KIRCHE),
                      Qt::LeftButton);
    EXPECT_EQ(seiten(), (std::array{false, false, true}));

    // The text for state 19 is checked twice: against the string resource and against its literal
    // wording, so a changed resource is noticed too.
    ASSERT_TRUE(LandWaehlen(*dlg, 19));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_KV_TEXT),
              LoadQString(IDS_BULA_KV_BREMERHAVEN));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_KV_TEXT),
              QStringLiteral("Sonderregelung: Die Bemessungsgrundlage für die KV beträgt "
                             "70.200,-- DM."));
}

// A file whose latest date is 1 January 1994 has no care insurance to show.
TEST_F(BundeslaenderTest, WithoutA1995DateTheCareFieldsAreHidden) {
    // The 1995 record of every state has to go; a single one left would keep 1995 the latest date.
    for (int16_t land = 1; land <= BULA_ANZAHL_DEFAULT; ++land) {
        BulaSatz satz{};
        satz.GueltigAb = CDate(1, 1, 1995);
        satz.nNummer = land;
        ASSERT_EQ(QzBula().DeleteStateParameters(satz), B_OK);
    }
    auto dlg = Oeffnen();
    EXPECT_EQ(dlg->Datum(), CDate(1, 1, 1994));
    // The assessment limit of 1994: 91200, against 93600 for 1995.
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_BBG), QStringLiteral("91200.00"));
    for (int id = CBundeslaenderDlg::IDC_BULA_PV; id <= CBundeslaenderDlg::IDC_BULA_PV_AG_EINHEIT;
         ++id) {
        EXPECT_FALSE(Sichtbar(*dlg, id)) << id;
    }
    // The special rule for state 19 belongs to the 1995 values; with the 1994 ones it shows the
    // general text.
    ASSERT_TRUE(LandWaehlen(*dlg, 19));
    EXPECT_EQ(Text(dlg.get(), CBundeslaenderDlg::IDC_BULA_KV_TEXT), LoadQString(IDS_BULA_KV_75));
}

// A file that cannot be opened is reported and the dialog does not open.
TEST_F(BundeslaenderTest, WithoutTheFileTheDialogEndsCancelled) {
    // Renamed rather than deleted, so the file can be put back at the end. The dialog opens it by
    // name and no longer finds it.
    std::filesystem::rename(BulaDatei(), BulaDatei() + ".weg");
    m_meldungen.boxes.clear();
    CBundeslaenderDlg dlg;
    EXPECT_FALSE(dlg.Create());
    EXPECT_EQ(dlg.result(), IDCANCEL);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("Datei öffnen"), std::string::npos)
        << m_meldungen.boxes[0].text;
    std::filesystem::rename(BulaDatei() + ".weg", BulaDatei());
}

TEST_F(BundeslaenderTest, AShareOutsideItsRangeIsRefusedAndNothingStored) {
    auto dlg = Oeffnen();
    for (const char* falsch : {"0,5", "99,5", ""}) {
        SCOPED_TRACE(falsch);
        m_meldungen.boxes.clear();
        Tippen(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG, QString::fromUtf8(falsch));
        dlg->Speichern();
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_TRUE(m_meldungen.boxes[0].text.starts_with("ungültige Realzahl"))
            << m_meldungen.boxes[0].text;
        // The refusal leaves the dialog open, so the user can correct the entry; the file still
        // holds 50.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(Gespeichert(1), 50);
    }
    // 1,0 is accepted where 0,5 was refused, and it is stored from the same dialog that has just
    // refused other values.
    Tippen(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("1,0"));
    dlg->Speichern();
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(Gespeichert(1), 1.0);
}

struct Antwort {
    // The button given as the answer, followed by the state that the list has to show afterwards.
    int antwort;
    int16_t gezeigtesLand;
    double gespeichert; // state 1's stored share afterwards
};

// Choosing another state after an edit asks whether to store it first.
TEST_F(BundeslaenderTest, AStateChangeAfterAnEditAsksToSave) {
    for (const Antwort& fall :
         {Antwort{IDCANCEL, 1, 50}, Antwort{IDNO, 2, 50}, Antwort{IDYES, 2, 40}}) {
        SCOPED_TRACE(fall.antwort);
        auto dlg = Oeffnen();
        Tippen(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("40,0"));
        m_meldungen.boxes.clear();
        // Has to be set first, because the question comes up during the selection itself.
        m_meldungen.SetNextAnswer(fall.antwort);
        ASSERT_TRUE(LandWaehlen(*dlg, 2));
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text, "Sollen die Änderungen gespeichert werden");
        // The low four bits of the style hold the button set; the mask leaves out the icon.
        EXPECT_EQ(m_meldungen.boxes[0].style & 0x0F, unsigned{MB_YESNOCANCEL});
        auto* liste = Item<QComboBox>(dlg.get(), CBundeslaenderDlg::IDC_BULA_LAND);
        // After Cancel the list jumps back to state 1, so that list and displayed record stay
        // together.
        EXPECT_EQ(liste->currentData(), fall.gezeigtesLand);
        EXPECT_EQ(dlg->Satz().nNummer, fall.gezeigtesLand);
        // The edit to 40 reaches the file only with Yes; after No and Cancel it still holds 50.
        EXPECT_EQ(Gespeichert(1), fall.gespeichert);
        // Cancel keeps the edit on screen and pending; the other answers start afresh.
        EXPECT_EQ(dlg->Geaendert(), fall.antwort == IDCANCEL);
        const QString feld = Item<QLineEdit>(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG)->text();
        EXPECT_EQ(feld, fall.antwort == IDCANCEL ? QStringLiteral("40,0") : QStringLiteral("50,0"));
        // Resetting the state's value for the next case.
        BulaSatz satz = dlg->Satz();
        satz.GueltigAb = CDate(1, 1, 1995);
        satz.nNummer = 1;
        // Fetches the complete record of state 1 first, so the update changes nothing but the
        // share.
        ASSERT_EQ(QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz), B_OK);
        satz.dPVAGAnteil = 50;
        ASSERT_EQ(QzBula().UpdateStateParameters(satz), B_OK);
    }
}

// OK through the menu command stores the share and every open calculation is recalculated
// with it: the employee's care part grows from half to 70 %.
TEST_F(BundeslaenderTest, AfterOkEveryOpenCalculationUsesTheStoredShare) {
    // A second calculation beside the one opened at the start, to show that the change does not
    // reach the active one alone.
    ASSERT_NE(m_app->BerechnungOeffnen(0), nullptr);
    ASSERT_EQ(m_app->GetDocuments().size(), 2u);
    std::vector<CQemlohnDoc*> docs;
    for (CDocument* document : m_app->GetDocuments()) {
        auto* doc = dynamic_cast<CQemlohnDoc*>(document);
        ASSERT_NE(doc, nullptr);
        // The share edited below is that of state 1, so it affects only calculations for this
        // state.
        ASSERT_EQ(doc->GetBerechnung().m_nBundesland, 1);
        ASSERT_EQ(doc->Recalculate(), 0);
        const Berechnung& rec = doc->GetBerechnung();
        ASSERT_GT(rec.m_dPVAN, 0);
        // At a share of 50 both parts are equal. The tolerance allows for one cent of rounding.
        EXPECT_NEAR(rec.m_dPVAN, rec.m_dPVAG, 0.011);
        docs.push_back(doc);
    }
    BeimNaechstenDialog<CBundeslaenderDlg>([](CBundeslaenderDlg* dlg) {
        Tippen(dlg, CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("30,0"));
        dlg->Speichern();
    });
    // Returns only after the action registered above has closed the dialog.
    m_app->OnCmdMsg(ID_VERWALTUNG_BUNDESLAENDER, CmdMsg::Execute, nullptr);
    EXPECT_EQ(Gespeichert(1), 30);
    // The test does not call Recalculate again, so the new figures can only come from the
    // application. For a total contribution of 100 and a share of 0.3 it expects 70 for the
    // employee and 30 for the employer.
    const auto anteilPruefen = [&docs](double arbeitgeber) {
        for (CQemlohnDoc* doc : docs) {
            const Berechnung& rec = doc->GetBerechnung();
            const double beitrag = rec.m_dPVAN + rec.m_dPVAG;
            EXPECT_NEAR(rec.m_dPVAN, (1 - arbeitgeber) * beitrag, 0.011);
            EXPECT_NEAR(rec.m_dPVAG, arbeitgeber * beitrag, 0.011);
        }
    };
    anteilPruefen(0.3);

    // Stored on a state change and then left with Abbrechen: the calculations follow too.
    BeimNaechstenDialog<CBundeslaenderDlg>([this](CBundeslaenderDlg* dlg) {
        Tippen(dlg, CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("20,0"));
        // The edit is stored by the answer to the state change, before Cancel is sent; Cancel
        // therefore no longer discards it.
        m_meldungen.SetNextAnswer(IDYES);
        LandWaehlen(*dlg, 2);
        dlg->SendCommand(IDCANCEL);
    });
    m_app->OnCmdMsg(ID_VERWALTUNG_BUNDESLAENDER, CmdMsg::Execute, nullptr);
    EXPECT_EQ(Gespeichert(1), 20);
    anteilPruefen(0.2);
}

// A record another copy holds locked and a file the user made read-only are reported; the
// dialog stays open and the file keeps its value.
TEST_F(BundeslaenderTest, AFailedWriteIsReportedAndChangesNothing) {
    {
        ZweiteKopie andere(BulaDatei());
        ASSERT_EQ(andere.Status(), B_OK);
        ASSERT_EQ(andere.Sperren(1, CDate(1, 1, 1995)), B_OK);
        // The lock does not hinder reading: the dialog opens normally and only the write fails.
        auto dlg = Oeffnen();
        Tippen(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("30,0"));
        m_meldungen.boxes.clear();
        dlg->Speichern();
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_NE(m_meldungen.boxes[0].text.find("Datensatz erneuern"), std::string::npos)
            << m_meldungen.boxes[0].text;
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(dlg->Geaendert());
    }
    EXPECT_EQ(Gespeichert(1), 50);

    auto dlg = Oeffnen();
    Tippen(dlg.get(), CBundeslaenderDlg::IDC_BULA_PV_AG, QStringLiteral("30,0"));
    // Done after the dialog has opened and been edited, so the write is the first step to meet the
    // read-only file.
    ASSERT_EQ(chmod(BulaDatei().c_str(), 0444), 0);
    m_meldungen.boxes.clear();
    {
        // Kept to the one call: the capability returns at the end of the block, before anything
        // else touches the file.
        OhneSchreibrecht ohne;
        dlg->Speichern();
    }
    // Restored before the assertions, since a fatal one would leave the test with the file still
    // read-only.
    ASSERT_EQ(chmod(BulaDatei().c_str(), 0644), 0);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_NE(m_meldungen.boxes[0].text.find("Datensatz erneuern"), std::string::npos)
        << m_meldungen.boxes[0].text;
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Gespeichert(1), 50);
}

} // namespace
