// The program's message box as the GUI's message target of every layer, the progress box, the
// "Assertion-Error" box and the status line.
#include "platform/framework/bars.h"
#include "platform/framework/msgbox.h"
#include "platform/kit/tbprogress.h"
#include "qz_lib/wtools.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "shell/dialogs/meldungen_gui.h"
#include "shell/dialogs/messagebox.h"
#include "shell/dialogs/progress.h"
#include "tests/support/meldung_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Create shows the box without entering a modal loop, so a test can send events straight to it and
// read result() afterwards. RunModal would block before the test could act.
std::unique_ptr<CMessageBoxDlg> OpenBox(unsigned style, int timeout = MESSAGEBOX_TIMEOUT) {
    auto box = std::make_unique<CMessageBoxDlg>(QStringLiteral("Text"), QStringLiteral("Titel"),
                                                style, timeout);
    box->Create();
    return box;
}

// Relies on the three button ids following one another from IDC_MSG_LINKS: 0 is the left, 1 the
// middle and 2 the right button. An item that is not a push button gives null.
QPushButton* Button(QWidget* box, int index) {
    return qobject_cast<QPushButton*>(FindDlgItem(box, IDC_MSG_LINKS + index));
}

// Runs action on the modal box as soon as it is shown.
void OnModalBox(std::function<void(QWidget*)> action) {
    // Must be armed before the call that opens the box, because that call blocks until the box
    // ends. The timer has no parent; it polls every 5 ms until a modal box is found and then frees
    // itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            // Stopping comes before the action, since the action may let events through and a
            // second timeout would run it again. deleteLater keeps the timer, and with it the
            // running lambda and its captures, alive until control is back in the event loop.
            timer->stop();
            timer->deleteLater();
            action(box);
        }
    });
    timer->start();
}

// One button type, the low four bits of the style. The arrays run from left to right; an empty
// text means that the button is hidden, and its result 0 is then not compared. escape tells
// whether Escape and closing the window end the box.
struct TypFall {
    unsigned style;
    const char* texte[3];
    int ergebnisse[3];
    bool escape;
};

// Escape works for the types that offer Abbrechen and for the two rows without buttons, which
// could not be left by a click. Types 0, 2 and 4 have no cancel answer and must stay open.
const TypFall TYP_FAELLE[] = {
    {0x00, {"", "OK", ""}, {0, IDOK, 0}, false},
    {0x01, {"OK", "", "Abbrechen"}, {IDOK, 0, IDCANCEL}, true},
    {0x02, {"&Beenden", "&Nochmal", "&Ignorieren"}, {IDABORT, IDRETRY, IDIGNORE}, false},
    {0x03, {"&Ja", "&Nein", "Abbrechen"}, {IDYES, IDNO, IDCANCEL}, true},
    {0x04, {"&Ja", "", "&Nein"}, {IDYES, 0, IDNO}, false},
    {0x05, {"&Nochmal", "", "Abbrechen"}, {IDRETRY, 0, IDCANCEL}, true},
    {0x06, {"", "", ""}, {0, 0, 0}, true},
    {0x0F, {"", "", ""}, {0, 0, 0}, true},
};

TEST(DlgMessageBox, EachTypeShowsItsButtonsAndEndsWithTheirResults) {
    for (const TypFall& fall : TYP_FAELLE) {
        SCOPED_TRACE(fall.style);
        for (int i = 0; i < 3; ++i) {
            auto box = OpenBox(fall.style);
            QPushButton* knopf = Button(box.get(), i);
            ASSERT_NE(knopf, nullptr);
            EXPECT_EQ(knopf->isVisible(), *fall.texte[i] != '\0') << i;
            if (!knopf->isVisible())
                continue;
            EXPECT_EQ(knopf->text(), QString::fromUtf8(fall.texte[i]));
            QTest::mouseClick(knopf, Qt::LeftButton);
            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(box->result(), fall.ergebnisse[i]);
        }
        auto box = OpenBox(fall.style);
        QTest::keyClick(box.get(), Qt::Key_Escape);
        EXPECT_EQ(box->isVisible(), !fall.escape);
        if (fall.escape) {
            EXPECT_EQ(box->result(), IDCANCEL);
        }
        // Closing the window counts as Escape.
        box = OpenBox(fall.style);
        EXPECT_EQ(bool(box->windowFlags() & Qt::WindowCloseButtonHint), fall.escape);
        box->close();
        EXPECT_EQ(box->isVisible(), !fall.escape);
    }
}

TEST(DlgMessageBox, DefaultButtonTakesEnterAndTheFocus) {
    // The bits 0x300 ask for a place: 0x000 left, 0x100 middle, 0x200 right, and 0x300 falls back
    // to the left. If that place is hidden, a visible button takes over: 0x104 asks for the middle
    // of a Ja/Nein pair and gets index 2, and 0x200 with a lone OK gets index 1.
    struct Fall {
        unsigned style;
        int standard;
        int ergebnis;
    } const faelle[] = {
        {0x000, 1, IDOK},    {0x200, 1, IDOK},     {0x223, 2, IDCANCEL}, {0x103, 1, IDNO},
        {0x003, 0, IDYES},   {0x104, 2, IDNO},     {0x004, 0, IDYES},    {0x201, 2, IDCANCEL},
        {0x302, 0, IDABORT}, {0x202, 2, IDIGNORE},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.style);
        auto box = OpenBox(fall.style);
        EXPECT_EQ(box->DefaultIndex(), fall.standard);
        EXPECT_TRUE(Button(box.get(), fall.standard)->isDefault());
        QApplication::setActiveWindow(box.get());
        EXPECT_EQ(QApplication::focusWidget(), Button(box.get(), fall.standard));
        QTest::keyClick(box.get(), Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->result(), fall.ergebnis);
    }
}

TEST(DlgMessageBox, UnderlinedLetterAnswersWithoutAlt) {
    auto box = OpenBox(MB_YESNOCANCEL);
    // X is no button's letter and must leave the box open, so the N that follows closes it by its
    // own meaning and not as just any key.
    QTest::keyClick(box.get(), Qt::Key_X);
    EXPECT_TRUE(box->isVisible());
    QTest::keyClick(box.get(), Qt::Key_N);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), IDNO);
    box = OpenBox(MB_ABORTRETRYIGNORE);
    QTest::keyClick(box.get(), Qt::Key_I);
    EXPECT_EQ(box->result(), IDIGNORE);
}

TEST(DlgMessageBox, EnterDoesNothingWithoutButtons) {
    auto box = OpenBox(0x07);
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_TRUE(box->isVisible());
}

TEST(DlgMessageBox, AlignmentBitsAlignTheText) {
    // The bits 0xC00 carry the alignment: 0x400 left, 0x800 right, and both together count as
    // right. 0x1030 has neither, so its text stays centred.
    struct Fall {
        unsigned style;
        Qt::Alignment horizontal;
    } const faelle[] = {{0x000, Qt::AlignHCenter},
                        {0x430, Qt::AlignLeft},
                        {0x800, Qt::AlignRight},
                        {0xC00, Qt::AlignRight},
                        {0x1030, Qt::AlignHCenter}};
    for (const Fall& fall : faelle) {
        auto box = OpenBox(fall.style);
        auto* text = qobject_cast<QLabel*>(FindDlgItem(box.get(), IDC_MSG_TEXT));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, fall.horizontal) << fall.style;
        EXPECT_EQ(text->text(), "Text");
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
    }
}

// The x of the rightmost ink in each text line of a label whose text starts at its top.
std::vector<int> RightmostInkPerLine(QLabel* label, int lines) {
    // Takes the top left pixel of the drawn label for the background, so that pixel must be free
    // of text. Image pixels and widget coordinates are used as one, which needs a device pixel
    // ratio of 1.
    const QImage bild = label->grab().toImage();
    const QRgb grund = bild.pixel(0, 0);
    const int zeile = label->fontMetrics().lineSpacing();
    std::vector<int> rechts(static_cast<std::size_t>(lines), -1);
    for (int y = label->contentsRect().top(); y < bild.height(); ++y) {
        const auto nr = static_cast<std::size_t>((y - label->contentsRect().top()) / zeile);
        for (int x = 0; nr < rechts.size() && x < bild.width(); ++x) {
            if (bild.pixel(x, y) != grund)
                rechts[nr] = std::max(rechts[nr], x);
        }
    }
    return rechts;
}

TEST(DlgMessageBox, TabsLineTheValuesUpInOneColumn) {
    // The record manager's error box: labels of different widths, a tab, the value.
    CMessageBoxDlg box(QStringLiteral("Operation:\tW\nFehler:\tW\nZ:\tW"),
                       QStringLiteral("Fehler in Datei <a.btw>"), MB_ALIGN_LEFT,
                       MESSAGEBOX_TIMEOUT);
    box.Create();
    auto* text = qobject_cast<QLabel*>(FindDlgItem(&box, IDC_MSG_TEXT));
    ASSERT_NE(text, nullptr);
    // The lines end in the same letter W, so equal rightmost ink means that the values start at
    // the same x although the labels differ in width.
    const std::vector<int> rechts = RightmostInkPerLine(text, 3);
    const int label = text->fontMetrics().horizontalAdvance(QStringLiteral("Operation:"));
    EXPECT_GT(rechts[0], label);
    EXPECT_EQ(rechts[1], rechts[0]);
    EXPECT_EQ(rechts[2], rechts[0]);
}

TEST(DlgMessageBox, IconNibbleChoosesThePicture) {
    // The bits 0xF0 choose the picture. 0x00 shows the same one as 0x30, and 0x50 and 0xF0 show
    // the stop picture; 0xF3 adds type 3 to check that the button bits do not interfere.
    struct Fall {
        unsigned style;
        BildName bild;
    } const faelle[] = {
        {0x00, BildName::MSG_AUSRUF}, {0x10, BildName::MSG_STOP}, {0x20, BildName::MSG_FRAGE},
        {0x30, BildName::MSG_AUSRUF}, {0x40, BildName::MSG_INFO}, {0x50, BildName::MSG_STOP},
        {0xF3, BildName::MSG_STOP},
    };
    for (const Fall& fall : faelle) {
        auto box = OpenBox(fall.style);
        auto* bild = qobject_cast<QLabel*>(FindDlgItem(box.get(), IDC_MSG_BILD));
        ASSERT_NE(bild, nullptr);
        EXPECT_EQ(bild->pixmap().toImage(),
                  SldaBild(fall.bild, bild->devicePixelRatioF()).toImage())
            << fall.style;
        EXPECT_EQ(bild->size(), SldaBildGroesse(fall.bild));
        // Shown in its own colours, not greyed.
        const QImage soll = SldaBild(fall.bild).toImage();
        // The grab shows what is really painted, whereas pixmap() returns the stored picture and
        // would not reveal that a disabled label draws it greyed.
        const QImage ist = bild->grab().toImage();
        int verglichen = 0;
        for (int y = 0; y < soll.height(); y += 3) {
            for (int x = 0; x < soll.width(); x += 3) {
                // Half-transparent pixels are mixed with the background when painted, so the
                // comparison is limited to fully opaque ones.
                if (qAlpha(soll.pixel(x, y)) == 255) {
                    EXPECT_EQ(QColor(ist.pixel(x, y)), QColor(soll.pixel(x, y)));
                    ++verglichen;
                }
            }
        }
        // Guards against a loop that compared next to nothing. Taking every third pixel in both
        // directions, a 32 by 32 picture would give 11 * 11 = 121 samples, of which more than 20
        // must be opaque.
        EXPECT_GT(verglichen, 20);
    }
}

TEST(DlgMessageBox, PairOfButtonsSitsNearerTheMiddle) {
    auto drei = OpenBox(MB_YESNOCANCEL);
    auto zwei = OpenBox(MB_YESNO | MB_ICONSTOP);
    const QRect links = Button(zwei.get(), 0)->geometry();
    const QRect rechts = Button(zwei.get(), 2)->geometry();
    EXPECT_GT(links.left(), Button(drei.get(), 0)->geometry().left());
    EXPECT_LT(rechts.left(), Button(drei.get(), 2)->geometry().left());
    // QRect::right() is left + width - 1, so the middle computed here lies half a pixel off the
    // true one; the tolerance of 2 covers that and rounding in the layout.
    EXPECT_NEAR((links.left() + rechts.right()) / 2.0, zwei->width() / 2.0, 2.0);
    EXPECT_FALSE(links.intersects(rechts));
}

TEST(DlgMessageBox, SelfClosingBoxEndsByItsTimer) {
    auto box = OpenBox(MB_SELBSTSCHLIESSEND);
    auto* timer = box->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), MESSAGEBOX_TIMEOUT);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(box->height(), Button(box.get(), 0)->geometry().top());

    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(box->result(), IDCANCEL);

    QElapsedTimer uhr;
    uhr.start();
    // 30 ms replace the usual timeout and nobody answers, so the IDOK has to come from the timer.
    // The limit of 2000 ms is loose enough for a slow machine.
    CMessageBoxDlg warten(QStringLiteral("Bitte warten"), QString(), MB_SELBSTSCHLIESSEND, 30);
    EXPECT_EQ(warten.RunModal(), IDOK);
    EXPECT_LT(uhr.elapsed(), 2000);
}

TEST(DlgMessageBox, GuiMessagesAreModalWithTheProgramTitleOrTheirCaption) {
    std::vector<QString> captions;
    const auto answerNo = [&](QWidget* box) {
        captions.push_back(box->windowTitle());
        QTest::mouseClick(Button(box, 1), Qt::LeftButton);
    };
    OnModalBox(answerNo);
    EXPECT_EQ(GuiMeldungen().MessageBox("Frage?", "", MB_YESNOCANCEL), IDNO);
    OnModalBox(answerNo);
    EXPECT_EQ(GuiMeldungen().MessageBox("Frage?", "Eigene", MB_YESNOCANCEL), IDNO);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], QString::fromUtf8("Soldara '95 "));
    EXPECT_EQ(ProgramTitle(), captions[0]);
    EXPECT_EQ(captions[1], "Eigene");
}

TEST(DlgMessageBox, FrameworkMessagesGoThroughTheProgramsBox) {
    QString caption;
    unsigned buttons = 0;
    OnModalBox([&](QWidget* box) {
        caption = box->windowTitle();
        // Counts hidden buttons as well, since findChildren does not look at visibility; hence the
        // lower bound below instead of an exact number.
        buttons = box->findChildren<QPushButton*>().size();
        QTest::keyClick(box, Qt::Key_Return);
    });
    InstallGuiMeldungen();
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Datei fehlt"), MB_OK | MB_ICONSTOP, 1234), IDOK);
    UninstallGuiMeldungen();
    EXPECT_EQ(caption, "Soldara '95 ");
    EXPECT_GE(buttons, 1u);
}

TEST(DlgMessageBox, TheRecorderSeesTheMessagesOfEveryLayerUnchanged) {
    MeldungRecorder recorder;
    recorder.SetNextAnswer(IDRETRY);
    EXPECT_EQ(Meldungen().MessageBox(LoadStr(IDS_AENDERUNGEN_SPEICHERN), "", 0x1223), IDRETRY);
    Meldungen().MessageBox("b", "Eigene", 0x30);
    AfxMessageBox(QStringLiteral("Datei fehlt"), MB_OK | MB_ICONSTOP, 1234);
    ASSERT_EQ(recorder.boxes.size(), 3u);
    EXPECT_EQ(recorder.boxes[0].text, LoadStr(IDS_AENDERUNGEN_SPEICHERN));
    EXPECT_EQ(recorder.boxes[0].caption, "");
    EXPECT_EQ(recorder.boxes[0].style, 0x1223u);
    EXPECT_EQ(recorder.boxes[1].caption, "Eigene");
    EXPECT_EQ(recorder.boxes[2].text, "Datei fehlt");
    EXPECT_EQ(recorder.boxes[2].style, MB_OK | MB_ICONSTOP);
}

TEST(DlgAssertion, BoxShowsExpressionModuleAndLineAndGivesTheFocusBack) {
    EXPECT_EQ(AssertionText("pCombo NE NULL", "stbtools.cpp", 77),
              "Expression:\tpCombo NE NULL\nDatei:\t\tstbtools.cpp\nZeile:\t\t77");
    QWidget fenster;
    auto* feld = new QLineEdit(&fenster);
    new QLineEdit(&fenster);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    feld->setFocus();
    QString caption;
    QString text;
    QImage bild;
    OnModalBox([&](QWidget* box) {
        caption = box->windowTitle();
        text = qobject_cast<QLabel*>(FindDlgItem(box, IDC_MSG_TEXT))->text();
        bild = qobject_cast<QLabel*>(FindDlgItem(box, IDC_MSG_BILD))->pixmap().toImage();
        QTest::keyClick(box, Qt::Key_Return);
    });
    InstallGuiMeldungen();
    CheckAssert(false, "m_pCWnd NE NULL", "wtools.cpp", 12);
    UninstallGuiMeldungen();
    EXPECT_EQ(caption, "Assertion-Error");
    EXPECT_EQ(text, "Expression:\tm_pCWnd NE NULL\nDatei:\t\twtools.cpp\nZeile:\t\t12");
    EXPECT_EQ(bild, SldaBild(BildName::MSG_STOP).toImage());
    // The window may become active again through events that arrive after CheckAssert has
    // returned, so the focus is awaited for up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == feld; }, 1000));
}

TEST(DlgStatusLine, TextGoesToTheFramesStatusBarAndIsRestored) {
    CStatusBar leiste;
    leiste.SetIndicators({0});
    std::int16_t leerlauf = 1;
    InstallGuiMeldungen();
    SetStatusWindow(&leiste, &leerlauf);
    CSavedStatusText gesichert;
    SaveStatusText(gesichert);
    EXPECT_EQ(gesichert.m_sText, LoadStr(IDS_IDLE_MESSAGE)); // idle: the idle prompt is saved
    SetStatusTextId(IDS_VIRENKONTROLLE);
    EXPECT_EQ(leiste.GetMessageText().toStdString(), LoadStr(IDS_VIRENKONTROLLE));
    EXPECT_EQ(leerlauf, 0);
    EXPECT_EQ(Meldungen().StatusText(), LoadStr(IDS_VIRENKONTROLLE));
    RestoreStatusText(gesichert);
    EXPECT_EQ(leiste.GetMessageText().toStdString(), LoadStr(IDS_IDLE_MESSAGE));
    // The message target was given the address of a local variable, which must not be kept past
    // the end of this function.
    SetStatusIdleFlag(nullptr);
    UninstallGuiMeldungen();
}

TEST(DlgStatusLine, MissingWindowRaisesTheInternalErrorBox) {
    MeldungRecorder recorder;
    // Setting no window on the GUI target itself raises nothing. The assertions come from writing
    // the text, from reading it and from the free function SetStatusWindow, in that order; reading
    // still returns an empty text.
    GuiMeldungen().SetStatusWindow(nullptr);
    GuiMeldungen().SetStatusText("x");
    EXPECT_EQ(GuiMeldungen().StatusText(), "");
    SetStatusWindow(nullptr, nullptr);
    ASSERT_EQ(recorder.assertions.size(), 3u);
    EXPECT_EQ(recorder.assertions[0].expression, "m_pCWnd NE NULL");
    EXPECT_EQ(recorder.assertions[1].expression, "m_pCWnd NE NULL");
    EXPECT_EQ(recorder.assertions[2].expression, "pCWnd NE NULL");
}

TEST(DlgAssertion, GoesToTheRecorderInTests) {
    MeldungRecorder recorder;
    CheckAssert(false, "0", "modul.cpp", 5);
    ASSERT_EQ(recorder.assertions.size(), 1u);
    EXPECT_EQ(recorder.assertions[0].module, "modul.cpp");
}

// --- Progress box ---

void PostKey(QWidget* target, int key) {
    // The queue takes ownership of the event and deletes it after delivery, so it must come from
    // the heap. Unlike with QTest::keyClick, nothing happens until events are processed, which the
    // progress box does inside Step.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

TEST(DlgProgress, StepMovesTheBarAndStopsAtTheUpperBound) {
    CProgressDlg box;
    box.Start(QStringLiteral("Prüfung läuft"), QStringLiteral("Virencheck"), 0, 0, 20, 1);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QWidget::mouseGrabber(), &box);
    EXPECT_EQ(box.Bar()->Lower(), 0);
    EXPECT_EQ(box.Bar()->Upper(), 20);
    EXPECT_EQ(box.Bar()->Position(), 0);
    EXPECT_TRUE(box.Bar()->KitStyle() & TbProgress::STYLE_PERCENT);
    EXPECT_EQ(box.Bar()->BarColor(), QApplication::palette().color(QPalette::Highlight));
    EXPECT_FALSE(FindDlgItem(&box, IDC_PROGRESS_INFO)->isVisible());
    EXPECT_FALSE(FindDlgItem(&box, IDC_PROGRESS_START)->isVisible());
    // Five steps more than the range holds: steps 21 to 25 leave the bar at 20, and Step goes on
    // reporting that the work is running.
    for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(box.Step(), PROGRESS_LAEUFT);
        EXPECT_EQ(box.Bar()->Position(), std::min(i, 20));
    }
    // A message while the box is open can be answered with the mouse.
    QWidget* grabberDuringBox = &box;
    // grabberDuringBox starts as the progress box, so the check for null fails if this action
    // never runs. A grab that lasted would send the clicks meant for the message to the progress
    // box.
    OnModalBox([&](QWidget* meldung) {
        grabberDuringBox = QWidget::mouseGrabber();
        QTest::keyClick(meldung, Qt::Key_Return);
    });
    GuiMeldungen().MessageBox("Druckerfehler", "", MB_OK);
    EXPECT_EQ(grabberDuringBox, nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), &box);
    box.Close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(DlgProgress, SpaceEscapeAndTheCancelButtonCancelButTheBoxStays) {
    QWidget anderes;
    anderes.show();
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        CProgressDlg box;
        box.Start(QStringLiteral("Text"), QString(), 0, 0, 20, 1);
        EXPECT_EQ(box.windowTitle(), ProgramTitle());
        EXPECT_EQ(box.Step(), PROGRESS_LAEUFT);
        if (weg == 0) {
            // The key is addressed to another window and still has to cancel, so the box must
            // notice keys that are not sent to it.
            PostKey(&anderes, Qt::Key_Space);
        } else if (weg == 1) {
            PostKey(&anderes, Qt::Key_Escape);
        } else {
            QWidget* knopf = FindDlgItem(&box, IDCANCEL);
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
        // Step lets the waiting events through before it reports, so a key posted earlier already
        // counts in this call. The cancellation is remembered for the next Step, and taking the
        // box down is left to the caller.
        EXPECT_EQ(box.Step(), PROGRESS_ABGEBROCHEN);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.Step(), PROGRESS_ABGEBROCHEN);
    }
}

TEST(DlgProgress, OptionFlags) {
    CProgressDlg ohneBalken;
    ohneBalken.Start(QStringLiteral("Drucke"), QString(), PROGRESS_OHNE_BALKEN | 0x400, 0, 5, 1);
    EXPECT_FALSE(ohneBalken.Bar()->isVisible());
    const QRect text = FindDlgItem(&ohneBalken, IDC_PROGRESS_TEXT)->geometry();
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it: the text reaches down to the next label without a gap.
    EXPECT_EQ(text.bottom() + 1, FindDlgItem(&ohneBalken, IDC_PROGRESS_START)->geometry().top());
    EXPECT_TRUE(qobject_cast<QLabel*>(FindDlgItem(&ohneBalken, IDC_PROGRESS_TEXT))->alignment() &
                Qt::AlignLeft);
    ohneBalken.Step();
    // Without a bar, Step does not count: the position stays at the lower bound 0 instead of going
    // to 1.
    EXPECT_EQ(ohneBalken.Position(), 0);
    ohneBalken.SetInfoText(QStringLiteral("Seite 1"));
    EXPECT_TRUE(FindDlgItem(&ohneBalken, IDC_PROGRESS_INFO)->isVisible());

    CProgressDlg ohneAbbrechen;
    ohneAbbrechen.Start(QStringLiteral("x"), QString(), PROGRESS_OHNE_ABBRECHEN, 0, 5, 1);
    EXPECT_FALSE(FindDlgItem(&ohneAbbrechen, IDCANCEL)->isVisible());
    PostKey(&ohneAbbrechen, Qt::Key_Space);
    EXPECT_EQ(ohneAbbrechen.Step(), PROGRESS_LAEUFT);

    CProgressDlg mitWerten;
    mitWerten.Start(QStringLiteral("x"), QString(), PROGRESS_WERTE | PROGRESS_BALKEN_EIGEN, 2, 8,
                    3);
    EXPECT_FALSE(mitWerten.Bar()->KitStyle() & TbProgress::STYLE_PERCENT);
    EXPECT_TRUE(FindDlgItem(&mitWerten, IDC_PROGRESS_ENDE)->isVisible());
    mitWerten.Step();
    // The bar starts at the lower bound and moves by the given step: 2 + 3 = 5.
    EXPECT_EQ(mitWerten.Bar()->Position(), 5);
    const auto text_of = [&](int id) {
        return qobject_cast<QLabel*>(FindDlgItem(&mitWerten, id))->text();
    };
    EXPECT_TRUE(text_of(IDC_PROGRESS_WERT).startsWith('5'))
        << text_of(IDC_PROGRESS_WERT).toStdString();
    EXPECT_TRUE(text_of(IDC_PROGRESS_ENDE).startsWith('8'));
}

} // namespace
