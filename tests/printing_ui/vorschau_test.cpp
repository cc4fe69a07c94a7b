// The preview's tool bar, keys and zoom.
#include "printing/ui/vorschau.h"

#include "printing/ui/painterziel.h"

#include <QAction>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A three-page job that stands in for a real print job. It logs what the view asks of it, so the
// tests can check drawing and printing without a printer.
class Seiten final : public IVorschauQuelle {
public:
    int SeitenAnzahl() const override { return 3; }
    QSize SeitenGroesse() const override { return {2480, 3508}; }
    // Page numbers start at 1: the first page shown is logged as 1. The text is drawn near the
    // upper left corner, where the black and white test counts its pixels.
    void SeiteZeichnen(QPainter& painter, int seite) override {
        CPainterDruckZiel ziel(painter);
        ziel.SelectFont({"DejaVu Sans", 300, 700, false});
        ziel.DrawText(200, 300, "Seite " + std::to_string(seite), DruckAusrichtung::Links);
        gezeichnet.push_back(seite);
    }
    void Drucken() override { ++gedruckt; }
    // Page numbers in the order they were drawn. A repaint adds an entry, so the tests look at the
    // last one and not at the length.
    std::vector<int> gezeichnet;
    int gedruckt = 0;
};

TEST(Vorschau, TheToolBarAppearsWhenTheJobIsReadyAndItsCommandsMoveThroughThePages) {
    Seiten seiten;
    CQemPreviewView vorschau(seiten, QStringLiteral("Lohnabrechnung"));
    vorschau.show();
    // Showing the window is not enough; the bar stays hidden until LeisteZeigen is called.
    EXPECT_FALSE(vorschau.Leiste()->isVisible());
    vorschau.LeisteZeigen();
    EXPECT_TRUE(vorschau.Leiste()->isVisible());
    QStringList texte;
    for (QAction* aktion : vorschau.Leiste()->actions()) {
        texte << aktion->text();
    }
    EXPECT_EQ(texte, (QStringList{"&Druck...", "Seite &vor", "Seite &zurück", "Zwei &Seiten",
                                  "ver&größern", "ver&kleinern", "&Ende"}));
    // On page 1 there is nothing to go back to. Two steps forward then reach page 3, the last one,
    // where the forward command is disabled in turn.
    EXPECT_FALSE(vorschau.Aktion(CQemPreviewView::VORIGE)->isEnabled());
    vorschau.BefehlAusfuehren(CQemPreviewView::NAECHSTE);
    vorschau.BefehlAusfuehren(CQemPreviewView::NAECHSTE);
    EXPECT_EQ(vorschau.AktuelleSeite(), 3);
    EXPECT_FALSE(vorschau.Aktion(CQemPreviewView::NAECHSTE)->isEnabled());
    // A command run directly does not pass through the disabled action, so the view itself has to
    // stop at the last page.
    vorschau.BefehlAusfuehren(CQemPreviewView::NAECHSTE);
    EXPECT_EQ(vorschau.AktuelleSeite(), 3);
    vorschau.BefehlAusfuehren(CQemPreviewView::VORIGE);
    EXPECT_EQ(vorschau.AktuelleSeite(), 2);
    // The focus goes back to the page after a command.
    EXPECT_EQ(vorschau.focusWidget(), vorschau.Bereich()->widget());
}

TEST(Vorschau, ThePageIsDrawnInBlackOnWhitePaper) {
    Seiten seiten;
    CQemPreviewView vorschau(seiten, QStringLiteral("Lohnabrechnung"));
    vorschau.show();
    vorschau.LeisteZeigen();
    // Grabbing the widget renders it at once into an image, which also makes the view ask the
    // source for its page.
    const QImage bild = vorschau.Bereich()->widget()->grab().toImage();
    ASSERT_FALSE(seiten.gezeichnet.empty());
    EXPECT_EQ(seiten.gezeichnet.back(), 1);
    // The text lies in the sheet's upper left quarter, away from its drop shadow.
    int schwarz = 0;
    int weiss = 0;
    for (int y = 0; y < bild.height() / 4; ++y) {
        for (int x = 0; x < bild.width() / 2; ++x) {
            const int grau = qGray(bild.pixel(x, y));
            // The limits 80 and 250 leave out the grey edge pixels of smoothed letters, so only
            // clearly dark and clearly white pixels count.
            schwarz += grau < 80 ? 1 : 0;
            weiss += grau > 250 ? 1 : 0;
        }
    }
    EXPECT_GT(schwarz, 20);
    // The scanned area is half the width times a quarter of the height, one eighth of the image.
    // One sixteenth therefore means that more than half of the scanned pixels must be white.
    EXPECT_GT(weiss, bild.width() * bild.height() / 16);
}

TEST(Vorschau, AltLettersTriggerTheToolBarInEitherCase) {
    Seiten seiten;
    CQemPreviewView vorschau(seiten, QStringLiteral("Lohnabrechnung"));
    vorschau.show();
    vorschau.LeisteZeigen();
    QWidget* blatt = vorschau.Bereich()->widget();
    QTest::keyClick(blatt, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(vorschau.AktuelleSeite(), 2);
    QTest::keyClick(blatt, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(vorschau.AktuelleSeite(), 1);
    // With Shift held the key stands for the capital letter, and the shortcut must work all the
    // same.
    QTest::keyClick(blatt, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(vorschau.ZweiSeiten());
    // Three presses have to end at the maximum. The single step back to 1 afterwards shows that
    // surplus presses are not stored up.
    QTest::keyClick(blatt, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(blatt, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(blatt, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(vorschau.Zoom(), VORSCHAU_ZOOM_MAX);
    QTest::keyClick(blatt, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(vorschau.Zoom(), 1);
    QTest::keyClick(blatt, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(seiten.gedruckt, 1);
    bool geschlossen = false;
    // The handler is connected just before the closing key, so the flag can only come from that
    // key press.
    QObject::connect(&vorschau, &CQemPreviewView::geschlossen, [&] { geschlossen = true; });
    QTest::keyClick(blatt, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(geschlossen);
    EXPECT_FALSE(vorschau.isVisible());
}

TEST(Vorschau, CursorKeysScrollTheEnlargedPage) {
    Seiten seiten;
    CQemPreviewView vorschau(seiten, QStringLiteral("Lohnabrechnung"));
    vorschau.resize(600, 500);
    vorschau.show();
    vorschau.LeisteZeigen();
    vorschau.BefehlAusfuehren(CQemPreviewView::GROESSER);
    vorschau.BefehlAusfuehren(CQemPreviewView::GROESSER);
    // Pending layout and resize events have to be handled first, or the scroll bars would still
    // have the ranges from before the zoom.
    QApplication::processEvents();
    QWidget* blatt = vorschau.Bereich()->widget();
    QScrollBar* senkrecht = vorschau.Bereich()->verticalScrollBar();
    QScrollBar* waagerecht = vorschau.Bereich()->horizontalScrollBar();
    // With a range of 0 the bars could not move and the cases expecting 0 would pass without
    // proving anything.
    ASSERT_GT(senkrecht->maximum(), 0);
    ASSERT_GT(waagerecht->maximum(), 0);
    // The cases build on one another: each expected value is the position after all the keys
    // before it. Down and PageDown add up, PageUp and Up take the same steps back to 0. The second
    // End is there so that Left starts from the right edge.
    const struct {
        Qt::Key taste;
        QScrollBar* leiste;
        int erwartet;
    } faelle[] = {
        {Qt::Key_Down, senkrecht, senkrecht->singleStep()},
        {Qt::Key_PageDown, senkrecht, senkrecht->singleStep() + senkrecht->pageStep()},
        {Qt::Key_PageUp, senkrecht, senkrecht->singleStep()},
        {Qt::Key_Up, senkrecht, 0},
        {Qt::Key_Right, waagerecht, waagerecht->singleStep()},
        {Qt::Key_End, waagerecht, waagerecht->maximum()},
        {Qt::Key_Home, waagerecht, 0},
        {Qt::Key_End, waagerecht, waagerecht->maximum()},
        {Qt::Key_Left, waagerecht, waagerecht->maximum() - waagerecht->singleStep()},
    };
    for (const auto& fall : faelle) {
        // Adds the key code to a failure message, since the same check line serves all the cases.
        SCOPED_TRACE(fall.taste);
        QTest::keyClick(blatt, fall.taste);
        EXPECT_EQ(fall.leiste->value(), fall.erwartet);
    }
}

} // namespace
