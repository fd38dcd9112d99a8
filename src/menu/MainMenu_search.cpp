// The opponent search at the end of the menu's chain: the stake counted out of the balance, a
// staged search of a random length, and a random opponent before the game starts. Nothing goes
// over the network; reachability only picks the status texts.
#include <string>

#include "common/MatchingHandler.h"
#include "match/GameManager.h"
#include "menu/MainMenu.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"

namespace {
constexpr double kCountStep = 0.05;        // game seconds per counted coin
constexpr int kShortestSearch = 5;         // seconds, drawn from [5, 10)
constexpr int kSearchDrawEnd = 10;
constexpr double kShowFoundFor = 3;        // seconds between "isSelected" and the opponent
constexpr int kPoolUsed = 9;               // only the first nine names and countries are drawn

void show(rf::GameObject* o, bool on) {
    if (o) o->set_active(on);
}
void say(rf::Text* t, const std::string& text) {
    if (t) t->text = text;
}
}  // namespace

void MainMenu::SelectMyFlag(int v) {
    const int balance = Preferences::Instance().Coins();
    rf::log_line("coin :: " + std::to_string(balance));
    if (v < 0) {
        rf::log_error("a stake of " + std::to_string(v) + " coins is not a stake; nothing happens");
        return;
    }
    // One search per menu visit: the stake panel stays shown under the search, and a stake
    // chosen there again, once the count is done, would take a second stake for one match.
    if (searched_ || gameStarting_) return;
    // A balance equal to the stake is enough: the count takes exactly the stake.
    if (balance < v) {
        NotEnoughCoins(v);
        return;
    }
    searched_ = true;
    MatchingHandler::Instance().MatchingCoins(v);
    show(SelectOppObj, true);
    say(OppCoinsText, std::to_string(v));
    start_sequence(RandomMove());
}

rf::Sequence MainMenu::RandomMove() {
    if (engine().app().internet_reachability() != rf::Reachability::NotReachable) {
        say(InternetCheck, "Searching Player!");
        say(Name, "Finding Player");
    } else {
        rf::log_line("Error. Check internet connection!");
        // Offline the search is the same; the player is told so, not warned of a fault.
        say(InternetCheck, "No connection: searching offline...");
        say(Name, "Offline");
    }
    show(MatchingCOinAnimations, true);
    start_sequence(waitforeee());

    SelectionTime = rf::random().range(kShortestSearch, kSearchDrawEnd);
    co_await rf::wait_seconds(SelectionTime);
    if (OppSelectionAnimation) OppSelectionAnimation->set_bool("isSelected", true);
    co_await rf::wait_seconds(kShowFoundFor);
    OppSelected();
}

rf::Sequence MainMenu::waitforeee() {
    // The count shows 0 first and ends at the stake; each shown coin after 0 is one coin taken,
    // and each is saved, so a process killed mid-count has taken only what it showed.
    searching_ = true;
    counted_ = 0;
    say(MyCoinsText, "0");
    co_await rf::wait_seconds(kCountStep);
    auto& profile = Preferences::Instance();
    while (counted_ < MatchingHandler::Instance().MatchingCoins()) {
        if (profile.Coins() < 1) {
            rf::log_error("the balance ran out during the stake count at " + std::to_string(counted_));
            MatchingHandler::Instance().MatchingCoins(counted_);
            break;
        }
        profile.Coins(profile.Coins() - 1);
        ++counted_;
        say(MyCoinsText, std::to_string(counted_));
        ShowBalance();
        co_await rf::wait_seconds(kCountStep);
    }
    searching_ = false;
    show(MatchingCOinAnimations, false);
}

void MainMenu::PayRestOfStake() {
    // The search ends before a large stake is counted out (500 coins need 25 s, a search 13 to
    // 17 s). The match pays twice the stake, so the rest is taken now, in one save.
    if (!searching_) return;
    searching_ = false;
    auto& handler = MatchingHandler::Instance();
    auto& profile = Preferences::Instance();
    const int rest = handler.MatchingCoins() - counted_;
    const int taken = rest < profile.Coins() ? rest : profile.Coins();
    if (taken > 0) profile.Coins(profile.Coins() - taken);
    counted_ += taken > 0 ? taken : 0;
    if (counted_ < handler.MatchingCoins()) {
        rf::log_error("stake of " + std::to_string(handler.MatchingCoins()) + " only partly paid (" +
                      std::to_string(counted_) + "); the match plays for what was paid");
        handler.MatchingCoins(counted_);
    }
    say(MyCoinsText, std::to_string(counted_));
    ShowBalance();
}

void MainMenu::OppSelected() {
    const auto used = [](const std::vector<std::string>& pool) {
        return int(pool.size()) < kPoolUsed ? int(pool.size()) : kPoolUsed;
    };
    auto& session = GameManager::Instance();
    const int names = used(OppName);
    const std::string opponent = names > 0 ? OppName[std::size_t(rf::random().range(0, names))] : std::string();
    say(Name, opponent);
    // The country comes with its flag, and never the player's: the match shows both as found.
    std::vector<int> countries;
    for (int i = 0; i < used(OppCountryName); ++i)
        if (CountryFlag(i) != session.MyFlag) countries.push_back(i);
    if (countries.empty())
        for (int i = 0; i < used(OppCountryName); ++i) countries.push_back(i);
    const int country = countries.empty() ? -1 : countries[std::size_t(rf::random().range(0, int(countries.size())))];
    say(CountryName, country >= 0 ? OppCountryName[std::size_t(country)] : std::string());
    session.OpponentName = opponent;   // the match's HUD and result panels show it
    session.OpponentFlag = country >= 0 ? CountryFlag(country) : session.OpponentFlag;
    if (OppFlagImage && session.OpponentFlag >= 0 && session.OpponentFlag < int(FlagSprite.size()))
        OppFlagImage->sprite = FlagSprite[std::size_t(session.OpponentFlag)];
    if (MatchingPlayerName) {
        MatchingPlayerName->rich = false;
        MatchingPlayerName->text = BadgeName();
    }
    say(OppMatchingPlayerName, Name ? Name->text : std::string());
    if (InternetCheck) show(&InternetCheck->object(), false);
    show(TeamMatchObj, true);
    if (!gameStarting_) {
        gameStarting_ = true;
        start_sequence(StartGame());
    }
}

void MainMenu::SelectOpponent(int val) {
    GameManager::Instance().OpponentFlag = val;
    show(SelectOppObj, false);
    if (!gameStarting_) {
        gameStarting_ = true;
        start_sequence(StartGame());
    }
}

int MainMenu::CountryFlag(int country) const {
    // Without a flag table the countries take the flags in order.
    return country < int(OppCountryFlag.size()) ? OppCountryFlag[std::size_t(country)] : country;
}

void MainMenu::OnOppPanel() {
    const int flag = GameManager::Instance().MyFlag;
    if (Myflag && flag >= 0 && flag < int(FlagSprite.size())) Myflag->sprite = FlagSprite[std::size_t(flag)];
}
