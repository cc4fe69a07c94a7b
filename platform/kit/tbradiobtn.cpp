/*
 * A radio button that shows either one of two pictures or the style's own radio mark, as
 * HasPictures() decides for size and painting alike. Clicks arrive in nextCheckState(), which does
 * the grouping itself, and kit messages are translated into the button's own methods.
 */
#include "platform/kit/tbradiobtn.h"

#include "platform/kit/kit.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TbRadioBtn::TbRadioBtn(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Qt's own grouping is off because nextCheckState() clears the siblings.
    setAutoExclusive(false);
}

bool TbRadioBtn::SetStatePicture(int state, const QPixmap& picture) {
    if (state == PICTURE_CHECKED)
        m_checked = picture;
    else if (state == PICTURE_NORMAL)
        m_normal = picture;
    else
        return false;
    // The size hint depends on the pictures, so the layout has to ask for it again.
    updateGeometry();
    update();
    return true;
}

QPixmap TbRadioBtn::StatePicture(int state) const {
    if (state == PICTURE_CHECKED)
        return m_checked;
    return state == PICTURE_NORMAL ? m_normal : QPixmap();
}

long TbRadioBtn::SendKitMessage(unsigned message, unsigned long wParam, long lParam) {
    switch (message) {
    case KIT_BM_GETCHECK:
        return GetCheck();
    case KIT_BM_SETCHECK:
        SetCheck(wParam != 0 ? 1 : 0);
        return 1;
    case KIT_BM_SETPICTURE: {
        // The picture is looked up by the decimal text of lParam, and wParam names the state it is
        // for. A picture not found or an unknown state returns 0 and leaves the present pictures
        // alone.
        const QPixmap picture = KitPicture(QString::number(lParam));
        if (picture.isNull())
            return 0;
        return SetStatePicture(static_cast<int>(wParam), picture) ? 1 : 0;
    }
    default:
        return 0;
    }
}

// Like an automatic radio button: the clicked one is checked, its kit siblings cleared.
void TbRadioBtn::nextCheckState() {
    if (QWidget* owner = parentWidget()) {
        for (TbRadioBtn* sibling : owner->findChildren<TbRadioBtn*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != this)
                sibling->setChecked(false);
        }
    }
    setChecked(true);
}

bool TbRadioBtn::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

QSize TbRadioBtn::sizeHint() const {
    // Taking the larger width and height of the two keeps the size steady when the state changes:
    // 24 by 20 and 20 by 24 ask for 24 by 24. Sizes are device-independent, so a 48-pixel picture
    // with ratio 2 counts as 24.
    if (HasPictures())
        return m_normal.deviceIndependentSize().toSize().expandedTo(
            m_checked.deviceIndependentSize().toSize());
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The text width is widened by the radio mark and a gap of 6 pixels before the style adds its
    // own margins.
    return style()->sizeFromContents(
        QStyle::CT_RadioButton, &option,
        textSize + QSize(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 6, 0), this);
}

void TbRadioBtn::paintEvent(QPaintEvent* /*event*/) {
    if (HasPictures())
        PaintPicture();
    else
        PaintRadio();
}

void TbRadioBtn::PaintPicture() {
    QStylePainter painter(this);
    const QPixmap& shown = isChecked() ? m_checked : m_normal;
    const QSize size = shown.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, shown);
    // A half-transparent grey over the whole button dims the picture, so no separate disabled
    // picture is needed.
    if (!isEnabled())
        painter.fillRect(rect(), QColor(192, 192, 192, 128));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TbRadioBtn::PaintRadio() {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    // initFrom() takes over general widget states such as enabled and focus, but not checked or
    // pressed, so these are added by hand.
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_RadioButton, option);
}
