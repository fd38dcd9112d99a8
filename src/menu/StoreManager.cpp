/*
 * Sells the listed items for coins. At start the buttons are filled in and wired, then the
 * balances are drawn; a click or the exposed message leads to the same purchase method. A purchase
 * passes the id, key and price checks, then the balance check, before the profile and the integer
 * store are written in one batch. The texts are redrawn afterwards from the stored values.
 */
#include "menu/StoreManager.h"

#include <algorithm>
#include <string>

#include "common/saturating_add.h"
#include "platform/base/log.h"
#include "platform/engine/object.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

namespace {
// Looks at direct children only and returns the first with that name, or null, in which case the
// caller leaves that part of the button as it is.
rf::GameObject* named_child(rf::GameObject& parent, const std::string& name) {
    for (auto* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

// Limits purchases to the listed keys, so a mistyped key in the scene cannot take coins for a
// value under an unlisted name.
bool grantable(const std::string& key) {
    return std::find(store_keys::item_keys.begin(), store_keys::item_keys.end(), key) != store_keys::item_keys.end();
}

void show(rf::GameObject* o) {
    if (o) o->set_active(true);
}
}  // namespace

void StoreManager::awake() {
    expose("PurchaseVirtualItem", [this](const rf::MessageArg& a) { PurchaseVirtualItem(a.as_int(0)); });
}

void StoreManager::start() {
    InitializeStore();
    UpdateCoins();
}

// Must run once per button set: each run appends another click handler, so a second run would make
// one click buy twice.
void StoreManager::InitializeStore() {
    for (const VirtualItem& item : VirtualItems) {
        if (!item.ItemButton) {
            rf::log_error("store item '" + item.Name + "' has no button");
            continue;
        }
        rf::GameObject& button = item.ItemButton->object();
        if (auto* o = named_child(button, "Name"))
            if (auto* t = o->get<rf::Text>()) t->text = item.Name;
        if (auto* o = named_child(button, "Price"))
            if (auto* t = o->get<rf::Text>()) t->text = std::to_string(item.Price);
        if (auto* o = named_child(button, "Icon"))
            if (auto* image = o->get<rf::Image>()) image->sprite = item.Icon;
        // The id is copied into the handler, so a click looks the item up again instead of holding
        // a reference into the list.
        const int id = item.ItemID;
        item.ItemButton->on_click.push_back([this, id] { PurchaseVirtualItem(id); });
    }
}

void StoreManager::PurchaseVirtualItem(int id) {
    if (id < 1 || id > int(VirtualItems.size())) {
        rf::log_line("no store item " + std::to_string(id) + "; nothing bought");
        return;
    }
    // The id is used as a position, not searched for: id 1 is element 0. Each ItemID must
    // therefore match its item's place in the list.
    const VirtualItem& item = VirtualItems[std::size_t(id - 1)];
    // A negative price would pass the balance check and add coins when subtracted, so it is
    // refused here.
    if (!grantable(item.ItemKey) || item.Price < 0) {
        rf::log_error("store item '" + item.Name + "' grants nothing the game knows ('" + item.ItemKey +
                      "'); nothing bought");
        return;
    }
    if (!CoinsCheck(item.Price)) {
        const long long missing = static_cast<long long>(item.Price) - Preferences::Instance().Coins();
        if (MissingCoinsText)
            MissingCoinsText->text = "You need " + std::to_string(missing > 0 ? missing : 0) + " more coins.";
        if (VideoOffer) VideoOffer->set_active(video_available && video_available());
        if (MessageDialogue.size() > 1) show(MessageDialogue[1]);
        return;
    }
    auto& profile = Preferences::Instance();
    // The coins and what they bought reach the store in the same flush.
    profile.SaveOnce([&] {
        // The balance covers a price that is not negative, so the result cannot fall below 0.
        profile.Coins(profile.Coins() - item.Price);
        auto& store = rf::store();
        // Holding 5 and granting 3 stores 8; a sum below 0 is stored as 0.
        store.set_int(item.ItemKey, std::max(0, saturating_add(store.get_int(item.ItemKey, 0), item.AmountToGive)));
    });
    if (!MessageDialogue.empty()) show(MessageDialogue[0]);
    UpdateCoins();
}

void StoreManager::check_wiring(rf::Wiring& w) const {
    w.require(MessageDialogue.size() >= 2 && MessageDialogue[0] && MessageDialogue[1],
              "StoreManager.MessageDialogue (two)");
    w.require(Coins, "StoreManager.Coins");
    for (const VirtualItem& item : VirtualItems) w.require(item.ItemButton, "StoreManager.VirtualItems[].ItemButton");
}

bool StoreManager::CoinsCheck(int amount) const { return Preferences::Instance().Coins() >= amount; }

void StoreManager::UpdateCoins() {
    const std::string balance = std::to_string(Preferences::Instance().Coins());
    if (Coins) Coins->text = balance;
    // A purchase shows at once on every balance, not when the panel is left.
    for (rf::Text* other : AlsoShowingCoins)
        if (other) other->text = balance;
    if (Banked && !VirtualItems.empty()) {
        // Only the first item's key is read, so the order of the list decides which amount is
        // shown.
        const int held = rf::store().get_int(VirtualItems.front().ItemKey, 0);
        Banked->object().set_active(held > 0);
        Banked->text = BankedPrefix + std::to_string(held) + BankedSuffix;
    }
}
