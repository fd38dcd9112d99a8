#pragma once
// The game without a window: the engine with the game's scenes, the run's seed and data
// folder, fixed 1/60 s frames, and the bot that can play the player's paddle.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/host/run_options.h"
#include "platform/base/log.h"   // escaped_line, for the one-line messages the runner prints
#include "platform/engine/engine.h"
#include "platform/store/profile_lock.h"

namespace rf {

class HeadlessGame {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Seeds the run, locks the data folder's profile for this process, opens the store there,
    /// registers the scenes and loads the first one. When another process holds the profile it
    /// stops after the lock, with an error line: see profile_in_use(). `configure` runs on the new engine before the first scene is built (the
    /// desktop shell gives it its platform and sound there, so a scene's music starts).
    explicit HeadlessGame(const RunOptions& options, const std::function<void(Engine&)>& configure = {});
    ~HeadlessGame();

    Engine& engine() { return *engine_; }
    /// Runs `count` frames of 1/60 s; the autoplayer (when on) acts before each.
    void advance(int count = 1);
    /// The bot that plays the player's paddle, called before every frame while autoplay is on.
    void set_autoplayer(std::function<void(Engine&)> player) { autoplayer_ = std::move(player); }
    void set_autoplay(bool on) { autoplay_ = on; }
    bool autoplay() const { return autoplay_; }
    const std::filesystem::path& data_folder() const { return data_folder_; }
    /// True when another copy of the game holds this data folder's profile: this game has no
    /// scene, never writes the profile and should end at once.
    bool profile_in_use() const { return profile_lock_.state() == ProfileLock::State::taken; }
    /// The run's last save, tried at once; false when progress is left unsaved (see the store).
    bool save_before_exit();

private:
    ProfileLock profile_lock_;
    std::unique_ptr<Engine> engine_;
    std::function<void(Engine&)> autoplayer_;
    bool autoplay_ = false;
    std::filesystem::path data_folder_;
    bool owns_data_folder_ = false;
};

/// The exit status of a copy that found its profile in use by another copy of the game.
constexpr int kExitProfileInUse = 3;

/// Says so in one line when another copy of the game holds the profile; true when this copy
/// must end at once (with kExitProfileInUse).
bool says_profile_in_use(const HeadlessGame& game);

}  // namespace rf
