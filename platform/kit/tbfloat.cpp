#include "platform/kit/tbfloat.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

TbFloat::TbFloat(QWidget* parent)
    : QLineEdit(parent), m_validator(new QRegularExpressionValidator(this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(m_validator);
    UpdateInputRule();
}

bool TbFloat::SetMask(const QString& mask) {
    KitNumberMask places;
    if (!ParseKitNumberMask(mask, places))
        return false;
    m_places = places;
    UpdateInputRule();
    updateGeometry();
    return true;
}

void TbFloat::SetRange(double min, double max) {
    m_hasRange = true;
    m_min = min;
    m_max = max;
    UpdateInputRule();
}

void TbFloat::SetValue(double value) {
    setText(FormatKitReal(value, m_places.decimalPlaces));
}

std::int16_t TbFloat::GetValue(double& value) const {
    double parsed = 0.0;
    if (!ParseKitReal(text(), parsed))
        return 0;
    if (m_hasRange && (parsed < m_min || parsed > m_max))
        return 0;
    value = parsed;
    return 1;
}

QSize TbFloat::sizeHint() const {
    const int characters = m_places.integerPlaces + m_places.decimalPlaces + 2;
    QSize size = QLineEdit::sizeHint();
    size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('9')) * characters + 12);
    return size;
}

// Typing is held to the mask's places; the range is checked when the value is read, so the
// reader can tell the user what is wrong.
void TbFloat::UpdateInputRule() {
    QString rule = NegativeAllowed() ? QStringLiteral("-?") : QString();
    rule += QStringLiteral("\\d{0,%1}").arg(m_places.integerPlaces);
    if (m_places.decimalPlaces > 0)
        rule += QStringLiteral("([,.]\\d{0,%1})?").arg(m_places.decimalPlaces);
    m_validator->setRegularExpression(QRegularExpression(rule));
}

void TbFloat::focusOutEvent(QFocusEvent* event) {
    double value = 0.0;
    if (!text().trimmed().isEmpty() && GetValue(value)) {
        const QString shown = FormatKitReal(value, m_places.decimalPlaces);
        if (shown != text())
            setText(shown);
    }
    QLineEdit::focusOutEvent(event);
}
