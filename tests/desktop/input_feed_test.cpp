// Window events as the game's input: the pointer in canvas pixels whatever the window's size,
// one finger at a time, keys by the game's names, and nothing of the keyboard while typing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/input_feed.h"
#include "platform/render/canvas_layout.h"
#include "platform/engine/input.h"

namespace rf {
namespace {

SDL_Event mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(InputFeed, ThePointerLandsOnTheCanvasWhateverTheWindowSize) {
    struct Case {
        float window_w, window_h;
        int x, y;
        float canvas_x, canvas_y;
    };
    const Case cases[] = {
        {1280, 720, 1000, 500, 1000, 500},
        {640, 360, 500, 250, 1000, 500},
        {960, 720, 480, 90 + 270, 640, 360},   // letterboxed: 90 px bars above and below
    };
    for (const Case& c : cases) {
        InputFeed feed;
        Input input;
        const CanvasLayout layout = CanvasLayout::fit(c.window_w, c.window_h);
        EXPECT_TRUE(feed.feed(mouse_button(true, c.x, c.y), layout, input, false));
        input.latch();
        EXPECT_FLOAT_EQ(input.pointer().x, c.canvas_x);
        EXPECT_FLOAT_EQ(input.pointer().y, c.canvas_y);
        EXPECT_TRUE(input.pointer().held);
        EXPECT_TRUE(input.pointer().pressed);
    }
}

TEST(InputFeed, OnlyTheLeftButtonIsTheFinger) {
    InputFeed feed;
    Input input;
    const auto layout = CanvasLayout::fit(1280, 720);
    EXPECT_FALSE(feed.feed(mouse_button(true, 10, 10, SDL_BUTTON_RIGHT), layout, input, false));
    input.latch();
    EXPECT_FALSE(input.pointer().held);
}

TEST(InputFeed, TheFirstFingerDownIsThePointerAndASecondIsIgnored) {
    InputFeed feed;
    Input input;
    const auto layout = CanvasLayout::fit(640, 360);
    EXPECT_TRUE(feed.feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), layout, input, false));
    EXPECT_FALSE(feed.feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), layout, input, false));
    EXPECT_FALSE(feed.feed(finger(SDL_FINGERMOTION, 8, 0.95f, 0.95f), layout, input, false));
    EXPECT_TRUE(feed.feed(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), layout, input, false));
    input.latch();
    EXPECT_FLOAT_EQ(input.pointer().x, 960);
    EXPECT_FLOAT_EQ(input.pointer().y, 360);
    EXPECT_TRUE(input.pointer().held);
    // The mouse events SDL makes from the touch would move the pointer twice.
    EXPECT_FALSE(feed.feed(mouse_motion(10, 10, SDL_TOUCH_MOUSEID), layout, input, false));
    EXPECT_TRUE(feed.feed(finger(SDL_FINGERUP, 7, 0.75f, 0.5f), layout, input, false));
    input.latch();
    EXPECT_FALSE(input.pointer().held);
    EXPECT_TRUE(input.pointer().released);
    // Once the first finger is up, the next finger down takes over.
    EXPECT_TRUE(feed.feed(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), layout, input, false));
}

TEST(InputFeed, KeysGoByTheGamesNames) {
    struct Case {
        SDL_Keycode code;
        const char* name;
    };
    const Case cases[] = {{SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_a, "A"},   {SDLK_r, "R"},
                          {SDLK_z, "Z"},           {SDLK_0, "0"},           {SDLK_F1, "F1"}, {SDLK_F12, "F12"},
                          {SDLK_SPACE, "Space"},   {SDLK_RETURN, "Return"}, {SDLK_LSHIFT, ""}};
    for (const Case& c : cases) EXPECT_EQ(key_name(c.code), c.name);
}

TEST(InputFeed, KeysReachTheGameUnlessThePlayerIsTyping) {
    InputFeed feed;
    Input input;
    const auto layout = CanvasLayout::fit(1280, 720);
    feed.feed(key(true, SDLK_ESCAPE), layout, input, false);
    input.latch();
    EXPECT_TRUE(input.key_down("Escape"));

    // Typing a name with an R in it must not reload the match.
    EXPECT_FALSE(feed.feed(key(true, SDLK_r), layout, input, true));
    EXPECT_FALSE(feed.feed(key(false, SDLK_r), layout, input, true));
    input.latch();
    EXPECT_FALSE(input.key_down("R"));
    EXPECT_FALSE(input.key_up("R"));

    // Auto-repeat is not a new press; F11 belongs to the window.
    EXPECT_FALSE(feed.feed(key(true, SDLK_a, true), layout, input, false));
    EXPECT_FALSE(feed.feed(key(true, SDLK_F11), layout, input, false));
    feed.feed(key(false, SDLK_ESCAPE), layout, input, false);
    input.latch();
    EXPECT_TRUE(input.key_up("Escape"));
    EXPECT_FALSE(input.key_held("Escape"));
}

TEST(InputFeed, LosingFocusLetsGoOfThePointerAndTheKeys) {
    InputFeed feed;
    Input input;
    const auto layout = CanvasLayout::fit(1280, 720);
    feed.feed(mouse_button(true, 100, 100), layout, input, false);
    feed.feed(key(true, SDLK_ESCAPE), layout, input, false);
    input.latch();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(feed.feed(lost, layout, input, false));
    input.latch();
    EXPECT_FALSE(input.pointer().held);
    EXPECT_FALSE(input.key_held("Escape"));
    EXPECT_TRUE(input.key_up("Escape"));
    // The key's own release, when the window gets it late, is not a second one.
    EXPECT_FALSE(feed.feed(key(false, SDLK_ESCAPE), layout, input, false));
}

}  // namespace
}  // namespace rf
