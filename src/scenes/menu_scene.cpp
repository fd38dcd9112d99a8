/*
 * Assembles the main menu scene object by object and wires each button to a MainMenu method or to
 * a small handler that shows or hides a panel. build_menu_scene creates the controller, puts it
 * with the engine into a Menu, and hands that to one builder per panel. Each builder stores
 * pointers to its panels and labels in MainMenu, and later builders and the click handlers read
 * them back from there. The order of the builder calls therefore matters twice: it sets what is
 * drawn over what, and it makes sure that a pointer is filled before another builder uses it.
 */
#include "scenes/menu_scene.h"

#include <string>
#include <vector>

#include "match/ActivitySound.h"
#include "match/loadingAnimation.h"
#include "menu/GearPreview.h"
#include "menu/MainMenu.h"
#include "menu/SearchAnimation.h"
#include "menu/StoreManager.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "profile/store_keys.h"
#include "scenes/ads_object.h"
#include "scenes/content/menu_pictures.h"
#include "scenes/content/designs.h"
#include "scenes/content/flags.h"
#include "scenes/content/icons.h"
#include "scenes/content/sounds.h"
#include "scenes/content/ui_kit.h"
#include "reward/sdate.h"
#include "scenes/daily_reward.h"
#include "scenes/menu_scene_parts.h"

namespace rf {
namespace menu_build {

using namespace content;

namespace {

// --- Scene data -------------------------------------------------------------------------------
constexpr int kNameLimit = store_keys::name_characters;   // characters a name may have
// One card of the stake panel. `lock` is also the index used to store the cover: the 250 stake has
// lock 0, so its cover is named "Lock1" and goes into LockedMatchingPanels[0].
struct Stake {
    int coins;
    int lock;   // -1: open; otherwise the entry of LockedMatchingPanels that covers it
};
// Laid out three to a row in this order, so the two covered stakes end up in the second row. A new
// lock value needs a larger LockedMatchingPanels, which build_stake_panel sizes to 2.
constexpr Stake kStakes[] = {{10, -1}, {20, -1}, {50, -1}, {100, -1}, {250, 0}, {500, 1}};
const std::vector<std::string> kOpponentNames = {"Mira Holt", "Tomas Rey", "Ayla Demir", "Jonas Berg", "Lena Varga",
                                                 "Kofi Mensah", "Ines Duarte", "Ravi Menon", "Sofia Lund", "Yuki Aoyama"};
/// The opponents' countries, each with its flag in content::flag_sprites(); the search draws
/// from the first nine, and never the player's flag.
struct Country {
    const char* name;
    int flag;
};
// build_menu_scene splits this table into two lists, names and flags, pushed in step so that one
// index fits both.
constexpr Country kOpponentCountries[] = {{"France", 0},  {"Germany", 1}, {"Japan", 2},  {"Sweden", 3}, {"India", 4},
                                          {"Denmark", 5}, {"Hungary", 6}, {"Ghana", 7},  {"Norway", 8}, {"Greece", 9}};
const std::vector<std::string> kDifficultyNames = {"Today's opponent plays a steady game.",
                                                   "Today's opponent plays a quick game."};

constexpr Color kBackground{0.05f, 0.17f, 0.14f, 1};
constexpr Color kCard{0.11f, 0.16f, 0.27f, 0.96f};
constexpr Color kLock{0.05f, 0.06f, 0.1f, 1};   // opaque: nothing of the stake under it shows

/// A centred column of buttons, from `top` down.
UiRect column(int row, float top, float width = 360, float height = 68) {
    // The step is this button's own height plus 18. With top 310 and the default height 68, row 1
    // starts at 396 and row 2 at 482. A taller button in the same column needs its own `top`:
    // Play, 84 high from 300, ends at 384 and leaves 12 pixels above row 1.
    return {(kCanvasWidth - width) / 2, top + float(row) * (height + 18), width, height};
}

// A ui_button in the quiet colour. It returns the button so that callers can adjust the caption or
// keep the object.
Button& quiet_button(Engine& e, std::string name, UiRect rect, std::string caption, std::function<void()> on_click,
                     GameObject* parent) {
    return ui_button(e, std::move(name), rect, std::move(caption), std::move(on_click), parent, look::kButtonQuiet);
}

void close_button(Engine& e, GameObject& panel, UiRect rect, std::string caption = "OK") {
    // The handler holds a plain pointer, so the panel has to live as long as its button. Closing
    // only deactivates the panel, which can then be shown again.
    GameObject* p = &panel;
    quiet_button(e, "Close", rect, std::move(caption), [p] { p->set_active(false); }, p);
}

/// A modal popup with a title and a message line; returns the panel.
GameObject& popup(Engine& e, std::string name, std::string title, std::string message, float height = 320) {
    // Rectangles are canvas coordinates, not offsets within the panel. The title and message
    // follow `height` through `top`, but the buttons that callers add have fixed positions, so a
    // new height means moving those too. The child name "Message" is used in a path lookup by
    // build_popups.
    GameObject& panel = modal_panel(e, std::move(name), 640, height);
    const float top = (kCanvasHeight - height) / 2;
    ui_label(e, "Title", {340, top + 24, 600, 56}, std::move(title), 42, &panel, look::kGold);
    ui_label(e, "Message", {340, top + 92, 600, 48}, std::move(message), 28, &panel);
    return panel;
}

// --- The bar along the top: name badge, wins, balance -------------------------------------------

void build_top_bar(Menu& b) {
    // These labels are created without a panel as parent, so switching panels does not hide them.
    // m.Coins must be set here before build_item_store runs, because the store takes that pointer
    // for its own list of coin labels.
    Engine& e = b.e;
    ui_box(e, "TopBar", {0, 0, kCanvasWidth, kTopBarHeight}, look::kHud);
    // Under the badge: the name the selection panels show once the badge is hidden.
    b.m.SelectionPlayerName = &ui_label(e, "SelectionPlayerName", {36, 14, 320, 56}, "", 32, nullptr,
                                        Color::white(), TextAlign::Left);
    // NameText has the same rectangle, size and alignment as SelectionPlayerName, so the name
    // stays in place when the badge is hidden.
    GameObject& badge = ui_box(e, "PlayerName", {20, 12, 440, 60}, Color{0.16f, 0.45f, 0.85f, 0.9f});
    ui_label(e, "NameText", {36, 14, 320, 56}, "", 32, &badge, Color::white(), TextAlign::Left);
    auto& edit = quiet_button(e, "ChangeName", {364, 18, 88, 48}, "Edit", [&m = b.m] { m.ChangeProfile(); }, &badge);
    // The caption is a Text component on the button's own object, so its size is changed there
    // after creation.
    edit.object().get<Text>()->font_size = 24;
    b.m.PlayerName = &badge;

    ui_label(e, "WinsLabel", {700, 14, 180, 56}, "Levels won", 26, nullptr, Color{0.8f, 0.85f, 0.9f, 1},
             TextAlign::Right);
    // WinningText is a list because the count appears twice: here and on the stake panel, which
    // adds its own label.
    b.m.WinningText.push_back(&ui_label(e, "WinningText", {890, 14, 80, 56}, "0", 34, nullptr, look::kGold,
                                        TextAlign::Left));
    ui_image(e, "CoinIcon", {1010, 20, 44, 44}, coin_sprite());
    b.m.Coins = &ui_label(e, "Coins", {1062, 14, 200, 56}, "0", 36, nullptr, look::kGold, TextAlign::Left);
}

// --- The main menu panel ----------------------------------------------------------------------

void build_main_panel(Menu& b) {
    // The one screen panel created as shown; the others start inactive. Handlers below may use
    // panels that do not exist yet, since they read the MainMenu pointers when clicked, not when
    // built.
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& menu = screen_panel(e, "MenuObj", true);
    ui_label(e, "Title", {240, 120, 800, 110}, "Rallyfield", 96, &menu, look::kGold);
    ui_label(e, "Subtitle", {240, 226, 800, 44}, "Table tennis against the computer", 30, &menu,
             Color{0.85f, 0.92f, 0.88f, 1});
    ui_button(e, "Play", column(0, 300, 400, 84), "Play", [&m] { m.PlayBtn(); }, &menu).object().get<Text>()->font_size = 44;
    // StoreObj is filled later by build_item_store. The menu is hidden only if there is a store to
    // show, so a click cannot leave the player with neither panel.
    quiet_button(e, "StoreBtn", column(1, 310, 400), "Item store", [&m] {
        m.Store();
        if (m.StoreObj) {
            m.StoreObj->set_active(true);
            m.MenuObj->set_active(false);
        }
    }, &menu);
    // Starts hidden. MainMenu receives both the object, to show it, and its Text, to reach the
    // caption.
    auto& again = ui_button(e, "PlayAgainBtn", column(2, 310, 400), "Play again", [&m] { m.PlayAgain(); }, &menu,
                            look::kGood);
    m.PlayAgainBtn = &again.object();
    m.PlayAgainText = again.object().get<Text>();
    again.object().set_active(false);
    m.MoreFunControl = &quiet_button(e, "MoreFunBtn", {40, 630, 260, 66}, "More games", [&m] { m.MoreFunBtn(); }, &menu)
                            .object();
    // Quitting goes through the dialog that build_popups creates; without a dialog the click does
    // nothing.
    quiet_button(e, "ExitBtn", {1020, 630, 220, 66}, "Quit", [&m] {
        if (m.ExitDialog) m.ExitDialog->set_active(true);
    }, &menu);
    // A keyboard's back key is named; a phone's back is where its player knows it to be.
    if (!e.app().played_by_finger())
        ui_label(e, "Hint", {600, 640, 400, 44}, "Esc: back", 24, &menu, Color{0.7f, 0.75f, 0.8f, 1}, TextAlign::Right);

    // The gear in use, either side of Play; the shop panels change it.
    auto& gear = menu.add<GearPreview>();
    // Both lists are in design order, the same order by which the shop cards pick their pictures,
    // so a design number means the same item in both places. The two images start without a
    // sprite.
    gear.RacketSprites = racket_design_sprites();
    gear.TableSprites = table_design_sprites();
    ui_box(e, "RacketCard", {110, 290, 240, 200}, kCard, &menu);
    gear.Racket = &ui_image(e, "RacketInUse", {170, 306, 120, 120}, nullptr, &menu);
    ui_label(e, "RacketLabel", {110, 436, 240, 40}, "Your racket", 26, &menu, Color{0.8f, 0.85f, 0.9f, 1});
    ui_box(e, "TableCard", {930, 290, 240, 200}, kCard, &menu);
    gear.Table = &ui_image(e, "TableInUse", {960, 316, 180, 100}, nullptr, &menu);
    ui_label(e, "TableLabel", {930, 436, 240, 40}, "Your table", 26, &menu, Color{0.8f, 0.85f, 0.9f, 1});
    m.MenuObj = &menu;
}

// --- Name entry -------------------------------------------------------------------------------

void build_name_entry(Menu& b) {
    // Built after build_popups, so it is drawn over the popups, and it is not in the m.Popups list
    // filled there. OK and Enter both call EditPlayerName, so a name takes the same path whichever
    // way it is confirmed.
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& panel = popup(e, "FirstInputPanel", "Your name", "Shown to your opponents before a match.", 380);
    GameObject& field_object = ui_box(e, "PlayerNameInptuField", {390, 330, 500, 64}, Color{0.95f, 0.96f, 0.98f, 1}, &panel);
    auto& field = field_object.add<InputField>();
    field.character_limit = kNameLimit;
    field.placeholder = "Type your name";
    field.on_submit = [&m] { m.EditPlayerName(); };   // Enter confirms, as OK does
    m.PlayerNameInptuField = &field;
    m.NameCountText = &ui_label(e, "NameCount", {390, 396, 500, 28}, "", 22, &panel, look::kTextDim, TextAlign::Right);
    ui_button(e, "OK", {520, 430, 240, 64}, "OK", [&m] { m.EditPlayerName(); }, &panel);
    m.FirstInputPanel = &panel;
}

// --- Difficulty and stake -----------------------------------------------------------------------

void build_difficulty_panel(Menu& b) {
    // The text label starts empty; the candidate sentences are handed to MainMenu separately as
    // DifficultyNames.
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& panel = screen_panel(e, "DifficultyObj", false);
    ui_label(e, "Title", kPanelTitleRect, "Your opponent", 48, &panel, look::kGold);
    ui_box(e, "Card", {290, 200, 700, 300}, kCard, &panel);
    m.DifficultyText = &ui_label(e, "DifficultyText", {320, 250, 640, 60}, "", 32, &panel);
    m.DifficultyNames = kDifficultyNames;
    ui_label(e, "Note", {320, 320, 640, 50}, "Each visit to the menu draws a new opponent.", 26, &panel,
             Color{0.75f, 0.8f, 0.88f, 1});
    // The argument is fixed at 0, whichever sentence the panel is showing.
    ui_button(e, "Continue", {490, 400, 300, 72}, "Continue", [&m] { m.SelectDifficulty(0); }, &panel);
    quiet_button(e, "Back", kBackRect, "Back", [&m] { m.DiffBack(); }, &panel);
    m.DifficultyObj = &panel;
}

void build_stake_panel(Menu& b) {
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& panel = screen_panel(e, "SlectTeamObj", false);
    ui_label(e, "Title", kPanelTitleRect, "Play for how many coins?", 48, &panel, look::kGold);
    ui_label(e, "Rule", {240, 150, 800, 44}, "Win the level and you get twice your stake.", 28, &panel);
    // Two empty slots, filled by index when the covers are built below. Each lock value in kStakes
    // has to stay below this size.
    m.LockedMatchingPanels.assign(2, nullptr);
    const float w = 330, h = 150, gap = 30;
    const float left = (kCanvasWidth - 3 * w - 2 * gap) / 2;
    for (int i = 0; i < int(std::size(kStakes)); ++i) {
        const Stake s = kStakes[i];
        // Columns come from i % 3 and rows from i / 3. The 250 stake is i = 4, so column 1 and row
        // 1: x is left + 360 and y is 220 + 180 = 400.
        const UiRect rect{left + float(i % 3) * (w + gap), 220 + float(i / 3) * (h + gap), w, h};
        const std::string name = "Stake" + std::to_string(s.coins);
        GameObject* lock = nullptr;
        auto& button = ui_button(e, name, rect, "", {}, &panel, Color{0.13f, 0.36f, 0.7f, 1});
        // The real handler needs the cover, and the cover has to be created after the button to be
        // drawn over it. So the button starts with an empty handler, the list is cleared, and the
        // handler is pushed once `lock` is known.
        button.on_click.clear();
        ui_image(e, "Coin", {rect.x + 70, rect.y + 45, 60, 60}, coin_sprite(), &button.object());
        ui_label(e, "Amount", {rect.x + 140, rect.y + 40, 150, 70}, std::to_string(s.coins), 52, &button.object(),
                 look::kGold, TextAlign::Left);
        // The cover is a child of the panel, not of the button, with the same rectangle as the
        // button. Open stakes skip this block and keep a null `lock`.
        if (s.lock >= 0) {
            GameObject& cover = ui_box(e, "Lock" + std::to_string(s.lock + 1), rect, kLock, &panel);
            // The cover hides the amount too: a locked stake shows only what opens it.
            ui_image(e, "LockIcon", {rect.x + w / 2 - 22, rect.y + 18, 44, 44}, icon_sprite(Icon::Lock), &cover);
            ui_label(e, "Locked", {rect.x, rect.y + 62, w, 40}, "Locked", 32, &cover, Color{0.8f, 0.8f, 0.85f, 1});
            // The level count here is only caption text. What opens the stake is the cover being
            // deactivated, so a changed threshold must be changed in this text as well.
            ui_label(e, "Opens", {rect.x, rect.y + 102, w, 36},
                     s.lock == 0 ? "Win 11 levels to open" : "Win 21 levels to open", 26, &cover, look::kGold);
            m.LockedMatchingPanels[std::size_t(s.lock)] = &cover;
            lock = &cover;
        }
        // A covered stake does nothing, whatever reaches its button.
        button.on_click.push_back([&m, lock, coins = s.coins] {
            // Checks the cover at click time, so a stake opens as soon as its cover is inactive,
            // without rewiring. A null `lock` always passes. Despite its name, SelectMyFlag is
            // given the stake in coins, and that happens before OnOppPanel is called.
            if (lock && lock->active_self()) return;
            m.SelectMyFlag(coins);
            m.OnOppPanel();
        });
    }
    ui_label(e, "WinsLabel", {240, 580, 420, 40}, "Levels won so far:", 26, &panel, Color{0.8f, 0.85f, 0.9f, 1},
             TextAlign::Right);
    m.WinningText.push_back(&ui_label(e, "WinningText", {672, 580, 200, 40}, "0", 28, &panel, look::kGold, TextAlign::Left));
    quiet_button(e, "Back", kBackRect, "Back", [&m] { m.TeamBack(); }, &panel);
    m.SlectTeamObj = &panel;
}

// --- The opponent search ------------------------------------------------------------------------

void build_search_panel(Menu& b) {
    // Everything the search shows starts empty, at "0" or hidden here. MainMenu gets the labels
    // and flags, while SearchAnimation gets the coins, the dots and the "Found!" label.
    Engine& e = b.e;
    MainMenu& m = b.m;
    GameObject& panel = modal_panel(e, "SelectOppObj", 900, 520);
    // Repeats the 520 passed to modal_panel above. All rows are placed from this value, so the two
    // have to change together.
    constexpr float top = (kCanvasHeight - 520) / 2;
    // The same Animator is given to SearchAnimation further down as its Controller, so MainMenu
    // and the animation work with one component.
    m.OppSelectionAnimation = &panel.add<Animator>();
    m.InternetCheck = &ui_label(e, "InternetCheck", {190, top + 20, 900, 56}, "", 38, &panel, look::kGold);

    // The player, left; the opponent, right.
    // Both flags the same size, each over its side's name.
    m.Myflag = &ui_image(e, "Myflag", {272, top + 110, 96, 64}, nullptr, &panel);
    ui_label(e, "You", {200, top + 200, 240, 44}, "You", 28, &panel);
    ui_label(e, "Versus", {540, top + 130, 200, 60}, "vs", 44, &panel, look::kGold);
    m.OppFlagImage = &ui_image(e, "OppFlag", {692, top + 106, 96, 64}, nullptr, &panel);
    m.Name = &ui_label(e, "Name", {800, top + 110, 320, 56}, "", 34, &panel);
    m.CountryName = &ui_label(e, "CountryName", {800, top + 170, 320, 44}, "", 28, &panel, Color{0.8f, 0.85f, 0.9f, 1});

    // The stake and the count: the coins leave the balance one by one.
    ui_label(e, "StakeLabel", {240, top + 270, 360, 44}, "Stake", 28, &panel, Color{0.8f, 0.85f, 0.9f, 1});
    ui_image(e, "StakeCoin", {300, top + 320, 48, 48}, coin_sprite(), &panel);
    m.OppCoinsText = &ui_label(e, "OppCoinsText", {356, top + 316, 200, 56}, "0", 40, &panel, look::kGold, TextAlign::Left);
    ui_label(e, "CountLabel", {680, top + 270, 360, 44}, "Paid in", 28, &panel, Color{0.8f, 0.85f, 0.9f, 1});
    m.MyCoinsText = &ui_label(e, "MyCoinsText", {796, top + 316, 200, 56}, "0", 40, &panel, look::kGold, TextAlign::Left);
    GameObject& coins = e.create("MatchingCOinAnimations", &panel);
    // Each coin is shifted 14 left and 6 up from the one before: x is 740, 726 and 712. Being
    // created later, it is also drawn over its neighbour, which gives a small stack.
    for (int i = 0; i < 3; ++i) ui_image(e, "Coin" + std::to_string(i), {740 - float(i) * 14, top + 320 - float(i) * 6, 48, 48},
                                         coin_sprite(), &coins);
    // Hides the group through its parent. The coins themselves are not switched off, so activating
    // the parent is enough to show them.
    coins.set_active(false);
    m.MatchingCOinAnimations = &coins;

    auto& anim = panel.add<SearchAnimation>();
    anim.Controller = m.OppSelectionAnimation;
    // Collects the coins from the group's children, so it has to run after the loop that creates
    // them. Their order is their creation order.
    for (std::size_t i = 0; i < coins.children().size(); ++i) anim.Coins.push_back(coins.child(i));
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = e.create("Dot" + std::to_string(i), &panel);
        const UiRect r{912 + float(i) * 32, top + 236, 20, 20};
        // Dim is child 0 and Lit is child 1, in the same rectangle. Lit is drawn over Dim, so
        // hiding Lit alone turns the dot grey.
        ui_box(e, "Dim", r, Color{0.35f, 0.4f, 0.5f, 1}, &dot);
        ui_box(e, "Lit", r, look::kGold, &dot);
        anim.Dots.push_back(&dot);
    }
    // Its rectangle covers the area of the three dots, so the two overlap if shown together. It
    // starts hidden.
    anim.Found = &ui_label(e, "Found", {800, top + 222, 320, 44}, "Found!", 30, &panel, Color{0.45f, 0.9f, 0.5f, 1}).object();
    anim.Found->set_active(false);

    // The match-up, once the opponent is found; the back key rests while it shows.
    GameObject& matchup = ui_box(e, "TeamMatchObj", {240, top + 400, 800, 80}, Color{0.16f, 0.45f, 0.85f, 0.9f}, &panel);
    m.MatchingPlayerName = &ui_label(e, "MatchingPlayerName", {250, top + 412, 340, 56}, "", 34, &matchup,
                                     Color::white(), TextAlign::Right);
    ui_label(e, "Vs", {590, top + 412, 100, 56}, "vs", 30, &matchup, look::kGold);
    m.OppMatchingPlayerName = &ui_label(e, "OppMatchingPlayerName", {690, top + 412, 340, 56}, "", 34, &matchup,
                                        Color::white(), TextAlign::Left);
    matchup.set_active(false);
    m.TeamMatchObj = &matchup;
    m.SelectOppObj = &panel;
}

// --- Popups and the loading overlay ---------------------------------------------------------------

void build_popups(Menu& b) {
    // Needs the main panel and the item store to exist already: the rating button becomes a child
    // of MenuObj, and the store's dialogues are added to the list of popups.
    Engine& e = b.e;
    MainMenu& m = b.m;

    GameObject& enough = popup(e, "EnoughCoinsObj", "Not enough coins", "", 360);
    // popup() returns only the panel, so the message label is looked up by path. Renaming the
    // panel or its "Message" child breaks this lookup. The text starts empty because the missing
    // amount is not known yet.
    m.MissingCoinsText = e.find_any("EnoughCoinsObj/Message")->get<Text>();
    // The handler keeps the panel as a pointer copied into `p`, because the local name `enough`
    // ends with this function. The video is requested first, then the popup closes.
    auto& video = ui_button(e, "WatchVideo", {380, 440, 240, 64}, "Watch a video", [&m, p = &enough] {
        m.WatchVideo();
        p->set_active(false);
    }, &enough);
    m.EnoughCoinsVideoBtn = &video.object();
    close_button(e, enough, {660, 440, 240, 64});
    m.EnoughCoinsObj = &enough;

    GameObject& watch = popup(e, "WatchVideoPanel", "Out of coins", "Watch a video to earn 50 coins.");
    auto& offer = ui_button(e, "WatchVideo", {380, 430, 240, 64}, "Watch", [&m, p = &watch] {
        m.WatchVideo();
        p->set_active(false);
    }, &watch);
    m.WatchVideoBtn = &offer.object();
    close_button(e, watch, {660, 430, 240, 64}, "Not now");
    m.WatchVideoPanel = &watch;

    GameObject& exit = popup(e, "ExitDialog", "Leave Rallyfield?", "Your coins and levels are saved.");
    ui_button(e, "Yes", {380, 430, 240, 64}, "Quit", [&m] { m.Exit(); }, &exit);
    quiet_button(e, "No", {660, 430, 240, 64}, "Stay", [&m, p = &exit] {
        m.NoExit();
        p->set_active(false);
    }, &exit);
    m.ExitDialog = &exit;

    // Rating asks first; the panel sits over the main menu like the other popups.
    GameObject& rate = popup(e, "RatePanel", "Enjoying Rallyfield?", "A rating helps other players find the game.");
    ui_button(e, "RateUsBtn", {380, 450, 240, 64}, "Rate now", [&m, r = &rate] {
        m.RateUsBtn();
        r->set_active(false);
    }, &rate);
    quiet_button(e, "RateLater", {660, 450, 240, 64}, "Later", [&m, r = &rate] {
        m.RateLater();
        r->set_active(false);
    }, &rate);
    // Built here rather than with the main panel because its handler needs the rating popup. As a
    // child of MenuObj it still appears and disappears with the main menu.
    m.RateControl =
        &quiet_button(e, "RateBtn", {320, 630, 260, 66}, "Rate the game", [r = &rate] { r->set_active(true); }, m.MenuObj)
             .object();
    // What the back key closes before any panel steps back, topmost first.
    m.Popups = {&rate, &exit, &watch, &enough};
    // The store is built before these popups, so its dialogues lie beneath them and come last.
    // They are walked backwards for the same reason: PurchaseRefused is added before PurchaseDone.
    if (auto* store = m.StoreObj ? m.StoreObj->get<StoreManager>() : nullptr)
        for (auto it = store->MessageDialogue.rbegin(); it != store->MessageDialogue.rend(); ++it) m.Popups.push_back(*it);
}

void build_loading(Menu& b) {
    Engine& e = b.e;
    GameObject& overlay = ui_box(e, "LoadingObj", {0, 0, kCanvasWidth, kCanvasHeight}, look::kPanel);
    // Left alignment keeps the start of the word in place when the text after it changes length.
    auto& label = ui_label(e, "LoadingText", {540, 320, 400, 80}, "Loading", 48, &overlay, Color::white(), TextAlign::Left);
    label.object().add<loadingAnimation>().Loading_text = "Loading";
    overlay.set_active(false);
    b.m.LoadingObj = &overlay;
}

}  // namespace

// Created without a parent. Callers add their widgets and then store the panel's address in
// MainMenu, through which the handlers switch it.
GameObject& screen_panel(Engine& e, std::string name, bool shown) {
    GameObject& panel = e.create(std::move(name));
    panel.set_active(shown);
    return panel;
}

void coin_amount(Engine& e, std::string name, UiRect rect, std::string amount, GameObject* parent, float font_size) {
    GameObject& o = e.create(std::move(name), parent);
    // The coin takes 80% of the height, centred vertically, and the text gets the remaining width
    // after a gap of 8. For a height of 50 the coin is 40 high and 5 down, and the amount starts
    // 48 from the left.
    const float icon = rect.height * 0.8f;
    ui_image(e, "Coin", {rect.x, rect.y + (rect.height - icon) / 2, icon, icon}, coin_sprite(), &o);
    ui_label(e, "Amount", {rect.x + icon + 8, rect.y, rect.width - icon - 8, rect.height}, std::move(amount), font_size, &o,
             look::kGold, TextAlign::Left);
}

}  // namespace menu_build

void build_menu_scene(Engine& e) {
    using namespace menu_build;
    // Created first, so everything else is drawn over it.
    ui_box(e, "Background", {0, 0, kCanvasWidth, kCanvasHeight}, kBackground);
    GameObject& controller = e.create("MenuController");
    // `b` ends with this function while the buttons live on, so handlers capture the MainMenu and
    // never the Menu itself.
    Menu b{e, controller.add<MainMenu>()};
    b.m.FlagSprite = content::flag_sprites();
    b.m.OppName = kOpponentNames;
    for (const Country& c : kOpponentCountries) {
        b.m.OppCountryName.push_back(c.name);
        b.m.OppCountryFlag.push_back(c.flag);
    }

    // Drawing order is creation order: the bar and the panels first, popups and the overlay over them.
    build_top_bar(b);
    // Besides drawing, the order carries data: the top bar sets Coins for the item store, this
    // panel sets MenuObj for the popups and the daily reward, and the store sets StoreObj for the
    // popups.
    build_main_panel(b);
    build_design_panels(b);
    build_difficulty_panel(b);
    build_stake_panel(b);
    build_item_store(b);
    build_search_panel(b);
    build_popups(b);
    build_name_entry(b);
    // Over everything, but only once the main menu shows: a first run gives its name first.
    add_daily_reward(e, controller).StartsWith = b.m.MenuObj;
    build_loading(b);
    // The menu's own calm loop, at the match's music volume; like the match's it sounds while
    // its object shows and stops with the global pause (a full-screen video holds it).
    auto& music_player = controller.add<ActivitySound>();
    GameObject& music = e.create("MenuMusic");
    auto& source = music.add<AudioSource>();
    // Clip, loop and volume are all set before the source is passed to watch().
    source.clip = content::menu_music();
    source.loop = true;
    source.volume = content::kMusicVolume;
    music_player.watch(source);
    // The ad dispatcher; its first copy stays for the whole run, later ones remove themselves.
    build_ads_object(e);
}

}  // namespace rf
