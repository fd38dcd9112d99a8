#pragma once
// The ad dispatcher on its "ads" object in a small menu scene with a stand-in "MenuController"
// that records the coins it is sent, both ad networks simulated, and a presenter the test
// plays: it says when a shown ad reached its end or was closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsCallingScript.h"
#include "ads/VideoNotice.h"
#include "platform/ads/simulated_ads.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"

namespace rf::test {

/// Stands in for the menu's controller: answers "AddCoins" and keeps every amount.
class CoinsProbe : public Component {
public:
    explicit CoinsProbe(std::vector<int>& received) : received_(received) {}
    void awake() override {
        expose("AddCoins", [this](const MessageArg& a) { received_.push_back(a.as_int()); });
    }

private:
    std::vector<int>& received_;
};

/// Full-screen ads stay on the screen until the test finishes them.
class TestPresenter : public ads::AdPresenter {
public:
    struct Shown {
        ads::FullScreenKind kind;
        ads::FullScreenHandlers handlers;
    };
    std::optional<Shown> current;
    std::vector<ads::FullScreenKind> kinds;   // every ad presented, in order
    std::vector<ads::BannerPlacement> banners;

    void present(ads::FullScreenKind kind, ads::FullScreenHandlers handlers) override {
        kinds.push_back(kind);
        current = Shown{kind, std::move(handlers)};
    }
    void show_banner(const ads::BannerPlacement& b) override {
        hide_banner(b.id);
        banners.push_back(b);
    }
    void hide_banner(int id) override {
        std::erase_if(banners, [id](const ads::BannerPlacement& b) { return b.id == id; });
    }
    bool presenting() const override { return current.has_value(); }
    /// The player watches to the end (`to_end`) or leaves early, then closes.
    void finish(bool to_end) {
        ASSERT_TRUE(current) << "no ad is on the screen";
        Shown shown = std::move(*current);
        current.reset();
        if (to_end && shown.handlers.played_to_end) shown.handlers.played_to_end();
        if (shown.handlers.closed) shown.handlers.closed(to_end);
    }
};

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kLoadSeconds = 1.0;

    Engine engine;
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    ads::SimulatedAds networks;
    std::vector<int> coins_sent;
    /// Set before the first scene to change the dispatcher's settings.
    std::function<void(AdsCallingScript&)> configure;

    void SetUp() override {
        log_set_echo(false);
        ads::SimulatedAdsOptions options;
        options.load_seconds = kLoadSeconds;
        networks = ads::install_simulated_ads(engine, options, presenter);
        // 0: a menu with the dispatcher; 1: a later scene with its own copy; 2: no menu at all.
        engine.register_scene({0, "MainMenu", {}, [this](Engine& e) {
                                   e.create("MenuController").add<CoinsProbe>(coins_sent);
                                   build_ads(e);
                               }});
        engine.register_scene({1, "LevelSelect", {}, [this](Engine& e) { build_ads(e); }});
        engine.register_scene({2, "Rallyfield", {}, [](Engine& e) { e.create("Table"); }});
    }
    void TearDown() override { ads::uninstall_simulated_ads(); }

    void build_ads(Engine& e) {
        auto& object = e.create("ads");
        auto& popup = e.create("popUp", &object);
        popup.set_active(false);
        auto& notice = object.add<VideoNotice>();
        auto& script = object.add<AdsCallingScript>();
        script.appId = "test-app";
        script.BannerId = "test-banner";
        script.interId = "test-interstitial";
        script.RwrdVideoId = "test-rewarded";
        script.useIntertitial = true;
        script.useRwrdVideo = true;
        script.popUp_ = &popup;
        script.notice_ = &notice;
        if (configure) configure(script);
    }

    /// Loads the menu and runs its first frame (the start sequence).
    AdsCallingScript& open_menu() {
        engine.load_scene_now(0);
        frames(1);
        return dispatcher();
    }
    AdsCallingScript& dispatcher() {
        auto* d = AdsCallingScript::instanceRef;
        EXPECT_NE(d, nullptr);
        return *d;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    /// Runs frames until every load started so far has ended.
    void let_loads_end() { seconds(kLoadSeconds + 0.1); }
    void send(int code) { engine.send_message(*engine.find("ads"), "AdsCallReceive", code); }
    std::vector<std::string> log_texts() {
        std::vector<std::string> out;
        for (auto& line : log_take()) out.push_back(line.text);
        return out;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::string notice() const { return AdsCallingScript::instanceRef->notice_->Shown(); }
};

}  // namespace rf::test
