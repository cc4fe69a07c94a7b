/*
 * Runs the calculation file through its module, DorPers(), against a database created anew for a
 * test. Records are built by Gespeichert, written by insert or update and fetched by Lesen, with
 * the employee number as key 0. The module keeps its open state between calls: an operation that
 * opens the file itself also closes it, while an explicit Open lasts until Close. Besides status
 * codes, the tests count the recorded message boxes, since some failures are reported to the user
 * and others are plain results.
 */
#include "qz_lib/dor_pers.h"

#include "tests/qzlib/db_fixture.h"
#include "tests/support/gepackt.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class DorPersTest : public DbTest {
protected:
    // The base fixture comes first because m_sDaten and the database environment belong to it; the
    // module is registered before Create.
    void SetUp() override {
        DbTest::SetUp();
        DorPers().RegisterOnce();
        ASSERT_EQ(DorPers().Create(m_sDaten), 0);
    }

    // Closes a file that a test left open, such as after an explicit Open, before the base fixture
    // takes its environment down.
    void TearDown() override {
        if (DorPers().IsOpen()) {
            DorPers().Close();
        }
        DbTest::TearDown();
    }

    // Equal arguments must give equal bytes, including those that no field names: a test builds
    // its expected record a second time and compares it with memcmp.
    static DorPersSatz Gespeichert(int32_t persNr, double brutto) {
        Berechnung rec{};
        rec.m_dBrutto = brutto;
        rec.m_lMonat = 1;
        rec.m_lJahr = 1995;
        DorPersSatz satz;
        DorPersSatzAusBerechnung(rec, persNr, true, satz);
        return satz;
    }

    // satz serves both ways: lPersNr carries the key in, and the record found comes back in the
    // same object. The status leaves through rc.
    static DorPersSatz Lesen(int32_t persNr, int16_t& rc) {
        DorPersSatz satz{};
        satz.lPersNr = persNr;
        rc = DorPers().GetCalculation(0, satz);
        return satz;
    }
};

TEST_F(DorPersTest, InsertedCalculationReadsBackByEmployeeNumberAndTheFileIsClosedAgain) {
    for (int32_t nr : {3, 1, 2}) {
        DorPersSatz satz = Gespeichert(nr, 1000.0 * nr);
        ASSERT_EQ(DorPers().InsertCalculation(satz), 0);
    }
    EXPECT_EQ(DorPers().IsOpen(), 0);

    int16_t rc = -1;
    DorPersSatz satz = Lesen(2, rc);
    EXPECT_EQ(rc, 0);
    const DorPersSatz soll = Gespeichert(2, 2000);
    EXPECT_EQ(std::memcmp(&satz, &soll, sizeof satz), 0);
    EXPECT_EQ(DorPers().IsOpen(), 0);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DorPersTest, WalkInEmployeeOrderEndsWithStatus9WithoutABox) {
    for (int32_t nr : {20, 5, 11}) {
        DorPersSatz satz = Gespeichert(nr, 1);
        ASSERT_EQ(DorPers().InsertCalculation(satz), 0);
    }
    // Opened explicitly so that the file stays open across the walk. Inserted as 20, 5, 11, the
    // records come back as 5, 11, 20, and the fourth call ends the loop with B_END_OF_FILE.
    ASSERT_EQ(DorPers().Open(""), 0);
    DorPersSatz satz{};
    std::vector<int32_t> folge;
    int16_t rc;
    while ((rc = DorPers().GetNextCalculation(0, satz)) == 0) {
        folge.push_back(satz.lPersNr);
    }
    EXPECT_EQ(rc, B_END_OF_FILE);
    EXPECT_EQ(folge, (std::vector<int32_t>{5, 11, 20}));
    EXPECT_EQ(DorPers().IsOpen(), 1) << "an explicit Open keeps the file open";
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DorPersTest, MissingCalculationIsStatus4WithoutABox) {
    int16_t rc = -1;
    Lesen(99, rc);
    EXPECT_EQ(rc, B_KEY_NOT_FOUND);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DorPersTest, KeyNumbersOtherThan0Are6WithoutTouchingTheFile) {
    // The path leads nowhere: any file access would fail with an error box.
    DorPers().SetPath(m_sDaten + "fehlt/");
    DorPersSatz satz{};
    satz.lPersNr = 1;
    EXPECT_EQ(DorPers().GetCalculation(1, satz), B_INVALID_KEY_NUMBER);
    EXPECT_EQ(DorPers().GetNextCalculation(2, satz), B_INVALID_KEY_NUMBER);
    EXPECT_TRUE(m_meldungen.boxes.empty());

    // The counterpart to the calls above: with key 0 the same bad path does raise a box, so the
    // earlier silence shows that the key number was rejected first.
    EXPECT_NE(DorPers().GetCalculation(0, satz), 0);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u) << "key 0 does reach the file";
}

TEST_F(DorPersTest, BytesOfAnotherProgramSurviveAnUpdate) {
    DorPersSatz fremd = Gespeichert(8, 1000);
    fremd.nFremdKennung = 3;
    std::memset(fremd.szFremdText, 0, sizeof fremd.szFremdText);
    std::strcpy(fremd.szFremdText, "Text eines anderen Programms");
    ASSERT_EQ(DorPers().InsertCalculation(fremd), 0);

    // A save as the document does it: build anew, take over the stored bytes, update.
    int16_t rc = -1;
    const DorPersSatz gespeichert = Lesen(8, rc);
    ASSERT_EQ(rc, 0);
    DorPersSatz neu = Gespeichert(8, 4500);
    // Must stand between build and update: neu is built from a calculation that knows nothing of
    // the foreign fields, and the update would otherwise replace them.
    DorPersFremdeBytesUebernehmen(gespeichert, neu);
    ASSERT_EQ(DorPers().UpdateCalculation(neu), 0);

    const DorPersSatz danach = Lesen(8, rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Wert(danach.dBrutto), 4500);
    EXPECT_EQ(danach.nFremdKennung, 3);
    EXPECT_STREQ(danach.szFremdText, "Text eines anderen Programms");
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DorPersTest, UpdateAndDeleteOfAMissingCalculationReportTheReadAndStillTry) {
    DorPersSatz satz = Gespeichert(1, 1);
    ASSERT_EQ(DorPers().InsertCalculation(satz), 0);
    DorPersSatz fehlt = Gespeichert(2, 1);

    EXPECT_NE(DorPers().UpdateCalculation(fehlt), 0);
    // Both operations read the record first. A missing one gives a box for that read, and the
    // operation is still tried and gives a second. A plain GetCalculation for a missing number
    // stays silent. Clearing the list between steps keeps the counts separate.
    ASSERT_EQ(m_meldungen.boxes.size(), 2u) << "the read and the update";
    EXPECT_NE(m_meldungen.boxes[0].text.find("GetEqual"), std::string::npos);
    EXPECT_NE(m_meldungen.boxes[0].text.find("dor_pers"), std::string::npos);
    EXPECT_NE(m_meldungen.boxes[1].text.find("Update"), std::string::npos);

    m_meldungen.boxes.clear();
    EXPECT_NE(DorPers().DeleteCalculation(2), 0);
    EXPECT_EQ(m_meldungen.boxes.size(), 2u);

    m_meldungen.boxes.clear();
    EXPECT_EQ(DorPers().DeleteCalculation(1), 0);
    int16_t rc = -1;
    Lesen(1, rc);
    EXPECT_EQ(rc, B_KEY_NOT_FOUND);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(DorPersTest, AFailedCloseAfterAnOperationNamesTheCalculationModule) {
    // Inside an open transaction the record manager refuses to close the file.
    char posBlock[128] = {};
    uint16_t length = 0;
    ASSERT_EQ(BTRCALL(B_BEGIN_TRANS, posBlock, nullptr, &length, nullptr, 0, 0), 0);
    DorPersSatz satz = Gespeichert(1, 1);
    // The insert still returns 0 when the close behind it is refused; the failure shows in the box
    // and in the file staying open.
    EXPECT_EQ(DorPers().InsertCalculation(satz), 0);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    const std::string& text = m_meldungen.boxes[0].text;
    EXPECT_NE(text.find("Datei schlie"), std::string::npos) << text;
    // The line break after the name makes the match cover the whole name, not the start of a
    // longer one.
    EXPECT_NE(text.find("Datei: dor_pers\n"), std::string::npos) << text;
    EXPECT_EQ(DorPers().IsOpen(), 1) << "a refused close leaves the file open";
    // The transaction has to end before Close, which would be refused again otherwise.
    ASSERT_EQ(BTRCALL(B_ABORT_TRANS, posBlock, nullptr, &length, nullptr, 0, 0), 0);
    EXPECT_EQ(DorPers().Close(), 0);
}

} // namespace
