#pragma once
// One coin-priced item of the item store, filled in the scene. What it grants: `AmountToGive`
// added to the integer store key `ItemKey` (one of store_keys::item_keys).
#include <memory>
#include <string>

namespace rf {
class Button;
struct Sprite;
}  // namespace rf

struct VirtualItem {
    std::string Name;
    int ItemID = 0;          // 1-based position in the store's list
    std::string ItemKey;
    int Price = 0;
    int AmountToGive = 0;
    std::shared_ptr<const rf::Sprite> Icon;
    rf::Button* ItemButton = nullptr;
};
