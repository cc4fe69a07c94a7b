// Real-number edit of the kit: a display mask fixing integer and decimal places, an optional
// range, and a validity answer on reading. Amounts are shown grouped in the kit's signs.
#pragma once

#include "platform/kit/kit_number.h"

#include <QLineEdit>

#include <cstdint>

class KitRealValidator;

class TbFloat : public QLineEdit {
    Q_OBJECT
public:
    explicit TbFloat(QWidget* parent = nullptr);

    // A mask such as "9999999999,99"; false, keeping the old one, for a text that is none.
    bool SetMask(const QString& mask);
    int IntegerPlaces() const { return m_places.integerPlaces; }
    int DecimalPlaces() const { return m_places.decimalPlaces; }

    // Values outside min...max read as invalid. Without a range any value is accepted.
    void SetRange(double min, double max);
    bool HasRange() const { return m_hasRange; }
    double RangeMin() const { return m_min; }
    double RangeMax() const { return m_max; }

    // Shows the value with the mask's decimal places in the kit's signs.
    void SetValue(double value);
    // Non-zero, with value stored, when the text is a number within the range.
    std::int16_t GetValue(double& value) const;
    // True while the text is no number yet but may become one by typing on ("3.00").
    bool HoldsUnfinishedNumber() const;

    QSize sizeHint() const override;

signals:
    // The focus went to another control while the text was an unfinished number.
    void leftUnfinished();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool NegativeAllowed() const { return !m_hasRange || m_min < 0.0; }
    void UpdateInputRule();

    KitNumberMask m_places;
    bool m_hasRange = false;
    double m_min = 0.0;
    double m_max = 0.0;
    KitRealValidator* m_validator;
};
