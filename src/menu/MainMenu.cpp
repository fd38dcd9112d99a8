#include "menu/MainMenu.h"

#include <cctype>
#include <string>
#include <string_view>

#include "common/ad_calls.h"
#include "common/game_names.h"
#include "common/MatchingHandler.h"
#include "match/GameManager.h"
#include "menu/shown_text.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"
#include "rally_settings.h"
#include "reward/sdate.h"

namespace {
constexpr int kStartingCoins = 60;
constexpr int kFirstLockAbove = 10;    // won levels that open the first locked stake
constexpr int kSecondLockAbove = 20;   // ... and the second
constexpr int kMenuFrameRate = 60;
constexpr float kMenuTimeScale = 1.5f;
constexpr const char* kEmptyName = "Player";
constexpr const char* kAdsObject = "ads";

// A null object is skipped, so handlers can switch panels without testing each reference first.
void show(rf::GameObject* o, bool on) {
    if (o) o->set_active(on);
}

/// Names go on screen as they were typed: no colour tags are read in them, and a name with
/// nothing visible in it shows as "Player" (the stored bytes stay as typed).
void show_name(rf::Text* t, const std::string& name) {
    if (!t) return;
    t->rich = false;
    t->text = badge_name(name);
}

/// A page whose address was never set (the build's defaults point under .invalid) has no control.
bool page_set(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string host = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (const auto colon = host.rfind(':'); colon != std::string::npos) host = host.substr(0, colon);
    for (auto& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host.back() == '.') host.pop_back();
    constexpr std::string_view kUnset = ".invalid";
    return !host.empty() && host != "invalid" &&
           !(host.size() >= kUnset.size() && host.compare(host.size() - kUnset.size(), kUnset.size(), kUnset) == 0);
}
}  // namespace

// A panel that was not set counts as hidden, which lets BackKey pass on to its next test.
bool MainMenu::showing(const rf::GameObject* panel) const { return panel && panel->active_self(); }

// The name is taken from the badge's label, not from the store, so the selection panel repeats
// what the badge shows. The result is empty when the badge or its text is absent.
std::string MainMenu::BadgeName() const {
    if (!PlayerName) return {};
    auto* t = PlayerName->get_in_children<rf::Text>();
    return t ? t->text : std::string();
}

void MainMenu::awake() {
    expose("ChangeProfile", [this] { ChangeProfile(); });
    expose("EditPlayerName", [this] { EditPlayerName(); });
    expose("PlayBtn", [this] { PlayBtn(); });
    expose("CheckDifficulty", [this] { CheckDifficulty(); });
    expose("SelectDifficulty", [this](const rf::MessageArg& a) { SelectDifficulty(a.as_int()); });
    expose("Exit", [this] { Exit(); });
    expose("NoExit", [this] { NoExit(); });
    expose("MoreFunBtn", [this] { MoreFunBtn(); });
    expose("RateUsBtn", [this] { RateUsBtn(); });
    expose("RateLater", [this] { RateLater(); });
    expose("WatchVideo", [this] { WatchVideo(); });
    expose("Store", [this] { Store(); });
    expose("SelectMyFlag", [this](const rf::MessageArg& a) { SelectMyFlag(a.as_int()); });
    expose("SelectOpponent", [this](const rf::MessageArg& a) { SelectOpponent(a.as_int()); });
    expose("OnOppPanel", [this] { OnOppPanel(); });
    expose("PlayAgain", [this] { PlayAgain(); });
    expose("AddCoins", [this](const rf::MessageArg& a) {
        if (a.empty()) {
            rf::log_error("AddCoins wants an integer; nothing was added");
            return;
        }
        AddCoins(a.as_int());
    });
    expose("BuyTable", [this](const rf::MessageArg& a) { BuyTable(a.as_int(-1)); });
    expose("BuyRacket", [this](const rf::MessageArg& a) { BuyRacket(a.as_int(-1)); });
    expose("SelectedTable", [this](const rf::MessageArg& a) { SelectedTable(a.as_int(-1)); });
    expose("SelectedRacket", [this](const rf::MessageArg& a) { SelectedRacket(a.as_int(-1)); });
    expose_sequence("StartGame", [this](const rf::MessageArg&) { return StartGame(); });
    expose_sequence("RandomMove", [this](const rf::MessageArg&) { return RandomMove(); });
    expose_sequence("waitforeee", [this](const rf::MessageArg&) { return waitforeee(); });
}

void MainMenu::start() {
    auto& profile = Preferences::Instance();
    auto& store = rf::store();

    // 1. The starting coins, once per profile; an empty purse later offers a video instead.
    if (profile.Coins() < 1) {
        if (store.has_key(store_keys::firstcoin)) {
            show(WatchVideoPanel, true);
        } else {
            profile.SaveOnce([&] {
                profile.Coins(kStartingCoins);
                store.set_int(store_keys::firstcoin, 1);
            });
        }
    }

    // 2-3. Levels won, and the stake choices they open.
    const int winning = store.get_int(store_keys::Winning, 0);
    for (auto* t : WinningText)
        if (t) t->text = std::to_string(winning);
    if (winning > kFirstLockAbove && !LockedMatchingPanels.empty()) show(LockedMatchingPanels[0], false);
    if (winning > kSecondLockAbove && LockedMatchingPanels.size() > 1) show(LockedMatchingPanels[1], false);

    // 4. The next match's difficulty: drawn here, whatever the difficulty panel is told.
    const int drawn = rf::random().range(0, 2);
    GameManager::Instance().Dificullity = drawn;
    if (DifficultyText && drawn < int(DifficultyNames.size())) DifficultyText->text = DifficultyNames[std::size_t(drawn)];

    // 5. The stored name, or the name entry.
    if (store.has_key(store_keys::PlayerName)) {
        if (PlayerName) show_name(PlayerName->get_in_children<rf::Text>(), store.get_string(store_keys::PlayerName));
        StoreBack();
    } else {
        show(FirstInputPanel, true);
        show(MenuObj, false);
        show(PlayerName, false);   // no name yet: no empty badge over the entry
        FocusNameField();
    }

    // 6. The menu's pace.
    auto& e = engine();
    e.app().target_frame_rate = kMenuFrameRate;
    e.set_time_scale(kMenuTimeScale);
    e.audio().set_paused(false);

    // 7-8. The shop's looks and the balance.
    CheckTableBuy();
    CheckRacketBuy();
    ShowBalance();
    OfferVideo();
    show(MoreFunControl, page_set(DeveloperPage));
    show(RateControl, page_set(StorePage));
    ShowPlayAgain();
}

// EnoughCoinsVideoBtn, WatchVideoBtn and DifficultyText are not demanded, because the code that
// sets them skips a null.
void MainMenu::check_wiring(rf::Wiring& w) const {
    w.require(FirstInputPanel, "MainMenu.FirstInputPanel");
    w.require(WatchVideoPanel, "MainMenu.WatchVideoPanel");
    w.require(PlayerNameInptuField, "MainMenu.PlayerNameInptuField");
    // The badge alone is not enough: its child text is where the name is written and where
    // BadgeName reads it back.
    w.require(PlayerName && PlayerName->get_in_children<rf::Text>(), "MainMenu.PlayerName (with a text)");
    w.require(SelectionPlayerName, "MainMenu.SelectionPlayerName");
    w.require(ExitDialog, "MainMenu.ExitDialog");
    w.require(MenuObj, "MainMenu.MenuObj");
    w.require(DifficultyObj, "MainMenu.DifficultyObj");
    w.require(SlectTeamObj, "MainMenu.SlectTeamObj");
    w.require(SelectOppObj, "MainMenu.SelectOppObj");
    w.require(OppSelectionAnimation, "MainMenu.OppSelectionAnimation");
    w.require(LoadingObj, "MainMenu.LoadingObj");
    w.require(StoreObj, "MainMenu.StoreObj");
    w.require(SelectTableObj, "MainMenu.SelectTableObj");
    w.require(SelectRacketObj, "MainMenu.SelectRacketObj");
    w.require(EnoughCoinsObj, "MainMenu.EnoughCoinsObj");
    w.require(!FlagSprite.empty(), "MainMenu.FlagSprite");
    w.require(Coins, "MainMenu.Coins");
    w.require(Myflag, "MainMenu.Myflag");
    w.require(TeamMatchObj, "MainMenu.TeamMatchObj");
    w.require(OppName.size() >= 9, "MainMenu.OppName (nine or more)");
    w.require(Name, "MainMenu.Name");
    w.require(OppCountryName.size() >= 9, "MainMenu.OppCountryName (nine or more)");
    w.require(CountryName, "MainMenu.CountryName");
    w.require(MatchingPlayerName, "MainMenu.MatchingPlayerName");
    w.require(OppMatchingPlayerName, "MainMenu.OppMatchingPlayerName");
    w.require(InternetCheck, "MainMenu.InternetCheck");
    w.require(OppCoinsText, "MainMenu.OppCoinsText");
    w.require(MyCoinsText, "MainMenu.MyCoinsText");
    w.require(MatchingCOinAnimations, "MainMenu.MatchingCOinAnimations");
    w.require(!WinningText.empty(), "MainMenu.WinningText");
    w.require(LockedMatchingPanels.size() >= 2 && LockedMatchingPanels[0] && LockedMatchingPanels[1],
              "MainMenu.LockedMatchingPanels (two or more)");
}

void MainMenu::update() {
    if (!ads) {
        ads = engine().find(kAdsObject);
        if (ads) OfferVideo();
    }
    ShowNameCount();
    // Held, not pressed: every frame the key is down takes one more step back.
    if (back_.acts(engine().input())) BackKey();
}

bool MainMenu::ClosePopup() {
    // The reward panel opens over everything; closing it collects, as its button does.
    if (auto* reward = object().get<sdate>(); reward && showing(reward->dcoins)) {
        reward->closs();
        return true;
    }
    for (rf::GameObject* popup : Popups) {
        if (!showing(popup)) continue;
        if (popup == ExitDialog) NoExit();
        show(popup, false);
        return true;
    }
    return false;
}

void MainMenu::BackKey() {
    if (showing(LoadingObj) || showing(TeamMatchObj)) return;
    // What is on top closes first, and that ends the press: the panels behind stay as they are.
    if (ClosePopup()) {
        back_.spend();
        return;
    }
    if (showing(FirstInputPanel)) {
        // A first run must give a name; a change of name can be left with the old one kept.
        if (rf::store().has_key(store_keys::PlayerName)) {
            show(FirstInputPanel, false);
            engine().ui().focus(nullptr);
            StoreBack();
        }
        back_.spend();
        return;
    }
    if (showing(SelectRacketObj)) {
        show(SelectRacketObj, false);
        show(MenuObj, true);
    } else if (showing(SelectTableObj)) {
        show(SelectTableObj, false);
        show(SelectRacketObj, true);
    } else if (showing(StoreObj)) {
        StoreBack();
    } else if (showing(SelectOppObj)) {
        // no way back from a search once the stake is being counted
    } else if (showing(SlectTeamObj)) {
        TeamBack();
    } else if (showing(DifficultyObj)) {
        DiffBack();
    } else if (showing(MenuObj) && !showing(ExitDialog)) {
        show(ExitDialog, true);
        back_.spend();   // a long press ends at the question; a new press answers "Stay"
    }
}

// --- The name ---------------------------------------------------------------------------------

void MainMenu::ChangeProfile() {
    show(PlayerName, false);
    show(FirstInputPanel, true);
    show(MenuObj, false);
    show(StoreObj, false);
    FocusNameField();
}

void MainMenu::FocusNameField() {
    // The field has the keyboard as the entry opens: what the player types first is the name.
    if (PlayerNameInptuField) engine().ui().focus(PlayerNameInptuField);
}

void MainMenu::ShowNameCount() {
    if (!NameCountText || !PlayerNameInptuField || !showing(FirstInputPanel)) return;
    const auto& ui = engine().ui();
    const std::string& typed =
        ui.focused_field(engine()) == PlayerNameInptuField ? ui.edit_text() : PlayerNameInptuField->text();
    const int limit = PlayerNameInptuField->character_limit;
    const int length = int(character_count(typed));
    std::string shown = std::to_string(length);
    if (limit > 0) shown += "/" + std::to_string(limit);
    // A full name says so, so a longer one is never cut without a word.
    if (limit > 0 && length >= limit) shown += "  (the most a name can hold)";
    NameCountText->text = shown;
    NameCountText->color = limit > 0 && length >= limit ? rf::Color{1.f, 0.79f, 0.23f, 1} : rf::Color{0.66f, 0.7f, 0.78f, 1};
}

void MainMenu::EditPlayerName() {
    std::string typed = PlayerNameInptuField ? PlayerNameInptuField->text() : std::string();
    if (typed.empty()) typed = kEmptyName;
    auto& store = rf::store();
    store.set_string(store_keys::PlayerName, typed);
    store.flush();
    if (engine().ui().focused_field(engine()) == PlayerNameInptuField) engine().ui().focus(nullptr);
    show(FirstInputPanel, false);
    if (PlayerName) show_name(PlayerName->get_in_children<rf::Text>(), store.get_string(store_keys::PlayerName));
    StoreBack();
}

// --- The chain of panels ----------------------------------------------------------------------

void MainMenu::PlayBtn() {
    show(MenuObj, false);
    show(SelectRacketObj, true);
    show(PlayerName, false);
    show_name(SelectionPlayerName, BadgeName());
}

void MainMenu::RacketNext() {
    show(SelectRacketObj, false);
    show(SelectTableObj, true);
}

void MainMenu::CheckDifficulty() {
    show(DifficultyObj, true);
    show(SelectTableObj, false);
}

void MainMenu::SelectDifficulty(int) {
    show(SlectTeamObj, true);
    show(DifficultyObj, false);
}

// Shared by start, EditPlayerName and BackKey as the return to the menu, so a change made for the
// store alone affects all three.
void MainMenu::StoreBack() {
    show(PlayerName, true);
    show(MenuObj, true);
    show(StoreObj, false);
    ShowBalance();   // the item store may have spent coins
}

// Undoes CheckDifficulty, as TeamBack undoes SelectDifficulty; a panel added to the chain needs
// both directions and a place in BackKey.
void MainMenu::DiffBack() {
    show(SelectTableObj, true);
    show(DifficultyObj, false);
}

void MainMenu::TeamBack() {
    show(DifficultyObj, true);
    show(SlectTeamObj, false);
}

void MainMenu::ShowPlayAgain() {
    // After a match that followed a search; the racket and table in use are the last ones.
    const auto& session = GameManager::Instance();
    const bool offered = session.MatchPlayed && !session.OpponentName.empty();
    show(PlayAgainBtn, offered);
    if (offered && PlayAgainText)
        PlayAgainText->text = "Play again: " + std::to_string(MatchingHandler::Instance().MatchingCoins()) + " coins";
}

void MainMenu::PlayAgain() {
    if (searched_ || gameStarting_) return;
    show(MenuObj, false);
    show(PlayerName, false);
    show_name(SelectionPlayerName, BadgeName());
    // The stake panel lies under the search as it does after a choice; short of coins, its
    // popup opens over it and another stake can be chosen there.
    show(SlectTeamObj, true);
    SelectMyFlag(MatchingHandler::Instance().MatchingCoins());
    if (searching_ || showing(SelectOppObj)) OnOppPanel();
}

rf::Sequence MainMenu::StartGame() {
    co_await rf::wait_seconds(3);
    // The loading panel comes up after 3 seconds and stays for 2 more. From here on it also makes
    // BackKey do nothing.
    show(LoadingObj, true);
    co_await rf::wait_seconds(1);
    co_await rf::wait_seconds(1);
    // Must come before the load: the count may still be running, and once the menu scene is gone
    // nothing here would take the remaining coins.
    PayRestOfStake();
    engine().load_scene(game_names::level_select_scene);
}

// --- Leaving, pages and videos ----------------------------------------------------------------

void MainMenu::Exit() {
    auto& app = engine().app();
    if (app.platform == rf::Platform::Android) {
        app.exit_process();
        return;
    }
    // Elsewhere the shell ends its loop and flushes the store on the way out.
    rf::store().flush();
    app.quit();
}

void MainMenu::NoExit() {}

void MainMenu::MoreFunBtn() { engine().app().open_url(DeveloperPage); }

void MainMenu::RateUsBtn() { engine().app().open_url(StorePage); }

void MainMenu::RateLater() { Preferences::Instance().isRate(0); }

void MainMenu::WatchVideo() {
    if (ads) engine().send_message(*ads, ad_calls::message, int(ad_calls::Code::RewardedVideo));
}

// Ties both video buttons to the ad object, so the player is not offered a video that WatchVideo
// could not ask for.
void MainMenu::OfferVideo() {
    show(EnoughCoinsVideoBtn, ads != nullptr);
    show(WatchVideoBtn, ads != nullptr);
}

void MainMenu::Store() {}

void MainMenu::ShowNativeAd(int) {}
