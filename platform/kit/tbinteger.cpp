/*
 * Limits typing to an optional minus and up to ten digits and leaves the exact check to
 * GetValue().
 */
#include "platform/kit/tbinteger.h"

#include "platform/kit/kit_number.h"

#include <QRegularExpressionValidator>

TbInteger::TbInteger(QWidget* parent)
    : QLineEdit(parent), m_validator(new QRegularExpressionValidator(this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(m_validator);
    UpdateInputRule();
}

void TbInteger::SetRange(std::int32_t min, std::int32_t max) {
    m_hasRange = true;
    m_min = min;
    m_max = max;
    UpdateInputRule();
}

void TbInteger::SetValue(std::int32_t value) {
    setText(QString::number(value));
}

std::int16_t TbInteger::GetValue(std::int32_t& value) const {
    std::int32_t parsed = 0;
    // A text that is no 32-bit integer or lies out of range leaves the caller's value untouched.
    if (!ParseKitInteger(text(), parsed))
        return 0;
    if (m_hasRange && (parsed < m_min || parsed > m_max))
        return 0;
    value = parsed;
    return 1;
}

void TbInteger::UpdateInputRule() {
    const bool negativeAllowed = !m_hasRange || m_min < 0;
    // Ten digits are needed for 2147483647, but they also admit 9999999999, which can be typed and
    // is refused on reading.
    const QString rule =
        negativeAllowed ? QStringLiteral("-?\\d{0,10}") : QStringLiteral("\\d{0,10}");
    m_validator->setRegularExpression(QRegularExpression(rule));
}
