#pragma once
// The item store: turns the scene's list of coin-priced items into working buttons (name, price
// and icon written into each) and sells them for coins from the profile. Each purchase takes
// the price and grants the item's amount, in one save; the store keeps no ownership.
#include <functional>
#include <string>
#include <vector>

#include "menu/VirtualItem.h"
#include "platform/engine/component.h"

namespace rf {
class GameObject;
class Text;
}  // namespace rf

class StoreManager : public rf::Component {
public:
    std::vector<VirtualItem> VirtualItems;
    std::vector<rf::GameObject*> MessageDialogue;   // 0: purchase done, 1: not enough coins
    rf::Text* Coins = nullptr;
    /// Optional: the other balances on screen (the menu's top bar), written with `Coins`.
    std::vector<rf::Text*> AlsoShowingCoins;
    /// Optional: what the items have granted so far and not yet used (the first item's key),
    /// written as prefix, amount, suffix; hidden while it is 0.
    rf::Text* Banked = nullptr;
    std::string BankedPrefix;
    std::string BankedSuffix;
    /// Optional: the refusal's message, which says how many coins are missing.
    rf::Text* MissingCoinsText = nullptr;
    /// Optional: the refusal's video offer, shown only while `video_available` says one can be
    /// asked for (the menu knows whether the ad dispatcher is there).
    rf::GameObject* VideoOffer = nullptr;
    std::function<bool()> video_available;

    /// Buys the item whose ItemID is `id`; an id with no item logs one line and does nothing.
    void PurchaseVirtualItem(int id);

    void awake() override;
    void start() override;
    void check_wiring(rf::Wiring& wiring) const override;

private:
    bool CoinsCheck(int amount) const;
    void UpdateCoins();
    void InitializeStore();
};
