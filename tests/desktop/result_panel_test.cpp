// The result panel as the player sees it: after a won level it shows the game's score and the
// coins won (twice the stake) over the match, in the picture and in its texts.
#include <gtest/gtest.h>

#include "common/MatchingHandler.h"
#include "desktop_test_support.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/base/log.h"
#include "platform/engine/ui.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"
#include "scenes/match_scene.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

TEST(ResultPanel, AWonLevelShowsTheScoreAndTheCoinsWon) {
    log_set_echo(false);
    LevelManager::InstructionCounter = 1;
    GameManager::Instance().CurrentLevel = 2;
    MatchingHandler::Instance().MatchingCoins(25);
    test::ShellFixture f;
    MatchRig rig;
    f.load([&](Engine& e) { rig = build_match_scene(e, {}); });
    rig.user_script->points = 11;
    rig.ai_script->points = 7;
    GameObject& panel = *f.engine().find_any("LevelComplete");
    panel.set_active(true);
    for (int i = 0; i < 15; ++i) f.engine().frame(1.0 / 60);   // past its fade
    const Picture p = f.draw();

    const Text& score = *f.engine().find("LevelComplete/Score")->get<Text>();
    const Text& coins = *f.engine().find("LevelComplete/Coins")->get<Text>();
    EXPECT_EQ(score.text, "You 11 : 7 Computer");
    EXPECT_EQ(coins.text, "+50 coins");
    // Both lines are drawn: light text on the score's line, gold on the coins'.
    auto inside = [&](const GameObject& o, const std::function<bool(Rgb)>& test) {
        const UiRect r = *o.ui_rect();
        return p.count(int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height), test);
    };
    auto light = [](Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    auto gold = [](Rgb c) { return c.r > 0.8f && c.g > 0.6f && c.g < 0.9f && c.b < 0.45f; };
    EXPECT_GT(inside(score.object(), light), 300);
    EXPECT_GT(inside(coins.object(), gold), 150);
}

}  // namespace
}  // namespace rf
