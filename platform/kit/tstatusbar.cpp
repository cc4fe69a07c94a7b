/*
 * Lays out and paints a row of text panes. Texts and widths sit in two parallel lists that
 * SetPaneCount keeps equally long; the setters check the pane number, store the value and ask for
 * a repaint. Painting takes its boxes from PaneRects, which works them out anew from the current
 * widget size.
 */
#include "platform/kit/tstatusbar.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int BORDER = 2;
constexpr int GAP = 4;

} // namespace

TStatusBar::TStatusBar(QWidget* parent, int paneCount) : QWidget(parent) {
    SetPaneCount(paneCount);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TStatusBar::SetPaneCount(int count) {
    count = std::max(count, 1);
    // Both lists must change together: IsPane looks at the number of texts only, yet also guards
    // access to the widths.
    while (PaneCount() < count) {
        m_texts.append(QString());
        m_widths.append(0);
    }
    m_texts.resize(count);
    m_widths.resize(count);
    update();
}

bool TStatusBar::SetPaneText(int pane, const QString& text) {
    if (!IsPane(pane))
        return false;
    m_texts[pane] = text;
    update();
    return true;
}

QString TStatusBar::PaneText(int pane) const {
    return IsPane(pane) ? m_texts.at(pane) : QString();
}

bool TStatusBar::SetPaneWidth(int pane, int width) {
    if (!IsPane(pane) || width < 0)
        return false;
    m_widths[pane] = width;
    update();
    return true;
}

QVector<QRect> TStatusBar::PaneRects() const {
    const int available = width() - 2 * BORDER - GAP * (PaneCount() - 1);
    int fixed = 0;
    int shared = 0;
    for (int paneWidth : m_widths) {
        fixed += paneWidth;
        shared += paneWidth == 0 ? 1 : 0;
    }
    // With a width of 300 and panes 0, 100, 0, 288 pixels are available (300 - 4 - 8) and each
    // zero pane gets (288 - 100) / 2 = 94. The division drops a remainder, which stays empty at
    // the right. When the fixed panes use up the room, the share is 0.
    const int shareWidth = shared > 0 ? std::max(available - fixed, 0) / shared : 0;
    QVector<QRect> rects;
    int x = BORDER;
    for (int paneWidth : m_widths) {
        const int w = paneWidth == 0 ? shareWidth : paneWidth;
        rects.append(QRect(x, BORDER, w, height() - 2 * BORDER));
        x += w + GAP;
    }
    return rects;
}

QSize TStatusBar::sizeHint() const {
    return {300, fontMetrics().height() + 2 * BORDER + 6};
}

void TStatusBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    const QVector<QRect> rects = PaneRects();
    for (int pane = 0; pane < PaneCount(); ++pane) {
        const QRect& box = rects.at(pane);
        qDrawShadePanel(&painter, box, palette(), true, 1);
        const QRect textRect = box.adjusted(4, 1, -4, -1);
        painter.drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(m_texts.at(pane), Qt::ElideRight, textRect.width()));
    }
}
