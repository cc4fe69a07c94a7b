// The dialog base: thin font, colour rules, help button, the cancel convention of edit dialogs.
#include "shell/dialogs/dialog3d.h"

#include "platform/framework/fwres.h"
#include "platform/framework/winapp.h"
#include "platform/kit/tbfloat.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"
#include "tests/support/meldung_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives each text style the tests check a control of its own and counts the calls of the two hooks
// that CancelEdit ends in, so a test can tell which answer led to which hook. The styles are set
// in the constructor, before Create, and the tests look at their effect only afterwards.
class CTestDialog : public CDialog3d {
public:
    CTestDialog() : CDialog3d(4711) {
        m_pErklaerung = new QLabel(QStringLiteral("Summe Bezüge"), this);
        m_pHinweis = new QLabel(QStringLiteral("Achtung"), this);
        m_pNormal = new QLabel(QStringLiteral("Normal"), this);
        m_pFeld = new TbFloat(this);
        m_pEigenesFeld = new TbFloat(this);
        m_pHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
        // The base class is given the button only through this ID. It starts hidden, so finding it
        // visible after Create proves that Create showed it.
        SetDlgCtrlID(m_pHilfe, IDC_HELP_BUTTON);
        m_pHilfe->hide();
        SetTextStyle(m_pErklaerung, SS_DUENN | SS_BLAU);
        SetTextStyle(m_pHinweis, SS_ROT);
        SetTextStyle(m_pEigenesFeld, KIT_EIGENE_FARBEN);
        // A grey that differs from the application's base colour tells the two fields apart:
        // m_pEigenesFeld keeps the inherited 200, 200, 200, while m_pFeld has to return to the
        // application palette.
        QPalette grau = palette();
        grau.setColor(QPalette::Base, QColor(200, 200, 200));
        setPalette(grau);
    }
    // Counts first and then passes on to the base, so the dialog still takes its normal way to
    // IDOK after a Yes.
    void KeepChanges() override {
        ++m_iBehalten;
        CDialog3d::KeepChanges();
    }
    void DiscardChanges() override { ++m_iVerworfen; }

    QLabel* m_pErklaerung;
    QLabel* m_pHinweis;
    QLabel* m_pNormal;
    TbFloat* m_pFeld;
    TbFloat* m_pEigenesFeld;
    QPushButton* m_pHilfe;
    int m_iBehalten = 0;
    int m_iVerworfen = 0;
};

TEST(DlgDialog3d, ThinFontAndColoursOfExplanatoryTexts) {
    CTestDialog dlg;
    // The thin font is an optional that stays empty until Create, so it must not be dereferenced
    // earlier.
    EXPECT_FALSE(dlg.ThinFont().has_value());
    dlg.Create();
    ASSERT_TRUE(dlg.ThinFont().has_value());
    EXPECT_EQ(dlg.ThinFont()->weight(), QFont::Thin);
    EXPECT_EQ(dlg.ThinFont()->family(), dlg.font().family());
    EXPECT_EQ(dlg.m_pErklaerung->font().weight(), QFont::Thin);
    EXPECT_EQ(dlg.m_pErklaerung->palette().color(QPalette::WindowText), QColor(0, 0, 127));
    EXPECT_EQ(dlg.m_pHinweis->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Colour and weight are separate style bits: SS_ROT alone must leave the weight as it was.
    EXPECT_NE(dlg.m_pHinweis->font().weight(), QFont::Thin);
    EXPECT_EQ(dlg.m_pNormal->palette().color(QPalette::WindowText),
              dlg.palette().color(QPalette::WindowText));
    // Kit fields show the window colours unless they keep their own.
    EXPECT_EQ(dlg.m_pFeld->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(dlg.m_pEigenesFeld->palette().color(QPalette::Base), QColor(200, 200, 200));

    // A label added after Create has missed the pass over the existing controls, so SetTextStyle
    // has to colour it at once.
    auto* spaet = new QLabel(QStringLiteral("später"), &dlg);
    dlg.SetTextStyle(spaet, CDialog3d::SS_BLAU);
    EXPECT_EQ(spaet->palette().color(QPalette::WindowText), QColor(0, 0, 127));
}

TEST(DlgDialog3d, HelpButtonIsShownAndEnabledWhenTheApplicationHasHelp) {
    {
        // The inner scope destroys this dialog before the test makes its CWinApp. Without a help
        // command the button is shown but disabled.
        CTestDialog ohneHilfe;
        ohneHilfe.Create();
        EXPECT_TRUE(ohneHilfe.m_pHilfe->isVisible());
        EXPECT_FALSE(ohneHilfe.m_pHilfe->isEnabled());
    }
    CWinApp app;
    // An empty handler is enough, since the button depends on ID_HELP being registered and not on
    // what it does.
    app.OnCommand(ID_HELP, [] {});
    CTestDialog mitHilfe;
    mitHilfe.Create();
    EXPECT_TRUE(mitHilfe.m_pHilfe->isVisible());
    EXPECT_TRUE(mitHilfe.m_pHilfe->isEnabled());
}

TEST(DlgDialog3d, CancelWithChangesAsksWhetherToSave) {
    MeldungRecorder recorder;
    // One row per way through CancelEdit: whether there are changes, the answer given, whether the
    // dialog stays open, its result and the expected calls of the two hooks. An antwort of 0 means
    // that no question is expected.
    struct Fall {
        bool geaendert;
        int antwort;
        bool offen;
        int ergebnis;
        int behalten;
        int verworfen;
    } const faelle[] = {
        {false, 0, false, IDCANCEL, 0, 0},
        {true, IDYES, false, IDOK, 1, 0},
        {true, IDNO, false, IDCANCEL, 0, 1},
        {true, IDCANCEL, true, 0, 0, 0},
    };
    for (const Fall& fall : faelle) {
        recorder.boxes.clear();
        CTestDialog dlg;
        dlg.Create();
        if (fall.antwort)
            recorder.SetNextAnswer(fall.antwort);
        dlg.CancelEdit(fall.geaendert);
        EXPECT_EQ(dlg.isVisible(), fall.offen) << fall.antwort;
        // After Cancel the dialog is still open and has no result yet, so the 0 in that row is
        // only a filler.
        if (!fall.offen) {
            EXPECT_EQ(dlg.result(), fall.ergebnis);
        }
        EXPECT_EQ(dlg.m_iBehalten, fall.behalten);
        EXPECT_EQ(dlg.m_iVerworfen, fall.verworfen);
        // Has to be an ASSERT, because boxes[0] is read next and would not exist if the question
        // had not been asked.
        ASSERT_EQ(recorder.boxes.size(), fall.geaendert ? 1u : 0u);
        if (fall.geaendert) {
            EXPECT_EQ(recorder.boxes[0].text, LoadStr(IDS_AENDERUNGEN_SPEICHERN));
            EXPECT_EQ(recorder.boxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        }
    }
}

TEST(DlgDialog3d, DialogUnitsFollowTheFont) {
    // Pixel sizes instead of point sizes keep the comparison independent of the screen resolution.
    QFont klein;
    klein.setPixelSize(10);
    QFont gross;
    gross.setPixelSize(20);
    const QRect a = DialogUnitsOf(klein, 4, 8, 40, 16);
    const QRect b = DialogUnitsOf(gross, 4, 8, 40, 16);
    EXPECT_GT(a.width(), 0);
    EXPECT_GT(b.width(), a.width());
    // The ratios come from the arguments: 16 units high is twice the 8 of the top, and 40 wide is
    // ten times the 4 of the left. They hold for whatever font is used, so no pixel values need to
    // be fixed here.
    EXPECT_EQ(a.height(), 2 * a.top());
    EXPECT_EQ(a.width(), 10 * a.left());
}

} // namespace
