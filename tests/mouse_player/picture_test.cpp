// What the mouse player finds in a picture: drawn pictures with the game's colours, and the
// look-alikes beside them that it must not take for the ball, the racket or a button.
#include <gtest/gtest.h>

#include <cmath>

#include "ball_track.h"
#include "picture.h"

namespace mp = mouse_player;

namespace {

constexpr std::uint32_t kTable = 0x37639c;      // the table's blue under the lights
constexpr std::uint32_t kFloor = 0x87423a;      // the floor's red-brown
constexpr std::uint32_t kBall = 0xffaa50;       // the lit orange of the ball
constexpr std::uint32_t kSkin = 0xffe2be;       // the opponent's hand
constexpr std::uint32_t kRacket = 0x5f2121;     // the player's racket, opaque
constexpr std::uint32_t kRacketSeenThrough = 0x552842;
constexpr std::uint32_t kButton = 0x2f7bea;
constexpr std::uint32_t kQuietButton = 0x3b4560;

mp::Frame picture(std::uint32_t background) {
    mp::Frame f;
    f.width = 640;
    f.height = 360;
    f.pixels.assign(std::size_t(f.width) * std::size_t(f.height), background);
    return f;
}

void disc(mp::Frame& f, float cx, float cy, float r, std::uint32_t colour) {
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (std::hypot(x - cx, y - cy) <= r) f.pixels[std::size_t(y) * std::size_t(f.width) + std::size_t(x)] = colour;
}

void box(mp::Frame& f, int x0, int y0, int w, int h, std::uint32_t colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) f.pixels[std::size_t(y) * std::size_t(f.width) + std::size_t(x)] = colour;
}

}  // namespace

TEST(Picture, TheBallIsFoundAndNotTheHandBesideItNorABigOrangeFace) {
    mp::Frame f = picture(kTable);
    disc(f, 300, 150, 5, kBall);
    disc(f, 312, 150, 6, kSkin);       // the opponent's hand right beside it
    disc(f, 550, 100, 30, kBall);      // a chat picture: orange, but far too big
    box(f, 0, 300, 640, 60, kFloor);
    const auto ball = mp::find_ball(f);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->x, 300, 0.5);
    EXPECT_NEAR(ball->y, 150, 0.5);
    EXPECT_NEAR(mp::ball_radius(*ball), 5, 0.6);
}

TEST(Picture, NoBallInAPictureWithoutOneAndNoneInTheScoreBar) {
    mp::Frame f = picture(kTable);
    box(f, 0, 200, 640, 160, kFloor);
    disc(f, 100, 20, 6, kBall);        // the coin in the score bar
    EXPECT_FALSE(mp::find_ball(f));
}

TEST(Picture, AHalfCoveredBallKeepsItsSize) {
    mp::Frame f = picture(kTable);
    disc(f, 300, 150, 8, kBall);
    box(f, 280, 150, 40, 20, 0x969696);   // the net over its lower half
    const auto ball = mp::find_ball(f);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(mp::ball_radius(*ball), 8, 1.5);
}

TEST(Picture, TheRacketIsFoundOpaqueOrSeenThroughButNotTheFloor) {
    for (const std::uint32_t look : {kRacket, kRacketSeenThrough}) {
        mp::Frame f = picture(kTable);
        box(f, 0, 280, 640, 80, kFloor);
        disc(f, 320, 240, 40, look);
        disc(f, 320, 240, 10, 0xe0e0e0);   // its logo
        const auto racket = mp::find_racket(f);
        ASSERT_TRUE(racket) << std::hex << look;
        EXPECT_NEAR(racket->x, 320, 3);
        EXPECT_NEAR(racket->y, 240, 3);
        EXPECT_NEAR(racket->box_width(), 80, 8);
    }
}

TEST(Picture, ARedChatFaceUpBesideTheWallIsNotTheRacketAtTheNet) {
    mp::Frame f = picture(kTable);
    disc(f, 320, 160, 24, kRacket);        // the racket pushed up to the net, seen small
    disc(f, 550, 95, 27, 0xa02222);        // a red face a little bigger, high up at the right
    const auto racket = mp::find_racket(f);
    ASSERT_TRUE(racket);
    EXPECT_NEAR(racket->x, 320, 3);
}

TEST(Picture, APanelsButtonIsClickedButAResultPanelIsToldApart) {
    mp::Frame f = picture(kTable);
    box(f, 240, 200, 160, 32, kButton);
    mp::Buttons b = mp::find_buttons(f);
    ASSERT_EQ(b.main.size(), 1u);
    EXPECT_NEAR(b.main[0].x, 319.5, 0.5);
    EXPECT_FALSE(b.is_result_panel());

    box(f, 240, 240, 160, 32, kQuietButton);
    b = mp::find_buttons(f);
    EXPECT_TRUE(b.is_result_panel());
}

TEST(Picture, TheScoreMarksChangeWithTheNumberOnlyOnItsSideAndNotWhenDimmed) {
    mp::Frame f = picture(0x0b0f1a);
    const auto before_left = mp::score_marks(f, false), before_right = mp::score_marks(f, true);
    box(f, 640 * 42 / 100, 12, 10, 14, 0xffffff);   // a digit in the player's number
    EXPECT_NE(mp::score_marks(f, false), before_left);
    EXPECT_EQ(mp::score_marks(f, true), before_right);

    // A panel over the match dims the whole screen: the number reads the same.
    mp::Frame dimmed = f;
    for (std::uint32_t& p : dimmed.pixels) p = (p >> 1) & 0x7f7f7f;
    EXPECT_EQ(mp::score_marks(dimmed, false), mp::score_marks(f, false));
}

TEST(BallTrack, AStraightFlightGivesItsRatesAndAWaitingBallIsStill) {
    std::deque<mp::Sight> history;
    for (int i = 0; i < 10; ++i) {
        mp::Sight s;
        s.t = i * 0.02;
        s.width = 640;
        s.height = 360;
        mp::Blob b;
        b.x = 320 + 100 * float(s.t);
        b.y = 150;
        b.count = int(3.14159 * 36);
        b.left = int(b.x) - 6;
        b.right = int(b.x) + 5;
        b.top = 144;
        b.bottom = 155;
        s.ball = b;
        history.push_back(s);
    }
    const auto m = mp::ball_motion(history, 0.18, 0.2);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->vx, 100, 1);
    EXPECT_NEAR(m->vy, 0, 1e-3);
    EXPECT_FALSE(m->still);
    EXPECT_NEAR(m->lateral_rate, 100 / 6.0, 0.5);

    for (auto& s : history) s.ball->x = 320;
    const auto waiting = mp::ball_motion(history, 0.18, 0.2);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->still);
    EXPECT_FALSE(mp::ball_motion(history, 0.18, 0.2, 20)) << "too few sights to judge";
}
