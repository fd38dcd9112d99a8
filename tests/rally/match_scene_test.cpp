// The match scene as built for play: the objects the rally finds by name and tag, serve mode
// at the start, and a room in which every dead ball goes on making counted contacts until its
// rally ends, wherever it comes to fall.
#include <algorithm>
#include <ostream>

#include "match_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/renderable.h"

namespace rf::test {
namespace {

class MatchScene : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
};

TEST_F(MatchScene, HasTheObjectsTheRallyLooksFor) {
    EXPECT_NE(engine.find("UserSideTable"), nullptr);
    EXPECT_NE(engine.find("AiSideTable"), nullptr);
    EXPECT_EQ(engine.find_with_tag("ball"), rig.ball);
    EXPECT_NE(engine.find_with_tag("GameController")->get<LevelManager>(), nullptr);
    EXPECT_NE(engine.find_with_tag("MainCamera")->get<Camera_Follow>(), nullptr);
    EXPECT_NE(engine.find("Sitting Disbelief")->get<Animator>(), nullptr);
    EXPECT_GE(engine.find_all_with_tag("Wall").size(), 5u);
    EXPECT_EQ(ball().manager_script, rig.game_controller->get<LevelManager>());
    EXPECT_EQ(user().CharacterAnimation, rig.character->get<Animator>());
    EXPECT_EQ(scoring().Manager_script, ball().manager_script);
    // Every object with a body is drawn, on itself or on a child it carries (the player's
    // racket face), except the drag control's ray targets.
    auto drawn = [](const GameObject& o) {
        if (o.get<MeshRenderer>()) return true;
        for (const GameObject* child : o.children())
            if (child->get<MeshRenderer>() && child->local_position() == Vec3{}) return true;
        return false;
    };
    for (GameObject* o : engine.objects()) {
        if (o->collider() && o->layer() != T::drag.depth_layer && o->layer() != T::drag.guide_layer) {
            EXPECT_TRUE(drawn(*o)) << o->name();
        }
    }
}

TEST_F(MatchScene, EveryReferenceTheBuilderOwesIsFilledAndAForgottenOneIsNamed) {
    EXPECT_EQ(engine.check_wiring(), 0u);
    log_take();
    rig.drag->paddle = nullptr;
    rig.ball_script->soundRacket = nullptr;
    EXPECT_EQ(engine.check_wiring(), 2u);
    const auto lines = log_take();
    auto said = [&](const std::string& what) {
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.error && l.text.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(said("'TouchControl' has no TouchDragPaddle.paddle"));
    EXPECT_TRUE(said("'Ball' has no PingPong_Ball.soundRacket"));
}

TEST_F(MatchScene, NetFacesTheComputersHalf) {
    EXPECT_NEAR(rig.net->forward().z, 1, 1e-6);
    EXPECT_TRUE(rig.net->collider()->is_trigger());
    EXPECT_TRUE(rig.ball->get<PingPong_Ball>() != nullptr);
}

TEST_F(MatchScene, TheLogosInUseRideOnTheirRacketsAndLieOnTheTable) {
    LevelManager& lm = *rig.game_controller->get<LevelManager>();
    auto shown = [](const std::vector<GameObject*>& logos) -> GameObject* {
        GameObject* found = nullptr;
        for (GameObject* o : logos)
            if (o->active_in_hierarchy()) {
                EXPECT_EQ(found, nullptr) << "two logos shown";
                found = o;
            }
        return found;
    };
    GameObject* mine = shown(lm.RacketLogo);
    GameObject* theirs = shown(lm.AI_RacketLogo);
    GameObject* table = shown(lm.TableLogo);
    ASSERT_TRUE(mine && theirs && table);
    // On the face each racket turns to the player's camera, and on the far half's top.
    EXPECT_LT(mine->position().z, rig.user_paddle->position().z);
    EXPECT_LT(theirs->position().z, rig.ai_paddle->position().z);
    EXPECT_GT(table->position().y, T::table.top);
    EXPECT_LT(table->position().y, T::table.top + 0.01f);
    // Moving a racket carries its logo.
    const Vec3 offset = theirs->position() - rig.ai_paddle->position();
    rig.ai_paddle->set_position(rig.ai_paddle->position() + Vec3{0.7f, 0, 0.1f});
    const Vec3 moved = theirs->position() - rig.ai_paddle->position();
    EXPECT_NEAR(moved.x, offset.x, 1e-5);
    EXPECT_NEAR(moved.z, offset.z, 1e-5);
}

struct DeadBallPlace {
    const char* where;
    Vec3 at;
    Vec3 velocity;
    friend std::ostream& operator<<(std::ostream& o, const DeadBallPlace& c) { return o << c.where; }
};

class DeadBallsKeepCounting : public MatchScene, public ::testing::WithParamInterface<DeadBallPlace> {};

TEST_P(DeadBallsKeepCounting, RallyEndsWithinSeconds) {
    // Rally mode with the computer's paddle solid where a ball may land on it, just after the
    // player's stroke: the computer's turn, with the waiting ball out of the way so that
    // placing the player's racket strikes nothing.
    rally_mode();
    park_ball();
    rig.user_paddle->set_position({0.5f, T::user_paddle.start.y, -2.6f});
    rig.ai_paddle->set_position({0.5f, 1.5f, T::ai_paddle.start.z});
    frames(1);
    ball().batStatus = "ubat";
    AI_Player::move = true;
    launch(GetParam().at, GetParam().velocity, true);
    EXPECT_TRUE(play_until([&] { return !ball().reset; }, 12)) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(
    Places, DeadBallsKeepCounting,
    ::testing::Values(DeadBallPlace{"on the net", {0.3f, 1.5f, 0}, {}},
                      DeadBallPlace{"on the computer's paddle", {0.5f, 2.0f, T::ai_paddle.start.z}, {}},
                      DeadBallPlace{"through the player's paddle", {0.5f, 2.0f, -2.6f}, {}},
                      DeadBallPlace{"rolling along the table", {0, T::table.top + T::ball.radius + 0.001f, 0.5f}, {0.3f, 0, 0.4f}},
                      DeadBallPlace{"into a corner of the room", {4.7f, 0.5f, 6.7f}, {2, 0, 2}},
                      DeadBallPlace{"under the table", {0, 0.5f, 0}, {0.5f, 0, 0.2f}},
                      DeadBallPlace{"at the ceiling", {-1, 2.2f, -3}, {0, 4, -1}}));

}  // namespace
}  // namespace rf::test
