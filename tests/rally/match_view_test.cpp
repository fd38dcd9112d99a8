// What the player sees: the whole table, both ends and the net, stays on the screen wherever
// the racket goes, and the racket never hides the ball (it turns see-through in front of it).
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
    float racket_alpha() const { return rig.user_paddle->get<MeshRenderer>()->material->color.a; }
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

TEST_F(MatchView, TheRacketTurnsSeeThroughOnlyWhileTheBallIsBehindIt) {
    // The ball waits for the serve right behind the racket's start.
    frames(1);
    EXPECT_LT(racket_alpha(), 0.5f);
    for (GameObject* logo_holder : rig.user_paddle->children())
        for (GameObject* logo : logo_holder->children())
            if (auto* look = logo->get<MeshRenderer>()) {
                EXPECT_LT(look->material->color.a, 0.5f) << logo->name();
            }
    park_ball();
    frames(1);
    EXPECT_FLOAT_EQ(racket_alpha(), 1);
}

}  // namespace
}  // namespace rf::test
