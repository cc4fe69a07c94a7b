// Memo files and the memo editor.
#include "shell/dialogs/memo.h"
#include "shell/dialogs/memodatei.h"

#include "platform/kit/tbsuperbtn.h"
#include "platform/kit/tstatusbar.h"
#include "resources/befehle.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so CR LF pairs reach the comparison unchanged on every
// platform. A file that cannot be opened gives an empty string, which is why tests that care about
// existence ask fs::exists as well.
std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

// Replaces earlier content. The stream is a temporary that is closed at the end of the statement,
// so the bytes are in the file before the next line of the test reads it.
void Schreiben(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Gives each test its own directory and a recorder that answers message boxes in place of a user.
// Answers are queued with SetNextAnswer before the action that asks, and boxes keeps what was
// shown, in order.
class DlgMemo : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its directory.
    void SetUp() override { ASSERT_TRUE(m_temp.Ok()); }

    // Create shows the editor without blocking, so the test goes on at once and reads the outcome
    // from isVisible and result. The title is fixed; only the number chooses the file.
    std::unique_ptr<CMemoDlg> Editor(std::int32_t nummer) {
        auto dlg =
            std::make_unique<CMemoDlg>(QStringLiteral("Anna Muster"), MemoPath(nummer, m_sDir));
        dlg->Create();
        return dlg;
    }

    TempDir m_temp{"dlg-memo"};
    // Must stay below m_temp, because members are initialised in the order of declaration. The
    // slash is needed since MemoPath puts the file name directly behind the directory.
    std::string m_sDir = m_temp.Path() + "/";
    MeldungRecorder m_recorder;
};

TEST_F(DlgMemo, PathIsTheNumberInEightHexDigits) {
    // 26 is 1A in hexadecimal, padded with zeros to eight digits.
    EXPECT_EQ(MemoPath(26, "/d/"), "/d/0000001A.MMO");
    EXPECT_EQ(MemoPath(0, "/d/"), "/d/00000000.MMO");
    EXPECT_EQ(MemoPath(0x7FFFFFFF, ""), "7FFFFFFF.MMO");
    // A negative number is written as its unsigned 32-bit pattern, so -1 gives eight F and no
    // minus sign.
    EXPECT_EQ(MemoPath(-1, ""), "FFFFFFFF.MMO");
}

TEST_F(DlgMemo, FileHoldsCodePage1252WithCrLf) {
    const std::string pfad = MemoPath(26, m_sDir);
    const QString text = QString::fromUtf8("Größe: 5 €\n\tÄrger\n");
    EXPECT_EQ(SaveMemoFile(pfad, text), MemoSchreiben::GESCHRIEBEN);
    // The literal is split after \xDF because the following e is itself a hex digit and would be
    // read as part of the escape. Each character takes one byte, the euro sign being 0x80, and
    // each \n becomes \r\n.
    EXPECT_EQ(Lesen(pfad), "Gr\xF6\xDF"
                           "e: 5 \x80\r\n\t\xC4rger\r\n");
    QString gelesen;
    EXPECT_EQ(LoadMemoFile(pfad, gelesen), MemoLesen::GELESEN);
    // Loading turns CR LF back into \n, so the text survives the round trip unchanged.
    EXPECT_EQ(gelesen, text);
}

TEST_F(DlgMemo, RefusedCharacterAndTooLongTextLeaveTheFile) {
    const std::string pfad = MemoPath(1, m_sDir);
    Schreiben(pfad, "alt");
    // The arrow has no place in code page 1252, so the save is refused as a whole instead of
    // writing a substitute character.
    EXPECT_EQ(SaveMemoFile(pfad, QString::fromUtf8("Pfeil → hier")),
              MemoSchreiben::ZEICHEN_UNGUELTIG);
    EXPECT_EQ(SaveMemoFile(pfad, QString(30001, 'x')), MemoSchreiben::ZU_LANG);
    EXPECT_EQ(SaveMemoFile(pfad, QString(14999, 'x') + "\n"), MemoSchreiben::GESCHRIEBEN);
    // 14999 letters and one line break, which counts as two bytes, make 15001.
    EXPECT_EQ(Lesen(pfad).size(), 15001u);
    Schreiben(pfad, "alt");
    // Each line break takes two bytes in the file.
    EXPECT_EQ(SaveMemoFile(pfad, QString(15000, '\n')), MemoSchreiben::GESCHRIEBEN);
    // 15000 breaks fill the limit of 30000 bytes exactly; one more would need 30002. The size read
    // afterwards is still that of the previous save, so the refused one did not touch the file.
    EXPECT_EQ(SaveMemoFile(pfad, QString(15001, '\n')), MemoSchreiben::ZU_LANG);
    EXPECT_EQ(Lesen(pfad).size(), 30000u);
}

TEST_F(DlgMemo, EmptyMissingAndOversizedFiles) {
    const std::string pfad = MemoPath(2, m_sDir);
    // Filled beforehand so that the empty text after the failed load proves that LoadMemoFile
    // clears its output.
    QString text = QStringLiteral("vorher");
    EXPECT_EQ(LoadMemoFile(pfad, text), MemoLesen::KEINE_DATEI);
    EXPECT_TRUE(text.isEmpty());
    // Saving an empty text creates a file of zero bytes and does not remove the memo. Loading it
    // then reports GELESEN, which keeps an empty memo distinct from a missing one.
    EXPECT_EQ(SaveMemoFile(pfad, QString()), MemoSchreiben::GESCHRIEBEN);
    EXPECT_TRUE(fs::exists(pfad));
    EXPECT_EQ(fs::file_size(pfad), 0u);
    EXPECT_EQ(LoadMemoFile(pfad, text), MemoLesen::GELESEN);
    EXPECT_TRUE(text.isEmpty());
    Schreiben(pfad, std::string(30000, 'a'));
    EXPECT_EQ(LoadMemoFile(pfad, text), MemoLesen::GELESEN);
    EXPECT_EQ(text.size(), 30000);
    // One byte over the limit: nothing is loaded, not even the first 30000 bytes, and the text
    // from the previous load is cleared.
    Schreiben(pfad, std::string(30001, 'a'));
    EXPECT_EQ(LoadMemoFile(pfad, text), MemoLesen::ZU_LANG);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(DlgMemo, TemporaryMemoMovesToTheNewNumberOrIsDeleted) {
    // Number 0 is the place of the temporary memo. FinishTemporaryMemo moves it to the number
    // given, or deletes it when that number is 0; it returns 0 for success and 1 for failure.
    const std::string temp = MemoPath(0, m_sDir);
    Schreiben(temp, "neu");
    EXPECT_EQ(FinishTemporaryMemo(26, m_sDir), 0);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(Lesen(m_sDir + "0000001A.MMO"), "neu");

    // Never over a memo the number already has.
    Schreiben(temp, "zweiter");
    EXPECT_EQ(FinishTemporaryMemo(26, m_sDir), 1);
    EXPECT_EQ(Lesen(m_sDir + "0000001A.MMO"), "neu");
    EXPECT_EQ(Lesen(temp), "zweiter");
    ASSERT_EQ(m_recorder.boxes.size(), 1u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_MEMO_NICHT_UMBENANNT));
    // The caption names the file that stayed behind, here the temporary one and not the target.
    EXPECT_EQ(m_recorder.boxes[0].caption, temp);
    EXPECT_EQ(m_recorder.boxes[0].style, 0u);

    EXPECT_EQ(FinishTemporaryMemo(0, m_sDir), 0);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(FinishTemporaryMemo(0, m_sDir), 0); // nothing left to delete
    EXPECT_EQ(FinishTemporaryMemo(5, m_sDir), 1); // nothing to move
    // Of the last three calls only the move without a source added a box. Deleting a temporary
    // memo that does not exist counts as success and stays silent.
    EXPECT_EQ(m_recorder.boxes.size(), 2u);

    fs::create_directory(temp); // cannot be deleted as a file
    EXPECT_EQ(FinishTemporaryMemo(0, m_sDir), 1);
    ASSERT_EQ(m_recorder.boxes.size(), 3u);
    EXPECT_EQ(m_recorder.boxes[2].text, LoadStr(IDS_MEMO_NICHT_GELOESCHT));
}

TEST_F(DlgMemo, AMemoLeftUnderANumberIsSetAsideWithoutOverwriting) {
    const std::string pfad = MemoPath(4, m_sDir);
    EXPECT_EQ(SetMemoAside(4, m_sDir), 0); // nothing there
    // Two rounds on the same number show that the suffix counts up: the first memo goes to .alt1
    // and the second to .alt2, so neither replaces the other.
    for (const char* inhalt : {"erste", "zweite"}) {
        Schreiben(pfad, inhalt);
        EXPECT_EQ(SetMemoAside(4, m_sDir), 0);
        EXPECT_FALSE(fs::exists(pfad));
    }
    EXPECT_EQ(Lesen(pfad + ".alt1"), "erste");
    EXPECT_EQ(Lesen(pfad + ".alt2"), "zweite");
    // The temporary memo now moves to the freed number.
    Schreiben(MemoPath(0, m_sDir), "neu");
    EXPECT_EQ(FinishTemporaryMemo(4, m_sDir), 0);
    EXPECT_EQ(Lesen(pfad), "neu");
    EXPECT_TRUE(m_recorder.boxes.empty());

    // A memo name that can be neither moved nor deleted is reported with its path.
    Schreiben(m_sDir + "datei", "");
    // Uses a plain file as if it were a directory, so every path below it fails. That forces the
    // error branches without depending on access rights.
    const std::string keinVerzeichnis = m_sDir + "datei/";
    EXPECT_EQ(SetMemoAside(4, keinVerzeichnis), 1);
    EXPECT_EQ(DeleteMemo(4, keinVerzeichnis), 1);
    ASSERT_EQ(m_recorder.boxes.size(), 2u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_MEMO_NICHT_BEISEITE));
    EXPECT_EQ(m_recorder.boxes[1].text, LoadStr(IDS_MEMO_LOESCHEN_FEHLER));
    EXPECT_EQ(m_recorder.boxes[1].caption, MemoPath(4, keinVerzeichnis));
}

TEST_F(DlgMemo, EditMemoRunsModallyOnTheNumbersFile) {
    QString titel;
    // EditMemo blocks until the editor is closed, so the input has to come from a timer started
    // beforehand. It polls every 5 ms until the active modal widget is the memo editor.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* dlg = qobject_cast<CMemoDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Stopped before the commands are sent, so it cannot fire a second time while they run.
        timer->stop();
        timer->deleteLater();
        titel = dlg->windowTitle();
        QTest::keyClicks(dlg->Edit(), "Neue Notiz");
        dlg->SendCommand(ID_MEMO_SPEICHERN);
        // The text was saved just before, so leaving asks nothing; the empty recorder below
        // confirms it.
        dlg->SendCommand(ID_MEMO_BEENDEN);
    });
    timer->start();
    EXPECT_EQ(EditMemo(0, QStringLiteral("Neuer Mitarbeiter"), m_sDir), MEMO_GESPEICHERT);
    EXPECT_EQ(titel, "Neuer Mitarbeiter");
    EXPECT_EQ(Lesen(m_sDir + "00000000.MMO"), "Neue Notiz");
    EXPECT_TRUE(m_recorder.boxes.empty());
}

TEST_F(DlgMemo, LeavingWithoutSavingKeepsTheFile) {
    Schreiben(MemoPath(26, m_sDir), "Alt\r\nZeile");
    auto dlg = Editor(26);
    EXPECT_EQ(dlg->windowTitle(), "Anna Muster");
    EXPECT_EQ(dlg->Edit()->toPlainText(), "Alt\nZeile");
    // Filling the editor from the file does not count as a change; only the typing that follows
    // does.
    EXPECT_FALSE(dlg->Changed());
    QTest::keyClicks(dlg->Edit(), "neu");
    EXPECT_TRUE(dlg->Changed());
    // Has to be queued before the command, because the question is asked and answered while
    // SendCommand runs.
    m_recorder.SetNextAnswer(IDNO);
    dlg->SendCommand(ID_MEMO_BEENDEN);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), MEMO_NICHT_GESPEICHERT);
    ASSERT_EQ(m_recorder.boxes.size(), 1u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_AENDERUNGEN_SPEICHERN));
    // The same style as in the other edit dialogs, as a number: 0x3 for Yes/No/Cancel, 0x20 for
    // the question icon and 0x200 for the third button, Cancel, as default.
    EXPECT_EQ(m_recorder.boxes[0].style, 0x223u);
    EXPECT_EQ(Lesen(MemoPath(26, m_sDir)), "Alt\r\nZeile");
}

TEST_F(DlgMemo, SaveThenTypeThenLeaveKeepsTheSavedText) {
    auto dlg = Editor(7);
    QTest::keyClicks(dlg->Edit(), "eins");
    QTest::mouseClick(dlg->Button(0), Qt::LeftButton); // "&SAVE"
    EXPECT_TRUE(dlg->Saved());
    EXPECT_FALSE(dlg->Changed());
    QTest::keyClicks(dlg->Edit(), "zwei");
    m_recorder.SetNextAnswer(IDNO);
    // Escape takes the same way out as the exit command, including the question about the unsaved
    // "zwei".
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    // The result tells whether the file was written at all while the editor was open, not whether
    // the last changes were kept. One earlier save is enough, even when the final answer is No.
    EXPECT_EQ(dlg->result(), MEMO_GESPEICHERT);
    EXPECT_EQ(Lesen(MemoPath(7, m_sDir)), "eins");
}

TEST_F(DlgMemo, AnsweringYesSavesAndCancelStays) {
    auto dlg = Editor(0);
    QTest::keyClicks(dlg->Edit(), "temp");
    // Cancel leaves both the editor and its unsaved text in place, so the next attempt to leave
    // asks again and uses the second answer.
    m_recorder.SetNextAnswer(IDCANCEL);
    dlg->SendCommand(ID_MEMO_BEENDEN);
    EXPECT_TRUE(dlg->isVisible());
    m_recorder.SetNextAnswer(IDYES);
    QTest::mouseClick(dlg->Button(6), Qt::LeftButton); // "EXIT"
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), MEMO_GESPEICHERT);
    EXPECT_EQ(Lesen(MemoPath(0, m_sDir)), "temp");
}

TEST_F(DlgMemo, UnsavableTextIsRefusedAndStillCountsAsChanged) {
    auto dlg = Editor(3);
    // Ł and ź are missing from code page 1252, though ó is in it. Text set by the program counts
    // as a change just like typed text.
    dlg->Edit()->setPlainText(QString::fromUtf8("Łódź"));
    dlg->Save();
    ASSERT_EQ(m_recorder.boxes.size(), 1u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_ZEICHEN_UNGUELTIG));
    EXPECT_FALSE(fs::exists(MemoPath(3, m_sDir)));
    EXPECT_TRUE(dlg->Changed());
    EXPECT_FALSE(dlg->Saved());
    m_recorder.SetNextAnswer(IDYES); // saving fails again: the editor stays open
    dlg->Leave();
    EXPECT_TRUE(dlg->isVisible());
    // No gives up the text that cannot be saved. Since no save ever succeeded, the result is
    // MEMO_NICHT_GESPEICHERT.
    m_recorder.SetNextAnswer(IDNO);
    dlg->Leave();
    EXPECT_EQ(dlg->result(), MEMO_NICHT_GESPEICHERT);
}

TEST_F(DlgMemo, OversizedFileOpensEmptyWithAMessage) {
    Schreiben(MemoPath(9, m_sDir), std::string(30001, 'a'));
    // The message already appears while Editor runs, because the file is loaded before it returns.
    auto dlg = Editor(9);
    EXPECT_TRUE(dlg->Edit()->toPlainText().isEmpty());
    ASSERT_EQ(m_recorder.boxes.size(), 1u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_LESEFEHLER));
    // The editor is empty although the file is not, yet this must not count as a change of the
    // user's.
    EXPECT_FALSE(dlg->Changed());
}

TEST_F(DlgMemo, TabAndEnterGoIntoTheMemo) {
    auto dlg = Editor(4);
    // Qt reports a focus widget only for the active window, so the window is activated before the
    // focus is checked.
    QApplication::setActiveWindow(dlg.get());
    EXPECT_EQ(QApplication::focusWidget(), dlg->Edit());
    QTest::keyClicks(dlg->Edit(), "a");
    QTest::keyClick(dlg->Edit(), Qt::Key_Tab);
    QTest::keyClick(dlg->Edit(), Qt::Key_Return);
    QTest::keyClicks(dlg->Edit(), "b");
    // Tab and Return were typed as text: neither moved the focus nor closed the dialog.
    EXPECT_EQ(dlg->Edit()->toPlainText(), "a\t\nb");
    EXPECT_TRUE(dlg->isVisible());
    // Enter outside the edit moves on to the next control.
    dlg->Button(2)->setFocus();
    QTest::keyClick(dlg->Button(2), Qt::Key_Return);
    // Return on a button neither presses it nor closes the dialog; the focus goes from button 2 to
    // button 3.
    EXPECT_EQ(QApplication::focusWidget(), dlg->Button(3));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Edit()->toPlainText(), "a\t\nb");
    dlg->Save();
    EXPECT_EQ(Lesen(MemoPath(4, m_sDir)), "a\t\r\nb");
}

TEST_F(DlgMemo, EditCommandsWorkOnTheSelection) {
    auto dlg = Editor(5);
    dlg->Edit()->setPlainText(QStringLiteral("Hallo Welt"));
    QTextCursor cursor = dlg->Edit()->textCursor();
    cursor.setPosition(0);
    // Positions 0 to 6 cover "Hallo " with its space, so that "Welt" remains after the cut.
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    dlg->Edit()->setTextCursor(cursor);
    dlg->SendCommand(ID_MEMO_AUSSCHNEIDEN);
    EXPECT_EQ(dlg->Edit()->toPlainText(), "Welt");
    // The cut leaves the cursor at position 0, so pasting there restores the whole text.
    dlg->SendCommand(ID_MEMO_EINFUEGEN);
    EXPECT_EQ(dlg->Edit()->toPlainText(), "Hallo Welt");
    // Undo takes back only the last step, the paste, and not the cut before it.
    dlg->SendCommand(ID_MEMO_RUECKGAENGIG);
    EXPECT_EQ(dlg->Edit()->toPlainText(), "Welt");
    cursor = dlg->Edit()->textCursor();
    cursor.setPosition(0);
    // Selects "We", so deleting leaves "lt".
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    dlg->Edit()->setTextCursor(cursor);
    dlg->SendCommand(ID_MEMO_LOESCHEN);
    EXPECT_EQ(dlg->Edit()->toPlainText(), "lt");

    // The menu entries are reached by position, so reordering the menu bar or its menus breaks
    // these lines.
    QMenu* datei = dlg->MenuBar()->actions().at(0)->menu();
    ASSERT_NE(datei, nullptr);
    datei->actions().at(0)->trigger(); // "&Speichern"
    EXPECT_EQ(Lesen(MemoPath(5, m_sDir)), "lt");
    EXPECT_TRUE(dlg->Saved());
    datei->actions().at(1)->trigger(); // "&Beenden"
    EXPECT_EQ(dlg->result(), MEMO_GESPEICHERT);
}

TEST_F(DlgMemo, PictureButtonsRunTheirCommandAndGiveTheFocusBack) {
    auto dlg = Editor(11);
    QApplication::setActiveWindow(dlg.get());
    QTest::keyClicks(dlg->Edit(), "Notiz");
    // Real presses: the button takes the focus on the press and runs its command on release.
    QTest::mousePress(dlg->Button(0), Qt::LeftButton); // "&SAVE"
    // Checked between press and release, while the button still holds the focus; this shows that
    // the later return to the edit is a real change.
    EXPECT_EQ(QApplication::focusWidget(), dlg->Button(0));
    QTest::mouseRelease(dlg->Button(0), Qt::LeftButton);
    EXPECT_EQ(Lesen(MemoPath(11, m_sDir)), "Notiz");
    // The focus may come back only after further events, so the test lets the event loop run for
    // up to a second instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->Edit(); }, 1000));

    QTest::keyClicks(dlg->Edit(), " mehr");
    // With Cancel the editor stays open, so the focus has to return to the edit after the exit
    // button as well.
    m_recorder.SetNextAnswer(IDCANCEL);
    QTest::mousePress(dlg->Button(6), Qt::LeftButton); // "EXIT"
    QTest::mouseRelease(dlg->Button(6), Qt::LeftButton);
    ASSERT_EQ(m_recorder.boxes.size(), 1u);
    EXPECT_EQ(m_recorder.boxes[0].text, LoadStr(IDS_AENDERUNGEN_SPEICHERN));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->Edit(); }, 1000));
}

TEST_F(DlgMemo, StatusLineShowsTheButtonsAndMenusTexts) {
    auto dlg = Editor(6);
    EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(IDS_HILFE_MIT_F1));
    // The right button shows the text without running the command.
    QTest::mousePress(dlg->Button(0), Qt::RightButton);
    EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(IDS_MEMO_SPEICHERN_STATUS));
    QTest::mouseRelease(dlg->Button(0), Qt::RightButton);
    // No file was written, so the right button did not run the save command.
    EXPECT_FALSE(fs::exists(MemoPath(6, m_sDir)));
    // Only pressed and never released: the text is shown on the press, while the exit command
    // would run on the release and close the editor.
    QTest::mousePress(dlg->Button(6), Qt::LeftButton);
    EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(IDS_MEMO_BEENDEN_STATUS));

    // Highlighted menu items show their texts, popups and "&?" the idle text.
    QMenu* datei = dlg->MenuBar()->actions().at(0)->menu();
    QMenu* bearbeiten = dlg->MenuBar()->actions().at(1)->menu();
    ASSERT_NE(datei, nullptr);
    ASSERT_NE(bearbeiten, nullptr);
    // Each row names a menu, the index of an entry in its actions() and the text expected in the
    // status line. Separators count in that index too.
    struct Fall {
        QMenu* menu;
        int eintrag;
        unsigned text;
    } const faelle[] = {{datei, 0, IDS_MEMO_SPEICHERN_STATUS},
                        {datei, 1, IDS_MEMO_BEENDEN_STATUS},
                        {bearbeiten, 0, IDS_MEMO_RUECKGAENGIG_STATUS},
                        {bearbeiten, 2, IDS_MEMO_AUSSCHNEIDEN_STATUS},
                        {bearbeiten, 5, IDS_MEMO_LOESCHEN_STATUS}};
    for (const Fall& fall : faelle) {
        // Opened from the menu bar, as the user opens it.
        dlg->MenuBar()->setActiveAction(fall.menu->menuAction());
        ASSERT_TRUE(fall.menu->isVisible());
        // Highlights the entry without triggering it, so the status text changes but no command
        // runs.
        fall.menu->setActiveAction(fall.menu->actions().at(fall.eintrag));
        EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(fall.text));
        // Closing the menu must bring the idle text back; otherwise the text of the last entry
        // would stay in the status line.
        fall.menu->hide();
        EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(IDS_HILFE_MIT_F1));
    }
    // Opens the second menu without highlighting an entry in it, which leaves the idle text in
    // place.
    dlg->MenuBar()->setActiveAction(dlg->MenuBar()->actions().at(1));
    EXPECT_EQ(dlg->StatusLine()->PaneText(0).toStdString(), LoadStr(IDS_HILFE_MIT_F1));
    EXPECT_EQ(dlg->CommandStatusText(ID_HELP).toStdString(), LoadStr(IDS_HILFE_MIT_F1));
}

TEST_F(DlgMemo, LayoutFollowsTheSize) {
    auto dlg = Editor(8);
    dlg->resize(700, 500);
    const QRect status = dlg->StatusLine()->geometry();
    const QRect edit = dlg->Edit()->geometry();
    // QRect::bottom() and right() name the last pixel inside, so a rectangle that ends at the edge
    // gives the height or width minus 1, such as 699 for a width of 700.
    EXPECT_EQ(status.bottom(), dlg->height() - 1);
    EXPECT_EQ(status.width(), 700);
    EXPECT_EQ(edit.right(), 699);
    EXPECT_EQ(edit.bottom() + 1, status.top());
    const QRect leiste = FindDlgItem(dlg.get(), IDC_MEMO_LEISTE)->geometry();
    EXPECT_LT(leiste.left(), 0);
    // The bar sticks out by the same amount on both sides: with a left of -2, for example, it
    // would have to end 2 pixels beyond 700.
    EXPECT_EQ(leiste.right() + 1 - 700, -leiste.left());
}

} // namespace
