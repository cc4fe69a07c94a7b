/*
 * Exercises the start and stop of the kit, its day and month names, the date field that uses them,
 * the status bar's panes and the file helpers. Starting, naming and stopping share one test
 * because the names are global state: they are set after KitStart and fall back to English after
 * KitStop. The file tests work in a temporary directory, where they write small files, call the
 * helper and compare bytes, permissions and the number of directory entries.
 */
#include "platform/kit/kit.h"
#include "platform/kit/tbdate.h"
#include "platform/kit/tstatusbar.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lists are split at tabs and their order matters: days start with Sunday at index 0, while
// months are asked for from 1, so month 3 is the third entry.
const char* const SHORT_DAYS = "SO\tMO\tDI\tMI\tDO\tFR\tSA";
const char* const LONG_DAYS = "Sonntag\tMontag\tDienstag\tMittwoch\tDonnerstag\tFreitag\tSamstag";
const char* const SHORT_MONTHS = "Jan\tFeb\tMär\tApr\tMai\tJun\tJul\tAug\tSep\tOkt\tNov\tDez";
const char* const LONG_MONTHS = "Januar\tFebruar\tMärz\tApril\tMai\tJuni\tJuli\tAugust\tSeptember"
                                "\tOktober\tNovember\tDezember";

TEST(Kit, StartsForItsVersionAndTakesGermanDateNames) {
    EXPECT_NE(KitStart(9), 0);
    EXPECT_TRUE(KitIsStarted());
    EXPECT_EQ(KitStart(10), 0);
    EXPECT_EQ(KitStart(0), 0);

    EXPECT_EQ(KitMonthName(3, true), "March");
    ASSERT_NE(KitSetDateNames(QString::fromUtf8(SHORT_DAYS), QString::fromUtf8(LONG_DAYS),
                              QString::fromUtf8(SHORT_MONTHS), QString::fromUtf8(LONG_MONTHS)),
              0);
    EXPECT_EQ(KitMonthName(3, false), QString::fromUtf8("Mär"));
    EXPECT_EQ(KitMonthName(12, true), "Dezember");
    EXPECT_EQ(KitDayName(0, false), "SO");
    EXPECT_EQ(KitDayName(1, true), "Montag");
    // An index past the end gives an empty name; it does not wrap round to January or Sunday.
    EXPECT_EQ(KitMonthName(13, true), "");
    EXPECT_EQ(KitDayName(7, true), "");

    // Only the first list is wrong, with two entries instead of seven, yet the whole call is
    // refused.
    EXPECT_EQ(KitSetDateNames("SO\tMO", LONG_DAYS, SHORT_MONTHS, LONG_MONTHS), 0);
    EXPECT_EQ(KitDayName(1, true), "Montag") << "a wrong list changes nothing";

    TbDate date;
    ASSERT_NE(date.SetDate(2, 1, 1995), 0);
    EXPECT_EQ(date.LongText(), "Montag, 2. Januar 1995");
    EXPECT_EQ(date.text(), "02.01.1995");
    EXPECT_EQ(date.toolTip(), "Montag, 2. Januar 1995");
    // 1995 is no leap year, so the date is refused, and GetDate below must still give the earlier
    // one.
    EXPECT_EQ(date.SetDate(29, 2, 1995), 0);
    int day = 0, month = 0, year = 0;
    ASSERT_NE(date.GetDate(day, month, year), 0);
    EXPECT_EQ((std::vector{day, month, year}), (std::vector{2, 1, 1995}));

    // Stopping also drops the German names, so tests that run later in the same process do not
    // inherit them.
    KitStop(9);
    EXPECT_FALSE(KitIsStarted());
    EXPECT_EQ(KitDayName(1, true), "Monday");
}

TEST(TStatusBar, PanesHoldTextsAndShareTheWidth) {
    TStatusBar bar(nullptr, 3);
    bar.resize(404, 22);
    EXPECT_TRUE(bar.SetPaneText(0, "Bereit"));
    EXPECT_FALSE(bar.SetPaneText(3, "zu weit"));
    EXPECT_EQ(bar.PaneText(0), "Bereit");
    EXPECT_TRUE(bar.SetPaneWidth(2, 100));
    const QVector<QRect> panes = bar.PaneRects();
    ASSERT_EQ(panes.size(), 3);
    EXPECT_EQ(panes[2].width(), 100);
    EXPECT_EQ(panes[0].width(), panes[1].width());
    // right() is the last column inside a QRect, so the third pane runs from 302 to 401 and leaves
    // two of the 404 pixels free.
    EXPECT_EQ(panes[2].right(), 404 - 3) << "the panes fill the line";
    bar.SetPaneCount(1);
    EXPECT_EQ(bar.PaneCount(), 1);
    EXPECT_EQ(bar.PaneText(0), "Bereit");
}

class KitFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.Ok()); }

    static void Write(const fs::path& path, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the helper under test opens the file.
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators keep whitespace and zero bytes. A file that cannot be opened
        // reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Must stay declared before dir, whose initialiser calls temp.Path(); members are initialised
    // in order of declaration.
    TempDir temp{"kit-files"};
    fs::path dir = temp.Path();
    std::vector<char> buffer = std::vector<char>(8196);
};

TEST_F(KitFiles, ExistsOnlyForFiles) {
    Write(dir / "ABRECH.FOR", "x");
    EXPECT_NE(KitFileExists((dir / "ABRECH.FOR").string()), 0);
    EXPECT_EQ(KitFileExists((dir / "FEHLT.FOR").string()), 0);
    EXPECT_EQ(KitFileExists(dir.string()), 0);
    EXPECT_EQ(KitFileExists(""), 0);
}

TEST_F(KitFiles, CopiesThroughTheBufferAndReplacesTheTarget) {
    std::string content;
    // 30000 bytes exceed the buffer of 8196, so one filling cannot hold the file. As 7 and 256
    // share no factor, all 256 byte values occur, zero included, which would expose a copy that
    // treats the data as text.
    for (int i = 0; i < 30000; ++i)
        content += static_cast<char>(i * 7 % 256);
    const fs::path source = dir / "STANDARD.FOR";
    const fs::path target = dir / "ABRECH.FOR";
    Write(source, content);
    ::chmod(source.c_str(), 0640);
    Write(target, "alter Inhalt, länger als nichts");

    ASSERT_NE(KitFileCopy(buffer.data(), buffer.size(), source, target), 0);
    EXPECT_EQ(Read(target), content);
    // The source was set to 0640 beforehand, so the existing target has to take over that mode and
    // not keep its own.
    EXPECT_EQ(fs::status(target).permissions(), fs::status(source).permissions());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2) << "no work file left behind";

    ASSERT_NE(KitFileCopy(buffer.data(), 1, source, target), 0) << "a one-byte buffer will do";
    EXPECT_EQ(Read(target), content);
    // With source and target the same, emptying the target before reading would lose the content.
    ASSERT_NE(KitFileCopy(buffer.data(), buffer.size(), source, source), 0);
    EXPECT_EQ(Read(source), content) << "copying a file onto itself keeps it";
}

TEST_F(KitFiles, FailedCopyLeavesTheTarget) {
    const fs::path target = dir / "ABRECH.FOR";
    Write(target, "bleibt");
    Write(dir / "quelle", "neu");
    EXPECT_EQ(KitFileCopy(buffer.data(), buffer.size(), (dir / "fehlt").string(), target), 0);
    EXPECT_EQ(KitFileCopy(buffer.data(), buffer.size(), dir.string(), target), 0)
        << "a directory is no source";
    EXPECT_EQ(KitFileCopy(nullptr, 0, (dir / "quelle").string(), target), 0);
    EXPECT_EQ(KitFileCopy(buffer.data(), buffer.size(), (dir / "quelle").string(),
                          (dir / "kein/ziel").string()),
              0);
    EXPECT_EQ(KitFileCopy(buffer.data(), buffer.size(), (dir / "quelle").string(), dir.string()), 0)
        << "a directory is no target";
    EXPECT_EQ(Read(target), "bleibt");
    // The two entries are the target and "quelle"; a refused copy may leave no partial file beside
    // them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
}

} // namespace
