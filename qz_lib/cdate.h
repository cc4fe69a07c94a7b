// The date type of records, dialogs and computations. Its four bytes are the date fields of
// the data files: day, month, 16-bit year (little endian), so that the whole read as one
// unsigned little-endian 32-bit value orders dates chronologically.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// Format flags: bit 0 long month name, bit 1 short month name, bit 2 four-digit year.
enum : unsigned {
    DATE_MONTHNAME = 0x01,
    DATE_SHORTMONTHNAME = 0x02,
    DATE_FULLYEAR = 0x04,
};

#pragma pack(push, 1)
class CDate {
public:
    CDate() = default;
    CDate(std::uint8_t day, std::uint8_t month, std::int16_t year);

    void Clear();
    // Today's local date; 1 January 1994 after an internal-error box when there is none.
    void SetToday();
    void Set(std::uint8_t day, std::uint8_t month, std::int16_t year);

    // Day, month and year all 0: no date.
    bool IsEmpty() const;
    // A real calendar date (month 1 to 12, day within the month, year 1 to 9999).
    bool IsValid() const;

    // The chronological comparison value: day in the lowest byte, year in the upper 16 bits.
    std::uint32_t AsLong() const;
    static CDate FromLong(std::uint32_t value);

    // The four record bytes (at least 4 must be readable / writable).
    static CDate FromBytes(const void* bytes);
    void ToBytes(void* bytes) const;

    // "05.03.95", "05.03.1995", "05.März.95", "05.Mär.1995" ... after the flags above; a month
    // outside 1 to 12 shows "---" as its name.
    std::string Format(unsigned flags) const;

    friend bool operator==(const CDate& a, const CDate& b) { return a.AsLong() == b.AsLong(); }
    friend std::strong_ordering operator<=>(const CDate& a, const CDate& b) {
        return a.AsLong() <=> b.AsLong();
    }

    std::uint8_t m_bTag = 0;
    std::uint8_t m_bMonat = 0;
    std::int16_t m_iJahr = 0;
};
#pragma pack(pop)

static_assert(sizeof(CDate) == 4, "CDate is the 4-byte date field of the data files");

// The clock that "today" is read from (SetToday); tests set a fixed one. An empty function
// gives back the system's clock.
void SetClock(std::function<std::time_t()> clock);
// The moment that clock gives (the time of day printed on forms comes from it too).
std::time_t Now();
