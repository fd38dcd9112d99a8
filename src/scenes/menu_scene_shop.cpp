// The menu's shop panels: the racket and table designs (each item showing its picture, and by
// its five look children whether it is in use, owned or for sale) and the item store.
#include <string>
#include <string_view>
#include <vector>

#include "common/designs.h"
#include "menu/design_shop.h"
#include "menu/MainMenu.h"
#include "menu/StoreManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/content/designs.h"
#include "scenes/content/menu_pictures.h"
#include "scenes/content/ui_kit.h"
#include "scenes/menu_scene_parts.h"

namespace rf::menu_build {

using namespace content;

namespace {

// One purchase in the item store: its price in coins and the seconds it gives, which become the
// item's AmountToGive.
struct StoreItemDef {
    const char* name;
    int price;
    int seconds;
};
// The position decides the identity: entry i gets ItemID i + 1 and the button name "Item1",
// "Item2" and so on. Reordering or inserting entries therefore changes the IDs of those that
// follow.
constexpr StoreItemDef kStoreItems[] = {{"+15 seconds", 100, 15}, {"+30 seconds", 180, 30}, {"+60 seconds", 300, 60}};

constexpr Color kCard{0.11f, 0.16f, 0.27f, 0.96f};
constexpr Color kInUse{0.35f, 0.85f, 0.45f, 1};
constexpr Color kMuted{0.78f, 0.82f, 0.88f, 1};

// Places equal cells row by row, centred across the canvas, with the same gap in both directions.
// `columns` must be at least 1, because cell() divides by it.
struct Grid {
    int columns;
    float width, height, gap, top;
    UiRect cell(int i) const {
        // The width of a full row, so a shorter last row starts at the left edge of the grid
        // instead of being centred. In the racket grid a row is 4 * 262 + 3 * 22 = 1114 wide, and
        // design 5 lands in column 1, row 1, at left + 284 and 156 + 240 = 396.
        const float row_width = float(columns) * width + float(columns - 1) * gap;
        const float left = (kCanvasWidth - row_width) / 2;
        return {left + float(i % columns) * (width + gap), top + float(i / columns) * (height + gap), width, height};
    }
};

/// One design's card. Children by position: 0 in use, 1 owned (select), 2 price, 3 coin,
/// 4 buy; then the picture and the name, which always show.
void design_item(Engine& e, GameObject& panel, design_shop::Kind kind, int design, UiRect r, const std::string& title,
                 std::shared_ptr<const Sprite> picture, MainMenu& m) {
    const bool table = kind == design_shop::Kind::Table;
    GameObject& item = ui_box(e, (table ? "Table" : "Racket") + std::to_string(design), r, kCard, &panel);
    // Top of the strip with the state and the buttons. They are 52 high, which leaves 12 pixels
    // below them.
    const float bottom = r.y + r.height - 64;

    // The order of creation from here to Buy fixes the child positions. A widget inserted in
    // between would shift them, and the wrong parts would be shown or hidden.
    ui_label(e, "InUse", {r.x, bottom, r.width, 52}, "In use", 32, &item, kInUse);

    // Groups the label and the Select button under one object, so that a single child position
    // switches both.
    GameObject& owned = e.create("Owned", &item);
    ui_label(e, "OwnedText", {r.x + 14, bottom, 110, 52}, "Owned", 26, &owned, kMuted, TextAlign::Left);
    ui_button(e, "Select", {r.x + r.width - 138, bottom, 124, 52}, "Select", [&m, table, design] {
        if (table) m.SelectedTable(design);
        else m.SelectedRacket(design);
    }, &owned);

    // A design without a price falls back to 0. For design 0 the price, coin and Buy are hidden
    // below, so that figure does not show.
    const int price = design_shop::price(kind, design).value_or(0);
    // The price has the room between the coin and Buy, and five digits take a smaller size.
    const UiRect buy{r.x + r.width - 108, bottom, 96, 52};
    const float price_left = r.x + 52;
    // On a racket card, 262 wide, Buy starts at 154 and the price at 52, which leaves 94 pixels
    // for the digits. 9999 is still drawn at size 30, 10000 at 26.
    ui_label(e, "Price", {price_left, bottom, buy.x - 8 - price_left, 52}, std::to_string(price), price >= 10000 ? 26 : 30,
             &item, look::kGold, TextAlign::Left);
    ui_image(e, "Coin", {r.x + 12, bottom + 8, 36, 36}, coin_sprite(), &item);
    ui_button(e, "Buy", buy, "Buy", [&m, table, design] {
        if (table) m.BuyTable(design);
        else m.BuyRacket(design);
    }, &item);

    // The scene gives design 0 the owned look; start-up marks the one in use.
    const bool for_sale = design != 0;
    // Sets the starting look by position: design 0 shows only child 1, every other design shows
    // children 2 to 4.
    item.child(0)->set_active(false);
    item.child(1)->set_active(!for_sale);
    for (std::size_t c = 2; c <= 4; ++c) item.child(c)->set_active(for_sale);

    // What is left of the card after the strip and the name. A card 218 high gives a picture 94
    // high, and 141 wide for a table. The name then runs from 112 to 148, just above the strip at
    // 154.
    const float pic_h = r.height - 124;
    const float pic_w = table ? pic_h * 1.5f : pic_h;
    ui_image(e, "Picture", {r.x + (r.width - pic_w) / 2, r.y + 12, pic_w, pic_h}, std::move(picture), &item);
    ui_label(e, "DesignName", {r.x, r.y + 18 + pic_h, r.width, 36}, title, 24, &item);
}

void panel_controls(Engine& e, GameObject& panel, const std::string& title, std::function<void()> back,
                    std::function<void()> next) {
    // Called after the design cards are in place, because these widgets are children of the same
    // panel and would otherwise take the first positions.
    ui_label(e, "Title", kPanelTitleRect, title, 44, &panel, look::kGold);
    ui_button(e, "Back", kBackRect, "Back", std::move(back), &panel, look::kButtonQuiet);
    ui_button(e, "Next", kNextRect, "Next", std::move(next), &panel);
    const char* hint = e.app().played_by_finger() ? "Tap Buy for a new design, Select to use it."
                                                  : "Click Buy for a new design, Select to use it.";
    ui_label(e, "Hint", {300, 640, 680, 44}, hint, 24, &panel, kMuted);
}

}  // namespace

void build_design_panels(Menu& b) {
    Engine& e = b.e;
    MainMenu& m = b.m;

    // The items come first: child i of each panel is design i.
    GameObject& rackets = screen_panel(e, "SelectRacketObj", false);
    const Grid racket_grid{4, 262, 218, 22, 156};
    // The same number picks the card, the name and the picture, so the name table and the sprite
    // list must each have at least count() entries.
    for (int d = 0; d < design_shop::count(design_shop::Kind::Racket); ++d)
        design_item(e, rackets, design_shop::Kind::Racket, d, racket_grid.cell(d),
                    std::string(designs::rackets[std::size_t(d)].name),
                    racket_design_sprites()[std::size_t(d)], m);
    // Back hides this panel itself and then calls StoreBack, which the item store's Back button
    // uses too.
    panel_controls(e, rackets, "Choose your racket", [&m] {
        m.SelectRacketObj->set_active(false);
        m.StoreBack();
    }, [&m] { m.RacketNext(); });
    m.SelectRacketObj = &rackets;

    GameObject& tables = screen_panel(e, "SelectTableObj", false);
    const Grid table_grid{3, 352, 218, 26, 156};
    for (int d = 0; d < design_shop::count(design_shop::Kind::Table); ++d)
        design_item(e, tables, design_shop::Kind::Table, d, table_grid.cell(d),
                    std::string(designs::tables[std::size_t(d)].name),
                    table_design_sprites()[std::size_t(d)], m);
    // Going back only swaps the two panels, without a call to a MainMenu method. Both pointers are
    // read on the click.
    panel_controls(e, tables, "Choose your table", [&m] {
        m.SelectTableObj->set_active(false);
        m.SelectRacketObj->set_active(true);
    }, [&m] { m.CheckDifficulty(); });
    m.SelectTableObj = &tables;
}

void build_item_store(Menu& b) {
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& panel = screen_panel(e, "StoreObj", false);
    ui_label(e, "Title", kPanelTitleRect, "Item store", 48, &panel, look::kGold);
    ui_label(e, "About", {190, 160, 900, 44}, "Extra seconds go on the clock of your next timed level.", 28, &panel, kMuted);
    auto& store = panel.add<StoreManager>();
    // The balance label of the top bar, which build_top_bar must have created by now. The store's
    // own label is set separately as store.Coins.
    store.AlsoShowingCoins.push_back(m.Coins);

    const Grid grid{3, 300, 240, 40, 230};
    for (int i = 0; i < int(std::size(kStoreItems)); ++i) {
        const StoreItemDef& def = kStoreItems[i];
        const UiRect r = grid.cell(i);
        auto& button = ui_button(e, "Item" + std::to_string(i + 1), r, "", {}, &panel, kCard);
        button.on_click.clear();   // the store adds the purchase when it starts
        GameObject& o = button.object();
        // Name, icon and price are created blank. Their values are in the VirtualItem below, which
        // also points to this button.
        ui_label(e, "Name", {r.x, r.y + 16, r.width, 48}, "", 34, &o);
        ui_image(e, "Icon", {r.x + (r.width - 84) / 2, r.y + 72, 84, 84}, nullptr, &o);
        ui_label(e, "Price", {r.x + r.width / 2 - 10, r.y + 172, 120, 50}, "", 34, &o, look::kGold, TextAlign::Left);
        ui_image(e, "PriceCoin", {r.x + r.width / 2 - 56, r.y + 178, 38, 38}, coin_sprite(), &o);

        VirtualItem item;
        item.Name = def.name;
        item.ItemID = i + 1;
        // All three items share one key and differ in AmountToGive, so they are sizes of the same
        // good rather than separate goods.
        item.ItemKey = "bonusSeconds";
        item.Price = def.price;
        item.AmountToGive = def.seconds;
        item.Icon = clock_sprite();
        item.ItemButton = &button;
        store.VirtualItems.push_back(item);
    }
    ui_label(e, "CoinsLabel", {340, 500, 300, 50}, "Your coins:", 30, &panel, kMuted, TextAlign::Right);
    store.Coins = &ui_label(e, "StoreCoins", {652, 500, 300, 50}, "0", 34, &panel, look::kGold, TextAlign::Left);
    store.Banked = &ui_label(e, "Banked", {240, 556, 800, 44}, "", 28, &panel, Color{0.45f, 0.9f, 0.5f, 1});
    // With 45 between prefix and suffix, the line reads "Waiting for your next timed level: +45
    // s".
    store.BankedPrefix = "Waiting for your next timed level: +";
    store.BankedSuffix = " s";
    ui_button(e, "Back", kBackRect, "Back", [&m] { m.StoreBack(); }, &panel, look::kButtonQuiet);

    for (const auto& [name, title, message] :
         {std::tuple{"PurchaseDone", "Bought!", "The seconds wait for your next timed level."},
          std::tuple{"PurchaseRefused", "Not enough coins", "Win a level to earn more."}}) {
        GameObject& dialog = modal_panel(e, name, 640, 300);
        ui_label(e, "Title", {340, 240, 600, 56}, title, 42, &dialog, look::kGold);
        Text& message_text = ui_label(e, "Message", {340, 310, 600, 48}, message, 28, &dialog);
        GameObject* d = &dialog;
        // The dialogue is created on its own and then moved under the store panel, so hiding the
        // store hides it too.
        dialog.set_parent(&panel);
        // The order is fixed by the list above: index 0 is PurchaseDone and index 1 is
        // PurchaseRefused.
        store.MessageDialogue.push_back(&dialog);
        // `name` is a plain character pointer, so == on it would compare addresses; the
        // string_view makes this a comparison of the text.
        if (std::string_view(name) == "PurchaseRefused") {
            // Short of coins: say how many, and offer a rewarded video beside OK when one can be asked for.
            store.MissingCoinsText = &message_text;
            auto& video = ui_button(e, "WatchVideo", {380, 400, 240, 64}, "Watch a video", [&m, d] {
                m.WatchVideo();
                d->set_active(false);
            }, &dialog);
            store.VideoOffer = &video.object();
            // A callback instead of a value taken now, so m.ads is checked each time the store
            // asks.
            store.video_available = [&m] { return m.ads != nullptr; };
            ui_button(e, "OK", {660, 400, 240, 64}, "OK", [d] { d->set_active(false); }, &dialog, look::kButtonQuiet);
        } else {
            ui_button(e, "OK", {520, 400, 240, 64}, "OK", [d] { d->set_active(false); }, &dialog, look::kButtonQuiet);
        }
    }
    // build_popups reads this pointer to find the StoreManager and its dialogues, so the store has
    // to be built first.
    m.StoreObj = &panel;
}

}  // namespace rf::menu_build
