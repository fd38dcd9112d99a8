#pragma once
// The desktop's ads: our own house ads, built of the engine's UI widgets on top of every
// screen. A rewarded video runs for a few seconds with a countdown and a skip control; when it
// has played to the end a close control appears. An interstitial has a close control from the
// start. Banners are strips at the top or bottom edge. Everything counts real time, so ads
// play while the game is held.
#include <memory>
#include <vector>

#include "platform/ads/ad_presenter.h"

namespace rf {
class Engine;
class GameObject;
class Text;
struct Sprite;
}  // namespace rf

namespace rf::ads {

struct HouseAdOptions {
    double video_seconds = 5;   // a rewarded video's length
};

class HouseAdPresenter : public AdPresenter, public std::enable_shared_from_this<HouseAdPresenter> {
public:
    /// Names of the house ad's objects, for scripts and tests.
    static constexpr const char* kRoot = "HouseAd";
    static constexpr const char* kSkip = "HouseAd/Skip";
    static constexpr const char* kClose = "HouseAd/Close";
    static constexpr const char* kCountdown = "HouseAd/Countdown";

    explicit HouseAdPresenter(Engine& engine, HouseAdOptions options = {});

    void present(FullScreenKind kind, FullScreenHandlers handlers) override;
    void show_banner(const BannerPlacement& banner) override;
    void hide_banner(int id) override;
    void tick(double now) override;
    bool presenting() const override { return root_ != nullptr; }

private:
    void build(FullScreenKind kind);
    void finish(bool completed);
    void update_countdown(double elapsed);
    void answer_back_key();

    Engine& engine_;
    HouseAdOptions options_;
    std::shared_ptr<const Sprite> ball_sprite_;
    FullScreenKind kind_ = FullScreenKind::Interstitial;
    FullScreenHandlers handlers_;
    double started_ = -1;   // the clock at the first tick of this ad; < 0 before it
    bool ended_ = false;    // played to the end
    bool holding_back_ = false;   // the back key that closed an ad is still down
    GameObject* root_ = nullptr;
    GameObject* skip_ = nullptr;
    GameObject* close_ = nullptr;
    GameObject* progress_ = nullptr;
    GameObject* ball_ = nullptr;
    Text* countdown_ = nullptr;
    struct Banner {
        int id;
        GameObject* object;
    };
    std::vector<Banner> banners_;
};

}  // namespace rf::ads
