#pragma once
// A day of the Gregorian calendar, ordered as dates are: year, then month, then day.
#include <compare>
#include <cstdint>

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

/// Whether the date exists: year 1 to 9999, month 1 to 12, and a day that month has
/// (29 February only in leap years).
bool is_real_date(const CalendarDate& date);

/// Days from 1970-01-01 to a real date (negative before it).
std::int64_t days_since_1970(const CalendarDate& date);
