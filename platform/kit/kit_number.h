// Number texts of the kit's numeric fields: a decimal comma or point on input, the kit's
// decimal sign on output.
#pragma once

#include <QString>

#include <cstdint>

// Places of a display mask such as "9999999999,99" or "99.99": nines, at most one decimal
// sign (comma or point) between them.
struct KitNumberMask {
    int integerPlaces = 10;
    int decimalPlaces = 2;
};

// False for a text that is not such a mask.
bool ParseKitNumberMask(const QString& mask, KitNumberMask& places);

// An optional minus, digits, at most one decimal comma or point, digits; blanks around it are
// allowed. An empty text is 0. False for anything else.
bool ParseKitReal(const QString& text, double& value);
// An optional minus and digits within the 32-bit range; an empty text is 0.
bool ParseKitInteger(const QString& text, std::int32_t& value);

// The value with decimalPlaces places and the kit's decimal sign, no grouping.
QString FormatKitReal(double value, int decimalPlaces);
