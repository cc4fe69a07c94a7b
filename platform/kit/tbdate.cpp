/*
 * Sets up a date edit in German form and keeps its tool tip equal to the long text of the date
 * shown. Each date change runs through UpdateToolTip(), which rebuilds the text from the edit's
 * current date.
 */
#include "platform/kit/tbdate.h"

#include "platform/kit/kit.h"

#include <QLocale>

TbDate::TbDate(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, &TbDate::UpdateToolTip);
    UpdateToolTip();
}

std::int16_t TbDate::SetDate(int day, int month, int year) {
    const QDate wanted(year, month, day);
    // The QDate rejects impossible dates such as 31 February; the limits are those of the edit
    // itself.
    if (!wanted.isValid() || wanted < minimumDate() || wanted > maximumDate())
        return 0;
    setDate(wanted);
    UpdateToolTip();
    return 1;
}

std::int16_t TbDate::GetDate(int& day, int& month, int& year) const {
    const QDate shown = date();
    if (!shown.isValid())
        return 0;
    day = shown.day();
    month = shown.month();
    year = shown.year();
    return 1;
}

QString TbDate::LongText() const {
    const QDate shown = date();
    return QStringLiteral("%1, %2. %3 %4")
        .arg(KitDayName(shown.dayOfWeek() % 7, true))
        .arg(shown.day())
        .arg(KitMonthName(shown.month(), true))
        .arg(shown.year());
}

void TbDate::UpdateToolTip() {
    setToolTip(LongText());
}
