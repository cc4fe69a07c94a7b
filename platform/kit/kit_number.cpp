#include "platform/kit/kit_number.h"

#include "platform/kit/kit.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

bool IsDecimalSign(QChar c) {
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

bool ParseKitNumberMask(const QString& mask, KitNumberMask& places) {
    static const QRegularExpression form(QStringLiteral("^(9+)(?:[,.](9+))?$"));
    const QRegularExpressionMatch match = form.match(mask);
    if (!match.hasMatch())
        return false;
    places.integerPlaces = static_cast<int>(match.capturedLength(1));
    places.decimalPlaces = static_cast<int>(match.capturedLength(2));
    return true;
}

bool ParseKitReal(const QString& text, double& value) {
    static const QRegularExpression form(QStringLiteral("^-?(\\d+[,.]?\\d*|[,.]\\d+)$"));
    QString number = text.trimmed();
    if (number.isEmpty()) {
        value = 0.0;
        return true;
    }
    if (!form.match(number).hasMatch())
        return false;
    for (QChar& c : number) {
        if (IsDecimalSign(c))
            c = QLatin1Char('.');
    }
    bool ok = false;
    const double parsed = number.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed == 0.0 ? 0.0 : parsed;
    return true;
}

bool ParseKitInteger(const QString& text, std::int32_t& value) {
    static const QRegularExpression form(QStringLiteral("^-?\\d+$"));
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        value = 0;
        return true;
    }
    if (!form.match(number).hasMatch())
        return false;
    bool ok = false;
    const qlonglong parsed = number.toLongLong(&ok);
    if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

QString FormatKitReal(double value, int decimalPlaces) {
    QString text = QString::number(value, 'f', decimalPlaces);
    // A value that rounds to zero is shown without a minus.
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    if (negativeZero.match(text).hasMatch())
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), KitDecimalSign());
}
