// Integer edit of the kit: 32-bit values, an optional range, a validity answer on reading.
#pragma once

#include <QLineEdit>

#include <cstdint>

class QRegularExpressionValidator;

class TbInteger : public QLineEdit {
    Q_OBJECT
public:
    explicit TbInteger(QWidget* parent = nullptr);

    // Values outside min...max read as invalid. Without a range any 32-bit value is accepted.
    void SetRange(std::int32_t min, std::int32_t max);
    bool HasRange() const { return m_hasRange; }
    std::int32_t RangeMin() const { return m_min; }
    std::int32_t RangeMax() const { return m_max; }

    void SetValue(std::int32_t value);
    // Non-zero, with value stored, when the text is an integer within the range.
    std::int16_t GetValue(std::int32_t& value) const;

private:
    void UpdateInputRule();

    bool m_hasRange = false;
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
    QRegularExpressionValidator* m_validator;
};
