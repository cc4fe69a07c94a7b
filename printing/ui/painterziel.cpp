/*
 * Carries out the engine's text, line and frame calls on a QPainter that it borrows and does not
 * own. The font set by SelectFont lives in the painter, and both measuring and drawing read it
 * there, so it has to be selected first. SaveState, IntersectClip and RestoreState keep a stack of
 * visible rectangles beside the painter's own saved states, and IsVisible answers from that stack
 * alone.
 */
#include "printing/ui/painterziel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int POINTS_PER_INCH = 72;

// The right and bottom edges of a DruckRect are exclusive, while this QRect constructor includes
// its second corner, hence the 1 taken off. Left 10 and right 20 cover pixels 10 to 19, width 10;
// equal edges give width 0.
QRect AlsRect(const DruckRect& r) {
    return QRect(QPoint(r.m_lLinks, r.m_lOben), QPoint(r.m_lRechts - 1, r.m_lUnten - 1));
}

QPen StiftFuer(DruckLinienStil stil) {
    QPen stift(Qt::black);
    // Flat caps end a line exactly at its end points; Qt's default square cap would lengthen it by
    // half the pen width.
    stift.setCapStyle(Qt::FlatCap);
    switch (stil) {
    case DruckLinienStil::Breite3:
        stift.setWidth(3);
        break;
    case DruckLinienStil::Breite5:
        stift.setWidth(5);
        break;
    case DruckLinienStil::Breite7:
        stift.setWidth(7);
        break;
    case DruckLinienStil::Gestrichelt:
        stift.setStyle(Qt::DashLine);
        break;
    case DruckLinienStil::Gepunktet:
        stift.setStyle(Qt::DotLine);
        break;
    case DruckLinienStil::StrichPunkt:
        stift.setStyle(Qt::DashDotLine);
        break;
    case DruckLinienStil::Duenn:
        break;
    }
    // A cosmetic thin line stays visible at any zoom of the preview.
    if (stift.width() <= 1) {
        // QPen starts with width 1, so the dashed, dotted and dash-dot styles get here as well as
        // the thin one; widths 3, 5 and 7 keep scaling with the painter.
        stift.setWidth(0);
    }
    return stift;
}

} // namespace

QFont QtSchrift(const DruckSchriftArt& schrift) {
    QFont font(QString::fromStdString(schrift.m_sName));
    // The sign of the height is dropped, and 0 becomes 1 because Qt accepts only positive pixel
    // sizes.
    font.setPixelSize(std::max<int32_t>(1, std::abs(schrift.m_lHoehe)));
    font.setWeight(schrift.m_nGewicht >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(schrift.m_bKursiv);
    return font;
}

DruckSchriftArt DruckSchrift(const QFont& schrift, int dpiY) {
    DruckSchriftArt art;
    art.m_sName = schrift.family().left(32).toStdString();
    // pointSizeF is -1 for a font set in pixels, so 10 points stand in. 10 points at 600 dpi give
    // 10 * 600 / 72 = 83.3, rounded to 83.
    const double punkte = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 10.0;
    art.m_lHoehe = static_cast<int32_t>(std::lround(punkte * dpiY / POINTS_PER_INCH));
    art.m_nGewicht = schrift.bold() ? 700 : 400;
    art.m_bKursiv = schrift.italic();
    return art;
}

// A refused font leaves the painter's current one in force.
bool CPainterDruckZiel::SelectFont(const DruckSchriftArt& schrift) {
    if (schrift.m_sName.empty() || schrift.m_lHoehe == 0) {
        return false;
    }
    m_painter.setFont(QtSchrift(schrift));
    return true;
}

int32_t CPainterDruckZiel::TextHoehe() {
    // Passing the device gives metrics at its resolution instead of the screen's.
    return QFontMetrics(m_painter.font(), m_painter.device()).height();
}

int32_t CPainterDruckZiel::TextBreite(const std::string& utf8) {
    return QFontMetrics(m_painter.font(), m_painter.device())
        .horizontalAdvance(QString::fromStdString(utf8));
}

// x is the left edge, right edge or middle of the text, depending on the alignment. With a width
// of 101 and x 500, right-aligned text starts at 399 and centred text at 450.
void CPainterDruckZiel::DrawText(int32_t x, int32_t y, const std::string& utf8,
                                 DruckAusrichtung ausrichtung) {
    const QString text = QString::fromStdString(utf8);
    const QFontMetrics masse(m_painter.font(), m_painter.device());
    const int breite = masse.horizontalAdvance(text);
    int links = x;
    if (ausrichtung == DruckAusrichtung::Rechts) {
        links = x - breite;
    } else if (ausrichtung == DruckAusrichtung::Mitte) {
        links = x - breite / 2;
    }
    // y is the top of the line, but QPainter expects the baseline, so the ascent is added.
    m_painter.drawText(QPoint(links, y + masse.ascent()), text);
}

void CPainterDruckZiel::DrawTextClipped(int32_t x, int32_t y, const std::string& utf8,
                                        const DruckRect& clip) {
    m_painter.save();
    // A clip already in force is narrowed, not replaced, so the text cannot leave the outer area.
    m_painter.setClipRect(AlsRect(clip),
                          m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    DrawText(x, y, utf8, DruckAusrichtung::Links);
    m_painter.restore();
}

void CPainterDruckZiel::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 DruckLinienStil stil) {
    m_painter.save();
    m_painter.setPen(StiftFuer(stil));
    m_painter.drawLine(x1, y1, x2, y2);
    m_painter.restore();
}

void CPainterDruckZiel::DrawRect(const DruckRect& rect) {
    m_painter.save();
    m_painter.setPen(StiftFuer(DruckLinienStil::Duenn));
    // Without a brush the frame leaves what is already drawn inside it untouched.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(AlsRect(rect));
    m_painter.restore();
}

bool CPainterDruckZiel::SaveState() {
    m_painter.save();
    // The new level starts with the visible area of the one around it, so nested clips can only be
    // undone level by level.
    m_aSichtbar.push_back(m_aSichtbar.empty() ? QRect() : m_aSichtbar.back());
    return true;
}

void CPainterDruckZiel::RestoreState() {
    if (!m_aSichtbar.empty()) {
        m_aSichtbar.pop_back();
        m_painter.restore();
    }
}

// Narrows the painter's clip and the top stack entry together and returns false when nothing is
// left. Horizontally, 0 to 100 followed by 50 to 200 leaves 50 to 100.
bool CPainterDruckZiel::IntersectClip(const DruckRect& rect) {
    const QRect bereich = AlsRect(rect);
    m_painter.setClipRect(bereich, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QRect& sichtbar =
        m_aSichtbar.empty() ? (m_aSichtbar.emplace_back(), m_aSichtbar.back()) : m_aSichtbar.back();
    sichtbar = sichtbar.isNull() ? bereich : sichtbar.intersected(bereich);
    return !sichtbar.isEmpty();
}

// Lets a caller skip output outside the tracked area. Rectangles that merely touch do not
// intersect: one ending at 50 is not visible in an area starting at 50.
bool CPainterDruckZiel::IsVisible(const DruckRect& rect) {
    const QRect bereich = AlsRect(rect);
    if (m_aSichtbar.empty() || m_aSichtbar.back().isNull()) {
        return !bereich.isEmpty();
    }
    return m_aSichtbar.back().intersects(bereich);
}
