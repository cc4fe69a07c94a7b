// Edit of the kit with an input mask given as its text, e.g. "999 999 99": each '9' takes one
// digit, every other character of the mask stands in the field as it is.
#pragma once

#include <QLineEdit>

class TbPic : public QLineEdit {
    Q_OBJECT
public:
    explicit TbPic(QWidget* parent = nullptr);

    void SetMask(const QString& mask);
    QString Mask() const { return m_mask; }
    // The digits entered, without the mask's own characters.
    QString Digits() const;
    // Sets the digits into the places of the mask (extra digits are dropped); false when
    // digits holds anything but digits.
    bool SetDigits(const QString& digits);
    // True when every place of the mask holds a digit.
    bool IsComplete() const;
    int Places() const { return static_cast<int>(m_mask.count(QLatin1Char('9'))); }

private:
    QString m_mask;
};
