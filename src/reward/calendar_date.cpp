/*
 * Checks dates and turns them into day counts, so that a distance in days is a plain subtraction;
 * days_since_1970 does not validate its input.
 */
#include "reward/calendar_date.h"

namespace {

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

}  // namespace

bool is_real_date(const CalendarDate& date) {
    if (date.year < 1 || date.year > 9999) return false;
    if (date.month < 1 || date.month > 12) return false;
    // The month is already known to be 1 to 12, as the table index needs.
    return date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}

std::int64_t days_since_1970(const CalendarDate& date) {
    // Counted in 400-year eras from 1 March 0000, so the leap day falls at the end of a year.
    const std::int64_t y = date.month <= 2 ? date.year - 1 : date.year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
    // Days before the month: for April (153 + 2) / 5 = 31, March's length.
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + day_of_era - 719468;
}
