// What the reward reads from the date service's reply: a real date in the first ten
// characters, or nothing at all.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "reward/date_reply.h"

namespace {

// `reply` is a std::string because some rows hold NUL bytes, at which a plain C string would end.
// An empty `date` means the reply must be rejected.
struct ReplyCase {
    const char* name;
    std::string reply;
    std::optional<CalendarDate> date;
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class DateReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(DateReply, ReadsOnlyRealDates) {
    const ReplyCase& c = GetParam();
    const auto date = parse_date_reply(c.reply);
    // Checked with ASSERT first, so that inside the `if` below `c.date` is known to hold a value
    // and can be dereferenced.
    ASSERT_EQ(date.has_value(), c.date.has_value());
    if (date) {
        EXPECT_EQ(date->year, c.date->year);
        EXPECT_EQ(date->month, c.date->month);
        EXPECT_EQ(date->day, c.date->day);
    }
}

using namespace std::string_literals;

// Several bad rows are exactly ten characters long, so a length check alone cannot reject them.
// The `s` suffix keeps embedded NULs: "2021-03-2\0"s has ten characters, where the plain literal
// would shrink to nine. "+021" and " 3" are forms that lenient number parsers accept, so each
// position has to be a digit. The leap rows cover the whole Gregorian rule: 2024 divides by 4,
// 2000 by 400, and 2100 by 100 but not by 400, so it has no 29 February.
INSTANTIATE_TEST_SUITE_P(
    Replies, DateReply,
    ::testing::Values(
        ReplyCase{"Dashes", "2021-03-20", CalendarDate{2021, 3, 20}},
        ReplyCase{"Slashes", "2021/03/20", CalendarDate{2021, 3, 20}},
        ReplyCase{"AnySeparator", "2021x03.20", CalendarDate{2021, 3, 20}},
        ReplyCase{"TextAfterTheDate", "2021-03-20 and more text", CalendarDate{2021, 3, 20}},
        ReplyCase{"LineBreakAfterTheDate", "2021-03-20\n", CalendarDate{2021, 3, 20}},
        ReplyCase{"LeapDay", "2024-02-29", CalendarDate{2024, 2, 29}},
        ReplyCase{"LeapDayOfA400thYear", "2000-02-29", CalendarDate{2000, 2, 29}},
        ReplyCase{"LastDayOfTheCalendar", "9999-12-31", CalendarDate{9999, 12, 31}},
        ReplyCase{"Empty", "", std::nullopt},
        ReplyCase{"Short", "ok", std::nullopt},
        ReplyCase{"NineCharacters", "2021-03-2", std::nullopt},
        ReplyCase{"MonthThirteen", "2021-13-01", std::nullopt},
        ReplyCase{"MonthZero", "2021-00-10", std::nullopt},
        ReplyCase{"DayThirtyTwo", "2021-01-32", std::nullopt},
        ReplyCase{"DayZero", "2021-01-00", std::nullopt},
        ReplyCase{"ThirtiethOfFebruary", "2021-02-30", std::nullopt},
        ReplyCase{"LeapDayOfACommonYear", "2021-02-29", std::nullopt},
        ReplyCase{"LeapDayOfACentury", "2100-02-29", std::nullopt},
        ReplyCase{"ThirtyFirstOfApril", "2021-04-31", std::nullopt},
        ReplyCase{"AllNines", "9999-99-99", std::nullopt},
        ReplyCase{"YearZero", "0000-01-01", std::nullopt},
        ReplyCase{"Letters", "abcd-ef-gh", std::nullopt},
        ReplyCase{"TenDigits", "0123456789", std::nullopt},
        ReplyCase{"SignedYear", "+021-03-20", std::nullopt},
        ReplyCase{"SpacePaddedMonth", "2021- 3-20", std::nullopt},
        ReplyCase{"UnpaddedParts", "2021-3-20 ", std::nullopt},
        ReplyCase{"NulInTheDay", "2021-03-2\0"s, std::nullopt},
        ReplyCase{"NotText", "\xff\xfe\x80\x81\x00\x01\x02\x03\x04\x05"s, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The reward pays only for a strictly later date, so the order has to be decided by the first
// field that differs, and equal dates must compare equal.
TEST(CalendarDateOrder, ComparesYearThenMonthThenDay) {
    const CalendarDate stored{2021, 3, 20};
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside them would split the macro's arguments.
    EXPECT_LT(stored, (CalendarDate{2021, 3, 21}));
    EXPECT_LT(stored, (CalendarDate{2021, 4, 1}));
    // Month and day are both smaller here, yet the later year decides.
    EXPECT_LT(stored, (CalendarDate{2022, 1, 1}));
    // The day alone is larger, the date is earlier.
    EXPECT_GT(stored, (CalendarDate{2021, 2, 25}));
    // The reverse case: month 12 and day 31 are both larger, but 2020 comes before 2021.
    EXPECT_GT(stored, (CalendarDate{2020, 12, 31}));
    EXPECT_EQ(stored, (CalendarDate{2021, 3, 20}));
}

}  // namespace
