// The coin balance and the table and racket shop on the menu controller. Each item of the
// table and racket panels has five children by position: 0 the in-use mark, 1 the owned look
// (with its select control), 2-4 the offer (price, coin, buy control).
#include <functional>
#include <string>

#include "common/saturating_add.h"
#include "menu/design_shop.h"
#include "menu/MainMenu.h"
#include "platform/base/log.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"

namespace {
using design_shop::Kind;

// The offer is one unbroken range, so the loops below run from 2 up to and including 4. A change
// to the order of an item's children in the scene must be matched here.
constexpr std::size_t kInUse = 0, kOwned = 1, kOfferFirst = 2, kOfferLast = 4;

// A null item or a missing child is skipped, so callers can pass on whatever item_of returns
// without checking it.
void show_child(rf::GameObject* item, std::size_t child, bool on) {
    if (!item) return;
    if (auto* c = item->child(child)) c->set_active(on);
}

/// Owned, not in use: the select control shows and the offer goes.
void owned_look(rf::GameObject* item) {
    show_child(item, kInUse, false);
    show_child(item, kOwned, true);
    for (std::size_t c = kOfferFirst; c <= kOfferLast; ++c) show_child(item, c, false);
}

void not_owned_look(rf::GameObject* item) {
    show_child(item, kInUse, false);
    show_child(item, kOwned, false);
    for (std::size_t c = kOfferFirst; c <= kOfferLast; ++c) show_child(item, c, true);
}

void in_use_look(rf::GameObject* item) {
    show_child(item, kInUse, true);
    // Starting at kOwned hides children 1 to 4 in one pass, which works only while the offer
    // directly follows the owned look.
    for (std::size_t c = kOwned; c <= kOfferLast; ++c) show_child(item, c, false);
}

// The sign is tested before the cast because a negative design would turn into a huge unsigned
// index.
rf::GameObject* item_of(rf::GameObject* panel, int design) {
    return panel && design >= 0 ? panel->child(std::size_t(design)) : nullptr;
}

/// Coins held within 0 .. the largest int, whatever is added or taken.
int bounded_balance(int coins, long long change) {
    // With 100 coins and a change of -150 the sum is -50, and 0 is returned.
    const int sum = saturating_add(coins, change);
    return sum < 0 ? 0 : sum;
}
}  // namespace

void MainMenu::ShowBalance() {
    if (Coins) Coins->text = std::to_string(Preferences::Instance().Coins());
}

void MainMenu::AddCoins(int cash) {
    auto& profile = Preferences::Instance();
    profile.Coins(bounded_balance(profile.Coins(), cash));
    ShowBalance();
}

void MainMenu::SubCoins(int price) {
    auto& profile = Preferences::Instance();
    // The price is widened before the minus sign, since negating the smallest int would overflow
    // in int.
    profile.Coins(bounded_balance(profile.Coins(), -static_cast<long long>(price)));
    ShowBalance();
}

void MainMenu::NotEnoughCoins(int price) {
    if (EnoughCoinsObj) EnoughCoinsObj->set_active(true);
    rf::log_line("Enough coinss");
    // A price of 500 with 320 coins held leaves 180 missing. The subtraction is done in long long,
    // and the text below shows 0 if nothing is missing.
    const long long missing = static_cast<long long>(price) - Preferences::Instance().Coins();
    if (MissingCoinsText)
        MissingCoinsText->text = "You need " + std::to_string(missing > 0 ? missing : 0) + " more coins.";
    OfferVideo();
}

namespace {
/// One purchase: the coins and the ownership flag reach the store in the same flush.
bool buy(Kind kind, int val, rf::GameObject* panel, const std::function<void(int)>& sub_coins,
         const std::function<void(int)>& not_enough) {
    // Design 0 and numbers outside the kind's table have no price, so they end here before any
    // coins are touched.
    const auto price = design_shop::price(kind, val);
    if (!price) {
        rf::log_line(std::string("no ") + design_shop::noun(kind) + " design " + std::to_string(val) +
                     " for sale; nothing bought");
        return false;
    }
    auto& profile = Preferences::Instance();
    if (profile.Coins() < *price) {
        not_enough(*price);
        return false;
    }
    // sub_coins writes the balance from inside this batch. Moving it out would separate the
    // payment from the ownership flag. The balance was found to cover the price just above, so the
    // floor at 0 does not come into play.
    profile.SaveOnce([&] {
        sub_coins(*price);
        design_shop::set_owned(kind, val);
    });
    owned_look(item_of(panel, val));
    return true;
}

// Moves the in-use mark by changing only the old and the new item, then stores the choice.
void select(Kind kind, int val, rf::GameObject* panel) {
    if (!design_shop::exists(kind, val)) {
        rf::log_line(std::string("no ") + design_shop::noun(kind) + " design " + std::to_string(val) +
                     "; the one in use stays");
        return;
    }
    // The old item must be changed first. When val is already in use both pointers name the same
    // item, and the later calls put its mark back.
    rf::GameObject* current = item_of(panel, design_shop::in_use(kind));
    show_child(current, kInUse, false);
    show_child(current, kOwned, true);
    rf::GameObject* chosen = item_of(panel, val);
    show_child(chosen, kInUse, true);
    show_child(chosen, kOwned, false);
    design_shop::set_in_use(kind, val);
}

// Redraws a whole panel from the profile: first each design from 1 up as owned or for sale, then
// the one in use.
void check(Kind kind, rf::GameObject* panel) {
    for (int d = 1; d < design_shop::count(kind); ++d) {
        if (design_shop::owned(kind, d)) owned_look(item_of(panel, d));
        else not_owned_look(item_of(panel, d));
    }
    int current = design_shop::in_use(kind);
    if (!design_shop::exists(kind, current)) {
        rf::log_error(std::string("stored ") + design_shop::noun(kind) + " design " + std::to_string(current) +
                      " does not exist; design 0 is shown in use");
        current = 0;
    }
    // This comes last because the loop has already given the design in use its owned or offer
    // look, which must be overwritten.
    in_use_look(item_of(panel, current));
}
}  // namespace

// buy is a free function, so the lambdas lend it this menu's balance and refusal handling.
void MainMenu::BuyTable(int val) {
    buy(Kind::Table, val, SelectTableObj, [this](int p) { SubCoins(p); }, [this](int p) { NotEnoughCoins(p); });
}

void MainMenu::BuyRacket(int val) {
    buy(Kind::Racket, val, SelectRacketObj, [this](int p) { SubCoins(p); },
        [this](int p) { NotEnoughCoins(p); });
}

void MainMenu::SelectedTable(int val) { select(Kind::Table, val, SelectTableObj); }

void MainMenu::SelectedRacket(int val) { select(Kind::Racket, val, SelectRacketObj); }

void MainMenu::CheckTableBuy() { check(Kind::Table, SelectTableObj); }

void MainMenu::CheckRacketBuy() { check(Kind::Racket, SelectRacketObj); }
