/*
 * Keeps a position inside a range and paints its share as a filled bar, with the percentage on
 * request. Direct calls and kit messages both end in SetRange() and SetPosition(), and painting
 * takes bar width and percentage from the same Fraction().
 */
#include "platform/kit/tbprogress.h"

#include "platform/kit/kit.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

TbProgress::TbProgress(QWidget* parent)
    : QWidget(parent), m_bar(palette().color(QPalette::Highlight)),
      m_background(palette().color(QPalette::HighlightedText)) {}

void TbProgress::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    // Setting the old position again pulls it into the new limits: 80 becomes 50 in a range of 0
    // to 50.
    SetPosition(m_position);
}

void TbProgress::SetPosition(int position) {
    // std::clamp needs its lower limit not above the upper one, so an empty or reversed range
    // skips it and pins the position to the lower limit.
    const int clamped = m_upper > m_lower ? std::clamp(position, m_lower, m_upper) : m_lower;
    if (clamped != m_position) {
        m_position = clamped;
        update();
    }
}

double TbProgress::Fraction() const {
    // Keeps the division below from a zero or negative span. Position 50 in 0 to 200 gives 0.25.
    if (m_upper <= m_lower)
        return 0.0;
    return static_cast<double>(m_position - m_lower) / (m_upper - m_lower);
}

void TbProgress::SetColors(const QColor& bar, const QColor& background) {
    m_bar = bar;
    m_background = background;
    update();
}

void TbProgress::SetKitStyle(unsigned style) {
    m_style = style;
    update();
}

long TbProgress::SendKitMessage(unsigned message, unsigned long wParam, long lParam) {
    const auto word = [](unsigned long value) { return static_cast<int>(value & 0xFFFF); };
    switch (message) {
    case KIT_PM_SETRANGE:
        // The low 16 bits carry the lower limit and the next 16 the upper: 0x00640000 means 0 to
        // 100. The words are taken unsigned, so a limit lies between 0 and 65535.
        SetRange(word(static_cast<unsigned long>(lParam)),
                 word(static_cast<unsigned long>(lParam) >> 16));
        return 1;
    case KIT_PM_SETPOS:
        SetPosition(static_cast<int>(wParam));
        return 1;
    default:
        return 0;
    }
}

QSize TbProgress::sizeHint() const {
    return {200, fontMetrics().height() + 8};
}

void TbProgress::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, m_background);
    QRect filled = inner;
    // An inner width of 198 at one half gives a bar of 99 pixels.
    filled.setWidth(static_cast<int>(std::lround(inner.width() * Fraction())));
    painter.fillRect(filled, m_bar);
    if ((m_style & STYLE_PERCENT) == 0)
        return;
    // The percentage reads in the background colour over the bar and the bar colour beside it.
    const QString percent =
        QStringLiteral("%1 %").arg(static_cast<int>(std::lround(Fraction() * 100.0)));
    // The same text is drawn twice at the same place, each time clipped to one side of the bar's
    // end, so a digit lying across that end changes colour within itself.
    painter.setClipRect(filled);
    painter.setPen(m_background);
    painter.drawText(inner, Qt::AlignCenter, percent);
    painter.setClipRect(QRect(filled.right() + 1, inner.top(), inner.width(), inner.height()));
    painter.setPen(m_bar);
    painter.drawText(inner, Qt::AlignCenter, percent);
}
