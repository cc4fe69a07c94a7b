/*
 * Draws a frame around child widgets and reserves the room for it through the contents margins. An
 * empty caption selects the raised strip, any other the etched frame, and both UpdateMargins() and
 * paintEvent() make that same choice, so they must stay in step.
 */
#include "platform/kit/tbimprint.h"

#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int CAPTION_INDENT = 8;

} // namespace

TbImprint::TbImprint(QWidget* parent) : QFrame(parent) {
    UpdateMargins();
}

void TbImprint::SetCaption(const QString& caption) {
    m_caption = caption;
    UpdateMargins();
    update();
}

void TbImprint::UpdateMargins() {
    if (m_caption.isEmpty())
        setContentsMargins(2, 2, 2, 2);
    else
        setContentsMargins(6, fontMetrics().height() + 4, 6, 6);
}

void TbImprint::changeEvent(QEvent* event) {
    // The top margin is derived from the font height, so a new font needs new margins.
    if (event->type() == QEvent::FontChange)
        UpdateMargins();
    QFrame::changeEvent(event);
}

void TbImprint::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& colours = palette();
    if (m_caption.isEmpty()) {
        qDrawShadePanel(&painter, rect(), colours, false, 1);
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    // Half a text height down, the frame's top edge runs through the middle of the caption: at a
    // height of 16 it lies at 8.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, frame, colours, true, 1, 0);
    const QString caption =
        metrics.elidedText(m_caption, Qt::ElideRight, width() - 2 * CAPTION_INDENT - 4);
    const QRect captionRect(CAPTION_INDENT, 0, metrics.horizontalAdvance(caption) + 4,
                            metrics.height());
    // Wipes out the piece of frame line behind the caption; it has to come after the frame and
    // before the text.
    painter.fillRect(captionRect, colours.window());
    painter.setPen(
        colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter, caption);
}
