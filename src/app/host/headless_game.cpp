/*
 * Runs the game's engine without a window, from building it to the last save. The constructor
 * settles the random seed, data folder, profile lock, store, app settings and ads in that order,
 * and loads the first scene last. After that, advance runs fixed frames and the destructor takes
 * everything down. When another process holds the profile, construction stops early, and both the
 * last save and the destructor check for that before they touch the store.
 */
#include "app/host/headless_game.h"

#include <cstdio>
#include <random>
#include <system_error>

#include "platform/ads/auto_presenter.h"
#include "platform/ads/house_ad_presenter.h"
#include "platform/ads/simulated_ads.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/store_service.h"
#include "profile/stored_ranges.h"
#include "rally_settings.h"
#include "scenes/game_scenes.h"

namespace rf {

bool says_profile_in_use(const HeadlessGame& game) {
    if (!game.profile_in_use()) return false;
    std::fprintf(stderr, "rallyfield: the game is already running with the profile in %s; close it first\n",
                 escaped_line(game.data_folder().string()).c_str());
    return true;
}

namespace {
// create_directory returns true only when it made the folder, so a name already in use leads to
// another try. The names come from random_device, not the seeded generator, so they leave the
// run's random sequence alone. The fallback after 100 tries is not created here; the constructor
// does that.
std::filesystem::path fresh_temp_folder() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = base / ("rallyfield-run-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return base / "rallyfield-run";
}

/// The ad networks of a run without servers: loads end as --ads says, and videos play by
/// themselves to the end unless --ads-skip (the desktop shell swaps in its house ads).
void install_ads(Engine& engine, const RunOptions& options) {
    ads::SimulatedAdsOptions sim;
    sim.fill = options.ads == "nofill" ? ads::AdFill::NoFill
             : options.ads == "error"  ? ads::AdFill::Error
                                       : ads::AdFill::Fill;
    std::shared_ptr<ads::AdPresenter> presenter;
    if (options.house_ads) {
        presenter = std::make_shared<ads::HouseAdPresenter>(engine);
    } else {
        ads::AutoPresenterOptions play;
        play.watch_to_end = !options.ads_skip;
        presenter = std::make_shared<ads::AutoPresenter>(play);
    }
    auto installed = ads::install_simulated_ads(engine, sim, std::move(presenter));
    // The app sets the video network up at launch; the dispatcher only asks it what is ready.
    installed.video->initialize(settings::kVideoGameId, settings::kAdTestMode, {"rewardedVideo"});
}
}  // namespace

HeadlessGame::HeadlessGame(const RunOptions& options, const std::function<void(Engine&)>& configure) {
    random().reseed(options.seed);
    if (!options.data_dir.empty()) {
        data_folder_ = options.data_dir;
    } else {
        // A headless run without --data starts from a fresh profile, so runs repeat exactly.
        data_folder_ = fresh_temp_folder();
        owns_data_folder_ = true;
    }
    const std::filesystem::path database = data_folder_ / "profile.db";
    std::error_code made;
    std::filesystem::create_directories(data_folder_, made);
    profile_lock_ = ProfileLock::take(database);
    // Made even when the profile is taken, because engine() dereferences this pointer without a
    // check.
    engine_ = std::make_unique<Engine>();
    if (profile_lock_.state() == ProfileLock::State::taken) {
        // Another copy of the game owns this profile: touch nothing, the caller says so and ends.
        log_error("the game is already running with the profile in " + data_folder_.string() +
                  "; this copy exits without saving anything");
        return;
    }
    if (profile_lock_.state() == ProfileLock::State::unlockable) {
        log_error("cannot lock " + profile_lock_.path().string() + " (" + profile_lock_.problem() +
                  "); another copy of the game could change the same profile");
    }
    set_store(KeyValueStore::open(database));
    check_stored_values(store());
    engine_->app().platform = Platform::Headless;
    engine_->app().data_folder = data_folder_;
    engine_->app().device = read_device_info();
    if (!options.date_service.empty()) engine_->app().date_service = options.date_service;
    if (options.offline) engine_->app().reachability = Reachability::NotReachable;
    install_ads(*engine_, options);
    // Runs after the default app settings, so it can replace them, and before the first scene is
    // built.
    if (configure) configure(*engine_);
    register_game_scenes(*engine_);
    engine_->load_scene_now(options.first_scene);
}

// With the profile in use this game never set a store, so it has nothing to save and the answer is
// true.
bool HeadlessGame::save_before_exit() { return profile_in_use() || store().save_before_exit(); }

// The engine goes before the flush, so anything its teardown may write to the store is still
// saved. A temporary profile's store is swapped for one in memory before the folder is deleted,
// and the error_code keeps a failed removal from throwing out of the destructor. The lock is a
// member, so it is held until this body has ended.
HeadlessGame::~HeadlessGame() {
    ads::uninstall_simulated_ads();
    engine_.reset();
    if (profile_in_use()) return;
    store().flush();
    if (owns_data_folder_) {
        set_store(KeyValueStore::in_memory());
        std::error_code ec;
        std::filesystem::remove_all(data_folder_, ec);
    }
}

void HeadlessGame::advance(int count) {
    for (int i = 0; i < count; ++i) {
        if (autoplay_ && autoplayer_) autoplayer_(*engine_);
        engine_->frame(kFrameSeconds);
    }
}

}  // namespace rf
