// Restoring a shipped form and opening a form in the configured editor.
#include "printing/ui/formulardatei.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "tests/printing_ui/programmverzeichnis.h"
#include "tests/support/meldung_recorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The stream is a temporary, so it closes at the end of this statement and the text is on disk
// before the caller goes on. An existing file is replaced, not extended.
void Schreiben(const std::string& pfad, const std::string& text) {
    std::ofstream(pfad) << text;
}

class Formulardatei : public ProgrammverzeichnisTest {
protected:
    // The base class has to run first: it sets m_sProg and creates that directory, and without
    // both the form could not be written.
    void SetUp() override {
        ProgrammverzeichnisTest::SetUp();
        Schreiben(m_sProg + "ABRECH.FOR", "vom Benutzer geändert\n");
    }

    MeldungRecorder m_meldungen;
};

TEST_F(Formulardatei, RestoringCopiesTheStandardFormOverTheProgramDirectorysCopy) {
    std::filesystem::create_directories(m_sProg + "STANDARD");
    Schreiben(m_sProg + "STANDARD/ABRECH.FOR", "ausgeliefert\n");
    // The answer has to be set before the call, because the question is asked inside it.
    m_meldungen.SetNextAnswer(IDYES);
    const auto ziel = StandardFormularWiederherstellen(QString::fromStdString(m_sProg),
                                                       QStringLiteral("ABRECH.FOR"));
    ASSERT_TRUE(ziel.has_value());
    EXPECT_EQ(ziel->toStdString(), m_sProg + "ABRECH.FOR");
    EXPECT_EQ(Inhalt(m_sProg + "ABRECH.FOR"), "ausgeliefert\n");
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "Die Standardformulardatei für diesen Ausdruck heißt:\nABRECH.FOR"
              "\nSoll sie jetzt wiederhergestellt werden?");
    EXPECT_EQ(m_meldungen.boxes[0].caption, "Wiederherstellen der Formulardatei");
}

TEST_F(Formulardatei, WithoutTheStandardDirectoryOrWhenTheUserSaysNoNothingChanges) {
    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_FALSE(StandardFormularWiederherstellen(QString::fromStdString(m_sProg),
                                                  QStringLiteral("ABRECH.FOR")));
    // The user is asked first and learns only after the yes that there is no standard copy, so the
    // missing-copy message is the second box.
    ASSERT_EQ(m_meldungen.boxes.size(), 2u);
    EXPECT_EQ(m_meldungen.boxes[1].text, LoadStr(IDS_SICHERUNG_FEHLT));

    // Now the standard form exists, so the answer no is the one thing that keeps the user's
    // version in place.
    std::filesystem::create_directories(m_sProg + "STANDARD");
    Schreiben(m_sProg + "STANDARD/ABRECH.FOR", "ausgeliefert\n");
    m_meldungen.SetNextAnswer(IDNO);
    EXPECT_FALSE(StandardFormularWiederherstellen(QString::fromStdString(m_sProg),
                                                  QStringLiteral("ABRECH.FOR")));
    EXPECT_EQ(Inhalt(m_sProg + "ABRECH.FOR"), "vom Benutzer geändert\n");
}

TEST_F(Formulardatei, TheEditorFromTheSettingsGetsTheFormPathAsOneArgumentWithoutAShell) {
    const std::string protokoll = m_dir.File("argumente.txt");
    const std::string editor = m_dir.File("editor.sh");
    // The script puts each argument in brackets on a line of its own. A path split at its blank
    // would give "[...mein]" and "[Formular;...]" instead of one line.
    Schreiben(editor, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                          protokoll + "'\n");
    // A file written through a stream has no execute permission, and the script could not be
    // started without it.
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    ASSERT_TRUE(WritePrivateProfileString("Drucker", "Editor", editor + " --neu", "SLDA.INI"));
    // Blanks, a semicolon and a dollar sign in the path stay part of the one argument.
    const std::string form = m_sProg + "mein Formular; $HOME.FOR";
    Schreiben(form, "x\n");

    ASSERT_TRUE(FormularImEditorOeffnen(QString::fromStdString(form)));
    QElapsedTimer uhr;
    uhr.start();
    // The call does not wait for the editor to finish, so the log is polled for up to ten seconds.
    // Waiting for the file to exist would not do, since the shell creates it empty before the loop
    // prints anything.
    while (Inhalt(protokoll).find('\n') == std::string::npos && uhr.elapsed() < 10000) {
        QThread::msleep(20);
    }
    // The first line break only proves that "[--neu]" has arrived; the pause leaves time for the
    // line with the path.
    QThread::msleep(50);
    EXPECT_EQ(Inhalt(protokoll), "[--neu]\n[" + form + "]\n");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(Formulardatei, AnEditorThatCannotBeStartedIsNamedInTheMessage) {
    ASSERT_TRUE(WritePrivateProfileString("Drucker", "Editor", "/kein/editor", "SLDA.INI"));
    EXPECT_FALSE(FormularImEditorOeffnen(QString::fromStdString(m_sProg + "ABRECH.FOR")));
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The error number after the prefix is left open.
    EXPECT_EQ(m_meldungen.boxes[0].text.rfind(
                  "Das Editorprogramm /kein/editor kann nicht gestartet werden! Fehler Nr.: ", 0),
              0u);
}

} // namespace
