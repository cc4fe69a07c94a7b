// Number texts of the kit's numeric fields: the regional decimal and grouping signs on input
// and on output.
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

// The signs of a real number text. A null grouping sign, or one equal to the decimal sign,
// means no grouping.
struct KitNumberSigns {
    QChar decimal;
    QChar grouping;
};
// The signs the kit's real fields use (KitDecimalSign, KitGroupingSign).
KitNumberSigns KitSigns();

enum class KitRealText {
    Valid,
    // No number yet, but one when typed on: "-", ",", "3." or "3.00" with a grouping point.
    Unfinished,
    Invalid,
};

// An optional minus, the integral digits, optionally the decimal sign and the decimal digits;
// blanks around it are allowed and an empty text is 0. The integral digits stand either
// without grouping signs or in groups: one to three digits, then groups of exactly three,
// each after a grouping sign. value is set only for a valid text.
KitRealText ReadKitReal(const QString& text, const KitNumberSigns& signs, double& value);
// True, with value set, for a valid text in the kit's signs.
bool ParseKitReal(const QString& text, double& value);
// An optional minus and digits within the 32-bit range; an empty text is 0.
bool ParseKitInteger(const QString& text, std::int32_t& value);

// The value with decimalPlaces places, the decimal sign and the integral digits grouped in
// threes; it reads back with the same signs.
QString FormatKitReal(double value, int decimalPlaces, const KitNumberSigns& signs);
QString FormatKitReal(double value, int decimalPlaces);
