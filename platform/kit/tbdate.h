// Date edit of the kit: day.month.year, a calendar to pick from, and the long form of the
// date with the kit's day and month names as its tool tip.
#pragma once

#include <QDateEdit>

#include <cstdint>

class TbDate : public QDateEdit {
    Q_OBJECT
public:
    explicit TbDate(QWidget* parent = nullptr);

    // Non-zero when day, month and year make a date the edit can hold; else nothing changes.
    std::int16_t SetDate(int day, int month, int year);
    // Non-zero, with the parts stored, when the edit holds a valid date.
    std::int16_t GetDate(int& day, int& month, int& year) const;

    // "Montag, 2. Januar 1995" with the kit's names.
    QString LongText() const;

private:
    void UpdateToolTip();
};
