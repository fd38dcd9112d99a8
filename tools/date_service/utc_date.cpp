/*
 * Floors the moment to whole days, so times before 1970 also land on their own day, and zero-pads
 * the fields.
 */
#include "utc_date.h"

#include <cstdio>

namespace date_service {

std::string utc_date_text(std::chrono::system_clock::time_point when) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
    return text;
}

}  // namespace date_service
