// The start-up check of the program file against the reference values in SLDA.INI.
#include "shell/dialogs/programmdatei.h"

#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// One row of settings and file content, with the result and the message expected from them.
// erwartet is the reference value and ermittelt the value found, as the warning prints them.
struct Fall {
    const char* name;
    const char* virus;                 // nullptr: key missing
    std::optional<std::string> inhalt; // nullopt: no program file
    const char* groesse;
    const char* pruef;
    std::int16_t ergebnis;
    unsigned textId; // 0: no message
    const char* erwartet;
    const char* ermittelt;
};

const std::string DREI_BYTES("\x01\x7F\x80", 3); // 1 + 127 - 128 = 0
// The bytes count as signed, so 0xFF is -1 and the 300 bytes add up to -300.
const std::string FF_300(300, '\xFF');

// Virus chooses the depth: 0 or a missing key skips the check even without a program file, 1
// compares the size alone, so the wrong sum 999 passes, and 2 and 3 compare the sum as well. A
// file that cannot be opened is reported by the result, without a message.
const Fall FAELLE[] = {
    {"keine Pruefung", "0", std::nullopt, "", "", PROGRAMMDATEI_OK, 0, "", ""},
    {"Schluessel fehlt", nullptr, std::nullopt, "", "", PROGRAMMDATEI_OK, 0, "", ""},
    {"nur Groesse, passt", "1", DREI_BYTES, "3", "999", PROGRAMMDATEI_OK, 0, "", ""},
    {"nur Groesse, falsch", "1", DREI_BYTES, "4", "0", PROGRAMMDATEI_GROESSE, IDS_GROESSE_GEAENDERT,
     "4", "3"},
    {"Groesse fehlt", "2", DREI_BYTES, nullptr, "0", PROGRAMMDATEI_GROESSE, IDS_GROESSE_GEAENDERT,
     "", "3"},
    {"Summe passt", "2", DREI_BYTES, " 3", "0", PROGRAMMDATEI_OK, 0, "", ""},
    {"Summe falsch", "2", DREI_BYTES, "3", "17", PROGRAMMDATEI_PRUEFSUMME, IDS_PRUEFSUMME_GEAENDERT,
     "17", "0"},
    {"Stufe 3 wie 2", "3", FF_300, "300", "-300", PROGRAMMDATEI_OK, 0, "", ""},
    {"Stufe 3, Summe falsch", "3", FF_300, "300", "300", PROGRAMMDATEI_PRUEFSUMME,
     IDS_PRUEFSUMME_GEAENDERT, "300", "-300"},
    {"Datei fehlt", "2", std::nullopt, "3", "0", PROGRAMMDATEI_NICHT_OFFEN, 0, "", ""},
};

class DlgProgrammdatei : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        ::setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("SLDA_WINDIR"); }

    // Removing first matters for nullopt: the file of the previous row would otherwise still be
    // there.
    void Programmdatei(const std::optional<std::string>& inhalt) {
        const std::filesystem::path pfad = m_inst.Prog() + "slda";
        std::filesystem::remove(pfad);
        if (inhalt)
            std::ofstream(pfad, std::ios::binary) << *inhalt;
    }
    void Ini(const char* key, const char* value) {
        if (value)
            ASSERT_TRUE(m_inst.SetIni("Optionen", key, value));
        else
            ASSERT_TRUE(m_inst.SetIni("Optionen", key, "")); // empty reads like missing
    }

    TempInstallation m_inst;
    MeldungRecorder m_recorder;
};

TEST_F(DlgProgrammdatei, ResultsAndWarnings) {
    for (const Fall& fall : FAELLE) {
        SCOPED_TRACE(fall.name);
        // The rows share one recorder, so what the row before left behind must go before the
        // counts of boxes and status texts below mean anything.
        m_recorder.boxes.clear();
        m_recorder.statusHistory.clear();
        m_recorder.SetStatusText("vorher");
        Programmdatei(fall.inhalt);
        Ini("Virus", fall.virus ? fall.virus : "");
        Ini("VGroesse", fall.groesse);
        Ini("VPruef", fall.pruef);

        EXPECT_EQ(CheckProgramFile(m_inst.Prog(), nullptr), fall.ergebnis);
        EXPECT_EQ(m_recorder.StatusText(), "vorher");
        if (fall.textId == 0) {
            EXPECT_TRUE(m_recorder.boxes.empty());
        } else {
            ASSERT_EQ(m_recorder.boxes.size(), 1u);
            const std::string text =
                LoadQString(fall.textId).arg(fall.erwartet, fall.ermittelt).toStdString();
            EXPECT_EQ(m_recorder.boxes[0].text, text);
            EXPECT_EQ(m_recorder.boxes[0].caption, "Warnung der Virenkontrolle");
            EXPECT_EQ(m_recorder.boxes[0].style, 0x430u);
        }
        const bool geprueft = fall.virus && std::string(fall.virus) != "0";
        if (geprueft) {
            // Entry 0 is the "vorher" set above and entry 1 the text of the check; the restored
            // text may follow.
            ASSERT_GE(m_recorder.statusHistory.size(), 2u);
            EXPECT_EQ(m_recorder.statusHistory[1], "Führe Virenkontrolle durch   ");
        } else {
            EXPECT_EQ(m_recorder.statusHistory.size(), 1u); // only the test's own "vorher"
        }
    }
}

TEST_F(DlgProgrammdatei, ProgramDirectoryComesFromTheCaller) {
    Programmdatei(DREI_BYTES);
    Ini("Virus", "1");
    Ini("VGroesse", "3");
    EXPECT_EQ(CheckProgramFile(m_inst.Root(), nullptr), PROGRAMMDATEI_NICHT_OFFEN);
    EXPECT_EQ(CheckProgramFile(m_inst.Prog(), nullptr), PROGRAMMDATEI_OK);
    std::filesystem::remove(m_inst.Prog() + "slda");
    // On Linux fopen can open a directory for reading and the failure comes with the first read,
    // yet the result must be the one for a file that cannot be opened, not a read error.
    std::filesystem::create_directory(m_inst.Prog() + "slda");
    EXPECT_EQ(CheckProgramFile(m_inst.Prog(), nullptr), PROGRAMMDATEI_NICHT_OFFEN);
}

TEST_F(DlgProgrammdatei, CancelInTheProgressBoxDoesNotShortenTheCheck) {
    // Each byte is 1, so size and sum are both 60000. An early end on Escape would give a smaller
    // sum and a warning, hence PROGRAMMDATEI_OK shows that the whole file was read.
    const std::string inhalt(60000, '\x01');
    Programmdatei(inhalt);
    Ini("Virus", "2");
    Ini("VGroesse", "60000");
    Ini("VPruef", "60000");
    QWidget fenster;
    fenster.show();
    // Escape and the space bar reach the box the first time it lets events through.
    QCoreApplication::postEvent(&fenster,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(&fenster,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    EXPECT_EQ(CheckProgramFile(m_inst.Prog(), &fenster), PROGRAMMDATEI_OK);
    EXPECT_TRUE(m_recorder.boxes.empty());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(DlgProgrammsumme, ReferenceTextsReadLikeAtol) {
    EXPECT_EQ(ReferenceNumber(""), 0);
    EXPECT_EQ(ReferenceNumber("abc"), 0);
    EXPECT_EQ(ReferenceNumber("  -300x"), -300);
    EXPECT_EQ(ReferenceNumber("+12"), 12);
    // Numbers outside 32 bits stop at the nearest limit instead of wrapping. A text that does not
    // begin with a number gives 0, and reading ends at the first foreign character.
    EXPECT_EQ(ReferenceNumber("99999999999"), INT32_MAX);
    EXPECT_EQ(ReferenceNumber("-99999999999"), INT32_MIN);
}

// tmpfile removes the file when the caller closes it. The rewind puts the position back to the
// start and is also required between writing and reading on the same stream.
std::FILE* DateiMit(const std::string& inhalt) {
    std::FILE* datei = std::tmpfile();
    std::fwrite(inhalt.data(), 1, inhalt.size(), datei);
    std::rewind(datei);
    return datei;
}

TEST(DlgProgrammsumme, StepsFollowTheTwentiethOfTheFile) {
    // A step is due once more bytes than a twentieth of the length have been read since the last
    // one. For 60000 that is 3000: ten reads of 300 bytes just reach it, the eleventh passes it,
    // and 200 / 11 gives 18 steps.
    struct Fall {
        std::size_t laenge;
        int schritte;
    } const faelle[] = {
        {19, 1},     // step size 0: after every read (one read)
        {900, 3},    // step size 45: after every read of 300
        {60000, 18}, // step size 3000: after every eleventh read (200 reads)
    };
    for (const Fall& fall : faelle) {
        std::FILE* datei = DateiMit(std::string(fall.laenge, 'A'));
        std::int32_t summe = 0;
        int schritte = 0;
        EXPECT_EQ(SumProgramBytes(datei, static_cast<std::int32_t>(fall.laenge), summe,
                                  [&] { ++schritte; }),
                  0);
        EXPECT_EQ(summe, static_cast<std::int32_t>(fall.laenge) * 'A');
        EXPECT_EQ(schritte, fall.schritte) << fall.laenge;
        std::fclose(datei);
    }
}

TEST(DlgProgrammsumme, SumWrapsAndAFileThatEndsEarlyStops) {
    std::FILE* datei = DateiMit(std::string(300, '\xFF') + "\x05");
    // The start value 1 must be overwritten, not added to: 300 * -1 + 5 = -295.
    std::int32_t summe = 1;
    EXPECT_EQ(SumProgramBytes(datei, 301, summe, [] {}), 0);
    EXPECT_EQ(summe, -295);
    std::rewind(datei);
    EXPECT_EQ(SumProgramBytes(datei, 100000, summe, [] {}), 0); // shrank: sum of what is there
    EXPECT_EQ(summe, -295);
    std::fclose(datei);

    std::FILE* grosse = DateiMit(std::string(3000, '\x7F'));
    EXPECT_EQ(SumProgramBytes(grosse, 3000, summe, [] {}), 0);
    // 381000 does not fit into 16 bits, so the sum has to be kept in a wider type.
    EXPECT_EQ(summe, 3000 * 127);
    std::fclose(grosse);
}

TEST(DlgProgrammsumme, ReadErrorGivesFour) {
    char name[] = "/tmp/dlg-lesefehler-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    // The stream is opened for writing, so reading from it sets the error flag instead of
    // reporting the end of the file. It also takes over fd, which fclose then closes.
    std::FILE* nurSchreiben = ::fdopen(fd, "w");
    std::int32_t summe = 0;
    EXPECT_EQ(SumProgramBytes(nurSchreiben, 10, summe, [] {}), PROGRAMMDATEI_LESEFEHLER);
    std::fclose(nurSchreiben);
    std::remove(name);
}

} // namespace
