#include "platform/kit/kit_number.h"

#include "platform/kit/kit.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

constexpr int GROUP_SIZE = 3;

bool Grouped(const KitNumberSigns& signs) {
    // With the same sign for both roles "1.234" would be ambiguous, so the decimal role wins and
    // grouping is off.
    return !signs.grouping.isNull() && signs.grouping != signs.decimal;
}

bool AllDigits(QStringView text) {
    // An empty text passes. ReadKitReal relies on this for a number without a fraction and for one
    // that starts with the decimal sign.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The integral digits without their grouping signs. A last group shorter than three digits is
// unfinished while nothing follows it.
KitRealText ReadIntegral(QStringView integral, const KitNumberSigns& signs, bool last,
                         QString& digits) {
    if (!Grouped(signs) || !integral.contains(signs.grouping)) {
        digits = integral.toString();
        return AllDigits(integral) ? KitRealText::Valid : KitRealText::Invalid;
    }
    const QList<QStringView> groups = integral.split(signs.grouping);
    const QStringView first = groups.front();
    // Once a grouping sign occurs, the first group needs one to three digits: "1234.567" is
    // invalid, though "1234567" without signs is valid.
    if (first.isEmpty() || first.size() > GROUP_SIZE || !AllDigits(first))
        return KitRealText::Invalid;
    digits = first.toString();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        const QStringView group = groups.at(i);
        if (!AllDigits(group) || group.size() > GROUP_SIZE)
            return KitRealText::Invalid;
        if (group.size() < GROUP_SIZE)
            return last && i == groups.size() - 1 ? KitRealText::Unfinished : KitRealText::Invalid;
        digits += group;
    }
    return KitRealText::Valid;
}

QString GroupDigits(const QString& digits, QChar grouping) {
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A sign goes where the digits left form whole groups: in "1234567" before index 1 (6
        // left) and index 4 (3 left), giving "1.234.567".
        if (i > 0 && (digits.size() - i) % GROUP_SIZE == 0)
            grouped += grouping;
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

bool ParseKitNumberMask(const QString& mask, KitNumberMask& places) {
    static const QRegularExpression form(QStringLiteral("^(9+)(?:[,.](9+))?$"));
    const QRegularExpressionMatch match = form.match(mask);
    if (!match.hasMatch())
        return false;
    places.integerPlaces = static_cast<int>(match.capturedLength(1));
    // A group that did not take part has length 0: "9999" gives 4 and 0 places, "999.99" gives 3
    // and 2.
    places.decimalPlaces = static_cast<int>(match.capturedLength(2));
    return true;
}

KitNumberSigns KitSigns() {
    return {KitDecimalSign(), KitGroupingSign()};
}

KitRealText ReadKitReal(const QString& text, const KitNumberSigns& signs, double& value) {
    QStringView number = QStringView(text).trimmed();
    if (number.isEmpty()) {
        value = 0.0;
        return KitRealText::Valid;
    }
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative)
        number = number.mid(1);
    const qsizetype decimal = number.indexOf(signs.decimal);
    const QStringView fraction = decimal < 0 ? QStringView() : number.mid(decimal + 1);
    // A second decimal sign or a grouping sign behind the first one ends up in the fraction and
    // fails here.
    if (!AllDigits(fraction))
        return KitRealText::Invalid;
    QString digits;
    const KitRealText integral =
        ReadIntegral(decimal < 0 ? number : number.left(decimal), signs, decimal < 0, digits);
    if (integral != KitRealText::Valid)
        return integral;
    // A lone minus or decimal sign is the start of a number, not an error.
    if (digits.isEmpty() && fraction.isEmpty())
        return KitRealText::Unfinished;
    bool ok = false;
    // With ',' as decimal and '.' as grouping sign, "-1.234,5" arrives here as "1234" and "5" and
    // is read as 1234.5; the minus is put back below.
    const double parsed = (digits + QLatin1Char('.') + fraction.toString()).toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return KitRealText::Invalid;
    // This makes "-0" a plain 0.0 instead of a negative zero.
    value = parsed == 0.0 ? 0.0 : (negative ? -parsed : parsed);
    return KitRealText::Valid;
}

bool ParseKitReal(const QString& text, double& value) {
    return ReadKitReal(text, KitSigns(), value) == KitRealText::Valid;
}

bool ParseKitInteger(const QString& text, std::int32_t& value) {
    static const QRegularExpression form(QStringLiteral("^-?\\d+$"));
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        value = 0;
        return true;
    }
    // The pattern also rejects forms toLongLong would accept, such as "+5".
    if (!form.match(number).hasMatch())
        return false;
    bool ok = false;
    const qlonglong parsed = number.toLongLong(&ok);
    // Reading in 64 bits allows the range check before narrowing: "2147483648" parses, is one
    // above the limit and is refused.
    if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

QString FormatKitReal(double value, int decimalPlaces, const KitNumberSigns& signs) {
    QString text = QString::number(value, 'f', decimalPlaces);
    // A value that rounds to zero is shown without a minus.
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    // At two places -0.004 becomes "-0.00" and is shown as "0.00".
    if (negativeZero.match(text).hasMatch())
        text.remove(0, 1);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype begin = negative ? 1 : 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Only the digits between minus and point are grouped. For -1234.5 at two places the text is
    // "-1234.50", integral becomes "1234" and the result, with the signs above, is "-1.234,50".
    QString integral = text.mid(begin, (point < 0 ? text.size() : point) - begin);
    if (Grouped(signs))
        integral = GroupDigits(integral, signs.grouping);
    QString shown = negative ? QStringLiteral("-") + integral : integral;
    // At zero decimal places there is no point in the text, so no decimal sign is added.
    if (point >= 0)
        shown += signs.decimal + text.mid(point + 1);
    return shown;
}

QString FormatKitReal(double value, int decimalPlaces) {
    return FormatKitReal(value, decimalPlaces, KitSigns());
}
