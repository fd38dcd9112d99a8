// The drag control moves the player's paddle under the finger: its depth from a ray to the
// depth surface, its sideways place from a ray to the guide collider at the paddle's depth.
// The paddle's height never changes, and nothing moves while paused, after the game or
// without a finger on the screen.
#include "match_fixture.h"
#include "platform/engine/camera.h"

#include <cmath>

namespace rf::test {
namespace {

class TouchDrag : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
        park_ball();
    }
    Vec3 paddle() const { return rig.user_paddle->position(); }
    /// The window pixel where `world` appears.
    Vec3 screen_of(Vec3 world) const {
        return engine.main_camera()->world_to_screen_point(world, kCanvasWidth, kCanvasHeight);
    }
    /// The point of the table's middle line at the racket's starting height and depth.
    static Vec3 middle_line() { return {0, T::user_paddle.start.y, T::user_paddle.start.z}; }
    void finger(float x, float y, bool down = true) {
        engine.input().set_pointer(x, y);
        engine.input().set_pointer_button(down);
    }
};

TEST_F(TouchDrag, FingerOverThePaddleKeepsItThere) {
    const Vec3 start = paddle();
    const Vec3 s = screen_of(start);
    finger(s.x, s.y);
    frames(1);
    EXPECT_NEAR(paddle().x, start.x, 0.01f);
    EXPECT_NEAR(paddle().z, start.z, 0.01f);
}

TEST_F(TouchDrag, PaddleFollowsTheFingerAtItsOwnHeight) {
    const Vec3 start = paddle();
    const Vec3 s = screen_of(start);
    const Ray r = engine.main_camera()->screen_point_to_ray(s.x + 200, s.y - 40, kCanvasWidth, kCanvasHeight);
    finger(s.x + 200, s.y - 40);
    frames(1);
    EXPECT_GT(paddle().x, start.x + 0.5f);
    EXPECT_GT(paddle().z, start.z);   // up the screen is further along the table
    EXPECT_FLOAT_EQ(paddle().y, start.y);
    // Its sideways place is where the finger's ray meets the guide at the paddle's depth.
    const float face = paddle().z - T::drag.guide_half_depth;
    EXPECT_NEAR(paddle().x, r.origin.x + r.direction.x * (face - r.origin.z) / r.direction.z, 1e-3);
    EXPECT_NEAR(rig.drag->x_pos_collider->position().z, paddle().z, 1e-5);
}

TEST_F(TouchDrag, NothingMovesWithoutAFinger) {
    const Vec3 start = paddle();
    finger(100, 100, false);
    frames(3);
    EXPECT_EQ(paddle(), start);
}

TEST_F(TouchDrag, NothingMovesWhilePausedOrAfterTheGame) {
    const Vec3 start = paddle();
    engine.set_time_scale(0);
    finger(900, 500);
    frames(2);
    EXPECT_EQ(paddle(), start);
    engine.set_time_scale(1.5f);
    scoring().game_over = true;
    frames(2);
    EXPECT_EQ(paddle(), start);
}

TEST_F(TouchDrag, DepthRayMissingLeavesTheDepthButStillPlacesSideways) {
    const Vec3 start = paddle();
    finger(1000, 0);   // the top of the screen looks over the depth surface
    frames(1);
    EXPECT_FLOAT_EQ(paddle().z, start.z);
    EXPECT_GT(paddle().x, start.x + 0.5f);
    EXPECT_NEAR(rig.drag->x_pos_collider->position().z, start.z, 1e-5);
}

TEST_F(TouchDrag, APressOnTheHudMovesNoPaddle) {
    // Pressing II (and dragging off it) pauses the game and leaves the racket where it was;
    // so does tapping Resume on the pause panel.
    const Vec3 start = paddle();
    auto centre = [&](const char* path) {
        const UiRect r = *engine.find(path)->ui_rect();
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    const auto [px, py] = centre("PauseButton");
    finger(px, py);
    frames(2);
    finger(px - 300, py + 200);
    frames(2);
    EXPECT_EQ(paddle(), start);
    finger(px, py);
    frames(1);
    finger(px, py, false);
    frames(1);
    EXPECT_EQ(engine.time_scale(), 0.f);
    EXPECT_EQ(paddle(), start);

    const auto [rx, ry] = centre("GamePause/Resume");
    finger(rx, ry);
    frames(1);
    finger(rx, ry, false);
    frames(3);
    EXPECT_GT(engine.time_scale(), 0.f);
    EXPECT_FALSE(engine.find("GamePause"));
    EXPECT_EQ(paddle(), start);
}

TEST_F(TouchDrag, TheRacketIsDrawnUnderAStillFingerAsLongAsItIsHeld) {
    // Held off the middle for three seconds, the racket is still drawn where the finger is:
    // the match's camera does not drift after the racket (a drifting view slid the racket to
    // half the finger's distance within a second or two).
    const Vec3 s = screen_of(middle_line());
    for (float dx : {250.f, -180.f}) {
        finger(s.x + dx, s.y);
        frames(180);
        const Vec3 seen = screen_of(paddle());
        EXPECT_NEAR(seen.x, s.x + dx, 0.5f) << "finger moved " << dx;
        EXPECT_NEAR(seen.y, s.y, 0.5f) << "finger moved " << dx;
    }
}

TEST_F(TouchDrag, TheSameFingerPlaceGivesTheSamePaddlePlace) {
    const Vec3 s = screen_of(paddle());
    finger(s.x + 200, s.y);
    frames(1);
    const Vec3 first = paddle();
    frames(120);
    finger(s.x, s.y);
    frames(1);
    const Vec3 back = paddle();
    finger(s.x + 200, s.y);
    frames(1);
    EXPECT_LT(distance(paddle(), first), 1e-3f);
    EXPECT_NEAR(back.x, T::user_paddle.start.x, 0.01f);
}

TEST_F(TouchDrag, TheRacketStaysUnderTheFingerUpDownAndSideways) {
    // Seen from the camera's resting place, the racket's centre is where the finger is, so
    // a press on the racket's picture does not jump it forward into a waiting ball, and a
    // finger moved up the screen moves the racket's picture as far, not half as far again.
    const Vec3 s = screen_of(middle_line());
    struct Case {
        float dx, dy;
    } cases[] = {{0, 0}, {0, -10}, {0, -30}, {0, 40}, {150, 0}, {-220, -20}, {90, 50}};
    for (const auto& c : cases) {
        finger(s.x + c.dx, s.y + c.dy);
        frames(1);
        rig.camera->set_position(T::camera.position);   // where the match put it
        rig.camera->set_rotation(Quat::euler_deg(T::camera.pitch_degrees, 0, 0));
        const Vec3 seen = screen_of(paddle());
        EXPECT_NEAR(seen.x, s.x + c.dx, 0.5f) << "finger moved " << c.dx << ", " << c.dy;
        EXPECT_NEAR(seen.y, s.y + c.dy, 0.5f) << "finger moved " << c.dx << ", " << c.dy;
    }
}

TEST_F(TouchDrag, ThePaddleStaysOnThePlayersSide) {
    struct Case {
        float x, y;
        const char* where;
    } cases[] = {
        {640, 120, "far up the screen, over the computer's half"},
        {640, 719, "at the bottom, far behind the end"},
        {0, 500, "far left"},
        {1279, 500, "far right"},
    };
    for (const auto& c : cases) {
        finger(c.x, c.y);
        frames(2);
        const Vec3 p = paddle();
        EXPECT_LE(p.z, -T::table.half_length + T::drag.paddle_inside_end + 1e-4f) << c.where;
        EXPECT_GE(p.z, -T::table.half_length - T::drag.paddle_behind_end - 1e-4f) << c.where;
        EXPECT_LE(std::fabs(p.x), T::table.half_width + T::drag.paddle_beside_table + 1e-4f) << c.where;
        EXPECT_NEAR(rig.drag->x_pos_collider->position().z, p.z, 1e-5) << c.where;
    }
}

}  // namespace
}  // namespace rf::test
