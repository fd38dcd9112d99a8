// What the player sees: the whole table, both ends and the net, stays on the screen wherever
// the racket goes, and the racket never hides the ball (it turns see-through in front of it).
#include <cmath>

#include "match_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderable.h"

namespace rf::test {
namespace {

class MatchView : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        flat_paddles = false;
        start_match();
    }
    Vec3 screen_of(Vec3 world) const {
        return engine.main_camera()->world_to_screen_point(world, kCanvasWidth, kCanvasHeight);
    }
    float racket_alpha() const { return rig.user_racket_face->get<MeshRenderer>()->material->color.a; }
};

TEST_F(MatchView, TheWholeTableStaysInViewWhereverTheRacketGoes) {
    park_ball();
    for (float pointer_x : {0.f, 1279.f, 640.f}) {
        engine.input().set_pointer(pointer_x, 560);
        engine.input().set_pointer_button(true);
        frames(300);   // the camera has long caught up with the racket
        for (float sx : {-1.f, 1.f}) {
            for (float sz : {-1.f, 1.f}) {
                const Vec3 corner{sx * T::table.half_width, T::table.top, sz * T::table.half_length};
                const Vec3 s = screen_of(corner);
                EXPECT_GT(s.z, 0) << "pointer x " << pointer_x;
                EXPECT_TRUE(s.x >= 0 && s.x <= kCanvasWidth && s.y >= 0 && s.y <= kCanvasHeight)
                    << "pointer x " << pointer_x << ": corner " << sx << "," << sz << " at " << s.x << "," << s.y;
            }
            const Vec3 net_end = screen_of({sx * T::table.net_half_width(), T::table.net_top(), 0});
            EXPECT_TRUE(net_end.x >= 0 && net_end.x <= kCanvasWidth) << "pointer x " << pointer_x;
        }
    }
}

TEST_F(MatchView, TheRacketWaitsBesideTheBallAtTheFirstServe) {
    // Nothing of the racket lies between the eye and the waiting ball: the ball is drawn whole
    // and undimmed, and the racket is solid.
    frames(1);
    const Vec3 ball = screen_of(rig.ball->position());
    const Vec3 racket = screen_of(rig.user_paddle->position());
    const Vec3 racket_edge = screen_of(rig.user_paddle->position() - rig.user_paddle->right() * T::user_paddle.half_extents.x);
    const float ball_radius_px = screen_of(rig.ball->position() + Vec3{T::ball.radius, 0, 0}).x - ball.x;
    EXPECT_GT(std::fabs(ball.x - racket.x), std::fabs(racket_edge.x - racket.x) + ball_radius_px);
    EXPECT_FLOAT_EQ(racket_alpha(), 1);
}

TEST_F(MatchView, TheRacketTurnsSeeThroughOnlyWhileTheBallIsBehindIt) {
    // The racket held right in front of the waiting ball.
    rig.user_paddle->set_position({rig.ball->position().x, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    EXPECT_LT(racket_alpha(), 0.5f);
    for (GameObject* logo_holder : rig.user_racket_face->children())
        for (GameObject* logo : logo_holder->children())
            if (auto* look = logo->get<MeshRenderer>()) {
                EXPECT_LT(look->material->color.a, 0.5f) << logo->name();
            }
    park_ball();
    frames(1);
    EXPECT_FLOAT_EQ(racket_alpha(), 1);
}

TEST_F(MatchView, TheDrawnRacketLeansIntoASidewaysSwingAndEasesBack) {
    park_ball();
    frames(30);
    auto face_sideways = [&] { return dot(rig.user_racket_face->forward(), rig.user_paddle->right()); };
    EXPECT_NEAR(face_sideways(), 0, 1e-3f);
    for (float sign : {1.f, -1.f}) {
        // A swing across: the face turns toward the side the racket goes to...
        const Vec3 from = rig.user_paddle->position();
        for (int i = 1; i <= 6; ++i) {
            rig.user_paddle->set_position(from + Vec3{sign * 0.12f * float(i), 0, 0});
            frames(1);
        }
        EXPECT_GT(face_sideways() * sign, std::sin(8 * 3.14159265f / 180)) << sign;
        // ...while the body, whose turn decides the hits, keeps the turn the rules give it.
        const Quat rule_turn = Quat::euler_deg(0, 0, rig.user_paddle->position().x * Human_Player::kTiltPerUnit);
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 0, 1}})
            EXPECT_NEAR(dot(rig.user_paddle->local_rotation().rotate(axis), rule_turn.rotate(axis)), 1, 1e-5f);
        // Held still, it eases back within a second.
        frames(40);
        EXPECT_NEAR(face_sideways(), 0, 0.02f) << sign;
    }
}

}  // namespace
}  // namespace rf::test
