// The daily reward's rules against a local date service: a later real date pays once the
// panel is closed, the same or an earlier date pays nothing, and every visit asks again.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "reward/reward_fixture.h"

namespace rf::test {
namespace {

// One row of the rule table. `stored_after` is checked in the rows that pay nothing too, so they
// also prove that the stored date was left as it was.
struct RuleCase {
    const char* name;
    std::optional<CalendarDate> stored;   // nothing: a first run
    const char* reply;
    bool reward;
    CalendarDate stored_after;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class DailyRewardRule : public RewardTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DailyRewardRule, PaysOnlyForALaterDate) {
    const RuleCase& c = GetParam();
    // The fixture's SetUp() installs an empty in-memory store, so skipping this leaves no date at
    // all, which is what a first run looks like.
    if (c.stored) store_date(c.stored->year, c.stored->month, c.stored->day);
    server().reply(c.reply);
    open_menu(server().address("plain/"));
    EXPECT_FALSE(panel().active_self());

    // Returns once the visit's sequence has ended, so the expectations below see a settled state
    // and not a request still in flight.
    run_check();
    EXPECT_EQ(server().requests(), 1);
    EXPECT_EQ(stored_date(), c.stored_after);
    EXPECT_EQ(panel().active_self(), c.reward);
    // The new date is stored and the reward marked as owed while the panel is still open. The
    // coins follow only on closing it, which is why the wallet is expected to hold 0 at the end.
    EXPECT_EQ(pending(), c.reward ? 1 : 0);
    const auto lines = log_take();
    // Must be an ASSERT: the lines below index `lines[0]`, which does not exist if nothing was
    // logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].error);
    if (c.reward) {
        EXPECT_EQ(panel_text(), "You Got 50 Coins Reward !");
        EXPECT_EQ(lines[0].text.find("Daily reward"), 0u) << lines[0].text;
    } else {
        EXPECT_EQ(lines[0].text, "No Reward");
    }
    EXPECT_EQ(wallet()->coins, 0) << "nothing is paid before the panel is closed";
}

// The rows separate a true date comparison from one made field by field. 2022-01-01 has a smaller
// month and day than 2021-03-20 and still pays, while 2020-12-31 has a larger month and day and
// does not. The lambda turns each row's name into a test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyRewardRule,
    ::testing::Values(
        RuleCase{"FirstRun", std::nullopt, "2021-03-20", true, {2021, 3, 20}},
        RuleCase{"FirstRunWithSlashes", std::nullopt, "2021/03/20", true, {2021, 3, 20}},
        RuleCase{"SameDay", CalendarDate{2021, 3, 20}, "2021-03-20", false, {2021, 3, 20}},
        RuleCase{"NextDay", CalendarDate{2021, 3, 20}, "2021-03-21", true, {2021, 3, 21}},
        RuleCase{"NextMonth", CalendarDate{2021, 3, 20}, "2021-04-01", true, {2021, 4, 1}},
        RuleCase{"NextYear", CalendarDate{2021, 3, 20}, "2022-01-01", true, {2022, 1, 1}},
        // The day is larger but the date is earlier: a service that steps back pays nothing.
        RuleCase{"EarlierDateWithALargerDay", CalendarDate{2021, 3, 20}, "2021-02-25", false, {2021, 3, 20}},
        RuleCase{"EarlierYearWithALargerMonth", CalendarDate{2021, 3, 20}, "2020-12-31", false, {2021, 3, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

using DailyReward = RewardTest;

TEST_F(DailyReward, AsksOnlyAfterThreeSecondsOfGameTime) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    // 178 frames of 1/60 s make about 2.97 s, just short of the three-second wait, so the sequence
    // is still running and nothing has been asked.
    frames(int(3 * 60) - 2);
    EXPECT_EQ(reward().running_sequences(), 1u);
    EXPECT_TRUE(reward().bilawaja);
    EXPECT_EQ(server().requests(), 0);
    run_check();
    EXPECT_EQ(server().requests(), 1);
    EXPECT_EQ(reward().cdate, "2021-03-20");
    EXPECT_EQ(reward().year, 2021);
    EXPECT_EQ(reward().month, 3);
    EXPECT_EQ(reward().day, 20);
}

TEST_F(DailyReward, WaitsWhileTheGameIsFrozen) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    // With the time scale at 0 the 600 frames, ten seconds at normal speed, add nothing to the
    // game time the wait counts. run_check() would not do here, since it loops until the sequence
    // ends or its guard runs out.
    engine().set_time_scale(0);
    frames(600);
    EXPECT_EQ(server().requests(), 0);
}

TEST_F(DailyReward, ClosingThePanelPaysFiftyOnceAndHidesIt) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    run_check();
    ASSERT_TRUE(panel().active_self());

    // The pointer is kept so that the same button can be clicked again after the panel is hidden.
    // The second click must return false and leave the balance at 50.
    Button* close = engine().find("dcoins/Box/Close")->get<Button>();
    ASSERT_TRUE(close->click());
    EXPECT_EQ(wallet()->coins, 50);
    EXPECT_EQ(wallet()->payments, 1);
    EXPECT_FALSE(panel().active_self());
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(close->click()) << "a hidden panel's button does nothing";
    EXPECT_EQ(wallet()->coins, 50);
}

TEST_F(DailyReward, ReturningToTheMenuTheSameDayAsksAgainAndSaysNoReward) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    run_check();
    // Collecting the reward matters here: while one is owed, the next visit shows the panel again
    // and sends no request, so the count of 2 below would not be reached.
    engine().find("dcoins/Box/Close")->get<Button>()->click();
    // Drops the first visit's lines so that the single line expected below belongs to the second
    // visit.
    log_take();

    engine().load_scene(1);
    frames(1);
    engine().load_scene(0);
    frames(1);
    run_check();
    EXPECT_EQ(server().requests(), 2);
    EXPECT_FALSE(panel().active_self());
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "No Reward");
}

TEST_F(DailyReward, TheNextDayPaysAgain) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    run_check();
    engine().find("dcoins/Box/Close")->get<Button>()->click();
    server().reply("2021-03-21");
    // The menu is rebuilt, but the engine, the store and the server carry over, so the new reply
    // is compared with the 2021-03-20 stored by the first visit.
    open_menu(server().address("plain/"));
    run_check();
    EXPECT_TRUE(panel().active_self());
    engine().find("dcoins/Box/Close")->get<Button>()->click();
    EXPECT_EQ(wallet()->coins, 50) << "the wallet stub is new with every visit";
    EXPECT_EQ(stored_date(), (CalendarDate{2021, 3, 21}));
}

}  // namespace
}  // namespace rf::test
