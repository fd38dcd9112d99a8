// Whatever the date service does, the menu keeps running, the check ends within its time
// limit with one log line, and only a real later date is stored and paid.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "net/unused_port.h"
#include "reward/reward_fixture.h"

namespace rf::test {
namespace {

enum class Where { Plain, Status, Huge, Trickle, Silent, Refused, Gzip, Deflate };

// In the cases below a reward and an error line exclude each other: a refused answer logs an
// error, a paid one logs a plain announcement.
struct HostileCase {
    const char* name;
    Where where;
    std::string body;       // what /plain/ answers
    bool reward;
    bool error_line;
    const char* line;       // a piece of the one log line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileReply : public RewardTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    std::string base(Where where) {
        switch (where) {
        case Where::Plain: return server().address("plain/");
        case Where::Status: return server().address("status/");
        case Where::Huge: return server().address("huge/");
        case Where::Trickle: return server().address("trickle/");
        case Where::Silent: return server().silent_origin();
        case Where::Refused: return refused_.origin() + "/";
        case Where::Gzip: return server().address("gzip/");
        case Where::Deflate: return server().address("deflate/");
        }
        // Reached only by a value outside the enum; with no default label, compilers can still
        // warn about an enumerator left out of the switch.
        return {};
    }

private:
    UnusedPort refused_;
};

TEST_P(HostileReply, EndsInTimeWithOneLine) {
    const HostileCase& c = GetParam();
    server().reply(c.body);
    open_menu(base(c.where));
    // The wait before the request passes in game time, in frames without naps, so nearly all the
    // wall time measured here belongs to the request itself.
    const auto began = std::chrono::steady_clock::now();
    const long long frames_in_flight = run_check();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // The time limit is 5 s from the request; the guard only catches a check that never ends.
    EXPECT_LT(seconds, reward().request_seconds + 3);
    // Frames keep coming while the request is out: about five seconds' worth for a slow one.
    const bool slow = c.where == Where::Trickle || c.where == Where::Silent;
    // A frame in flight naps for about 1 ms, so five seconds leave room for far more than 100 even
    // on a slow machine, while a request that blocked the frame loop would leave next to none.
    EXPECT_GT(frames_in_flight, slow ? 100 : 0);
    EXPECT_EQ(panel().active_self(), c.reward);
    if (c.reward) {
        EXPECT_EQ(stored_date(), (CalendarDate{2021, 3, 20}));
        EXPECT_EQ(pending(), 1);
    } else {
        // The whole store must be empty, so a pending flag written for a refused date fails here
        // as well as the date itself.
        EXPECT_TRUE(store().entries().empty()) << "nothing is stored";
    }
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].error, c.error_line);
    EXPECT_NE(lines[0].text.find(c.line), std::string::npos) << lines[0].text;

    // The menu is still alive and well after it.
    const auto frame = engine().frame_count();
    frames(10);
    EXPECT_EQ(engine().frame_count(), frame + 10);
}

using namespace std::string_literals;

// The plain bodies try the parsing, the other addresses the transport. A date counts when it comes
// first, after at most one byte order mark: "2021-03-20 and more text" pays, two marks do not. The
// s suffix keeps the zero byte inside NotText, where a plain literal would end the body after two
// bytes. The byte order mark is a literal of its own because the digits of 2021 would otherwise be
// read as part of the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
    Replies, HostileReply,
    ::testing::Values(
        HostileCase{"EmptyBody", Where::Plain, "", false, true, "no real date: \"\""},
        HostileCase{"Ok", Where::Plain, "ok", false, true, "no real date: \"ok\""},
        HostileCase{"ExactlyTenCharacters", Where::Plain, "2021-03-20", true, false, "Daily reward for 2021-03-20"},
        HostileCase{"TenCharactersThatAreNoDate", Where::Plain, "0123456789", false, true, "\"0123456789\""},
        HostileCase{"Slashes", Where::Plain, "2021/03/20", true, false, "Daily reward for 2021-03-20"},
        HostileCase{"MoreTextAfterTheDate", Where::Plain, "2021-03-20 and more text", true, false,
                    "Daily reward for 2021-03-20"},
        HostileCase{"AllNines", Where::Plain, "9999-99-99", false, true, "\"9999-99-99\""},
        HostileCase{"ThirtiethOfFebruary", Where::Plain, "2021-02-30", false, true, "\"2021-02-30\""},
        HostileCase{"NotText", Where::Plain, "\xff\xfe\x00\x01garbage!"s, false, true, "\"\\xff\\xfe\\x00\\x01garbage!\""},
        HostileCase{"TenMegabytes", Where::Huge, "", false, true, "body larger than"},
        HostileCase{"OneByteASecond", Where::Trickle, "", false, true, "timed out after 5 s"},
        HostileCase{"AcceptedNeverAnswered", Where::Silent, "", false, true, "timed out after 5 s"},
        HostileCase{"Refused", Where::Refused, "", false, true, "could not connect"},
        HostileCase{"ErrorStatusWithADate", Where::Status, "", false, true, "HTTP status 500"},
        HostileCase{"ByteOrderMarkFirst", Where::Plain, "\xEF\xBB\xBF" "2021-03-20", true, false,
                    "Daily reward for 2021-03-20"},
        HostileCase{"TwoByteOrderMarks", Where::Plain, "\xEF\xBB\xBF\xEF\xBB\xBF" "2021-03-20", false, true, "no real date"},
        HostileCase{"GzipCoded", Where::Gzip, "", true, false, "Daily reward for 2021-03-20"},
        HostileCase{"DeflateCoded", Where::Deflate, "", true, false, "Daily reward for 2021-03-20"},
        HostileCase{"LastDayOfTheCalendar", Where::Plain, "9999-12-31", false, true,
                    "more than two days after this device's clock"}),
    [](const auto& info) { return std::string(info.param.name); });

/// The device's clock at midnight UTC starting `date`.
std::int64_t midnight(const CalendarDate& date) { return days_since_1970(date) * 86400; }

struct ClockCase {
    const char* name;
    CalendarDate device;
    bool reward;
};

class DeviceClock : public RewardTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DeviceClock, ADateFarAheadOfTheDeviceIsNeitherPaidNorStored) {
    const ClockCase& c = GetParam();
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    // open_menu() creates the engine, so the clock can be replaced only after it, and must be
    // before run_check() runs the frames that use it. Noon keeps the device's time well inside its
    // day: for 2021-03-18 it is 18704 * 86400 + 43200 = 1616068800.
    engine().app().clock_seconds = [&c] { return midnight(c.device) + 12 * 3600; };
    run_check();
    EXPECT_EQ(panel().active_self(), c.reward);
    if (c.reward) {
        EXPECT_EQ(stored_date(), (CalendarDate{2021, 3, 20}));
    } else {
        EXPECT_TRUE(store().entries().empty()) << "nothing is stored";
        const auto lines = log_take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("\"2021-03-20\" is more than two days after"), std::string::npos) << lines[0].text;
    }
}

// The service's date is day 18706. A device on the 18th is at 18704, two days behind, and is paid;
// on the 17th it is three behind and is not. 2020-12-31 is 79 days behind, though its month and
// day alone look later than March 20. A device ahead of the service is no reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Clocks, DeviceClock,
    ::testing::Values(ClockCase{"SameDay", {2021, 3, 20}, true}, ClockCase{"ServiceTwoDaysAhead", {2021, 3, 18}, true},
                      ClockCase{"ServiceThreeDaysAhead", {2021, 3, 17}, false},
                      ClockCase{"AcrossTheYear", {2020, 12, 31}, false},
                      ClockCase{"DeviceFarAhead", {2030, 1, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarDays, CountFromTheStartOf1970) {
    EXPECT_EQ(days_since_1970({1970, 1, 1}), 0);
    EXPECT_EQ(days_since_1970({1969, 12, 31}), -1);
    // 30 years of 365 days make 10950, the leap days from 1972 to 1996 add 7, and January and
    // February 2000 add 60. The total of 11017 holds only if 2000 counts as a leap year.
    EXPECT_EQ(days_since_1970({2000, 3, 1}), 11017);
    EXPECT_EQ(days_since_1970({2024, 2, 29}) + 1, days_since_1970({2024, 3, 1}));
    EXPECT_EQ(days_since_1970({2021, 3, 20}), 18706);
}

}  // namespace
}  // namespace rf::test
