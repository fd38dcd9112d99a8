#pragma once
// A main menu of the reward's own: "MenuController" with a wallet stub that answers
// "AddCoins", and the daily reward built on it as the game builds it, asking a local date
// service. Frames run as the game's do, with a short nap so that replies can arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/store_keys.h"
#include "reward/calendar_date.h"
#include "reward/date_server.h"
#include "reward/sdate.h"
#include "scenes/daily_reward.h"

namespace rf::test {

/// Stands in for the wallet: counts what "AddCoins" brings.
class WalletStub : public Component {
public:
    int coins = 0;
    int payments = 0;
    void awake() override {
        expose("AddCoins", [this](const MessageArg& amount) {
            coins += amount.as_int();
            ++payments;
        });
    }
};

class RewardTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        ASSERT_TRUE(server_.started());
        set_store(KeyValueStore::in_memory());
        log_take();
    }

    DateServer& server() { return server_; }

    /// Opens the menu asking the date service at `base` (a base address ending in '/').
    /// `with_wallet` false leaves "AddCoins" without a receiver.
    void open_menu(const std::string& base, bool with_wallet = true) {
        if (!engine_) {
            engine_ = std::make_unique<Engine>();
            engine_->register_scene({0, "MainMenu", {}, [this](Engine& e) {
                                         auto& controller = e.create("MenuController");
                                         if (wallet_) controller.add<WalletStub>();
                                         add_daily_reward(e, controller);
                                     }});
            engine_->register_scene({1, "Elsewhere", {}, [](Engine& e) { e.create("Elsewhere"); }});
        }
        wallet_ = with_wallet;
        engine_->app().date_service = base;
        engine_->load_scene_now(0);
    }

    Engine& engine() { return *engine_; }
    sdate& reward() { return *engine_->find("MenuController")->get<sdate>(); }
    WalletStub* wallet() { return engine_->find("MenuController")->get<WalletStub>(); }
    GameObject& panel() { return *engine_->find_any("dcoins"); }
    std::string panel_text() { return panel().child(0)->child(1)->get<Text>()->text; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine_->frame(kFrame);
    }

    /// Runs frames until this visit's check has ended (or `guard_seconds` of wall time went by).
    /// Returns how many frames ran while the request was in flight.
    long long run_check(double guard_seconds = 12) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guard_seconds);
        long long in_flight = 0;
        const double opened = engine_->time();
        frames(1);
        while (reward().running_sequences() > 0 && std::chrono::steady_clock::now() < deadline) {
            const bool asking = engine_->time() - opened >= reward().wait_seconds;
            engine_->frame(kFrame);
            if (asking) {
                ++in_flight;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(reward().running_sequences(), 0u) << "the check did not end within " << guard_seconds << " s";
        return in_flight;
    }

    static void store_date(int year, int month, int day) {
        store().set_int(store_keys::year, year);
        store().set_int(store_keys::month, month);
        store().set_int(store_keys::day, day);
    }
    static CalendarDate stored_date() {
        return {store().get_int(store_keys::year), store().get_int(store_keys::month), store().get_int(store_keys::day)};
    }
    static int pending() { return store().get_int(store_keys::rewardPending); }

private:
    DateServer server_;
    std::unique_ptr<Engine> engine_;
    bool wallet_ = true;
};

}  // namespace rf::test
