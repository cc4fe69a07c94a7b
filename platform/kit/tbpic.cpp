/*
 * Turns the kit's mask into a Qt input mask and moves digits between a plain string and the places
 * of the mask. The kit's mask is kept in m_mask because the reading and filling walk it character
 * by character beside the text.
 */
#include "platform/kit/tbpic.h"

namespace {

constexpr QChar PLACE = QLatin1Char('9');

// The kit's mask as a Qt input mask: places take a digit or stay empty, the rest is literal.
QString InputMask(const QString& mask) {
    QString converted;
    for (QChar c : mask) {
        if (c == PLACE) {
            converted += QLatin1Char('0');
        } else {
            // Escaping keeps letters and signs with a meaning in Qt masks literal: "99-9" becomes
            // "00\-0;_".
            converted += QLatin1Char('\\');
            converted += c;
        }
    }
    return converted + QStringLiteral(";_");
}

} // namespace

TbPic::TbPic(QWidget* parent) : QLineEdit(parent) {}

void TbPic::SetMask(const QString& mask) {
    m_mask = mask;
    setInputMask(mask.isEmpty() ? QString() : InputMask(mask));
}

QString TbPic::Digits() const {
    QString digits;
    const QString shown = displayText();
    // Empty places are skipped, so "1_3" under "999" gives "13" and the gap is lost.
    for (int i = 0; i < m_mask.size() && i < shown.size(); ++i) {
        if (m_mask.at(i) == PLACE && shown.at(i).isDigit())
            digits += shown.at(i);
    }
    return digits;
}

bool TbPic::SetDigits(const QString& digits) {
    for (QChar c : digits) {
        if (!c.isDigit())
            return false;
    }
    QString filled;
    int next = 0;
    for (QChar c : m_mask) {
        if (c != PLACE)
            filled += c;
        else
            filled += next < digits.size() ? digits.at(next++) : QLatin1Char(' ');
    }
    setText(filled);
    return true;
}

bool TbPic::IsComplete() const {
    return Digits().size() == Places();
}
