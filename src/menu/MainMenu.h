#pragma once
// The menu controller, on the menu scene's object "MenuController": the name entry, the chain of
// panels (racket, table, difficulty, stake, opponent search) that ends in the level selection,
// the back key, the coin balance and the table and racket shop. Every reference is set by the
// scene builder except `ads`, which is looked up by name every frame until found.
#include <memory>
#include <string>
#include <vector>

#include "match/back_key.h"
#include "platform/engine/component.h"
#include "rally_settings.h"

namespace rf {
class Animator;
class GameObject;
class Image;
class InputField;
class Text;
struct Sprite;
}  // namespace rf

class MainMenu : public rf::Component {
public:
    using SpriteRef = std::shared_ptr<const rf::Sprite>;

    rf::GameObject* FirstInputPanel = nullptr;
    rf::GameObject* WatchVideoPanel = nullptr;
    rf::InputField* PlayerNameInptuField = nullptr;
    rf::GameObject* PlayerName = nullptr;        // the name badge; its first text shows the name
    rf::Text* SelectionPlayerName = nullptr;
    rf::GameObject* ExitDialog = nullptr;
    rf::GameObject* MenuObj = nullptr;
    rf::GameObject* DifficultyObj = nullptr;
    rf::GameObject* SlectTeamObj = nullptr;      // the stake panel
    rf::GameObject* SelectOppObj = nullptr;      // the opponent search panel
    rf::Animator* OppSelectionAnimation = nullptr;
    rf::GameObject* LoadingObj = nullptr;
    rf::GameObject* StoreObj = nullptr;
    rf::GameObject* SelectTableObj = nullptr;    // children: the table items, by design
    rf::GameObject* SelectRacketObj = nullptr;   // children: the racket items, by design
    rf::GameObject* EnoughCoinsObj = nullptr;
    std::vector<SpriteRef> FlagSprite;
    rf::Text* Coins = nullptr;
    rf::Image* Myflag = nullptr;
    rf::GameObject* ads = nullptr;               // the ad dispatcher's object, found by name
    rf::GameObject* TeamMatchObj = nullptr;      // while shown, the back key is ignored
    int SelectionTime = 0;
    std::vector<std::string> OppName;            // at least nine
    rf::Text* Name = nullptr;
    std::vector<std::string> OppCountryName;     // at least nine
    rf::Text* CountryName = nullptr;
    rf::Text* MatchingPlayerName = nullptr;
    rf::Text* OppMatchingPlayerName = nullptr;
    rf::Text* InternetCheck = nullptr;
    rf::Text* OppCoinsText = nullptr;
    rf::Text* MyCoinsText = nullptr;
    rf::GameObject* MatchingCOinAnimations = nullptr;
    std::vector<rf::Text*> WinningText;
    std::vector<rf::GameObject*> LockedMatchingPanels;   // at least two

    // What the not-enough-coins popup says and offers (the popup itself is EnoughCoinsObj).
    rf::Text* MissingCoinsText = nullptr;        // "You need N more coins"
    rf::GameObject* EnoughCoinsVideoBtn = nullptr;   // shown only when a rewarded video can be asked for
    rf::GameObject* WatchVideoBtn = nullptr;     // the offer on WatchVideoPanel, likewise
    /// The difficulty panel says which opponent the start-up draw chose: one text per draw.
    rf::Text* DifficultyText = nullptr;
    std::vector<std::string> DifficultyNames;

    /// Shows "n/16" beside the name field as it is typed, and says so when the name is full.
    rf::Text* NameCountText = nullptr;
    /// Popups and dialogs over the panels, topmost first: the back key closes the first shown
    /// one before any panel steps back (the reward panel, on this object, comes before them).
    std::vector<rf::GameObject*> Popups;
    /// The opponent's flag on the search panel, and the flag of each country of OppCountryName.
    rf::Image* OppFlagImage = nullptr;
    std::vector<int> OppCountryFlag;
    /// "Play again" on the main menu: after a match, the last stake through the search again.
    rf::GameObject* PlayAgainBtn = nullptr;
    rf::Text* PlayAgainText = nullptr;
    /// The store pages; a control whose page is not set (an address under .invalid) is hidden.
    std::string DeveloperPage = rf::settings::kDeveloperPageUrl;
    std::string StorePage = rf::settings::kStorePageUrl;
    rf::GameObject* MoreFunControl = nullptr;
    rf::GameObject* RateControl = nullptr;

    // --- The name and the chain of panels ----------------------------------------------------
    void ChangeProfile();
    /// Confirms the typed name: stored exactly as typed, "Player" when empty.
    void EditPlayerName();
    void PlayBtn();
    /// Racket panel to table panel (a control of the scene).
    void RacketNext();
    void CheckDifficulty();
    /// Difficulty panel to stake panel; the match's difficulty is the start-up draw, not `val`.
    void SelectDifficulty(int val);
    /// Ends the game: the phone's process exit, elsewhere a clean quit (store flushed).
    void Exit();
    void NoExit();
    void MoreFunBtn();
    void RateUsBtn();
    void RateLater();
    /// Asks the ad dispatcher for a rewarded video; nothing when there is none.
    void WatchVideo();
    void Store();
    void ShowNativeAd(int val);
    void StoreBack();
    void DiffBack();
    void TeamBack();
    /// Straight to the search with the last stake, the racket and table in use: the chain's
    /// panels are skipped, the stake count and the staged search are not.
    void PlayAgain();

    // --- The opponent search ------------------------------------------------------------------
    /// A stake choice: `v` coins at stake. Refused (the popup) when the balance is below `v`.
    void SelectMyFlag(int v);
    void SelectOpponent(int val);
    void OnOppPanel();

    // --- Coins and the shop ------------------------------------------------------------------
    /// Adds `cash` to the balance, held within 0 .. the largest int; also the message "AddCoins".
    void AddCoins(int cash);
    void BuyTable(int val);
    void BuyRacket(int val);
    void SelectedTable(int val);
    void SelectedRacket(int val);

    // --- Engine hooks ------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void check_wiring(rf::Wiring& wiring) const override;

    /// Coins taken so far by the running stake count (for tests and the interface).
    int counted_coins() const { return counted_; }

private:
    rf::Sequence StartGame();
    rf::Sequence RandomMove();
    rf::Sequence waitforeee();
    void OppSelected();
    /// Takes what the count has not yet taken of the stake, as the search hands over.
    void PayRestOfStake();
    void SubCoins(int price);
    void NotEnoughCoins(int price);
    void CheckTableBuy();
    void CheckRacketBuy();
    void ShowBalance();
    void OfferVideo();
    void BackKey();
    bool ClosePopup();
    void FocusNameField();
    void ShowNameCount();
    void ShowPlayAgain();
    int CountryFlag(int country) const;

    bool showing(const rf::GameObject* panel) const;
    std::string BadgeName() const;

    bool gameStarting_ = false;   // the game-start sequence runs once per menu visit
    bool searching_ = false;      // a stake is being counted out
    bool searched_ = false;       // a stake was taken and its search began: one per menu visit
    int counted_ = 0;             // coins taken by the count so far
    BackKeyPress back_;
};
