#pragma once
// The match controller, on the object tagged "GameController": dresses the scene from the
// profile, runs the level's countdown, decides when the level is won or lost, pays the reward,
// shows the pause, result and loading panels and leads on to the next scene. It also plays the
// table-hit sound, shows the chat pictures and the level's instruction panel.
#include <functional>
#include <memory>
#include <vector>

#include "match/Game_Dialogues.h"
#include "match/Level_Data.h"
#include "match/SFX_Objects.h"
#include "match/back_key.h"
#include "platform/engine/component.h"

namespace rf {
class GameObject;
class Image;
class Text;
struct AudioClip;
struct Material;
struct Sprite;
struct Texture;
}  // namespace rf

class LevelManager : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    using SpriteRef = std::shared_ptr<const rf::Sprite>;
    using TextureRef = std::shared_ptr<const rf::Texture>;

    /// The controller of the running match, set before its first frame; null between matches.
    static LevelManager* manager;
    rf::GameObject* MessagePanel = nullptr;
    std::vector<SpriteRef> EmojiesSprites;   // at least 5; the opponent never shows entry 2
    rf::GameObject* OppEmojiImage = nullptr;
    rf::GameObject* EmojiImage = nullptr;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    std::vector<Level_Data> Levels;

private:
    int Current = 0;
    bool isTimerEnabled = false;
    bool isPause = false;

public:
    float LevelTime = 0;    // seconds left, whole seconds
    int Objectives = 0;     // still to complete; the won game and the tutorial each count one
    rf::Text* Coins = nullptr;
    /// Shows the seconds bought in the item store when a timed level adds them to its clock.
    rf::Text* BonusTimeText = nullptr;
    rf::Image* MyFlag = nullptr;
    rf::Image* OppFlag = nullptr;
    std::vector<SpriteRef> FlagImg;   // at least 9
    std::vector<rf::GameObject*> RacketLogo;
    std::shared_ptr<rf::Material> RacketMaterial;
    std::vector<rf::GameObject*> TableLogo;
    std::shared_ptr<rf::Material> TableMaterial;
    std::vector<TextureRef> RacketSelTexture;
    std::vector<TextureRef> TableSelTexture;
    std::shared_ptr<const rf::AudioClip> hitSound;
    std::shared_ptr<const rf::AudioClip> GroundhitSound;
    std::vector<rf::GameObject*> AI_RacketLogo;
    std::shared_ptr<rf::Material> AI_Matrial;
    /// How many match scenes of this process have shown the one-time instructions.
    static int InstructionCounter;
    rf::GameObject* Instructions = nullptr;
    /// Called once when "How to play" is dismissed (the tutorial's first step waits for it).
    std::function<void()> AfterInstructions;
    rf::GameObject* PlayerMain = nullptr;   // carried by the scene, unused by the match
    int StartLevel = 1;                     // likewise

    // --- Level lifecycle ---------------------------------------------------------------------
    /// Ends the level when no objective is left or the game is lost; otherwise does nothing.
    void OnLevelCheck();
    void PauseGame();
    /// Also dismisses the one-time instructions; the match goes on at time scale 1.2.
    void ResumeGame();
    void RetryLevel();
    /// Loads the next level; does nothing on the last one.
    void NextLevel();
    /// Loads the match again at the same level (Next's way, without moving on).
    void PlayAgain();
    void MainMenu();

    // --- In-match messages -------------------------------------------------------------------
    /// One shot on the effects source: the ground hit when `val` is non-zero, else the table hit.
    void HitSound(int val);
    void OnMessages();
    /// Shows the player's chat picture for 1.5 s of game time.
    void ONMessageSend(SpriteRef imagess);
    void RemoveMessage();
    /// The opponent's reaction: a happy picture (0 or 1) when `istrue`, a sour one (3 or 4) else.
    void OppMessage(bool istrue);
    /// Opens the level's instruction panel and freezes the match and its sound.
    void ShowInstruction();
    void HideInstruction();

    // --- Engine hooks ------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    /// The 1-based level being played (for the interface and tests).
    int current_level() const { return Current; }
    bool timer_enabled() const { return isTimerEnabled; }
    bool paused() const { return isPause; }

private:
    void DressFlagsAndCoins();
    void DressRacket();
    void DressTable();
    void DressOpponentRacket();
    void GameTimer();
    void UseBonusSeconds();
    rf::Sequence OnLevelStatus();
    void UpdateLevel();
    int LevelCount() const { return static_cast<int>(Levels.size()); }
    const Level_Data* CurrentRow() const;

    bool levelDecided_ = false;   // the level ends once, whatever reports after that
    BackKeyPress back_;
    bool clockStarted_ = false;   // the clock's first tick has run
    double clockCarry_ = 0;       // real seconds of play since the clock's last tick
    void RunClock();
};
