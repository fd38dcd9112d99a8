// The coin balance: "AddCoins" from other components shows at once, and the balance stays
// within 0 .. the largest int whatever is added or taken.
#include <climits>

#include "menu_fixture.h"

namespace rf::test {
namespace {

struct AddCase {
    int balance, cash, after;
};
class AddCoinsMessage : public MenuScene, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddCoinsMessage, TheBalanceShowsAtOnceAndSaturates) {
    open_as("Ann", GetParam().balance);
    EXPECT_TRUE(engine.send_message(at("MenuController"), "AddCoins", GetParam().cash));
    EXPECT_EQ(coins(), GetParam().after);
    EXPECT_EQ(text("Coins"), std::to_string(GetParam().after));
    EXPECT_EQ(store().get_int("coins"), GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Cases, AddCoinsMessage,
                         ::testing::Values(AddCase{10, 50, 60}, AddCase{100, INT_MAX, INT_MAX},
                                           AddCase{INT_MAX, 1, INT_MAX}, AddCase{30, -50, 0},
                                           AddCase{0, INT_MIN, 0}));

TEST_F(MenuScene, AnAddCoinsMessageWithoutAnAmountAddsNothing) {
    open_as("Ann", 10);
    engine.send_message(at("MenuController"), "AddCoins");
    EXPECT_EQ(coins(), 10);
}

}  // namespace
}  // namespace rf::test
