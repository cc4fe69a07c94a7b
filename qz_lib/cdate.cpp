/*
 * Stores dates as three plain fields and converts them to a comparison number, record bytes and
 * text. Set accepts anything; whether the fields form a real date is answered only by IsValid. The
 * byte conversions go through the comparison number, which fixes their order on any processor.
 * SetToday takes its moment from Now, which SetClock can redirect.
 */
#include "qz_lib/cdate.h"

#include "qz_lib/wtools.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// 1996 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12; IsValid tests that first.
int DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Being local, the clock is constructed at first use, even if that happens during static
// initialisation.
std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

} // namespace

std::time_t Now() {
    return Clock() ? Clock()() : std::time(nullptr);
}

void SetClock(std::function<std::time_t()> clock) {
    Clock() = std::move(clock);
}

CDate::CDate(std::uint8_t day, std::uint8_t month, std::int16_t year) {
    Set(day, month, year);
}

void CDate::Clear() {
    Set(0, 0, 0);
}

void CDate::SetToday() {
    const std::time_t now = Now();
    std::tm local{};
    // -1 is the failure value of time() and must not be converted as if it were a moment.
    const bool known = now != static_cast<std::time_t>(-1) && ::localtime_r(&now, &local);
    if (!known) {
        CHECK_ASSERT(false, "pTag NE NULL");
        Set(1, 1, 1994);
        return;
    }
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 95 mean March 1995.
    Set(static_cast<std::uint8_t>(local.tm_mday), static_cast<std::uint8_t>(local.tm_mon + 1),
        static_cast<std::int16_t>(local.tm_year + 1900));
}

void CDate::Set(std::uint8_t day, std::uint8_t month, std::int16_t year) {
    m_bTag = day;
    m_bMonat = month;
    m_iJahr = year;
}

bool CDate::IsEmpty() const {
    return m_bTag == 0 && m_bMonat == 0 && m_iJahr == 0;
}

bool CDate::IsValid() const {
    return m_bMonat >= 1 && m_bMonat <= 12 && m_iJahr >= 1 && m_iJahr <= 9999 && m_bTag >= 1 &&
           m_bTag <= DaysInMonth(m_bMonat, m_iJahr);
}

// 5 March 1995 gives 0x07CB0305, as 1995 is 0x07CB. A negative year is taken as unsigned and sorts
// after all positive ones.
std::uint32_t CDate::AsLong() const {
    return static_cast<std::uint32_t>(m_bTag) | static_cast<std::uint32_t>(m_bMonat) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint16_t>(m_iJahr)) << 16;
}

CDate CDate::FromLong(std::uint32_t value) {
    return CDate(static_cast<std::uint8_t>(value & 0xFF),
                 static_cast<std::uint8_t>((value >> 8) & 0xFF),
                 static_cast<std::int16_t>(static_cast<std::uint16_t>(value >> 16)));
}

// Reading byte by byte needs no alignment: 05 03 CB 07 is 5 March 1995.
CDate CDate::FromBytes(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    return FromLong(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                    static_cast<std::uint32_t>(b[2]) << 16 |
                    static_cast<std::uint32_t>(b[3]) << 24);
}

void CDate::ToBytes(void* bytes) const {
    auto* b = static_cast<unsigned char*>(bytes);
    const std::uint32_t value = AsLong();
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The fields are printed unchecked, so an empty date without flags reads "00.00.00". If both name
// flags are set, the short name is used.
std::string CDate::Format(unsigned flags) const {
    const bool withName = (flags & (DATE_MONTHNAME | DATE_SHORTMONTHNAME)) != 0;
    const bool fullYear = (flags & DATE_FULLYEAR) != 0;
    // Only the last two digits remain, so 1905 and 2005 both show "05".
    const int year = fullYear ? m_iJahr : m_iJahr % 100;
    const char* yearFormat = fullYear ? "%04d" : "%02d";
    char day[8];
    char month[8];
    char yearText[16];
    std::snprintf(day, sizeof day, "%02d", m_bTag);
    std::snprintf(month, sizeof month, "%02d", m_bMonat);
    std::snprintf(yearText, sizeof yearText, yearFormat, year);
    const std::string monthText =
        withName ? GetMonthName(m_bMonat, (flags & DATE_SHORTMONTHNAME) != 0) : month;
    return std::string(day) + "." + monthText + "." + yearText;
}
