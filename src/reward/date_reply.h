#pragma once
// Reading the date service's reply. Its first ten characters are the date: the year in
// characters 1-4, the month in 6-7 and the day in 9-10, with any one character between the
// parts ("2021-03-20" and "2021/03/20" read the same); anything after the tenth is ignored.
// One UTF-8 byte-order mark before the date is skipped.
//
// A pure function of the reply's bytes, so it can be fed anything (the fuzz target does).
#include <optional>
#include <string_view>

#include "reward/calendar_date.h"

/// The date the reply carries, or nothing when it is shorter than ten characters, when a part
/// is not all decimal digits, or when the parts name no real day (month 13, 30 February):
/// a reply like that must neither pay a reward nor be stored as the last reward's date.
std::optional<CalendarDate> parse_date_reply(std::string_view reply);
