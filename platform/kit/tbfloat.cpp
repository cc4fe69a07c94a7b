/*
 * Holds real-number input in two stages: a validator limits what can be typed, and GetValue()
 * judges the finished text and the range. Mask and range are kept in the edit, and
 * UpdateInputRule() copies what typing needs of them into the validator, so each change of either
 * must end there. On losing the focus a valid text is rewritten in its grouped form, while an
 * unfinished one is left as typed and reported.
 */
#include "platform/kit/tbfloat.h"

#include <QFocusEvent>
#include <QValidator>

// Typing is held to the mask's places and to the characters of a number. Every separator
// typed stays, even a misplaced one: dropping it would change the number without a word, so
// the reading judges the text and the reader tells the user what is wrong. The range is
// checked on reading, too.
class KitRealValidator : public QValidator {
public:
    explicit KitRealValidator(QObject* parent) : QValidator(parent) {}

    void SetRule(const KitNumberMask& places, bool negativeAllowed) {
        m_places = places;
        m_negativeAllowed = negativeAllowed;
    }

    // Counts digits before and after the first decimal sign. With a decimal comma "1.234,50" has
    // four and two, which fits a mask of ten and two places. Acceptable means only that the text
    // may stand while typing: an empty text or a lone "-" passes as well.
    State validate(QString& input, int& /*pos*/) const override {
        const KitNumberSigns signs = KitSigns();
        int integerDigits = 0;
        int decimalDigits = 0;
        bool inFraction = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                ++(inFraction ? decimalDigits : integerDigits);
            } else if (c == signs.decimal) {
                inFraction = true;
            } else if (c == QLatin1Char('-')) {
                if (i > 0 || !m_negativeAllowed)
                    return Invalid;
            } else if (c != signs.grouping && c != QLatin1Char('.') && c != QLatin1Char(',')) {
                return Invalid;
            }
        }
        return integerDigits <= m_places.integerPlaces && decimalDigits <= m_places.decimalPlaces
                   ? Acceptable
                   : Invalid;
    }

private:
    KitNumberMask m_places;
    bool m_negativeAllowed = true;
};

TbFloat::TbFloat(QWidget* parent) : QLineEdit(parent), m_validator(new KitRealValidator(this)) {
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
    // The range waits until here because typing passes through values outside it: on the way to 15
    // in a range of 10 to 20 the text is 1. On failure the caller's value stays untouched.
    if (m_hasRange && (parsed < m_min || parsed > m_max))
        return 0;
    value = parsed;
    return 1;
}

bool TbFloat::HoldsUnfinishedNumber() const {
    double ignored = 0.0;
    return ReadKitReal(text(), KitSigns(), ignored) == KitRealText::Unfinished;
}

QSize TbFloat::sizeHint() const {
    const int groupingSigns = (m_places.integerPlaces - 1) / 3;
    // The mask of ten and two places needs (10 - 1) / 3 = 3 grouping signs, and 2 more characters
    // for the minus and the decimal sign: 17 in all.
    const int characters = m_places.integerPlaces + groupingSigns + m_places.decimalPlaces + 2;
    QSize size = QLineEdit::sizeHint();
    size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('9')) * characters + 12);
    return size;
}

void TbFloat::UpdateInputRule() {
    m_validator->SetRule(m_places, NegativeAllowed());
}

void TbFloat::focusOutEvent(QFocusEvent* event) {
    double value = 0.0;
    // An empty field would read as 0, so it is excluded here and stays empty. With a decimal comma
    // and a grouping point "1234,5" becomes "1.234,50"; a text out of range fails GetValue() and
    // stays as typed.
    if (!text().trimmed().isEmpty() && GetValue(value)) {
        const QString shown = FormatKitReal(value, m_places.decimalPlaces);
        if (shown != text())
            setText(shown);
    }
    // The base class finishes its own focus handling before the signal goes out, since a slot may
    // move the focus again.
    QLineEdit::focusOutEvent(event);
    // Another window or a popup takes the focus only for a while.
    const bool leftForGood =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leftForGood && HoldsUnfinishedNumber())
        emit leftUnfinished();
}
