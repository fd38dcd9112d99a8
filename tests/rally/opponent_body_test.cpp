// The computer's player holds its racket wherever the racket goes, and has no body for the ball.
#include <string>

#include "platform/engine/renderable.h"
#include "match_fixture.h"

namespace rf::test {
namespace {

using OpponentBodyTest = MatchTest;

// The tolerance applies to the straight distance between two points, not to each axis.
constexpr float kNear = 2e-3f;

/// The far end of a laid limb (a unit cylinder along its own y, `size.y` long).
Vec3 limb_end(const GameObject& limb, float sign) {
    // The position is the limb's centre, so each end lies half its length away along its up axis:
    // a limb 0.4 long ends 0.2 from the centre. A sign of 1 gives the upper end, -1 the lower.
    return limb.position() + limb.up() * (sign * limb.get<MeshRenderer>()->size.y * 0.5f);
}

void expect_near(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_LT(distance(a, b), kNear) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                     << b.y << ", " << b.z << ")";
}

TEST_F(OpponentBodyTest, TheArmRunsFromTheShoulderToTheHandOnTheRacketWhereverTheRacketGoes) {
    // This must come before start_match, which reads it. The racket then keeps the scene's own
    // pitch and turn, and the grip is checked on a tilted racket.
    flat_paddles = false;
    start_match();
    GameObject& figure = *engine.find("Opponent");
    GameObject& hand = *engine.find_any("OpponentHand");
    GameObject& upper = *engine.find_any("OpponentUpperArm");
    GameObject& fore = *engine.find_any("OpponentForearm");
    // As the racket's child the hand is carried along by it, while the two arm pieces have to be
    // laid anew to meet it.
    ASSERT_EQ(hand.parent(), rig.ai_paddle);

    struct Case {
        const char* what;
        Vec3 racket;
    };
    const Case cases[] = {
        {"middle", T::ai_paddle.start},
        {"far left wing", {-1.8f, 1.85f, 2.75f}},
        {"far right wing", {1.8f, 1.85f, 2.75f}},
        {"low", {0.6f, 1.4f, 2.75f}},
        {"high", {-0.4f, 2.4f, 2.75f}},
    };
    for (const Case& c : cases) {
        rig.ai_paddle->set_position(c.racket);
        frames(2);
        // The grip is a point in the racket's own space. It is converted after the frames have
        // run, from where the racket is then, so any movement during those frames does not upset
        // the comparison.
        const Vec3 grip = rig.ai_paddle->transform_point(T::opponent.grip);
        expect_near(hand.position(), grip, std::string(c.what) + " hand on the grip");
        expect_near(limb_end(fore, 1), grip, std::string(c.what) + " forearm reaches the hand");
        // The forearm's lower end has to meet the upper arm's far end, which makes the chain
        // shoulder, elbow, hand without a gap.
        expect_near(limb_end(fore, -1), limb_end(upper, 1), std::string(c.what) + " elbow joins the arm");
        expect_near(limb_end(upper, -1), figure.transform_point(T::opponent.shoulder), std::string(c.what) + " shoulder");
        // Fixed lengths show that the arm reaches each place by bending at the elbow, not by
        // stretching.
        EXPECT_NEAR(upper.get<MeshRenderer>()->size.y, T::opponent.upper_arm, 1e-4f) << c.what;
        EXPECT_NEAR(fore.get<MeshRenderer>()->size.y, T::opponent.forearm, 1e-4f) << c.what;
        // It stays behind its end of the table, out of the ball's way.
        EXPECT_GT(figure.position().z, T::table.half_length + 0.5f) << c.what;
    }
}

TEST_F(OpponentBodyTest, NoPartOfTheFigureHasABody) {
    start_match();
    GameObject& figure = *engine.find("Opponent");
    // Without this the loop below would pass on a figure that has no parts.
    ASSERT_GT(figure.children().size(), 5u);
    for (const GameObject* part : figure.children()) {
        EXPECT_EQ(part->collider(), nullptr) << part->name();
        EXPECT_EQ(part->rigidbody(), nullptr) << part->name();
    }
    // The hand hangs under the racket, so the loop over the figure's children does not reach it
    // and it is checked separately.
    const GameObject& hand = *engine.find_any("OpponentHand");
    EXPECT_EQ(hand.collider(), nullptr);
    EXPECT_EQ(figure.collider(), nullptr);
}

}  // namespace
}  // namespace rf::test
