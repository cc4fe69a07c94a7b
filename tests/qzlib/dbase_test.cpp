/*
 * Checks the parts of the database layer that need no running database: the startup string, the
 * table of modules, the error box, the sort table and the byte layout for creating files. A module
 * is registered as a number with a function that returns its path, and the error box asks that
 * function for the name in its caption. The layout tests take each file's description, turn it
 * into bytes and compare sizes and single fields. A recorder catches message boxes and failed
 * assertions, so refusals can be checked without stopping the run.
 */
#include "qz_lib/dbase.h"
#include "qz_lib/dbfile.h"
#include "qz_lib/krank.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"
#include "qz_lib/wtools.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/meldung_recorder.h"

#include <gtest/gtest.h>

namespace {

// The paths are functions because the module table takes a function and asks it for the name when
// needed.
std::string LongPath() {
    return "/daten/firmen/abrechnung/qz_pers.btw";
}
std::string ShortPath() {
    return "/kurz.btw";
}
std::string Other() {
    return "/other.btw";
}

TEST(DbStartupString, BuiltFromSwitchesWithTransactionFileInTheDataDirectory) {
    // The fresh configuration directory has no Init entry, so the string is built from the
    // switches.
    TempWindowsDirectory windir;
    const std::string expected = "/M:48 /P:4096 /B:16 /F:20 /L:100 /T:/srv/daten/btrv.trs /N:12";
    EXPECT_EQ(DbStartupString(100, 4096, "/srv/daten"), expected);
    // A slash is added only when the directory lacks one, so both spellings give the same
    // transaction file.
    EXPECT_EQ(DbStartupString(100, 4096, "/srv/daten/"), expected);
    EXPECT_EQ(DbStartupString(7, 1024, "/x/"),
              "/M:48 /P:1024 /B:16 /F:20 /L:7 /T:/x/btrv.trs /N:12");
}

TEST(DbStartupString, InitKeyReplacesTheWholeString) {
    TempWindowsDirectory windir;
    // None of the arguments show up in the result: the entry is taken as it stands and not merged
    // with the switches.
    windir.Write("SLDA.INI", "[Btrieve]\nInit=/M:64 /T:/elsewhere/tx.trs\n");
    EXPECT_EQ(DbStartupString(100, 4096, "/srv/daten"), "/M:64 /T:/elsewhere/tx.trs");
}

TEST(DbModulTabelle, RefusesDuplicatesNullDescribersAndAFiftyFirstEntry) {
    MeldungRecorder recorder;
    CDbModulTabelle table;
    EXPECT_EQ(table.RegisterModule(1, ShortPath), 0);
    EXPECT_EQ(table.RegisterModule(1, Other), -1);
    // The refused second registration has not replaced the first function.
    EXPECT_EQ(table.Describe(1), "/kurz.btw");
    EXPECT_EQ(table.RegisterModule(2, nullptr), -1);
    EXPECT_FALSE(table.IsRegistered(2));
    ASSERT_EQ(recorder.assertions.size(), 2u);
    EXPECT_EQ(recorder.assertions[0].expression, "db_modul[i].iModul NE iModul");
    EXPECT_EQ(recorder.assertions[1].expression, "lpfnFunction NE NULL");

    // The numbers start at 100 to stay clear of 1 and 2, which are already used above. The loop
    // ends when the table is full, so the next registration fails for lack of room and not as a
    // duplicate.
    for (int16_t modul = 100; table.Count() < MAX_DB_MODULS; ++modul) {
        ASSERT_EQ(table.RegisterModule(modul, Other), 0);
    }
    EXPECT_EQ(table.RegisterModule(500, Other), -1);
    EXPECT_FALSE(table.IsRegistered(500));
    // A number without an entry still gets a readable name, which the error box relies on.
    EXPECT_EQ(table.Describe(500), "unbekannte Datei");
    ASSERT_EQ(recorder.assertions.size(), 3u);
    EXPECT_EQ(recorder.assertions[2].expression, "m_iModulCnt <= MAX_DB_MODULS");
}

struct ErrorBoxCase {
    int16_t modul;
    uint16_t op;
    int16_t status;
    std::string caption;
    const char* body;
};

TEST(ReportDbError, ShowsOperationStatusFileAndLine) {
    MeldungRecorder recorder;
    // The long path has to be really shortened at 20 characters, or the first case would not show
    // that the caption uses the short form.
    ASSERT_LT(ShortenPath(LongPath(), 20).size(), LongPath().size());
    // These entries go into the table shared by the process, under numbers of their own. Number 99
    // is left out on purpose for the unknown file case.
    RegisterModule(71, LongPath);
    RegisterModule(72, ShortPath);
    // The third case has no text for its module, operation or status: the file gets the general
    // name and the two codes appear as plain numbers, 405 and 3.
    const ErrorBoxCase cases[] = {
        {71, 0, 12, "Fehler in Datei <" + ShortenPath(LongPath(), 20) + ">",
         "Operation:\tDatei öffnen\nFehler:\tDie Datei kann nicht gefunden werden\nDatei: "
         "qz_pers\nZeile: 42"},
        {72, 5, 4, "Fehler in Datei </kurz.btw>",
         "Operation:\tDatensatz lesen (GetEqual)\nFehler:\tDer Datensatz kann nicht gefunden "
         "werden\nDatei: qz_pers\nZeile: 42"},
        {99, 405, 3, "Fehler in Datei <unbekannte Datei>",
         "Operation:\t405\nFehler:\t3\nDatei: qz_pers\nZeile: 42"},
        {72, 11, 84, "Fehler in Datei </kurz.btw>",
         "Operation:\tKleiner oder gleichen Datensatz lesen (GetLE)\nFehler:\tDer Datensatz "
         "ist bereits in Bearbeitung !\nDatei: qz_pers\nZeile: 42"},
    };
    for (const ErrorBoxCase& c : cases) {
        // One recorder serves all the cases, so the box of the case before has to go or the count
        // would be wrong.
        recorder.boxes.clear();
        ReportDbError(c.modul, c.op, c.status, "qz_pers", 42);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].caption, c.caption);
        EXPECT_EQ(recorder.boxes[0].text, c.body);
        EXPECT_EQ(recorder.boxes[0].style, 0x400u);
    }
}

TEST(DbTexts, EveryTableEntryHasItsText) {
    const uint16_t ops[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                            12, 13, 14, 15, 19, 20, 21, 22, 23, 25, 27, 28};
    for (uint16_t op : ops) {
        // A code without a text comes back as its number, so any other result means that the table
        // has an entry.
        EXPECT_NE(DbOperationText(op), std::to_string(op)) << op;
    }
    const int16_t statuses[] = {2, 4, 5, 6, 9, 11, 12, 14, 15, 18, 81, 84, 85, 94};
    for (int16_t status : statuses) {
        EXPECT_NE(DbStatusText(status), std::to_string(status)) << status;
    }
    EXPECT_EQ(DbOperationText(25), "Es trat ein Fehler beim Stoppen der Datenbank auf.");
    EXPECT_EQ(DbStatusText(94), "Zugriff verweigert. Prüfen Sie ihre Rechte.");
}

struct Weight {
    unsigned char byte;
    uint8_t weight;
};

TEST(QemS049, LettersWithUmlautsThenTheRestInByteOrder) {
    // The table is one leading byte, eight bytes of name and then 256 weights, so the weight of
    // byte b is at 9 + b.
    const auto& acs = QemS049CollatingSequence();
    EXPECT_EQ(acs[0], 0xAC);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&acs[1]), 8), "QEM_S049");
    // Each umlaut follows its base letter and pushes the later ones up: A, a, Ä, ä take 0x41 to
    // 0x44 and B moves from 0x42 to 0x45. After the letters the other bytes keep their order: 0x80
    // gets 0x86, but 0xDF gets 0xE2 and not 0xE5, because three capital umlauts before it have
    // already been placed.
    const Weight weights[] = {
        {0x00, 0x00}, {'@', 0x40}, {'A', 0x41},  {'a', 0x42},  {0xC4, 0x43}, {0xE4, 0x44},
        {'B', 0x45},  {'O', 0x5F}, {'o', 0x60},  {0xD6, 0x61}, {0xF6, 0x62}, {'P', 0x63},
        {'U', 0x6D},  {'u', 0x6E}, {0xDC, 0x6F}, {0xFC, 0x70}, {'V', 0x71},  {'z', 0x7A},
        {'[', 0x7B},  {'`', 0x80}, {'{', 0x81},  {0x80, 0x86}, {0xDF, 0xE2}, {0xFF, 0xFF},
    };
    for (const Weight& w : weights) {
        EXPECT_EQ(acs[9 + w.byte], w.weight) << int(w.byte);
    }
    // No weight may occur twice, or two different characters would count as equal in a key.
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        EXPECT_FALSE(seen[acs[9 + i]]) << i;
        seen[acs[9 + i]] = true;
    }
}

// Positive numbers are padded to eight digits, so 26 becomes 0000001A. Zero and negative numbers
// give no subdirectory at all, not even a slash.
TEST(CompanySubdirectory, EightHexDigitsOrNothing) {
    EXPECT_EQ(CompanySubdirectory(255), "000000FF/");
    EXPECT_EQ(CompanySubdirectory(26), "0000001A/");
    EXPECT_EQ(CompanySubdirectory(0), "");
    EXPECT_EQ(CompanySubdirectory(-1), "");
}

struct LayoutSize {
    const char* file;
    DbFileLayout layout;
    std::size_t size;
};

TEST(BuildCreateLayout, LengthsOfEveryFile) {
    // The sizes are 16 bytes of header, 16 for each key segment and 265 for the sort table if
    // there is one. The employee file has four segments: 16 + 64 + 265 = 345. The company file has
    // one segment and no sort table: 16 + 16 = 32.
    const LayoutSize sizes[] = {
        {"qz_firma", CQzFirma::CreateLayout(), 32}, {"qz_pers", CQzPers::CreateLayout(), 345},
        {"dor_kran", CKrank::CreateLayout(), 313},  {"dor_bula", CQzBula::CreateLayout(), 377},
        {"qz_land", CLand::CreateLayout(), 313},    {"qz_verwa", CVerwalt::CreateLayout(), 409},
    };
    for (const LayoutSize& s : sizes) {
        EXPECT_EQ(BuildCreateLayout(s.layout).size(), s.size) << s.file;
    }
}

// Reads a 16-bit value stored low byte first, on any host. The caller has to make sure that two
// bytes are left at the position.
uint16_t Word(const std::vector<uint8_t>& v, std::size_t at) {
    return static_cast<uint16_t>(v[at] | v[at + 1] << 8);
}

TEST(BuildCreateLayout, EmployeeFileHeaderSegmentsAndCollatingSequence) {
    const std::vector<uint8_t> layout = BuildCreateLayout(CQzPers::CreateLayout());
    EXPECT_EQ(Word(layout, 0), 677);
    EXPECT_EQ(Word(layout, 2), 1536);
    // There are three keys but four segments, because one key is made of two segments.
    EXPECT_EQ(Word(layout, 4), 3);
    EXPECT_EQ(Word(layout, 10), 0);
    EXPECT_EQ(Word(layout, 12), 101);
    EXPECT_EQ(Word(layout, 14), 0);
    struct Segment {
        uint16_t position, length, flags;
        uint8_t type;
    };
    // Positions count from 1 and the segments follow each other without gaps: 1 + 4 = 5, 5 + 20 =
    // 25, 25 + 30 = 55. In the flags 0x0133 the bit 0x10 joins that segment to the next one in a
    // single key.
    const Segment segments[] = {
        {1, 4, 0x0004, 0}, {5, 20, 0x0103, 11}, {25, 30, 0x0133, 11}, {55, 30, 0x0123, 11}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = 16 + 16 * i;
        EXPECT_EQ(Word(layout, at), segments[i].position) << i;
        EXPECT_EQ(Word(layout, at + 2), segments[i].length) << i;
        EXPECT_EQ(Word(layout, at + 4), segments[i].flags) << i;
        EXPECT_EQ(layout[at + 10], segments[i].type) << i;
    }
    const auto& acs = QemS049CollatingSequence();
    // The sort table follows the last segment directly, at 16 + 4 * 16 = 80.
    EXPECT_TRUE(std::equal(acs.begin(), acs.end(), layout.begin() + 80));
}

} // namespace
