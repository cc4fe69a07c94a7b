/*
 * Checks employee locks and saved data between real processes working on the same data directory.
 * SperrtMitarbeiter starts a helper that tries to lock an employee and leaves its answer in
 * m_sSperrStatus: "0" for a lock obtained, otherwise the error number. The helper runs as long as
 * the returned object lives, so the scopes in the tests decide when a lock ends. The last test
 * talks to doc_speicher_helper instead and kills it with an unsaved change.
 */
#include "documents/persdlg.h"
#include "tests/documents/doc_fenster.h"
#include "tests/documents/doc_prozess.h"

#include <string>

namespace {

class ProzessTest : public DocFensterTest {
protected:
    std::vector<std::string> Umgebung() const { return {"SLDA_WINDIR=" + m_inst.Config()}; }

    // qzlib_lock_helper locks the employee in the shared data directory and holds the lock.
    std::unique_ptr<CAndererProzess> SperrtMitarbeiter(int32_t persNr) {
        auto prozess = std::make_unique<CAndererProzess>(
            "qzlib_lock_helper", std::vector<std::string>{m_inst.QZDaten(), std::to_string(persNr)},
            Umgebung());
        // Waiting for this line makes sure that the lock attempt is over before the test goes on.
        m_sSperrStatus = prozess->Lesen();
        return prozess;
    }

    std::string m_sSperrStatus;
};

TEST_F(ProzessTest, EmployeeHeldByAnotherProgramDoesNotOpen) {
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    auto anderer = SperrtMitarbeiter(nr);
    ASSERT_EQ(m_sSperrStatus, "0");

    EXPECT_EQ(Oeffnen(nr), nullptr);
    EXPECT_TRUE(m_app.GetDocuments().empty());
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "Mitarbeiter gelocked !!");
    EXPECT_EQ(m_meldungen.boxes[0].style, unsigned{MB_OK | MB_ICONSTOP});

    // With the network option the open commands ask first and say who holds it.
    m_app.m_nNetz = 1;
    // Code 2 means that someone else holds the employee; once the helper has ended, the same call
    // gives 0.
    EXPECT_EQ(CQemlohnDoc::FindOpenCalculation(nr, true, false), 2);
    EXPECT_EQ(m_meldungen.boxes.back().text,
              "\nDieser Mitarbeiter wird bereits bearbeitet \nund \nkann deshalb nicht geöffnet "
              "werden !");
    EXPECT_EQ(m_app.BerechnungOeffnen(nr), nullptr);
    // The deletion is agreed to in advance, so it is the lock and not the answer that prevents it.
    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_FALSE(CQemlohnDoc::DeleteCalculation(nr)) << "nor can it be deleted";
    PersSatz satz{};
    satz.lPersNr = nr;
    EXPECT_EQ(QzPers().GetEmployee(0, satz), B_OK);

    // Beenden returns after the helper has exited, so its lock is gone by the next call.
    anderer->Beenden();
    EXPECT_EQ(CQemlohnDoc::FindOpenCalculation(nr, true, false), 0);
    EXPECT_NE(Oeffnen(nr), nullptr);
}

TEST_F(ProzessTest, OpenWindowHoldsTheEmployeeUntilItClosesOnTheNetwork) {
    m_app.m_nNetz = 1;
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    {
        // The inner scope ends this helper before the window closes and a second one tries again.
        auto anderer = SperrtMitarbeiter(nr);
        EXPECT_EQ(m_sSperrStatus, std::to_string(B_RECORD_IN_USE));
    }
    Fenster(doc)->DestroyWindow();
    Aufraeumen();
    auto anderer = SperrtMitarbeiter(nr);
    EXPECT_EQ(m_sSperrStatus, "0");
}

TEST_F(ProzessTest, SaveAsMovesTheLockToTheNewEmployee) {
    m_app.m_nNetz = 1;
    const int32_t alt = MitarbeiterAnlegen("Adler", "Paul");
    CQemlohnDoc* doc = Oeffnen(alt);
    ASSERT_NE(doc, nullptr);
    // The steps are registered first because the command below shows the dialog they work on.
    BeimDialog<CPersDlg>([](CPersDlg* dialog) {
        Eintippen(dialog, CPersDlg::IDC_PERS_NAME, "Adler");
        Eintippen(dialog, CPersDlg::IDC_PERS_VORNAME, "Paula");
        Klicken(dialog, CPersDlg::IDC_PERS_SPEICHERN);
    });
    doc->OnBerechnungSpeichernUnter();
    const int32_t neu = doc->GetPersNr();
    ASSERT_NE(neu, alt);
    {
        auto anderer = SperrtMitarbeiter(neu);
        EXPECT_EQ(m_sSperrStatus, std::to_string(B_RECORD_IN_USE));
    }
    auto anderer = SperrtMitarbeiter(alt);
    EXPECT_EQ(m_sSperrStatus, "0") << "the old employee is free for others";
}

TEST_F(ProzessTest, SavedCalculationSurvivesTheProgramBeingKilled) {
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    CAndererProzess programm("doc_speicher_helper", {std::to_string(nr)}, Umgebung());
    ASSERT_EQ(programm.Lesen(), "offen");
    // Two saves in a row show that the second replaces the first, not just that something was
    // stored.
    for (const char* betrag : {"1111.11", "2222.22"}) {
        programm.Schreiben(std::string("brutto ") + betrag);
        ASSERT_EQ(programm.Lesen(), "ok");
        programm.Schreiben("speichern");
        ASSERT_EQ(programm.Lesen(), "0");
    }
    programm.Schreiben("brutto 3333.33");
    // The "ok" proves that 3333.33 had reached the program before the kill, so finding 2222.22
    // later means that only saved amounts survive.
    ASSERT_EQ(programm.Lesen(), "ok");
    programm.Toeten();

    // The lock died with the program, and the last save is what the file holds.
    CQemlohnDoc* doc = Oeffnen(nr);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_meldungen.boxes.empty());
    EXPECT_DOUBLE_EQ(doc->GetBerechnung().m_dBrutto, 2222.22);
    DorPersSatz datei;
    ASSERT_EQ(Gespeichert(nr, datei), B_OK);
    EXPECT_DOUBLE_EQ(datei.dBrutto, 2222.22);
}

} // namespace
