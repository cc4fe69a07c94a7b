/*
 * Draws a push button as the style's bevel with a centred picture, or as an ordinary QPushButton
 * while the picture is null. SetPictureName looks a picture up and hands it to SetPicture;
 * sizeHint and paintEvent both follow the stored picture.
 */
#include "platform/kit/tbsuperbtn.h"

#include "platform/kit/kit.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

TbSuperBtn::TbSuperBtn(QWidget* parent) : QPushButton(parent) {}

void TbSuperBtn::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    // The size hint follows the picture, so a layout has to ask for it again; update() alone would
    // only repaint.
    updateGeometry();
    update();
}

bool TbSuperBtn::SetPictureName(const QString& name) {
    const QPixmap picture = KitPicture(name);
    if (picture.isNull())
        return false;
    SetPicture(picture);
    return true;
}

QSize TbSuperBtn::sizeHint() const {
    if (m_picture.isNull())
        return QPushButton::sizeHint();
    // Leaves 3 pixels on each side for the bevel: a 16 x 16 picture asks for 22 x 22.
    return m_picture.deviceIndependentSize().toSize() + QSize(6, 6);
}

void TbSuperBtn::paintEvent(QPaintEvent* event) {
    if (m_picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap shown =
        isEnabled() ? m_picture : style()->generatedIconPixmap(QIcon::Disabled, m_picture, &option);
    const QSize size = shown.deviceIndependentSize().toSize();
    QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    // The picture moves by one pixel so that it seems to sink with the pressed bevel.
    if (isDown() || isChecked())
        topLeft += QPoint(1, 1);
    painter.drawPixmap(topLeft, shown);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
