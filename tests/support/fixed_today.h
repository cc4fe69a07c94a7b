// While the object lives, "today" is the given local date, at noon so that no change of summer
// time moves it to another day.
#pragma once

#include "qz_lib/cdate.h"

#include <ctime>

class FixedToday {
public:
    FixedToday(int day, int month, int year) {
        std::tm local{};
        local.tm_mday = day;
        local.tm_mon = month - 1;
        local.tm_year = year - 1900;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        const std::time_t moment = std::mktime(&local);
        SetClock([moment] { return moment; });
    }
    ~FixedToday() { SetClock({}); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};
