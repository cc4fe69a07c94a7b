/*
 * Splits a window text into a caption and a menu name, has the kit make the named menu, and paints
 * the button face, caption and triangle itself. A left press or an opening key leads to
 * OpenMenu(), which lets the owner prepare the items and then pops the menu up without waiting for
 * it. The rest arrives through two signals of the menu: Choose() stores the item's number and
 * emits clicked(), and MenuClosed() resets the open state. That one flag, m_menuOpen, keeps a
 * second opening out and holds the face sunken while the menu is up.
 */
#include "platform/kit/menubutton.h"

#include "platform/kit/kit.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int CAPTION_INSET_X = 6;
constexpr int CAPTION_INSET_Y = 4;
// Width kept free at the right edge for the triangle; size hint, caption and triangle area all
// reckon with it, so they must change together.
constexpr int TRIANGLE_ROOM = 18;

bool OpensMenu(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Down;
}

} // namespace

CMenuButton::CMenuButton(QWidget* parent) : QPushButton(parent) {
    // In a dialog a push button is auto-default otherwise, and Return could then trigger it as the
    // dialog's default button.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Splits at the first bar: "Print|LIST" gives the caption "Print" and the menu name "LIST". A text
// without a bar is all caption and leaves the button without a menu.
bool CMenuButton::SetWindowText(const QString& text) {
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString caption = bar < 0 ? text : text.left(bar);
    const QString menuName = bar < 0 ? QString() : text.mid(bar + 1);
    // Hiding comes before deleting, since the menu's aboutToHide brings MenuClosed() and with it a
    // cleared m_menuOpen. A flag left set would make OpenMenu() refuse the new menu.
    CloseMenu();
    delete m_menu;
    m_menu = menuName.isEmpty() ? nullptr : KitCreateMenu(menuName, this);
    if (m_menu) {
        connect(m_menu, &QMenu::triggered, this, &CMenuButton::Choose);
        connect(m_menu, &QMenu::aboutToHide, this, &CMenuButton::MenuClosed);
    }
    setText(caption.isEmpty() && m_menu ? m_menu->title() : caption);
    return m_menu != nullptr;
}

void CMenuButton::SetMenuStyle(unsigned style) {
    // Bits other than the three known ones are dropped, so 0xF is stored as 0x7. The menu bits
    // take effect at the next opening; a menu already up stays where it is.
    m_style = style & (STYLE_TRIANGLE_RIGHT | STYLE_MENU_AT_RIGHT | STYLE_MENU_AT_TOP);
    update();
}

void CMenuButton::OpenMenu() {
    if (!m_menu || m_menuOpen || !isEnabled())
        return;
    // Sent while the button still counts as closed and before the menu is laid out, so changes the
    // owner makes to the items show in this opening.
    emit menuAboutToShow(m_menu);
    // popup() returns at once, so the flag cannot be cleared here afterwards; MenuClosed() does
    // that when the menu hides.
    m_menuOpen = true;
    update();
    m_menu->popup(MenuPosition());
}

void CMenuButton::CloseMenu() {
    if (m_menu && m_menuOpen)
        m_menu->hide();
}

// The two style bits work independently. On a button 100 by 24 the corner is (0, 24) without bits,
// directly below, and (100, 0) with both, beside the button.
QPoint CMenuButton::MenuPosition() const {
    const int x = (m_style & STYLE_MENU_AT_RIGHT) ? width() : 0;
    const int y = (m_style & STYLE_MENU_AT_TOP) ? 0 : height();
    return mapToGlobal(QPoint(x, y));
}

void CMenuButton::Choose(QAction* action) {
    // Stored before the signal so that a slot of clicked() already reads the new number from
    // ChosenItem(). An action whose data is no number gives 0, the same as before any choice.
    m_chosen = action->data().toInt();
    emit clicked(false);
}

// Reached through aboutToHide, so it runs for a choice, for Escape and for a click elsewhere
// alike.
void CMenuButton::MenuClosed() {
    m_menuOpen = false;
    update();
}

QSize CMenuButton::sizeHint() const {
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    // A caption 40 wide and 13 high asks for 40 + 12 + 18 = 70 by 13 + 8 + 2 = 23 pixels.
    return {textSize.width() + 2 * CAPTION_INSET_X + TRIANGLE_ROOM,
            textSize.height() + 2 * CAPTION_INSET_Y + 2};
}

// The base class is not called, so a press neither sets the button down nor starts a click of its
// own; clicked() is left to Choose(). Other mouse buttons are ignored and pass on to the parent.
void CMenuButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    OpenMenu();
    event->accept();
}

void CMenuButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CMenuButton::keyPressEvent(QKeyEvent* event) {
    if (OpensMenu(event->key()) && event->modifiers() == Qt::NoModifier) {
        OpenMenu();
        event->accept();
    } else if (event->key() == Qt::Key_Escape && m_menuOpen) {
        CloseMenu();
        event->accept();
    } else if (event->key() == Qt::Key_Escape) {
        // With no menu open, Escape is passed on, so that a surrounding dialog can close on it.
        event->ignore();
    } else {
        QPushButton::keyPressEvent(event);
    }
}

void CMenuButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space)
        event->accept();
    else
        QPushButton::keyReleaseEvent(event);
}

void CMenuButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool sunken = isDown() || m_menuOpen;
    PaintFace(painter, sunken);

    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    const QRect inner =
        rect().adjusted(CAPTION_INSET_X, CAPTION_INSET_Y, -CAPTION_INSET_X, -CAPTION_INSET_Y);
    // The inner rectangle already ends 6 pixels before the right edge, so 12 more make up the 18
    // of the triangle's room. At a width of 100 the caption runs from 6 to 82, where the triangle
    // area starts.
    const QRect captionRect =
        inner.adjusted(0, 0, CAPTION_INSET_X - TRIANGLE_ROOM, 0).translated(shift);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     fontMetrics().elidedText(text(), Qt::ElideRight, captionRect.width()));

    const QRect triangleArea(width() - TRIANGLE_ROOM, CAPTION_INSET_Y, TRIANGLE_ROOM - 4,
                             height() - 2 * CAPTION_INSET_Y);
    PaintTriangle(painter, triangleArea.translated(shift));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// A button face: black outline, highlight edge at the top left and shadow edge at the
// bottom right; pressed, only the shadow along the top left.
void CMenuButton::PaintFace(QPainter& painter, bool sunken) const {
    // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and height,
    // so the outline is shrunk to stay inside the widget.
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().button());
    painter.setPen(Qt::black);
    painter.drawRect(outline);
    const QRect edge = outline.adjusted(1, 1, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    painter.setPen(sunken ? shadow : light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    if (sunken)
        return;
    painter.setPen(shadow);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
    const QRect deeper = edge.adjusted(1, 1, -1, -1);
    painter.drawLine(deeper.bottomLeft(), deeper.bottomRight());
    painter.drawLine(deeper.topRight(), deeper.bottomRight());
}

// Disabled, text and triangle take the shadow grey, as the system's grey text does.
QColor CMenuButton::ForegroundColour() const {
    return palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark);
}

void CMenuButton::PaintTriangle(QPainter& painter, const QRect& area) const {
    // Both shapes are built around the centre: the one pointing right spans 4 by 8 pixels, the one
    // pointing down 8 by 4.
    const QPoint centre = area.center();
    QPolygon triangle;
    if (m_style & STYLE_TRIANGLE_RIGHT)
        triangle << centre + QPoint(-2, -4) << centre + QPoint(2, 0) << centre + QPoint(-2, 4);
    else
        triangle << centre + QPoint(-4, -2) << centre + QPoint(4, -2) << centre + QPoint(0, 2);
    const QColor fill = ForegroundColour();
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawPolygon(triangle);
}
