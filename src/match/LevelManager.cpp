#include "match/LevelManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/game_names.h"
#include "common/MatchingHandler.h"
#include "common/saturating_add.h"
#include "match/GameManager.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/renderable.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

LevelManager* LevelManager::manager = nullptr;
int LevelManager::InstructionCounter = 0;

namespace {

constexpr float kMatchTimeScale = 1.5f;
constexpr float kResumeTimeScale = 1.2f;
// The clock counts real seconds while the match runs (the match itself runs faster than real
// time, so counting game time would make "7:00" last under five minutes). A held match (pause,
// a panel, the level's end: time scale 0) does not count.
constexpr double kTimerPeriod = 1.0;        // real seconds per countdown tick
constexpr float kCountdownFrom = 15;        // the last seconds turn red and tick aloud
constexpr double kMessageSeconds = 1.5;     // how long a chat picture stays up
constexpr double kResultDelay = 0.1;        // from the decision to the result panel
constexpr int kFlagChoices = 9;
constexpr float kLongestClock = 24 * 3600;  // bought seconds stop at a day on the clock             // flags are drawn from the first nine pictures
const char* const kLost = game_names::lost_status;

bool showing(const rf::GameObject* o) { return o && o->active_in_hierarchy(); }
void show(rf::GameObject* o, bool on) {
    if (o) o->set_active(on);
}

/// Entry `index` of a list the scene filled, or null outside it.
template <class T>
std::shared_ptr<const T> at(const std::vector<std::shared_ptr<const T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[std::size_t(index)] : nullptr;
}

/// Shows entry `index` of a set of logos and hides the others.
void show_only(const std::vector<rf::GameObject*>& logos, int index) {
    for (int i = 0; i < static_cast<int>(logos.size()); ++i) show(logos[std::size_t(i)], i == index);
}

/// "mm:ss" of a whole number of seconds; a negative time keeps its sign in front.
std::string clock_text(float seconds) {
    if (!(seconds == seconds)) seconds = 0;   // a NaN from the scene reads as no time
    const long long whole = static_cast<long long>(std::clamp(seconds, -1e9f, 1e9f));
    const long long magnitude = whole < 0 ? -whole : whole;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld:%02lld", whole < 0 ? "-" : "", magnitude / 60, magnitude % 60);
    return buf;
}

void set_image(rf::GameObject* o, std::shared_ptr<const rf::Sprite> sprite) {
    if (!o) return;
    if (auto* image = o->get<rf::Image>()) image->sprite = std::move(sprite);
}

}  // namespace

// --- Engine hooks ---------------------------------------------------------------------------

void LevelManager::awake() {
    expose("GameTimer", [this] { GameTimer(); });
    expose("RemoveMessage", [this] { RemoveMessage(); });
    expose("OnLevelCheck", [this] { OnLevelCheck(); });
    expose("PauseGame", [this] { PauseGame(); });
    expose("ResumeGame", [this] { ResumeGame(); });
    expose("RetryLevel", [this] { RetryLevel(); });
    expose("NextLevel", [this] { NextLevel(); });
    expose("MainMenu", [this] { MainMenu(); });
    expose("HitSound", [this](const rf::MessageArg& a) { HitSound(a.as_int()); });
    expose("OnMessages", [this] { OnMessages(); });
    expose("ONMessageSend", [this](const rf::MessageArg& a) { ONMessageSend(a.as_sprite()); });
    expose("OppMessage", [this](const rf::MessageArg& a) { OppMessage(a.as_int() != 0); });
    expose("ShowInstruction", [this] { ShowInstruction(); });
    expose("HideInstruction", [this] { HideInstruction(); });
    expose_sequence("OnLevelStatus", [this](const rf::MessageArg&) { return OnLevelStatus(); });
}

void LevelManager::start() {
    auto& session = GameManager::Instance();
    rf::Engine& engine = this->engine();

    DressOpponentRacket();

    if (InstructionCounter <= 0) {
        show(Instructions, true);
        ++InstructionCounter;
    }

    manager = this;
    engine.set_time_scale(kMatchTimeScale);

    session.GameStatus.clear();
    Current = session.CurrentLevel;

    const Level_Data* row = CurrentRow();
    isTimerEnabled = row && row->isTimeBased;
    show(Game_Elements.Timer, isTimerEnabled);

    DressFlagsAndCoins();
    session.isFirstTime = true;
    session.MatchPlayed = true;
    if (isTimerEnabled) UseBonusSeconds();
    clockStarted_ = false;
    clockCarry_ = 0;
    DressRacket();
    DressTable();
    engine.audio().set_paused(false);

    // The first match of a run waits behind its instructions until they are dismissed.
    if (showing(Instructions)) engine.set_time_scale(0);
}

void LevelManager::update() {
    RunClock();
    if (!back_.acts(engine().input())) return;
    const auto& g = Game_Elements;
    if (showing(g.LevelComplete) || showing(g.FinalComplete) || showing(g.LevelFailed)) return;
    // What is on top closes first, and each press does one thing: a held key pauses once,
    // and the next press resumes.
    if (showing(g.GameExit)) {
        // "Leave the match?" took the pause panel's place: No, and the pause panel is back.
        show(g.GameExit, false);
        show(g.GamePause, isPause);
        back_.spend();
        return;
    }
    if (showing(MessagePanel)) {
        show(MessagePanel, false);
        back_.spend();
        return;
    }
    // The instruction panel holds the match still until its own close control; a pause over
    // it would let Resume restart the rally at 1.2 behind the open panel.
    if (showing(g.Instruction_Panel)) return;
    back_.spend();
    if (isPause) {
        ResumeGame();
        return;
    }
    PauseGame();
    engine().set_time_scale(0);
}

void LevelManager::on_destroy() {
    // The paddles reach the controller through `manager`; never leave it pointing at a dead one.
    if (manager == this) manager = nullptr;
}

// --- Dressing the scene ---------------------------------------------------------------------

void LevelManager::DressOpponentRacket() {
    const int count = static_cast<int>(AI_RacketLogo.size());
    show_only(AI_RacketLogo, rf::random().range(0, count));
    // The texture is drawn apart from the logo: the opponent's two need not match.
    const int texture = rf::random().range(0, count);
    if (AI_Matrial) AI_Matrial->texture = at(RacketSelTexture, texture);
}

void LevelManager::DressFlagsAndCoins() {
    auto& session = GameManager::Instance();
    if (!session.OpponentName.empty()) {
        // The search found this opponent: the flags are the ones it showed.
        if (MyFlag) MyFlag->sprite = at(FlagImg, session.MyFlag);
        if (OppFlag) OppFlag->sprite = at(FlagImg, session.OpponentFlag);
    } else {
        // No search: two flags at random, never the same one on both sides.
        const int mine = rf::random().range(0, kFlagChoices);
        int theirs = rf::random().range(0, kFlagChoices - 1);
        if (theirs >= mine) ++theirs;
        if (MyFlag) MyFlag->sprite = at(FlagImg, mine);
        if (OppFlag) OppFlag->sprite = at(FlagImg, theirs);
    }
    if (Coins) Coins->text = std::to_string(Preferences::Instance().Coins());
}

void LevelManager::DressRacket() {
    const int design = Preferences::Instance().SelectRacket();
    show_only(RacketLogo, design);
    if (RacketMaterial) RacketMaterial->texture = at(RacketSelTexture, design);
}

void LevelManager::DressTable() {
    const int design = Preferences::Instance().SelectTable();
    show_only(TableLogo, design);
    if (TableMaterial) TableMaterial->texture = at(TableSelTexture, design);
}

const Level_Data* LevelManager::CurrentRow() const {
    return Current >= 1 && Current <= LevelCount() ? &Levels[std::size_t(Current - 1)] : nullptr;
}

// --- The countdown --------------------------------------------------------------------------

void LevelManager::RunClock() {
    rf::Engine& e = engine();
    if (!isTimerEnabled || levelDecided_ || e.time_scale() == 0) return;
    // The first tick runs at once, as the match starts; then one per real second of play.
    if (!clockStarted_) {
        clockStarted_ = true;
        GameTimer();
        return;
    }
    clockCarry_ += e.unscaled_delta_time();
    while (clockCarry_ >= kTimerPeriod - 1e-9 && !levelDecided_) {
        clockCarry_ -= kTimerPeriod;
        GameTimer();
    }
}

void LevelManager::GameTimer() {
    auto& session = GameManager::Instance();
    const bool running = session.GameStatus != kLost && Objectives >= 1;
    if (LevelTime >= 0 && running) LevelTime -= 1;

    if (auto* label = Game_Elements.Timer_txt) label->text = clock_text(LevelTime);

    if (LevelTime > 0 && LevelTime <= kCountdownFrom) {
        if (auto* label = Game_Elements.Timer_txt) label->color = rf::Color::red();
        show(SFX_Elements.CoundDownSFX, true);
    } else if (LevelTime == 0 && session.GameStatus != kLost && Objectives >= 1) {
        session.GameStatus = kLost;
        show(SFX_Elements.CoundDownSFX, false);
        OnLevelCheck();
    }
}

/// Seconds bought in the item store go on this timed level's clock, once: the key is emptied
/// with the next flush, so a retry does not get them again.
void LevelManager::UseBonusSeconds() {
    auto& store = rf::store();
    const int bonus = store.get_int(store_keys::bonusSeconds, 0);
    if (BonusTimeText) BonusTimeText->object().set_active(bonus > 0);
    if (bonus <= 0) return;
    LevelTime = std::min(LevelTime + static_cast<float>(bonus), kLongestClock);
    store.set_int(store_keys::bonusSeconds, 0);
    if (BonusTimeText) BonusTimeText->text = "+" + std::to_string(bonus) + " s";
    rf::log_line("bonus seconds on the clock: " + std::to_string(bonus));
}

// --- Deciding the level ---------------------------------------------------------------------

void LevelManager::OnLevelCheck() {
    auto& session = GameManager::Instance();
    if (Objectives > 0 && session.GameStatus != kLost) return;
    // A level is decided once: a late objective (the tutorial finishing after the game was lost,
    // say) must not pay or sound a second time.
    if (levelDecided_) return;
    levelDecided_ = true;

    show(SFX_Elements.Background_SFX, false);
    if (auto* fx = SFX_Elements.FXAudioSource)
        fx->play_one_shot(Objectives <= 0 ? SFX_Elements.LevelCompleteSFX : SFX_Elements.LevelFailedSFX);
    start_sequence(OnLevelStatus());
}

rf::Sequence LevelManager::OnLevelStatus() {
    co_await rf::wait_seconds(kResultDelay);
    cancel_invoke();
    show(SFX_Elements.CoundDownSFX, false);
    if (GameManager::Instance().GameStatus == kLost) {
        show(Game_Elements.LevelFailed, true);
    } else {
        UpdateLevel();
        show(Current == LevelCount() ? Game_Elements.FinalComplete : Game_Elements.LevelComplete, true);
    }
    engine().set_time_scale(0);
}

void LevelManager::UpdateLevel() {
    // The coins, the unlocked level and the win count reach the disk together or not at all: a
    // game killed between two separate saves would pay the reward again when the level is replayed.
    rf::KeyValueStore::Batch one_save(rf::store());
    auto& profile = Preferences::Instance();
    // Coins are 32-bit: a large balance or stake stops at the largest int instead of wrapping.
    const long long reward = 2LL * MatchingHandler::Instance().MatchingCoins();
    profile.Coins(saturating_add(profile.Coins(), reward));
    if (Coins) Coins->text = std::to_string(profile.Coins());

    if (Current == profile.Level() && Current < LevelCount()) profile.Level(Current + 1);

    // Saved with the rest of the reward when the batch ends.
    auto& store = rf::store();
    store.set_int(store_keys::Winning, saturating_add(store.get_int(store_keys::Winning, 0), 1));
}

// --- Pause and the ways out -----------------------------------------------------------------

void LevelManager::PauseGame() {
    if (levelDecided_) return;   // the result panel's buttons lead on from there
    show(Game_Elements.GamePause, true);
    isPause = true;
    engine().audio().set_paused(true);
    engine().set_time_scale(0);
}

void LevelManager::ResumeGame() {
    if (levelDecided_) return;   // resuming must not restart a rally behind the result panel
    isPause = false;
    const bool instructions_were_open = showing(Instructions);
    show(Instructions, false);
    engine().set_time_scale(kResumeTimeScale);
    engine().audio().set_paused(false);
    show(Game_Elements.GamePause, false);
    if (instructions_were_open && AfterInstructions) {
        auto then = std::move(AfterInstructions);
        AfterInstructions = nullptr;
        then();
    }
}

void LevelManager::RetryLevel() {
    show(Game_Elements.LoadingScreen, true);
    engine().load_scene(game_names::level_select_scene);
}

void LevelManager::NextLevel() {
    if (Current == LevelCount()) return;
    GameManager::Instance().CurrentLevel += 1;
    show(Game_Elements.LoadingScreen, true);
    engine().load_scene(game_names::match_scene);
}

void LevelManager::PlayAgain() {
    show(Game_Elements.LoadingScreen, true);
    engine().load_scene(game_names::match_scene);
}

void LevelManager::MainMenu() {
    show(Game_Elements.LoadingScreen, true);
    engine().load_scene(game_names::main_menu_scene);
}

// --- In-match messages ----------------------------------------------------------------------

void LevelManager::HitSound(int val) {
    if (auto* fx = SFX_Elements.FXAudioSource) fx->play_one_shot(val != 0 ? GroundhitSound : hitSound, 1);
}

void LevelManager::OnMessages() { show(MessagePanel, true); }

void LevelManager::ONMessageSend(SpriteRef imagess) {
    show(MessagePanel, false);
    show(EmojiImage, true);
    set_image(EmojiImage, std::move(imagess));
    invoke("RemoveMessage", kMessageSeconds);
}

void LevelManager::RemoveMessage() {
    show(EmojiImage, false);
    show(OppEmojiImage, false);
}

void LevelManager::OppMessage(bool istrue) {
    // Happy faces after the computer scores, sour ones after the player does; picture 2 is the
    // player's own and never the opponent's.
    const int index = istrue ? rf::random().range(0, 2) : rf::random().range(3, 5);
    show(OppEmojiImage, true);
    set_image(OppEmojiImage, at(EmojiesSprites, index));
    invoke("RemoveMessage", kMessageSeconds);
}

void LevelManager::ShowInstruction() {
    // Over the pause or a result panel the match must stay where it is.
    if (isPause || levelDecided_) return;
    engine().audio().set_paused(true);
    if (auto* label = Game_Elements.InstructionText)
        if (const Level_Data* row = CurrentRow()) label->text = row->Instruction;
    show(Game_Elements.Instruction_Panel, true);
    engine().set_time_scale(0);
}

void LevelManager::HideInstruction() {
    if (!showing(Game_Elements.Instruction_Panel)) return;
    engine().audio().set_paused(false);
    engine().set_time_scale(kMatchTimeScale);
    show(Game_Elements.Instruction_Panel, false);
}

void LevelManager::check_wiring(rf::Wiring& wiring) const {
    wiring.require(MessagePanel, "LevelManager.MessagePanel");
    wiring.require(OppEmojiImage, "LevelManager.OppEmojiImage");
    wiring.require(EmojiImage, "LevelManager.EmojiImage");
    wiring.require(Coins, "LevelManager.Coins");
    wiring.require(BonusTimeText, "LevelManager.BonusTimeText");
    wiring.require(MyFlag, "LevelManager.MyFlag");
    wiring.require(OppFlag, "LevelManager.OppFlag");
    wiring.require(Instructions, "LevelManager.Instructions");
    wiring.require(Game_Elements.LevelComplete, "LevelManager.Game_Elements.LevelComplete");
    wiring.require(Game_Elements.FinalComplete, "LevelManager.Game_Elements.FinalComplete");
    wiring.require(Game_Elements.GamePause, "LevelManager.Game_Elements.GamePause");
    wiring.require(Game_Elements.LevelFailed, "LevelManager.Game_Elements.LevelFailed");
    wiring.require(Game_Elements.GameExit, "LevelManager.Game_Elements.GameExit");
    wiring.require(Game_Elements.Instruction_Panel, "LevelManager.Game_Elements.Instruction_Panel");
    wiring.require(Game_Elements.LoadingScreen, "LevelManager.Game_Elements.LoadingScreen");
    wiring.require(Game_Elements.Timer, "LevelManager.Game_Elements.Timer");
    wiring.require(Game_Elements.Timer_txt, "LevelManager.Game_Elements.Timer_txt");
    wiring.require(Game_Elements.InstructionText, "LevelManager.Game_Elements.InstructionText");
    wiring.require(SFX_Elements.Background_SFX, "LevelManager.SFX_Elements.Background_SFX");
    wiring.require(SFX_Elements.FXAudioSource, "LevelManager.SFX_Elements.FXAudioSource");
    wiring.require(SFX_Elements.CoundDownSFX, "LevelManager.SFX_Elements.CoundDownSFX");
}
