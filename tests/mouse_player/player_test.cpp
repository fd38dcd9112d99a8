// The mouse player's hand and its referee, fed with sights made up in the test: what a person's
// limits mean (it answers a reaction time late, at a bounded speed) and what counts as a serve
// seen, met and returned over the net.
#include <gtest/gtest.h>

#include <cmath>

#include "hand.h"
#include "referee.h"

namespace mp = mouse_player;

namespace {

constexpr double kStep = 1.0 / 100;   // a hundred looks a second

mp::Blob blob_at(float x, float y, float r) {
    mp::Blob b;
    b.x = x;
    b.y = y;
    b.left = int(std::lround(x - r));
    b.right = int(std::lround(x + r)) - 1;
    b.top = int(std::lround(y - r));
    b.bottom = int(std::lround(y + r)) - 1;
    b.count = int(3.14159f * r * r);
    return b;
}

mp::Sight sight_at(double t) {
    mp::Sight s;
    s.t = t;
    s.width = 1280;
    s.height = 720;
    s.racket = blob_at(640, 460, 75);
    return s;
}

mp::Frame blank_frame() {
    mp::Frame f;
    f.width = 1280;
    f.height = 720;
    f.pixels.assign(std::size_t(f.width) * std::size_t(f.height), 0x101010);
    return f;
}

/// A table with the ball waiting for the computer's serve at the far end.
mp::Sight waiting_at(double t) {
    mp::Sight s = sight_at(t);
    s.ball = blob_at(640, 250, 4);
    return s;
}

/// The hand, holding its racket at (640, 460).
struct HandAtTable {
    mp::Hand hand{mp::HandLimits{}};
    double t = 0;
    float x = 640, y = 460;
    bool pressed = true;

    mp::HandMove look(mp::Sight s) {
        s.pointer_x = x;
        s.pointer_y = y;
        s.pressed = pressed;
        const mp::HandMove m = hand.step(s);
        x = m.x;
        y = m.y;
        if (m.release && !m.press) pressed = false;
        if (m.press && !m.release) pressed = true;
        t += kStep;
        return m;
    }
};

}  // namespace

TEST(Hand, ItAnswersABallOnlyAReactionTimeLaterAndAtAHandsSpeed) {
    HandAtTable h;
    for (int i = 0; i < 100; ++i) h.look(waiting_at(h.t));   // a second of the computer's serve waiting
    // A ball comes from the far end, straight at the right side.
    const double start = h.t;
    float fastest = 0;
    double first_move = -1;
    for (int i = 0; i < 80; ++i) {
        mp::Sight s = sight_at(h.t);
        const float k = float(h.t - start);
        s.ball = blob_at(700 + 200 * k, 250 + 250 * k, 4 + 8 * k);
        const float before = h.x;
        h.look(s);
        fastest = std::max(fastest, std::abs(h.x - before));
        if (first_move < 0 && std::abs(h.x - 640) > 0.5f) first_move = h.t - start;
    }
    ASSERT_GT(first_move, 0) << "the hand never went for the ball";
    EXPECT_GE(first_move, mp::HandLimits{}.reaction);
    EXPECT_LE(fastest, mp::HandLimits{}.max_speed * kStep * 1.01f);
    EXPECT_GT(h.x, 700) << "it went the ball's way";
}

TEST(Hand, ItClicksAPanelsButtonButNotInTheMiddleOfARally) {
    HandAtTable h;
    for (int i = 0; i < 100; ++i) h.look(waiting_at(h.t));
    // The ball in flight, and a note comes up at the left with its button.
    for (int i = 0; i < 60; ++i) {
        mp::Sight s = sight_at(h.t);
        s.ball = blob_at(700, 250 + 300 * float(i) / 60, 4 + 4 * float(i) / 60);
        s.buttons.main.push_back(blob_at(166, 316, 30));
        h.look(s);
        ASSERT_TRUE(h.pressed) << "it let go of the racket while the ball was on its way";
    }
    // The point is over, the ball gone: now it goes and clicks.
    bool clicked = false;
    for (int i = 0; i < 300 && !clicked; ++i) {
        mp::Sight s = sight_at(h.t);
        s.buttons.main.push_back(blob_at(166, 316, 30));
        const mp::HandMove m = h.look(s);
        clicked = m.press && m.release;
    }
    EXPECT_TRUE(clicked);
    EXPECT_NEAR(h.x, 166, 4);
    EXPECT_NEAR(h.y, 316, 4);
}

TEST(Referee, AServeSeenMetAndSentBeyondTheNetIsCountedOnce) {
    mp::Referee referee;
    const mp::Frame frame = blank_frame();
    double t = 0;
    auto watch = [&](std::optional<mp::Blob> ball) {
        mp::Sight s = sight_at(t);
        s.ball = ball;
        referee.watch(s, frame);
        t += kStep;
    };
    for (int i = 0; i < 60; ++i) watch(blob_at(640, 250, 4));   // waits at the far end
    for (int i = 0; i < 50; ++i) {                               // comes to the racket
        const float k = float(i) / 50;
        watch(blob_at(640 + 40 * k, 250 + 200 * k, 4 + 7 * k));
    }
    for (int i = 0; i < 50; ++i) {                               // and goes back, far
        const float k = float(i) / 50;
        watch(blob_at(680, 450 - 200 * k, 11 - 7 * k));
    }
    const mp::Tally& tally = referee.tally();
    EXPECT_EQ(tally.computer_serves, 1);
    EXPECT_EQ(tally.serves_met, 1);
    EXPECT_EQ(tally.serve_returns_over, 1);
    EXPECT_EQ(tally.player_serves, 0);
    EXPECT_EQ(tally.player_points + tally.computer_points, 0);
}

TEST(Referee, AServeThatGetsPastTheRacketIsSeenButNotMet) {
    mp::Referee referee;
    const mp::Frame frame = blank_frame();
    double t = 0;
    for (int i = 0; i < 110; ++i) {
        mp::Sight s = sight_at(t);
        const float k = std::max(0.f, float(i - 60) / 50);
        s.ball = blob_at(640 + 300 * k, 250 + 400 * k, 4 + 12 * k);   // past the racket, out of the picture
        referee.watch(s, frame);
        t += kStep;
    }
    EXPECT_EQ(referee.tally().computer_serves, 1);
    EXPECT_EQ(referee.tally().serves_met, 0);
    EXPECT_EQ(referee.tally().serve_returns_over, 0);
}
