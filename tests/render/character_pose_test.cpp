// The seated figure's reactions: arms up for "isWin", hands on the head for "isLose", hands on
// the thighs at rest. (The blend between them is the animator's, tested with the engine.)
#include <gtest/gtest.h>

#include "platform/render/character_pose.h"

namespace rf {
namespace {

CharacterPose settled(bool win, bool lose) { return {win ? 1.f : 0.f, lose ? 1.f : 0.f}; }

TEST(CharacterPose, RestingHandsLieOnTheThighsBelowTheShoulders) {
    const auto hands = figure_hands(settled(false, false), 0);
    for (Vec3 h : {hands.left, hands.right}) {
        EXPECT_LT(h.y, 0.8f);
        EXPECT_GT(h.z, 0.1f);   // in front of the body, on the lap
    }
    EXPECT_LT(hands.left.x, 0);
    EXPECT_GT(hands.right.x, 0);
}

TEST(CharacterPose, AWinThrowsBothArmsAboveTheHead) {
    for (double t : {0.0, 0.13, 0.4}) {   // the arms pump, but stay up
        const auto hands = figure_hands(settled(true, false), t);
        EXPECT_GT(hands.left.y, hands.head.y + 0.1f);
        EXPECT_GT(hands.right.y, hands.head.y + 0.1f);
        EXPECT_LT(hands.left.x, hands.head.x - 0.1f);   // spread in a V
        EXPECT_GT(hands.right.x, hands.head.x + 0.1f);
    }
}

TEST(CharacterPose, ALossPutsBothHandsOnTheHead) {
    const auto hands = figure_hands(settled(false, true), 0.2);
    for (Vec3 h : {hands.left, hands.right}) EXPECT_LT(distance(h, hands.head), 0.2f);
}

TEST(CharacterPose, TheFigureStandsOnItsOriginAndFitsItsHeight) {
    float lowest = 1e9f, highest = -1e9f;
    for (const FigurePart& part : pose_figure(settled(false, false), 0)) {
        // The unit shapes span -0.5..0.5; check every corner of each part.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 p = part.transform.transform_point({x, y, z});
                    lowest = std::min(lowest, p.y);
                    highest = std::max(highest, p.y);
                }
    }
    EXPECT_NEAR(lowest, 0, 0.02f);
    EXPECT_NEAR(highest, kFigureHeight, 0.08f);
}

}  // namespace
}  // namespace rf
