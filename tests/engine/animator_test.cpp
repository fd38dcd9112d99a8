// An animator's weights follow its parameters in the update phase, over a fraction of a second
// of game time rather than at once, and hold while the game is paused.
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/engine/animator.h"

namespace rf::test {
namespace {

TEST(Animator, WeightsBlendTowardTheRaisedParametersInGameTime) {
    EngineFixture f;
    auto& animator = f.engine.create("Sitting Disbelief").add<Animator>();
    f.frames(1);
    animator.set_bool("isWin", true);
    f.frames(1);
    EXPECT_GT(animator.weight("isWin"), 0);
    EXPECT_LT(animator.weight("isWin"), 0.3f);
    EXPECT_EQ(animator.weight("isLose"), 0);
    f.frames(30);
    EXPECT_GT(animator.weight("isWin"), 0.95f);
    // Lowering the flag brings it back; a paused game (no game time) holds it.
    animator.set_bool("isWin", false);
    f.engine.set_time_scale(0);
    f.frames(10);
    EXPECT_GT(animator.weight("isWin"), 0.95f);
    f.engine.set_time_scale(1);
    f.frames(60);
    EXPECT_LT(animator.weight("isWin"), 0.01f);
}

}  // namespace
}  // namespace rf::test
