// The item store: buttons built from the item list, purchases that take the price and grant
// the item's amount in one save, the two dialogues, and ids without an item.
#include "menu/StoreManager.h"
#include "menu_fixture.h"
#include "profile/store_keys.h"
#include "scenes/content/ui_kit.h"

namespace rf::test {
namespace {

// Runs StoreManager in a small scene of its own, so prices and amounts are set here and do not
// depend on the menu's item list.
class ItemStore : public ::testing::Test {
protected:
    Engine engine;
    // Set by the scene's builder, so it is null until open() has loaded the scene.
    StoreManager* store_manager = nullptr;

    void SetUp() override {
        log_set_echo(false);
        // A new store for each test, so no balance or bonus carries over from the one before.
        set_store(KeyValueStore::in_memory());
    }
    /// A store of two items priced 100 and 300 (10 and 30 seconds) on a balance of `coins`.
    StoreManager& open(int coins) {
        // The balance is stored before the scene loads, so the store already starts up with it.
        store().set_int("coins", coins);
        engine.register_scene({0, "Store", {}, [this](Engine& e) {
                                   GameObject& o = e.create("Store");
                                   auto& s = o.add<StoreManager>();
                                   for (int i = 1; i <= 2; ++i) {
                                       auto& b = content::ui_button(e, "Item" + std::to_string(i), {0, 0, 10, 10}, "", {}, &o);
                                       // Drops whatever handlers the button was made with, so a
                                       // click runs only what is added after this point.
                                       b.on_click.clear();
                                       // The labels and the icon start blank, so what the tests
                                       // read from them later was filled in from the items.
                                       content::ui_label(e, "Name", {0, 0, 1, 1}, "", 10, &b.object());
                                       content::ui_label(e, "Price", {0, 0, 1, 1}, "", 10, &b.object());
                                       content::ui_image(e, "Icon", {0, 0, 1, 1}, nullptr, &b.object());
                                       VirtualItem item;
                                       item.Name = i == 1 ? "Small" : "Large";
                                       // Ids count from one while VirtualItems counts from zero,
                                       // so item 1 is VirtualItems[0].
                                       item.ItemID = i;
                                       item.ItemKey = "bonusSeconds";
                                       item.Price = i == 1 ? 100 : 300;
                                       item.AmountToGive = i == 1 ? 10 : 30;
                                       item.Icon = std::make_shared<const Sprite>(Sprite{"icon", nullptr});
                                       item.ItemButton = &b;
                                       s.VirtualItems.push_back(item);
                                   }
                                   // The order matters: the first dialogue is the one shown after
                                   // a purchase, the second the one shown after a refusal. Both
                                   // start hidden.
                                   for (const char* name : {"Done", "Refused"}) {
                                       GameObject& d = e.create(name, &o);
                                       d.set_active(false);
                                       s.MessageDialogue.push_back(&d);
                                   }
                                   s.Coins = &content::ui_label(e, "Coins", {0, 0, 1, 1}, "", 10, &o);
                                   store_manager = &s;
                               }});
        engine.load_scene_now(0);
        // The first frame after the load runs the start-up, which the tests need done before they
        // read labels or click.
        engine.frame(1.0 / 60);
        return *store_manager;
    }
    bool shown(const char* path) { return engine.find_any(path)->active_self(); }
    std::string text(const std::string& path) { return engine.find_any(path)->get<Text>()->text; }
    int coins() { return Preferences::Instance().Coins(); }
    int bonus() { return store().get_int("bonusSeconds", 0); }
};

TEST_F(ItemStore, TheButtonsShowTheirItems) {
    open(300);
    EXPECT_EQ(text("Store/Item1/Name"), "Small");
    EXPECT_EQ(text("Store/Item2/Price"), "300");
    EXPECT_EQ(engine.find_any("Store/Item2/Icon")->get<Image>()->sprite->name, "icon");
    EXPECT_EQ(text("Store/Coins"), "300");
}

// 300 - 300 = 0 is still a sale. The next click asks for 100 on an empty balance, so neither coins
// nor seconds may move.
TEST_F(ItemStore, TheSecondItemTakesTheWholeBalanceThenTheFirstIsRefused) {
    open(300);
    ASSERT_TRUE(engine.find_any("Store/Item2")->get<Button>()->click());
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(shown("Store/Done"));
    EXPECT_FALSE(shown("Store/Refused"));
    EXPECT_EQ(text("Store/Coins"), "0");
    EXPECT_EQ(bonus(), 30);
    EXPECT_FALSE(store().has_pending());   // coins and seconds in one flush

    ASSERT_TRUE(engine.find_any("Store/Item1")->get<Button>()->click());
    EXPECT_TRUE(shown("Store/Refused"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(bonus(), 30);
}

// An item is not used up by a purchase: 250 - 2 x 100 leaves 50 coins, and 2 x 10 gives 20
// seconds.
TEST_F(ItemStore, BuyingOneItemTwiceChargesTwiceAndGrantsTwice) {
    auto& s = open(250);
    s.PurchaseVirtualItem(1);
    s.PurchaseVirtualItem(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(bonus(), 20);
}

// This uses the real menu's items. The two purchases cost 280 together, so 1000 becomes 720, and
// their seconds add up to 45 in one line, which stays hidden while nothing is banked.
TEST_F(MenuScene, TheMenusStoreShowsTheSecondsWaitingForTheNextTimedLevel) {
    open_as("Ann", 1000);
    click("MenuObj/StoreBtn");
    frames(1);
    EXPECT_FALSE(shown("StoreObj/Banked"));
    click("StoreObj/Item2");
    click("StoreObj/Item1");
    EXPECT_TRUE(shown("StoreObj/Banked"));
    EXPECT_EQ(text("StoreObj/Banked"), "Waiting for your next timed level: +45 s");
    EXPECT_EQ(text("StoreObj/StoreCoins"), "720");
    EXPECT_EQ(text("Coins"), "720") << "the top bar's balance changes with the purchase, not on Back";
    click("StoreObj/Back");
    EXPECT_EQ(text("Coins"), "720");
}

// The message gives the gap and not the price: 100 - 40 = 60.
TEST_F(MenuScene, TheStoresRefusalSaysHowManyCoinsAreMissingAndOffersTheVideo) {
    open_as("Ann", 40);
    click("MenuObj/StoreBtn");
    frames(1);
    click("StoreObj/Item1");   // 100 coins on a balance of 40
    ASSERT_TRUE(shown("StoreObj/PurchaseRefused"));
    EXPECT_EQ(text("StoreObj/PurchaseRefused/Message"), "You need 60 more coins.");
    EXPECT_TRUE(shown("StoreObj/PurchaseRefused/WatchVideo"));
    EXPECT_EQ(text("Coins"), "40");
}

// The ids sit just below and just above the valid 1 and 2, plus a negative one and the largest
// int. An unknown id opens neither dialogue, so it is not treated as a refusal for lack of coins.
TEST_F(ItemStore, AnIdWithoutAnItemDoesNothing) {
    auto& s = open(1000);
    for (int id : {0, 3, -1, 2147483647}) s.PurchaseVirtualItem(id);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(bonus(), 0);
    EXPECT_FALSE(shown("Store/Done"));
    EXPECT_FALSE(shown("Store/Refused"));
}

TEST_F(ItemStore, AnItemThatGrantsAnUnknownKeyIsNotSold) {
    auto& s = open(1000);
    // The list is changed after start-up and the purchase still sees it, so items are looked up
    // when bought. With "coins" as the key, an unchecked grant would write to the balance itself.
    s.VirtualItems[0].ItemKey = "coins";
    s.PurchaseVirtualItem(1);
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(shown("Store/Done"));
}

TEST(SaveOnce, NothingReachesTheStoreBeforeTheLastChange) {
    log_set_echo(false);
    set_store(KeyValueStore::in_memory());
    auto& p = Preferences::Instance();
    // Starts as true so that the test also fails if SaveOnce never runs the function.
    bool flushed_between = true;
    p.SaveOnce([&] {
        p.Coins(5);
        // True only if the 5 coins had already been written out at this point, before the second
        // change. SaveOnce has to hold that write back until the function returns.
        flushed_between = !store().has_pending() && store().get_int("coins") == 5;
        p.Owned(designs::Kind::Table, 2, 1);
    });
    EXPECT_FALSE(flushed_between);
    EXPECT_FALSE(store().has_pending());
    EXPECT_EQ(store().get_int("coins"), 5);
    // Table design 2 is stored under a key counted from one.
    EXPECT_EQ(store().get_int("isBuyTable3"), 1);
}

}  // namespace
}  // namespace rf::test
