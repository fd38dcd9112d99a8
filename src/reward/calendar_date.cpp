/*
 * Checks a date's year, month and day against the Gregorian rules.
 */
#include "reward/calendar_date.h"

namespace {

// 2000 is a leap year, 1900 is not.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

}  // namespace

bool is_real_date(const CalendarDate& date) {
    if (date.year < 1 || date.year > 9999) return false;
    // Must precede days_in_month, which indexes its table with month - 1.
    if (date.month < 1 || date.month > 12) return false;
    return date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}
