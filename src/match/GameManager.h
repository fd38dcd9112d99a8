#pragma once
// The session record: what one scene hands to the next (the level to play, the match outcome,
// the opponent's difficulty). Memory only; a new process starts from the defaults.
#include <string>

class GameManager {
public:
    int CurrentLevel = 1;
    std::string GameStatus;    // "Loose" when the level is lost; anything else is not lost
    int SessionStatus = 0;
    int MyFlag = 0;
    int OpponentFlag = 0;
    int Dificullity = 0;       // 0, 1 or 2
    std::string OpponentName;  // found by the menu's search; empty when the match had none
    bool MatchPlayed = false;  // a match scene has started in this run (the menu offers "Play again")
    bool isAdShow = false;
    bool isFirstTime = false;
    bool isMenuPress = false;
    int PauseAdd = 0;
    int LevelInterstitial = 0;

    /// The one record, made on first use and never freed.
    static GameManager& Instance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

private:
    GameManager() = default;
    static GameManager* instance_;
};
