/*
 * Drives the view's personal-data and memo commands end to end: each test opens a stored employee,
 * registers a handler for the coming dialog, sends the command and then checks what it left
 * behind, such as window title, status line, recent list or result panel. The handler has to be
 * registered first, because it runs while OnCmdMsg is still executing.
 */
#include "documents/brutnetv.h"
#include "documents/ergebnis.h"
#include "documents/persdlg.h"
#include "qz_lib/wtools.h"
#include "shell/dialogs/memo.h"
#include "tests/documents/doc_fenster.h"

#include <QLabel>

namespace {

// A dialog the user works in shows the normal cursor, never the wait cursor.
class ViewPersonalTest : public DocFensterTest {
protected:
    void SetUp() override {
        DocFensterTest::SetUp();
        SetWaitCursorHook([this](bool busy) { m_bWarten = busy; });
    }
    void TearDown() override {
        // The hook's lambda holds this, so it has to go before the fixture does.
        SetWaitCursorHook(nullptr);
        DocFensterTest::TearDown();
    }

    // Returns null when the document can't be opened, which is why callers assert first. m_nr
    // keeps the employee's number for later comparison.
    CBrutNetView* OpenAdler() {
        m_nr = MitBerechnung(MitarbeiterAnlegen("Adler", "Paul"));
        CQemlohnDoc* doc = Oeffnen(m_nr);
        return doc ? static_cast<CBrutNetView*>(doc->GetFirstView()) : nullptr;
    }
    int32_t m_nr = 0;
    bool m_bWarten = false;
};

TEST_F(ViewPersonalTest, EmployeeDataRetitleTheWindowAndRecalculate) {
    CBrutNetView* view = OpenAdler();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(IsCommandEnabled(view, ID_VERWALTUNG_PERSONALDATEN));
    EXPECT_TRUE(IsCommandEnabled(view, ID_MEMO));
    Berechnung& rec = view->GetDocument()->GetBerechnung();
    rec.m_lMonat = 1;
    rec.m_lJahr = 1995;
    rec.m_dBrutto = 4000;
    // A marker text: the help prompt checked at the end then has to come from the command itself.
    SetStatusText("vorher");
    bool gezeigt = false;
    BeimDialog<CPersDlg>([&](CPersDlg* dialog) {
        // Read while the dialog is open, since the status line changes again afterwards; staying
        // false would also reveal that no dialog appeared.
        gezeigt = m_meldungen.StatusText() == "Bearbeiten der aktiven Personaldaten";
        EXPECT_FALSE(m_bWarten);
        Eintippen(dialog, CPersDlg::IDC_PERS_NAME, QStringLiteral("Bussard"));
        Klicken(dialog, CPersDlg::IDC_PERS_SPEICHERN);
    });
    ASSERT_TRUE(view->OnCmdMsg(ID_VERWALTUNG_PERSONALDATEN, CmdMsg::Execute, nullptr));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(m_meldungen.StatusText(), "Hilfe mit F1");
    EXPECT_TRUE(Fenster(view->GetDocument())->windowTitle().startsWith("Bussard Paul"));
    EXPECT_EQ(m_app.m_alLetztePers[0], m_nr);
    // First name first here, unlike the window title above.
    EXPECT_EQ(m_app.m_asLetztePersName[0], "Paul Bussard");
    auto* zahlen = qobject_cast<CErgebnisDlg*>(view->Ergebnis());
    ASSERT_NE(zahlen, nullptr);
    EXPECT_EQ(zahlen->Zahl(CErgebnisDlg::IDC_BRUTTO)->text(), "4.000,00");
}

TEST_F(ViewPersonalTest, TheMemoOpensWithTheEmployeesName) {
    CBrutNetView* view = OpenAdler();
    ASSERT_NE(view, nullptr);
    QString titel;
    BeimDialog<CMemoDlg>([&](CMemoDlg* dialog) {
        titel = dialog->windowTitle();
        EXPECT_FALSE(m_bWarten);
        dialog->EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(view->OnCmdMsg(ID_MEMO, CmdMsg::Execute, nullptr));
    EXPECT_TRUE(titel.contains("Paul Adler")) << titel.toStdString();
}

} // namespace
