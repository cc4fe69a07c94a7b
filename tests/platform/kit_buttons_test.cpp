/*
 * Drives the kit's radio button, picture button, progress bar and menu button through messages,
 * clicks and keys, and checks state, signals and painted pixels. Pictures are registered by name
 * and filled with one colour, so a single centre pixel tells which one is shown. The menu button
 * gets its menu by name from a factory function, which the fixture installs before it sets the
 * button's text and removes after closing the menu. The window has to be on screen before a menu
 * is opened.
 */
#include "platform/kit/kit.h"
#include "platform/kit/menubutton.h"
#include "platform/kit/tbprogress.h"
#include "platform/kit/tbradiobtn.h"
#include "platform/kit/tbsuperbtn.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QPixmap Solid(const QColor& colour) {
    QPixmap picture(20, 12);
    picture.fill(colour);
    return picture;
}

// grab() paints the widget even when it was never shown. The centre is sampled to stay clear of a
// frame or focus mark at the edge.
QColor CentreColour(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(TbRadioBtn, CheckMessagesAndClicks) {
    // The common parent is what makes the three buttons siblings. It is declared first so that it
    // is destroyed last; otherwise it would delete children that live on the stack.
    QWidget dialog;
    TbRadioBtn first(&dialog);
    TbRadioBtn second(&dialog);
    TbRadioBtn third(&dialog);

    EXPECT_EQ(first.SendKitMessage(KIT_BM_GETCHECK, 0, 0), 0);
    EXPECT_NE(first.SendKitMessage(KIT_BM_SETCHECK, 1, 0), 0);
    EXPECT_NE(first.SendKitMessage(KIT_BM_GETCHECK, 0, 0), 0);

    // The set-check message touches only its own button; a click clears the siblings.
    second.SendKitMessage(KIT_BM_SETCHECK, 1, 0);
    EXPECT_TRUE(first.isChecked());
    QSignalSpy clicks(&third, &QAbstractButton::clicked);
    third.click();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(first.GetCheck(), 0);
    EXPECT_EQ(second.GetCheck(), 0);
    EXPECT_EQ(third.GetCheck(), 1);
    third.click();
    EXPECT_EQ(third.GetCheck(), 1) << "clicking a checked radio button keeps it checked";

    third.SendKitMessage(KIT_BM_SETCHECK, 0, 0);
    EXPECT_EQ(first.GetCheck() + second.GetCheck() + third.GetCheck(), 0)
        << "a group can be left with no button checked";
    // An unknown message answers 0, the same as a check query on an unchecked button, so the reply
    // alone does not tell the two apart.
    EXPECT_EQ(first.SendKitMessage(KIT_WM_USER + 99, 0, 0), 0);
}

TEST(TbRadioBtn, PictureMessageShowsTheTwoStates) {
    // Pictures are registered under text but requested by number: 1200 in the message finds the
    // name "1200".
    KitRegisterPicture("1200", Solid(Qt::red));
    KitRegisterPicture("1201", Solid(Qt::blue));
    TbRadioBtn button;
    EXPECT_NE(button.SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_CHECKED, 1200), 0);
    EXPECT_NE(button.SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_NORMAL, 1201), 0);
    EXPECT_EQ(button.SendKitMessage(KIT_BM_SETPICTURE, 99, 1200), 0) << "unknown state";
    // The refused number must leave the normal state's picture alone, which the blue centre below
    // confirms.
    EXPECT_EQ(button.SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_NORMAL, 4711), 0)
        << "unknown picture";
    button.resize(button.sizeHint());
    EXPECT_EQ(button.size(), QSize(20, 12));

    EXPECT_EQ(CentreColour(button), QColor(Qt::blue));
    button.SetCheck(1);
    EXPECT_EQ(CentreColour(button), QColor(Qt::red));
}

TEST(TbSuperBtn, ShowsItsPictureAndKeepsItsShortcut) {
    KitRegisterPicture("SAVE", Solid(Qt::green));
    TbSuperBtn button;
    // The ampersand makes S the mnemonic. The shortcut has to survive although the button then
    // shows a picture in place of its text.
    button.setText("&SAVE");
    EXPECT_FALSE(button.SetPictureName("NOTHERE"));
    ASSERT_TRUE(button.SetPictureName("SAVE"));
    button.resize(button.sizeHint());
    EXPECT_EQ(CentreColour(button), QColor(Qt::green));
    EXPECT_EQ(button.shortcut(), QKeySequence(QKeySequence::mnemonic("&SAVE")));
}

TEST(TbProgress, RangeAndPositionMessages) {
    TbProgress bar;
    bar.resize(200, 20);
    bar.SetColors(Qt::darkBlue, Qt::white);
    // The range travels in one number, the upper bound in the high 16 bits and the lower in the
    // low 16: 20 << 16 is 1310720 and reads back as 0 to 20.
    bar.SendKitMessage(KIT_PM_SETRANGE, 0, (20L << 16) | 0);
    EXPECT_EQ(bar.Lower(), 0);
    EXPECT_EQ(bar.Upper(), 20);
    for (int step = 1; step <= 25; ++step)
        bar.SendKitMessage(KIT_PM_SETPOS, static_cast<unsigned long>(step), 0);
    EXPECT_EQ(bar.Position(), 20) << "the bar stays full past its upper bound";

    // 10 of 20 fills half of the 200 pixels, so the edge lies near x = 100, and the samples at 50
    // and 150 stand well clear of it.
    bar.SendKitMessage(KIT_PM_SETPOS, 10, 0);
    const QImage half = bar.grab().toImage();
    EXPECT_EQ(half.pixelColor(50, 10), QColor(Qt::darkBlue));
    EXPECT_EQ(half.pixelColor(150, 10), QColor(Qt::white));
}

// A menu like the further-payments menu: title and numbered items.
QMenu* TestMenu(const QString& name, QWidget* parent) {
    // A null menu is how the factory reports an unknown name, and SetWindowText then returns
    // false.
    if (name != "WEITERE_BEZ_MG")
        return nullptr;
    auto* menu = new QMenu("ohne Angaben", parent);
    // The number stored with setData is what ChosenItem reports later; the visible text is only a
    // label.
    for (int item = 501; item <= 508; ++item)
        menu->addAction(QString("Eintrag %1").arg(item))->setData(item);
    return menu;
}

class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory has to be in place before SetWindowText, which looks the menu up by the name
        // after the bar.
        KitSetMenuFactory(TestMenu);
        window.resize(300, 200);
        // The window owns the button as its parent, so the fixture never deletes it.
        button = new CMenuButton(&window);
        button->setGeometry(40, 30, 160, 24);
        ASSERT_TRUE(button->SetWindowText("|WEITERE_BEZ_MG"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // An open popup takes over mouse and keyboard input, so it is closed before the next test
        // shows its window.
        button->CloseMenu();
        KitSetMenuFactory({});
    }

    QWidget window;
    CMenuButton* button = nullptr;
};

TEST_F(MenuButtonTest, CaptionComesFromTextOrMenuTitle) {
    EXPECT_EQ(button->text(), "ohne Angaben");
    EXPECT_TRUE(button->SetWindowText("1.234,00 DM|WEITERE_BEZ_MG"));
    EXPECT_EQ(button->text(), "1.234,00 DM");
    // After an unknown name the button also gives up the menu it had, and OpenMenu then does
    // nothing.
    EXPECT_FALSE(button->SetWindowText("|UNBEKANNT"));
    EXPECT_EQ(button->Menu(), nullptr);
    button->OpenMenu();
    EXPECT_FALSE(button->IsMenuOpen());
}

TEST_F(MenuButtonTest, ClickAndKeysOpenEscapeCloses) {
    int prepared = 0;
    // The lambda holds references to locals and stays connected until the button is destroyed, so
    // the menu must not be opened again once the test body has ended.
    QObject::connect(button, &CMenuButton::menuAboutToShow, [&](QMenu* menu) {
        EXPECT_EQ(menu, button->Menu());
        EXPECT_FALSE(menu->isVisible()) << "prepared before it opens";
        ++prepared;
    });
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->IsMenuOpen());
    EXPECT_TRUE(button->Menu()->isVisible());
    EXPECT_EQ(prepared, 1);
    QTest::keyClick(button->Menu(), Qt::Key_Escape);
    EXPECT_FALSE(button->IsMenuOpen());

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        QTest::keyClick(button, key);
        EXPECT_TRUE(button->IsMenuOpen());
        button->CloseMenu();
        EXPECT_FALSE(button->IsMenuOpen());
    }
    EXPECT_EQ(clicked.count(), 0) << "opening the menu is not the button's click";

    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_FALSE(button->IsMenuOpen());
}

TEST_F(MenuButtonTest, ChoosingStoresTheItemAndClicks) {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    EXPECT_EQ(button->ChosenItem(), 0);
    // The first Down goes to the button and only opens the menu with no entry marked. The three
    // sent to the menu then move to 501, 502 and 503, and Return chooses the last.
    QTest::keyClick(button, Qt::Key_Down);
    QTest::keyClick(button->Menu(), Qt::Key_Down);
    QTest::keyClick(button->Menu(), Qt::Key_Down);
    QTest::keyClick(button->Menu(), Qt::Key_Down);
    QTest::keyClick(button->Menu(), Qt::Key_Return);
    EXPECT_EQ(button->ChosenItem(), 503);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button->IsMenuOpen());

    button->OpenMenu();
    // Index 7 is the eighth entry, 501 + 7 = 508.
    button->Menu()->actions().at(7)->trigger();
    EXPECT_EQ(button->ChosenItem(), 508);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(MenuButtonTest, StyleBitsPlaceTheMenu) {
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    struct Placement {
        unsigned style;
        QPoint offset;
    };
    // Offsets are measured from the button's top left corner, and the button is 160 by 24: right
    // adds 160 to x, top takes the 24 off y. The triangle bit does not move the menu.
    const Placement placements[] = {
        {0, {0, 24}},
        {CMenuButton::STYLE_MENU_AT_RIGHT, {160, 24}},
        {CMenuButton::STYLE_MENU_AT_TOP, {0, 0}},
        {CMenuButton::STYLE_MENU_AT_RIGHT | CMenuButton::STYLE_MENU_AT_TOP |
             CMenuButton::STYLE_TRIANGLE_RIGHT,
         {160, 0}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.style);
        button->SetMenuStyle(p.style);
        EXPECT_EQ(button->MenuPosition(), topLeft + p.offset);
        button->OpenMenu();
        // Compares where the popup really appeared with the computed place. Qt shifts a popup that
        // would leave the screen, so there must be room for it.
        EXPECT_EQ(button->Menu()->pos(), topLeft + p.offset);
        button->CloseMenu();
    }
}

TEST_F(MenuButtonTest, TriangleFollowsStyleAndFaceSinksWhileOpen) {
    // The triangle is drawn in the text colour in the 18 pixels kept free at the right.
    const QPoint centre = QRect(button->width() - 18, 4, 14, button->height() - 8).center();
    const auto dark = [&](QPoint offset) {
        return button->grab().toImage().pixelColor(centre + offset).lightness() < 80;
    };
    // A triangle pointing down is widest at the top, one pointing right has its upright edge at
    // the left. Each probe therefore lies inside one shape and outside the other.
    const QPoint topLeftOfDown(-3, -2);
    const QPoint lowLeftOfRight(-1, 2);
    button->SetMenuStyle(0);
    EXPECT_TRUE(dark(topLeftOfDown));
    EXPECT_FALSE(dark(lowLeftOfRight));
    button->SetMenuStyle(CMenuButton::STYLE_TRIANGLE_RIGHT);
    EXPECT_FALSE(dark(topLeftOfDown));
    EXPECT_TRUE(dark(lowLeftOfRight));

    const QColor raisedEdge = button->grab().toImage().pixelColor(1, 5);
    button->OpenMenu();
    const QColor sunkenEdge = button->grab().toImage().pixelColor(1, 5);
    EXPECT_GT(raisedEdge.lightness(), sunkenEdge.lightness());
}

} // namespace
