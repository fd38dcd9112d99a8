// The table and racket shop: prices, purchases in one save, the owned and in-use looks, the
// selection, and indices outside the tables doing nothing.
#include "menu_fixture.h"

namespace rf::test {
namespace {

/// Which of an item's five look children show, as a string of 0s and 1s.
std::string look(GameObject& panel, int design) {
    // Children are picked by position, so a panel's child number `design` must be that design's
    // item. active_self() ignores the parents, so the look can be read while the panel itself is
    // hidden.
    std::string s;
    GameObject* item = panel.child(std::size_t(design));
    for (std::size_t c = 0; c < 5; ++c) s += item->child(c)->active_self() ? '1' : '0';
    return s;
}
// Child 0 alone marks the design in use, child 1 alone an owned one, and children 2 to 4 together
// one for sale.
constexpr const char* kInUse = "10000";
constexpr const char* kOwned = "01000";
constexpr const char* kForSale = "00111";

class Shop : public MenuScene {
protected:
    // Both go through menu(), so they work only once a test has opened the scene.
    GameObject& tables() { return *menu().SelectTableObj; }
    GameObject& rackets() { return *menu().SelectRacketObj; }
};

TEST_F(Shop, AFreshProfileOwnsDesignZeroInUseAndOffersTheRest) {
    open_as("Ann", 0);
    EXPECT_EQ(look(tables(), 0), kInUse);
    EXPECT_EQ(look(rackets(), 0), kInUse);
    // The loops end at the last design: tables run from 0 to 5 and rackets from 0 to 7.
    for (int d = 1; d < 6; ++d) EXPECT_EQ(look(tables(), d), kForSale) << d;
    for (int d = 1; d < 8; ++d) EXPECT_EQ(look(rackets(), d), kForSale) << d;
    EXPECT_EQ(text("SelectTableObj/Table3/Price"), "4000");
    EXPECT_EQ(text("SelectRacketObj/Racket7/Price"), "20000");
}

// The balance equals the price, so 200 - 200 = 0 shows that having exactly enough is accepted.
TEST_F(Shop, TwoHundredBuysTableDesignOneInOneSave) {
    open_as("Ann", 200);
    click("MenuObj/Play");
    click("SelectRacketObj/Next");
    click("SelectTableObj/Table1/Buy");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Preferences::Instance().Owned(designs::Kind::Table, 1), 1);
    EXPECT_EQ(look(tables(), 1), kOwned);
    EXPECT_EQ(text("Coins"), "0");
    EXPECT_EQ(Preferences::Instance().SelectTable(), 0);   // bought, not yet in use
    // Nothing may be left waiting to be written once the click returns, neither the coins nor the
    // ownership.
    EXPECT_FALSE(store().has_pending());
    EXPECT_EQ(store().get_int("coins"), 0);
    // The purchase keys count from one, so design 1 is stored under isBuyTable2.
    EXPECT_EQ(store().get_int("isBuyTable2"), 1);
}

// 199 against a price of 200 is the nearest refusal, and the popup states the difference, 200 -
// 199 = 1.
TEST_F(Shop, OneCoinShortIsRefusedAndChangesNothing) {
    open_as("Ann", 199);
    click("MenuObj/Play");
    click("SelectRacketObj/Next");
    click("SelectTableObj/Table1/Buy");
    EXPECT_EQ(coins(), 199);
    EXPECT_EQ(Preferences::Instance().Owned(designs::Kind::Table, 1), 0);
    EXPECT_EQ(look(tables(), 1), kForSale);
    EXPECT_TRUE(shown("EnoughCoinsObj"));
    EXPECT_EQ(text("EnoughCoinsObj/Message"), "You need 1 more coins.");
    bool logged = false;
    // The whole line is compared, so the logged text has to match character for character.
    for (auto& line : log_peek()) logged |= line.text == "Enough coinss";
    EXPECT_TRUE(logged);
}

struct PriceCase {
    bool table;
    int design, price;
};
class Prices : public Shop, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(Prices, EachDesignCostsItsPrice) {
    const auto [table, design, price] = GetParam();
    // The 7 extra coins tell an exact charge from an emptied balance: for a price of 200, 207 -
    // 200 leaves 7.
    open_as("Ann", price + 7);
    if (table) menu().BuyTable(design);
    else menu().BuyRacket(design);
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(look(table ? tables() : rackets(), design), kOwned);
}
INSTANTIATE_TEST_SUITE_P(Table, Prices,
                         ::testing::Values(PriceCase{true, 1, 200}, PriceCase{true, 2, 800}, PriceCase{true, 3, 4000},
                                           PriceCase{true, 4, 6000}, PriceCase{true, 5, 8000},
                                           PriceCase{false, 1, 200}, PriceCase{false, 2, 800},
                                           PriceCase{false, 3, 1200}, PriceCase{false, 4, 2000},
                                           PriceCase{false, 5, 2000}, PriceCase{false, 6, 10000},
                                           PriceCase{false, 7, 20000}));

TEST_F(Shop, IndicesOutsideTheTablesDoNothingAndSayWhy) {
    open_as("Ann", 100000);
    MainMenu& m = menu();
    // Empties the log, so that the count below covers only the seven calls that follow, one line
    // for each.
    log_take();
    // Design 0 cannot be bought either, although it is inside the table. 6 and 8 are the first
    // indices past the last table and the last racket.
    m.BuyTable(0);
    m.BuyTable(6);
    m.BuyTable(-1);
    m.BuyRacket(8);
    m.SelectedTable(9);
    m.SelectedRacket(-1);
    m.SelectedRacket(8);
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(Preferences::Instance().SelectTable(), 0);
    EXPECT_EQ(Preferences::Instance().SelectRacket(), 0);
    EXPECT_EQ(log_take().size(), 7u);
    // And by message, as a script would send them.
    engine.send_message(at("MenuController"), "SelectedTable", 9);
    // The largest int: a range check that added one to the index before comparing would overflow
    // here.
    engine.send_message(at("MenuController"), "BuyRacket", 2147483647);
    EXPECT_EQ(Preferences::Instance().SelectTable(), 0);
    EXPECT_EQ(coins(), 100000);
}

// Buying and selecting are separate clicks: the purchase leaves 1000 of the 5000 coins and an
// owned design, and only Select puts it in use and returns design 0 to owned.
TEST_F(Shop, SelectingADesignSwapsTheMarksAndStoresIt) {
    open_as("Ann", 5000);
    click("MenuObj/Play");
    click("SelectRacketObj/Next");
    click("SelectTableObj/Table3/Buy");
    EXPECT_EQ(look(tables(), 3), kOwned);
    click("SelectTableObj/Table3/Owned/Select");
    EXPECT_EQ(look(tables(), 3), kInUse);
    EXPECT_EQ(look(tables(), 0), kOwned);
    EXPECT_EQ(Preferences::Instance().SelectTable(), 3);
    // Unlike the purchase keys, the selection key holds the index counted from zero.
    EXPECT_EQ(store().get_int("isSelectTable"), 3);
}

// Old and new design are the same here, so a swap that marked the new one and then unmarked the
// old one would leave no design in use.
TEST_F(Shop, SelectingTheDesignInUseChangesNothing) {
    open_as("Ann", 10);
    menu().SelectedTable(0);
    EXPECT_EQ(look(tables(), 0), kInUse);
    EXPECT_EQ(Preferences::Instance().SelectTable(), 0);
}

TEST_F(Shop, TheLooksAreRebuiltFromTheProfileAtEveryLoad) {
    // Counted from one, these keys mean designs 4 and 2, while isSelectRacket below means design 4
    // directly. They are written before the menu opens because the looks are built at load.
    store().set_int("isBuyRacket5", 1);
    store().set_int("isBuyRacket3", 7);   // only exactly 1 means owned
    store().set_int("isSelectRacket", 4);
    open_as("Ann", 10);
    EXPECT_EQ(look(rackets(), 4), kInUse);
    EXPECT_EQ(look(rackets(), 2), kForSale);
    // Design 0 counts as owned with no purchase stored for it.
    EXPECT_EQ(look(rackets(), 0), kOwned);
}

TEST_F(Shop, AStoredDesignOutsideTheTableShowsDesignZeroInUse) {
    store().set_int("isSelectTable", 42);
    open_as("Ann", 10);
    EXPECT_EQ(look(tables(), 0), kInUse);
}

}  // namespace
}  // namespace rf::test
