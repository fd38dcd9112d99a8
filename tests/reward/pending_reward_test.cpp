// A reward announced and never collected is not lost: the profile keeps it owed until the
// panel's close button pays it, and the next visit to the menu shows the panel again.
#include <gtest/gtest.h>

#include "reward/reward_fixture.h"

namespace rf::test {
namespace {

using PendingReward = RewardTest;

TEST_F(PendingReward, AnUncollectedRewardIsShownAgainAtTheNextVisit) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"));
    run_check();
    ASSERT_TRUE(panel().active_self());
    ASSERT_EQ(pending(), 1);
    // The player leaves with the panel open: nothing was paid.
    EXPECT_EQ(wallet()->coins, 0);
    log_take();

    open_menu(server().address("plain/"));
    frames(1);
    EXPECT_TRUE(panel().active_self()) << "shown at once, before any request";
    EXPECT_EQ(panel_text(), "You Got 50 Coins Reward !");
    run_check();
    EXPECT_EQ(server().requests(), 1) << "no request while a reward is owed";

    engine().find("dcoins/Box/Close")->get<Button>()->click();
    EXPECT_EQ(wallet()->coins, 50);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(stored_date(), (CalendarDate{2021, 3, 20}));

    // Paid once: the visit after that asks again and finds the same day.
    open_menu(server().address("plain/"));
    run_check();
    EXPECT_FALSE(panel().active_self());
    EXPECT_EQ(server().requests(), 2);
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "No Reward");
}

TEST_F(PendingReward, CoinsThatNobodyTakesStayOwed) {
    server().reply("2021-03-20");
    open_menu(server().address("plain/"), /*with_wallet=*/false);
    run_check();
    log_take();
    engine().find("dcoins/Box/Close")->get<Button>()->click();
    EXPECT_EQ(pending(), 1);
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("AddCoins"), std::string::npos) << lines[0].text;
}

}  // namespace
}  // namespace rf::test
