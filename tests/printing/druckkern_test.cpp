// The print engine: pages and their heads and feet with fixed device numbers, page geometry,
// file and clipboard output with their failures, the temporary streams, the memory streams,
// the job parameters, and templates no one should write.
#include "tests/printing/druck_fixture.h"
#include "tests/printing/druck_probe.h"
#include "tests/qzlib/temp_windir.h"

#include "platform/profile/profile.h"
#include "printing/textziel.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Records what a page draws: each text with its position, and the lines.
class AufzeichnungsZiel : public IDruckZiel {
public:
    struct Text {
        int32_t x, y;
        std::string text;
        DruckAusrichtung ausrichtung;
    };
    // These four lists fill in drawing order, which is what lets the tests use front, back and an
    // index to tell head, body and foot apart.
    std::vector<Text> texte;
    std::vector<std::string> linien;
    std::vector<DruckRect> rahmen;
    std::vector<DruckSchriftArt> schriften;

    bool IstTextAusgabe() const override { return false; }
    bool SelectFont(const DruckSchriftArt& s) override {
        schriften.push_back(s);
        return true;
    }
    // Fixed at 10 whatever font was selected last. The expected positions of larger fonts
    // therefore cannot come from this answer.
    int32_t TextHoehe() override { return 10; }
    // Ten pixels for each byte, not for each character: "rechts" measures 60, while a letter of
    // two UTF-8 bytes would count 20. The tests that depend on a width use ASCII text.
    int32_t TextBreite(const std::string& t) override {
        return static_cast<int32_t>(t.size()) * 10;
    }
    void DrawText(int32_t x, int32_t y, const std::string& t, DruckAusrichtung a) override {
        texte.push_back({x, y, t, a});
    }
    void DrawTextClipped(int32_t x, int32_t y, const std::string& t,
                         const DruckRect& clip) override {
        // The right edge of the clip is joined to the text, so "links" clipped at 430 is recorded
        // as "links<430" and one comparison checks both.
        texte.push_back({x, y, t + "<" + std::to_string(clip.m_lRechts), DruckAusrichtung::Links});
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DruckLinienStil s) override {
        // The style's value is itself a letter and goes in front of the end points: style A from
        // 0,11 to 1000,11 becomes "A0,11-1000,11".
        linien.push_back(std::string(1, static_cast<char>(s)) + std::to_string(x1) + "," +
                         std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2));
    }
    void DrawRect(const DruckRect& r) override { rahmen.push_back(r); }
    // State and clip calls succeed without doing anything, and IsVisible answers true for all
    // rectangles, so this target never gives a reason to leave a text out.
    bool SaveState() override { return true; }
    void RestoreState() override {}
    bool IntersectClip(const DruckRect&) override { return true; }
    bool IsVisible(const DruckRect&) override { return true; }
    bool TextZeile(const std::string&) override { return true; }

    // Gives one entry for each DrawText or DrawTextClipped call, not for each printed line: a line
    // with tab columns yields several, and clipped ones carry their "<" suffix.
    std::vector<std::string> Zeilen() const {
        std::vector<std::string> z;
        for (const auto& t : texte)
            z.push_back(t.text);
        return z;
    }
};

// A job taken up to its pages, for rendering them.
class Seiten : public ::testing::Test {
protected:
    // The form path must be set before the job begins, and setup must succeed before the pages are
    // prepared. If preparing fails, the first recorded message is printed with the failure. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void Vorbereiten(const std::string& vorlage) {
        DateiSchreiben(test.FormPfad(), vorlage);
        test.daten.Parameter().m_sFormPfad = test.FormPfad();
        kern.Beginnen(test.daten, test.geraet);
        ASSERT_EQ(kern.Einrichten(false), 0);
        ASSERT_EQ(kern.Vorbereiten(nullptr), 0)
            << (recorder.boxes.empty() ? "" : recorder.boxes[0].text);
    }
    // Pages count from 1. Each call draws into a new target, so a page can be rendered repeatedly
    // and in any order without mixing the recordings.
    AufzeichnungsZiel Seite(int32_t n) {
        AufzeichnungsZiel ziel;
        EXPECT_EQ(kern.SeiteAusgeben(n, ziel), 0);
        return ziel;
    }
    // Members are destroyed in reverse order: the engine goes first, while the data, the device
    // and the message recorder it worked with still exist.
    MeldungRecorder recorder;
    DruckTest test;
    CDruckKern kern;
};

// Both ends are included: 1 and 3 give "Z1", "Z2" and "Z3", each with a line feed. If bis is below
// von the text is empty.
std::string Zeilen(int von, int bis) {
    std::string text;
    for (int i = von; i <= bis; ++i)
        text += "Z" + std::to_string(i) + "\n";
    return text;
}

// With no margins the body is 1000 pixels high: 100 lines of the 10-point standard font, or 10
// lines of 100 points.
const std::string OHNE_RAND = "@RAND O0 U0 L0 R0\n" + STANDARD;
const std::string GROSS = "@SCHRIFT \"Courier\" \"Standard\" \"100\"\n";

TEST_F(Seiten, ABodyThatFillsItsLastPageExactlyHasNoEmptyPageAfterIt) {
    // Twenty lines of 100 pixels are 2000 pixels, exactly two pages of 1000. A page break made as
    // soon as a page is full, rather than when another line comes, would count a third page.
    Vorbereiten(OHNE_RAND + GROSS + Zeilen(1, 20));
    EXPECT_EQ(kern.Seitenzahl(), 2);
    EXPECT_EQ(Seite(2).Zeilen().front(), "Z11");
    EXPECT_EQ(Seite(2).Zeilen().back(), "Z20");
}

TEST_F(Seiten, HeadAndFootStandOnEveryPageWithThePageNumber) {
    Vorbereiten(OHNE_RAND +
                "@KOPFANFANG 1\nKopf\n@KOPFENDE\n@FUSSANFANG 2\nSeite @SEITE\n@FUSSENDE\n" + GROSS +
                Zeilen(1, 25));
    // Head and foot take 10 pixels each: 980 pixels leave room for 9 lines of 100.
    ASSERT_EQ(kern.Seitenzahl(), 3);
    const AufzeichnungsZiel drei = Seite(3);
    const auto z = drei.Zeilen();
    EXPECT_EQ(z.front(), "Kopf");
    // Two pages of 9 lines hold Z1 to Z18, so the third starts with Z19 and carries the remaining
    // 7.
    EXPECT_EQ(z[1], "Z19");
    // The page number is padded with blanks to six characters, as many as the @SEITE it replaces.
    EXPECT_EQ(z.back(), "Seite 3     ");
    EXPECT_EQ(drei.texte.front().y, 0);
    // One pixel separates the parts: the body starts at 10 + 1 = 11 below the head, and the foot
    // starts at 1000 - 10 - 1 = 989.
    EXPECT_EQ(drei.texte[1].y, 11);
    EXPECT_EQ(drei.texte.back().y, 1000 - 10 - 1);
    // Frame 1 is a line below the head, frame 2 a rectangle around the foot.
    EXPECT_EQ(drei.linien, std::vector<std::string>{"A0,11-1000,11"});
    ASSERT_EQ(drei.rahmen.size(), 1u);
    EXPECT_EQ(drei.rahmen[0].m_lOben, 989);
}

TEST_F(Seiten, ASecondHeadSectionAppendsItsLines) {
    Vorbereiten(OHNE_RAND +
                "@KOPFANFANG\nKopf 1\n@KOPFENDE\nA\n@KOPFANFANG\nKopf 2\n@KOPFENDE\nB\n");
    const AufzeichnungsZiel seite = Seite(1);
    // The second head section comes after body line A in the template and still prints above it on
    // the same page. Heads are thus complete before a page is drawn.
    EXPECT_EQ(seite.Zeilen(), (std::vector<std::string>{"Kopf 1", "Kopf 2", "A", "B"}));
    EXPECT_EQ(seite.texte[1].y, 10);
    // Two head lines of 10 pixels and the one pixel of distance put the body at 21. No frame was
    // asked for, so the distance does not depend on one.
    EXPECT_EQ(seite.texte[2].y, 21);
}

TEST_F(Seiten, QuickPrintDrawsNoFramesAndNoLines) {
    DateiSchreiben(test.FormPfad(),
                   OHNE_RAND + "@KOPFANFANG 2\nKopf\n@KOPFENDE\n@LINIE HU 0,50\nx\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    kern.Beginnen(test.daten, test.geraet);
    ASSERT_EQ(kern.Einrichten(false), 0);
    // Quick print is switched on between setup and preparation, a point the fixture's Vorbereiten
    // does not offer, so the steps are written out here. The template asks for a frame and a line,
    // which makes the empty lists below meaningful.
    kern.SetSchnelldruck(true);
    ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
    const AufzeichnungsZiel seite = Seite(1);
    EXPECT_TRUE(seite.linien.empty());
    EXPECT_TRUE(seite.rahmen.empty());
}

TEST_F(Seiten, NewPageAndTheVariableHeadThatStartsEachPage) {
    Vorbereiten(OHNE_RAND + "@KOPFVARANFANG\nKopf @SEITE\n@KOPFVARENDE\nA\n@NEUESEITE\nB\n");
    ASSERT_EQ(kern.Seitenzahl(), 2);
    // The variable head is worked out anew for each page, so its number moves from 1 to 2.
    // @NEUESEITE makes the second page although the first is nearly empty.
    EXPECT_EQ(Seite(1).Zeilen(), (std::vector<std::string>{"Kopf 1     ", "A"}));
    EXPECT_EQ(Seite(2).Zeilen(), (std::vector<std::string>{"Kopf 2     ", "B"}));
}

TEST_F(Seiten, TheVariableFootEndsThePageBeforeItsReservedLines) {
    // Two lines of 100 points reserved: the foot starts at 799, so 7 body lines fit.
    Vorbereiten(OHNE_RAND + "@FUSSVARANFANG 2 \"100\"\nFuss @NR1\n@FUSSVARENDE\n" + GROSS +
                "@VERTANFANG 12\nZ@NR1\n@VERTENDE\n");
    ASSERT_EQ(kern.Seitenzahl(), 2);
    const auto eins = Seite(1).Zeilen();
    ASSERT_EQ(eins.size(), 8u);
    EXPECT_EQ(eins[6], "Z7");
    // The foot shows the count of the last line that fitted, 7, not that of the line which caused
    // the break. It prints one text although two lines are reserved, hence 8 texts in all.
    EXPECT_EQ(eins[7], "Fuss 7");
    EXPECT_EQ(Seite(2).Zeilen().front(), "Z8");
    // The last text of the last page is a body line: the variable foot comes with a page break,
    // and none follows Z12.
    EXPECT_EQ(Seite(2).Zeilen().back(), "Z12");
}

TEST_F(Seiten, TabColumnsAlignAtTheirStopsAndLeftColumnsAreClipped) {
    Vorbereiten(OHNE_RAND + "@TABS L10 R50 Z\nName\tlinks\trechts\tmitte\n");
    const AufzeichnungsZiel seite = Seite(1);
    ASSERT_EQ(seite.texte.size(), 4u);
    EXPECT_EQ(seite.texte[0].text, "Name");
    // The left column ends 1 mm before the right stop, less the right column's width.
    EXPECT_EQ(seite.texte[1].text, "links<" + std::to_string(490 - 60));
    EXPECT_EQ(seite.texte[1].x, 100);
    EXPECT_EQ(seite.texte[2].x, 500);
    EXPECT_EQ(seite.texte[2].ausrichtung, DruckAusrichtung::Rechts);
    // The right-aligned and the centred column both have x 500 here, so the alignment is what
    // tells them apart.
    EXPECT_EQ(seite.texte[3].x, 500);
    EXPECT_EQ(seite.texte[3].ausrichtung, DruckAusrichtung::Mitte);
}

TEST_F(Seiten, LinesAreDrawnWithTheLineTheyPrecede) {
    Vorbereiten(OHNE_RAND + "a\n@LINIE HU 0,50 B\n@LINIE V 10,3\nb\n");
    const AufzeichnungsZiel seite = Seite(1);
    // Line b covers y 10 to 20. The horizontal line lies at its lower edge, 20, and runs 50 mm or
    // 500 pixels; the vertical one starts at its upper edge at x 100 and is 30 pixels long.
    // Without a letter in the template the style is A.
    EXPECT_EQ(seite.linien, (std::vector<std::string>{"B0,20-500,20", "A100,10-100,40"}));
}

TEST_F(Seiten, FontsSwitchWithTheLinesTheyPrecede) {
    Vorbereiten(OHNE_RAND + "a\n@SCHRIFT \"Arial\" \"Fett Kursiv\" \"20\"\nb\n@STANDARDSCHRIFT "
                            "\"Courier\" \"Standard\" \"10\"\nc\n");
    const AufzeichnungsZiel seite = Seite(1);
    EXPECT_EQ(seite.texte[1].y, 10);
    // Line b is 20 points and so 20 pixels high: it starts at 10 and the next line at 30. The
    // drawing target reports 10 for each font, so the layout does not take its line heights from
    // there.
    EXPECT_EQ(seite.texte[2].y, 30);
    // "Fett Kursiv" must arrive as weight 700 and italic. The list is searched because the
    // standard font is selected on the same page too.
    const DruckSchriftArt fett{"Arial", 20, 700, true};
    EXPECT_NE(std::find(seite.schriften.begin(), seite.schriften.end(), fett),
              seite.schriften.end());
}

struct RandFall {
    // The border is given in millimetres, the margins in tenths of a millimetre: a border of 5
    // becomes a margin of at least 50.
    int32_t grenzeMm;
    std::string rand;
    DruckRaender erwartet;
};

TEST(Seitengeometrie, MarginsAreRaisedToTheUnprintableBorder) {
    // Expected values stand in the order O, U, L, R. Without @RAND all sides are 200. An @RAND
    // that names only O does not leave the others at 200: they fall to the border, 50. Margins
    // above the border stay as written, and the last case shows that small letters and a blank
    // before the number are accepted.
    const RandFall faelle[] = {
        {5, "@RAND O0 U0 L0 R0\n", {50, 50, 50, 50}},
        {5, "@RAND O150\n", {150, 50, 50, 50}},
        {0, "", {200, 200, 200, 200}},
        {5, "@RAND o300 u 250 a70 b80\n", {300, 250, 70, 80}},
    };
    for (const RandFall& fall : faelle) {
        MeldungRecorder recorder;
        DruckTest test;
        CFestesDruckGeraet geraet(300, fall.grenzeMm);
        DateiSchreiben(test.FormPfad(), fall.rand + STANDARD + "x\n");
        test.daten.Parameter().m_sFormPfad = test.FormPfad();
        CDruckKern kern;
        kern.Beginnen(test.daten, geraet);
        ASSERT_EQ(kern.Einrichten(false), 0);
        ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
        EXPECT_EQ(kern.Raender(), fall.erwartet) << fall.rand;
    }
}

TEST(Seitengeometrie, FormatQuerTurnsTheDevice) {
    MeldungRecorder recorder;
    DruckTest test;
    DateiSchreiben(test.FormPfad(), "@FORMAT \"quer\"\n" + STANDARD + "x\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    ASSERT_EQ(kern.Einrichten(false), 0);
    // The orientation is known after setup already, before the pages are prepared.
    EXPECT_FALSE(kern.Hochformat());
    ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
    // The device notes the orientation it was last asked for and starts with true, so false proves
    // that the engine asked for landscape.
    EXPECT_FALSE(test.geraet.hoch);
}

TEST(Seitengeometrie, ADeviceWithoutPrinterStopsTheJob) {
    MeldungRecorder recorder;
    DruckTest test;
    // The device returns this code from Masse, and the job must end with the same code rather than
    // one of its own.
    test.geraet.antwort = IDS_DRUCK_KEIN_DRUCKER;
    EXPECT_EQ(test.Drucken(STANDARD + "x\n").fehler, IDS_DRUCK_KEIN_DRUCKER);
}

// --- File and clipboard output ---

class Ausgabe : public ::testing::Test {
protected:
    void Vorbereiten(const std::string& vorlage) {
        DateiSchreiben(test.FormPfad(), vorlage);
        test.daten.Parameter().m_sFormPfad = test.FormPfad();
        // Title and extension feed the proposed file name. The hyphen and the length of the title
        // are there to be dropped and cut: the proposal keeps the first eight letters, "Lohnabre",
        // and adds ".qem".
        test.daten.Parameter().m_sTitel = "Lohn-abrechnung 1995";
        test.daten.Parameter().m_sEndung = "qem";
        kern.Beginnen(test.daten, test.geraet);
        ASSERT_EQ(kern.Einrichten(false), 0);
        ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
    }
    MeldungRecorder recorder;
    DruckTest test;
    CDruckKern kern;
};

// Plays a user from two lists: each question takes the next entry away. An empty path list means
// that the save dialog was cancelled. Vorhanden has no such case, so a test must supply one answer
// for each time an existing file is chosen.
class FesteAuswahl : public IDateiAuswahl {
public:
    std::vector<std::string> pfade;
    std::vector<int> antworten;
    std::string vorschlag, filter;
    bool Speichern(const std::string& v, const std::string& f, std::string& pfad) override {
        vorschlag = v;
        filter = f;
        if (pfade.empty())
            return false;
        pfad = pfade.front();
        pfade.erase(pfade.begin());
        return true;
    }
    int Vorhanden(const std::string&) override {
        const int a = antworten.front();
        antworten.erase(antworten.begin());
        return a;
    }
};

TEST_F(Ausgabe, TheSaveDialogIsPresetAndAnExistingFileIsAppendedOrOverwritten) {
    Vorbereiten(STANDARD + "@KOPFANFANG\nKopf\n@KOPFENDE\nneu\n");
    const std::string ziel = test.verz.File("ziel.qem");
    DateiSchreiben(ziel, "alt\n");
    FesteAuswahl auswahl;
    // The path is needed twice: the first answer sends the user back to the dialog, and only the
    // second choice of the same file is appended to.
    auswahl.pfade = {ziel, ziel};
    auswahl.antworten = {DATEI_ZURUECK, DATEI_ANFUEGEN};
    EXPECT_EQ(kern.DateiAusgabe(auswahl), 0);
    EXPECT_EQ(auswahl.vorschlag, "Lohnabre.qem");
    EXPECT_EQ(auswahl.filter, "Druckausgabe in Datei (*.qem)|*.qem|Alle Dateien (*.*)|*.*||");
    // The old line stays in front, and the head of the template is missing because file output
    // carries the body alone.
    EXPECT_EQ(DateiLesen(ziel), "alt\nneu\n");
    auswahl.pfade = {ziel};
    auswahl.antworten = {DATEI_UEBERSCHREIBEN};
    EXPECT_EQ(kern.DateiAusgabe(auswahl), 0);
    EXPECT_EQ(DateiLesen(ziel), "neu\n");
    auswahl.pfade.clear();
    EXPECT_EQ(kern.DateiAusgabe(auswahl), DRUCK_STILL_BEENDET);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Ausgabe, FileOutputIsCodePage1252) {
    Vorbereiten(STANDARD + "Grüße\n");
    const std::string ziel = test.verz.File("ziel.qem");
    ASSERT_EQ(kern.DateiSchreiben(ziel, false), 0);
    // In code page 1252 ü is the byte FC and ß is DF. The literal is split because the e after
    // \xdf would otherwise be read as a further hex digit.
    EXPECT_EQ(DateiLesen(ziel), "Gr\xfc\xdf"
                                "e\n");
}

TEST_F(Ausgabe, AReadOnlyTargetIsReportedAndLeftAsItWas) {
    Vorbereiten(STANDARD + "neu\n");
    const std::string ziel = test.verz.File("fest.qem");
    DateiSchreiben(ziel, "alt\n");
    fs::permissions(ziel, fs::perms::owner_read);
    for (const bool anhaengen : {false, true}) {
        recorder.boxes.clear();
        EXPECT_EQ(kern.DateiSchreiben(ziel, anhaengen), IDS_DRUCK_AUSGABE_ERZEUGEN);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].caption, "Ausgabedatei: " + ziel);
        EXPECT_EQ(recorder.boxes[0].text,
                  LoadStr(IDS_DRUCK_AUSGABE_ERZEUGEN) + "\n-> Zugriff auf Datei verboten!");
        EXPECT_EQ(DateiLesen(ziel), "alt\n");
        // A job that ended with an error must be cleaned up before the same engine can begin
        // another, so each pass tidies up and prepares again for the next.
        kern.Aufraeumen();
        Vorbereiten(STANDARD + "neu\n");
    }
}

TEST_F(Ausgabe, ANewFileInAReadOnlyDirectoryIsNotCreated) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only directories";
    Vorbereiten(STANDARD + "neu\n");
    const std::string verz = test.verz.File("fest");
    fs::create_directory(verz);
    // Read and execute permission keep the directory listable for the check below; the missing
    // write permission is what stops the new file.
    fs::permissions(verz, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(kern.DateiSchreiben(verz + "/neu.qem", false), IDS_DRUCK_AUSGABE_ERZEUGEN);
    EXPECT_TRUE(fs::is_empty(verz));
    fs::permissions(verz, fs::perms::owner_all);
}

TEST_F(Ausgabe, AFullDiskReportsTheFailureAndLeavesNoPartialFile) {
    // 5000 lines of more than 30 characters make over 150000 bytes, far beyond the limit of 4096
    // set below. The pages are prepared first, so that the limit meets the output file and not the
    // temporary streams.
    Vorbereiten(STANDARD + "@VERTANFANG 5000\nEine Zeile, die den Platz füllt: @NR1\n@VERTENDE\n");
    const std::string ziel = test.verz.File("voll.qem");
    // Files may grow to 4 KiB only: the writes beyond fail as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ::getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    // Only the soft limit is lowered, since an ordinary process may raise it again up to the hard
    // limit. The limit holds for the whole process and is lifted before any check runs. With
    // SIGXFSZ ignored, a write beyond it returns an error instead of ending the process.
    klein.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &klein);
    const int16_t rc = kern.DateiSchreiben(ziel, false);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    EXPECT_EQ(rc, IDS_DRUCK_PLATTE_VOLL);
    // Comparing the first four characters also finds a temporary file named after the target, not
    // just the target itself.
    for (const auto& eintrag : fs::directory_iterator(test.verz.Path()))
        EXPECT_NE(eintrag.path().filename().string().substr(0, 4), "voll");
}

TEST_F(Ausgabe, AppendingToAFullDiskIsReported) {
    Vorbereiten(STANDARD + "x\n");
    // On Linux /dev/full can be opened, but writing to it fails with ENOSPC, so the failure comes
    // from the write and not from opening.
    EXPECT_EQ(kern.DateiSchreiben("/dev/full", true), IDS_DRUCK_PLATTE_VOLL);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              LoadStr(IDS_DRUCK_PLATTE_VOLL) + "\n-> Kein Platz mehr auf der Festplatte!");
}

TEST_F(Ausgabe, TheClipboardGetsTheTextWithoutHeadAndFoot) {
    Vorbereiten(STANDARD + "@TABS L20\n@FUSSANFANG\nFuss\n@FUSSENDE\nLohn\t100\nGrüße\n");
    std::string abgelegt;
    EXPECT_EQ(kern.ZwischenablageAusgabe([&](const std::string& text) {
        abgelegt = text;
        return true;
    }),
              0);
    // The tab becomes a single blank instead of a column position, and the text is UTF-8, unlike
    // the code page 1252 of the file output.
    EXPECT_EQ(abgelegt, "Lohn 100\nGrüße\n");
    EXPECT_EQ(kern.ZwischenablageAusgabe([](const std::string&) { return false; }),
              IDS_DRUCK_ZWISCHENABLAGE_UNVOLLSTAENDIG);
}

TEST(Formvariante, FileOutputUsesTheFdrBesideTheForm) {
    MeldungRecorder recorder;
    DruckTest test;
    DateiSchreiben(test.FormPfad(), STANDARD + "Drucker\n");
    DateiSchreiben(test.verz.File("TEST.FDR"), STANDARD + "Datei\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    ASSERT_EQ(kern.Einrichten(false), 0);
    // The same question is asked twice: TEST.FDR exists from the start, so only the change to file
    // mode turns the answer. It must be asked before Vorbereiten, which reads the chosen form.
    EXPECT_FALSE(kern.FormVarianteWaehlen());
    kern.SetModus(DRUCK_MODUS_DATEI);
    EXPECT_TRUE(kern.FormVarianteWaehlen());
    ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
    EXPECT_EQ(test.daten.prepareModus, DRUCK_DATEN_DATEI);
    ASSERT_EQ(kern.DateiSchreiben(test.Ausgabe(), false), 0);
    EXPECT_EQ(DateiLesen(test.Ausgabe()), "Datei\n");
}

// --- Job life ---

TEST(Druckjob, TemporaryFilesLieInTempAndAreRemovedAfterAnError) {
    MeldungRecorder recorder;
    DruckTest test;
    TempDir temp("slda-temp");
    ::setenv("TEMP", temp.Path().c_str(), 1);
    // The surplus @VERTENDE fails after x has been read, at a moment when the temporary files
    // already exist. They stay until Aufraeumen removes them.
    DateiSchreiben(test.FormPfad(), STANDARD + "x\n@VERTENDE\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    {
        CDruckKern kern;
        kern.Beginnen(test.daten, test.geraet);
        EXPECT_EQ(kern.Vorbereiten(nullptr), IDS_DRUCK_SCHLEIFENENDE_OHNE_ANFANG);
        const std::string text = kern.TextDateiPfad();
        EXPECT_EQ(fs::path(text).parent_path(), fs::path(temp.Path()));
        EXPECT_EQ(fs::path(text).filename().string().substr(0, 2), "tx");
        EXPECT_EQ(fs::path(kern.TabDateiPfad()).filename().string().substr(0, 2), "tb");
        EXPECT_TRUE(fs::exists(text));
        kern.Aufraeumen();
        EXPECT_TRUE(kern.IstLeerlauf());
        EXPECT_EQ(kern.Fehler(), DRUCK_LEERLAUF);
        EXPECT_TRUE(fs::is_empty(temp.Path()));
        // The provider is told exactly once that the job is over, with 0 because it failed.
        EXPECT_EQ(test.daten.finishAufrufe, std::vector<int16_t>{0});
    }
    ::unsetenv("TEMP");
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    kern.Vorbereiten(nullptr);
    // With TEMP unset the temporary files go to the working directory of the parameters, which the
    // harness set to test.verz. The template still fails here; only the path counts.
    EXPECT_EQ(fs::path(kern.TextDateiPfad()).parent_path(), fs::path(test.verz.Path()));
}

TEST(Druckjob, TemporaryFilesThatCannotBeMadeOrWrittenAreReported) {
    MeldungRecorder recorder;
    DruckTest test;
    DateiSchreiben(test.FormPfad(),
                   STANDARD + "@VERTANFANG 5000\nEine Zeile von Text @NR1\n@VERTENDE\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    TempDir temp("slda-temp");
    ::setenv("TEMP", test.verz.File("fehlt").c_str(), 1);
    {
        CDruckKern kern;
        kern.Beginnen(test.daten, test.geraet);
        EXPECT_EQ(kern.Vorbereiten(nullptr), IDS_DRUCK_TMP_DATEI);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        // The message shows the name pattern with its X characters unfilled, as no file could be
        // created from it.
        EXPECT_EQ(recorder.boxes[0].text, LoadStr(IDS_DRUCK_TMP_DATEI) + ", " +
                                              test.verz.File("fehlt/txXXXXXX") +
                                              "\n-> Datei nicht gefunden!");
    }
    ::setenv("TEMP", temp.Path().c_str(), 1);
    // Files may grow to 4 KiB only: the body text cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ::getrlimit(RLIMIT_FSIZE, &alt);
    rlimit klein = alt;
    klein.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &klein);
    recorder.boxes.clear();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    // The limit is already in force here, unlike in the test of a full disk for the output file,
    // because preparing is what writes the temporary streams. 5000 lines of over 20 characters
    // exceed 4096 bytes many times.
    const int16_t rc = kern.Vorbereiten(nullptr);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    ::unsetenv("TEMP");
    EXPECT_EQ(rc, IDS_DRUCK_TEMP_SCHREIBEN);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, LoadStr(IDS_DRUCK_TEMP_SCHREIBEN));
    kern.Aufraeumen();
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

class VersagendesZiel : public CTextDruckZiel {
public:
    using CTextDruckZiel::CTextDruckZiel;
    bool SaveState() override { return !sichernVersagt; }
    // Refuses all fonts while SaveState succeeds by default, so a page drawn on it fails at its
    // font.
    bool SelectFont(const DruckSchriftArt&) override { return false; }
    bool sichernVersagt = false;
};

TEST(Druckjob, ATargetThatLosesItsStateOrFontStopsThePage) {
    MeldungRecorder recorder;
    DruckTest test;
    DateiSchreiben(test.FormPfad(), STANDARD + "x\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    ASSERT_EQ(kern.Vorbereiten(nullptr), 0);
    CStdioMemFile ausgabe;
    VersagendesZiel ziel(ausgabe);
    EXPECT_EQ(kern.SeiteAusgeben(1, ziel), IDS_DRUCK_SCHRIFT_VERLOREN);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // Only the beginning is compared, so anything the engine adds after the table's text stays
    // unchecked.
    EXPECT_EQ(recorder.boxes[0].text.substr(0, LoadStr(IDS_DRUCK_SCHRIFT_VERLOREN).size()),
              LoadStr(IDS_DRUCK_SCHRIFT_VERLOREN));
}

TEST(Druckjob, AProviderWithNothingToPrintEndsTheJobQuietly) {
    MeldungRecorder recorder;
    DruckTest test;
    test.daten.vorbereiten = 0;
    DateiSchreiben(test.FormPfad(), STANDARD + "x\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    EXPECT_EQ(kern.Vorbereiten(nullptr), DRUCK_STILL_BEENDET);
    EXPECT_TRUE(recorder.boxes.empty());
    // A job that ended quietly still occupies the engine: without Aufraeumen a second Beginnen is
    // refused.
    EXPECT_FALSE(kern.Beginnen(test.daten, test.geraet));
}

class Abbruch : public IDruckFortschritt {
public:
    int zeilen = 0;
    std::string text;
    void Beginn(const std::string&, const std::string& t) override { text = t; }
    bool Weiter(int punkte) override {
        EXPECT_GE(punkte, 1);
        EXPECT_LE(punkte, 20);
        // The 49th call still answers true, the 50th false. The count of exactly 50 in the test
        // thus also shows that the engine asks no more after the refusal.
        return ++zeilen < 50;
    }
    void Ende() override {}
};

TEST(Druckjob, CancellingTheProgressEndsTheJobQuietly) {
    MeldungRecorder recorder;
    DruckTest test;
    DateiSchreiben(test.FormPfad(), STANDARD + "@VERTANFANG 1000\nx\n@VERTENDE\n");
    test.daten.Parameter().m_sFormPfad = test.FormPfad();
    CDruckKern kern;
    kern.Beginnen(test.daten, test.geraet);
    Abbruch abbruch;
    EXPECT_EQ(kern.Vorbereiten(&abbruch), DRUCK_STILL_BEENDET);
    EXPECT_EQ(abbruch.zeilen, 50);
    EXPECT_EQ(abbruch.text, LoadStr(IDS_DRUCK_AUFBEREITUNG));
    EXPECT_TRUE(recorder.boxes.empty());
}

// --- Templates no one should write ---

std::string Wiederholt(const std::string& text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}

TEST(Robustheit, LoopsNestedTenThousandDeepPrintOrNameTheMissingEnd) {
    DruckTest test;
    const std::string anfaenge = Wiederholt("@VERTANFANG 1\n", 10000);
    EXPECT_EQ(test.Drucken(STANDARD + anfaenge + "tief\n" + Wiederholt("@VERTENDE\n", 10000)).text,
              "tief\n");
    const DruckLauf offen = test.Drucken(STANDARD + anfaenge + "tief\n");
    EXPECT_EQ(offen.fehler, IDS_DRUCK_SCHLEIFENENDE_FEHLT);
    EXPECT_EQ(offen.zeile, 10002);
    test.daten.flags[{'T', 1}] = 1;
    // The flag set above makes each condition true. @ZA keeps the lines holding only @IF or @ENDIF
    // from printing empty lines, which leaves "ja" alone in the output.
    const std::string ifs = Wiederholt("@IF (@JT1)@ZA\n", 10000);
    EXPECT_EQ(test.Drucken(STANDARD + ifs + "ja\n" + Wiederholt("@ENDIF@ZA\n", 10000)).text,
              "ja\n");
    EXPECT_EQ(test.Drucken(STANDARD + ifs + "\n").fehler, IDS_DRUCK_IF_OHNE_ENDIF);
}

TEST(Robustheit, ALoopThatWouldRunForeverEndsWithAnError) {
    DruckTest test;
    // Three nested loops of 32767 passes are about 35 million million passes. The body prints
    // nothing, so the engine has to stop by counting what it processes, not by the size of the
    // output.
    const DruckLauf lauf = test.Drucken(STANDARD + Wiederholt("@VERTANFANG 32767\n", 3) + "@ZA\n" +
                                        Wiederholt("@VERTENDE\n", 3));
    EXPECT_EQ(lauf.fehler, IDS_DRUCK_ZU_VIELE_ZEILEN);
}

TEST(Robustheit, LongLinesAreReadInPieces) {
    DruckTest test;
    const DruckLauf lauf = test.Drucken(STANDARD + std::string(100000, 'x') + "\nende\n");
    ASSERT_EQ(lauf.fehler, 0);
    // 97 pieces of 1023 characters, each cut to the 1022 of an output line, and the rest.
    EXPECT_EQ(std::count(lauf.text.begin(), lauf.text.end(), 'x'), 97 * 1022 + 769);
    // The 97 full pieces, the rest of 769 characters and "ende" each end with a line feed: 97 + 1
    // + 1 = 99.
    EXPECT_EQ(std::count(lauf.text.begin(), lauf.text.end(), '\n'), 99);
    EXPECT_EQ(lauf.text.substr(lauf.text.size() - 5), "ende\n");
}

TEST(Robustheit, BinaryContentPrintsOrNamesAnError) {
    std::string zufall;
    // A fixed start value gives the same bytes on each run, so a failure can be repeated. The top
    // byte of the state is used because the low bits of such a generator repeat after short
    // periods.
    uint32_t zustand = 12345;
    for (int i = 0; i < 200000; ++i) {
        zustand = zustand * 1103515245u + 12345u;
        zufall += static_cast<char>(zustand >> 24);
    }
    for (int versuch = 0; versuch < 20; ++versuch) {
        DruckTest test;
        // The 20 pieces of 10000 bytes follow one another without overlap and use up all 200000.
        const std::string stueck = zufall.substr(static_cast<std::size_t>(versuch) * 10000, 10000);
        const DruckLauf lauf = test.Drucken(STANDARD + stueck);
        if (lauf.fehler) {
            ASSERT_EQ(lauf.meldungen.size(), 1u);
            EXPECT_FALSE(LoadStr(static_cast<unsigned>(lauf.fehler)).empty()) << lauf.fehler;
        }
    }
}

TEST(Robustheit, MutationsOfARichTemplatePrintOrNameOneError) {
    const std::string basis = ReicheVorlage();
    DruckTest test;
    ASSERT_TRUE(VorlageProben(test, basis));
    // FC is ü in code page 1252 and never occurs in valid UTF-8, so a mutation can leave a
    // template that is not clean UTF-8.
    static const char kZeichen[] = "@\t\n\"(),ABDGHLMNOPRUVZ019 \x01\xfc";
    uint32_t zustand = 4711;
    // Gives a number from 0 to n - 1, so n must not be 0. The template cannot shrink that far:
    // four steps remove at most 4 * 12 = 48 characters, and the base is much longer.
    auto zufall = [&zustand](uint32_t n) {
        zustand = zustand * 1664525u + 1013904223u;
        return (zustand >> 8) % n;
    };
    for (int versuch = 0; versuch < 400; ++versuch) {
        std::string v = basis;
        // Each variant starts from the unchanged base and takes one to four steps; n is drawn
        // once, before the loop runs.
        for (uint32_t schritt = 0, n = 1 + zufall(4); schritt < n; ++schritt) {
            const std::size_t pos = zufall(static_cast<uint32_t>(v.size()));
            switch (zufall(3)) {
            case 0:
                // sizeof counts the terminating null as well, and the 1 taken off keeps it from
                // being chosen.
                v[pos] = kZeichen[zufall(sizeof(kZeichen) - 1)];
                break;
            case 1:
                v.insert(pos, 1, kZeichen[zufall(sizeof(kZeichen) - 1)]);
                break;
            default:
                v.erase(pos, 1 + zufall(12));
                break;
            }
        }
        ASSERT_TRUE(VorlageProben(test, v)) << v;
    }
}

TEST(Robustheit, UnbalancedSectionsAndConditionalsNameTheirError) {
    DruckTest test;
    EXPECT_EQ(test.Drucken(STANDARD + "@KOPFVARANFANG\nk\n").fehler, IDS_DRUCK_FEHLENDES_ENDE);
    // The first head section is closed properly, so the error must come from the second, which the
    // template ends without closing.
    EXPECT_EQ(test.Drucken(STANDARD + "@KOPFANFANG\nk\n@KOPFENDE\nx\n@KOPFANFANG\n").fehler,
              IDS_DRUCK_FEHLENDES_ENDE);
    // A loop opened inside a section must end inside it. The error names the missing loop end,
    // although the section's own end is present.
    EXPECT_EQ(test.Drucken(STANDARD + "@KOPFVARANFANG\n@VERTANFANG 2\n@KOPFVARENDE\nx\n").fehler,
              IDS_DRUCK_SCHLEIFENENDE_FEHLT);
}

// --- Streams and parameters ---

TEST(Speicherstrom, GrowsBeyond64KiBUpToItsLimitAndReadsLinesBack) {
    CStdioMemFile datei(1024, 200000);
    const std::string zeile(99, 'a');
    for (int i = 0; i < 1500; ++i)
        ASSERT_TRUE(datei.WriteString(zeile + "\n"));
    EXPECT_EQ(datei.GetLength(), 150000u);
    EXPECT_FALSE(datei.WriteString(std::string(60000, 'b')));
    EXPECT_EQ(datei.Fehler(), DATEIFEHLER_PLATTE_VOLL);
    EXPECT_FALSE(datei.Seek(-1, SeekVon::Anfang));
    EXPECT_EQ(datei.Fehler(), DATEIFEHLER_SEEK);
    // The last 100 bytes still hold the last full line, which shows that the refused write left
    // nothing of its b characters behind.
    ASSERT_TRUE(datei.Seek(-100, SeekVon::Ende));
    std::string gelesen;
    bool umbruch = false;
    ASSERT_TRUE(datei.ReadString(gelesen, 1023, &umbruch));
    EXPECT_EQ(gelesen, zeile);
    // True tells that the line ended at its line feed and not at the limit of 1023 characters.
    EXPECT_TRUE(umbruch);
    EXPECT_FALSE(datei.ReadString(gelesen));
    datei.Close();
    EXPECT_TRUE(datei.IsEmpty());
}

TEST(Speicherstrom, TheClipboardBufferHandsItsTextOverOnClosing) {
    std::string abgelegt;
    CClipboardBuffer puffer([&](const std::string& text) {
        abgelegt = text;
        return true;
    });
    puffer.Write("Gr\xfc\xdf"
                 "e\n");
    // The sink gets the text on closing, converted from code page 1252 to UTF-8, and the buffer is
    // empty afterwards.
    puffer.Close();
    EXPECT_EQ(abgelegt, "Grüße\n");
    EXPECT_TRUE(puffer.IsEmpty());
}

TEST(Druckparameter, TheRememberedFormReplacesTheFormOfTheCommand) {
    TempWindowsDirectory windir;
    Druckparameter p;
    p.m_sFormVerz = "/prog/";
    p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");
    EXPECT_EQ(p.m_sFormPfad, "/prog/ABRECH.FOR");
    EXPECT_EQ(p.m_sFormDatei, "ABRECH.FOR");
    EXPECT_EQ(p.m_sTitel, "Lohnabrechnung");
    ASSERT_TRUE(FormPfadMerken("Abrechnung", "/home/anna/MEIN.FOR"));
    // Remembering a path does not touch p; the parameters must be set up again to pick it up. A
    // full path is taken as it is, while a bare name such as ANDERS.FOR gets the form directory in
    // front.
    p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");
    EXPECT_EQ(p.m_sFormPfad, "/home/anna/MEIN.FOR");
    ASSERT_TRUE(FormPfadMerken("Abrechnung", "ANDERS.FOR"));
    p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");
    EXPECT_EQ(p.m_sFormPfad, "/prog/ANDERS.FOR");
    // No form is remembered for this command and none is given, so the path stays empty instead of
    // becoming the bare directory.
    p.Einrichten("Arbeitgeber", "", "x");
    EXPECT_TRUE(p.m_sFormPfad.empty());
    EXPECT_EQ(DruckerSeitenProAuftrag(), 30);
    EXPECT_EQ(DruckerEditor(), "xdg-open");
}

TEST(Druckdaten, TheBaseAnswersTheEmployeeGroup) {
    CDruckDaten daten;
    // This is a reference to the provider's own record, so the values set through it are what the
    // queries below answer from.
    PersSatz& p = daten.Personal();
    std::strcpy(p.szName, "Meier");
    p.cGeschlecht = 1;
    p.cKonfession = 1;
    p.nU2 = 1;
    std::string text;
    EXPECT_EQ(daten.GetString(text, 'P', 2), 0);
    EXPECT_EQ(text, "Meier");
    EXPECT_EQ(daten.GetString(text, 'P', 28), 0);
    EXPECT_EQ(text, "weiblich");
    EXPECT_EQ(daten.GetString(text, 'P', 35), 0);
    // Fields 35 and 36 come from the same stored code, once as the full word and once as the
    // abbreviation.
    EXPECT_EQ(text, "evangelisch");
    EXPECT_EQ(daten.GetString(text, 'P', 36), 0);
    EXPECT_EQ(text, "ev");
    int16_t flag = 0;
    EXPECT_EQ(daten.GetBool(flag, 'P', 30), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(daten.GetBool(flag, 'P', 38), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(daten.GetBool(flag, 'P', 42), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(daten.GetString(text, 'P', 10), DRUCK_WERT_UNBEKANNT);
    EXPECT_EQ(daten.GetString(text, 'Q', 1), DRUCK_WERT_UNBEKANNT);
    double wert = 0;
    // Field 2 is known as a string, yet asking for it as a number is answered as unknown: group,
    // number and type must all fit.
    EXPECT_EQ(daten.GetDouble(wert, 'P', 2), DRUCK_WERT_UNBEKANNT);
    // The base holds a single employee, so there is a first record and no next one.
    EXPECT_NE(daten.NextRecord('P'), 0);
    EXPECT_EQ(daten.FirstRecord('P'), 0);
}

} // namespace
