// The UI pass, drawn into an offscreen window: texts in their colour runs, sprites, sliders,
// buttons that look disabled when they are, and presses from real window events: a press and
// release on a button clicks it, anything else does not, and typing fills an input field.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "desktop_test_support.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

GameObject& widget(Engine& e, const char* name, UiRect r, GameObject* parent = nullptr) {
    auto& o = e.create(name, parent);
    o.set_ui_rect(r);
    return o;
}

// A blend of red and white such as (1, 0.5, 0.5) falls in neither range, so soft glyph edges count
// for neither colour.
bool reddish(Rgb c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
bool whitish(Rgb c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

// Events are pushed into SDL's queue and have no effect until step() pumps them, so a test chooses
// which events share a frame by where it calls step().
class UiRenderTest : public ::testing::Test {
protected:
    void push_mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their window and position in
        // different members, so the type decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(f.shell().window().sdl());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(f.shell().window().sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    /// One frame of the desktop loop: events, the game's frame, drawing.
    Picture step() {
        // Events are pumped before the frame so that this frame already reacts to them, and
        // drawing comes last so that the picture shows the result.
        f.shell().pump_events(f.engine());
        f.engine().frame(1.0 / 60);
        return f.draw();
    }
    // Press and release go into separate steps, so the button sees the pointer down in one frame
    // and up in the next.
    void tap(int x, int y) {
        push_mouse(SDL_MOUSEMOTION, x, y);
        push_mouse(SDL_MOUSEBUTTONDOWN, x, y);
        step();
        push_mouse(SDL_MOUSEBUTTONUP, x, y);
        step();
    }
    // Adds a button to the running scene; the tests load an empty scene first. The counter is
    // captured by reference, so it must outlive the frames in which a click can come.
    Button& button(const char* name, UiRect r, int& clicks) {
        auto& o = widget(f.engine(), name, r);
        o.add<Image>();
        auto& b = o.add<Button>();
        b.on_click.push_back([&clicks] { ++clicks; });
        return b;
    }
    test::ShellFixture f;
};

TEST_F(UiRenderTest, TextsShowTheirColourRuns) {
    f.load([](Engine& e) {
        auto& t = widget(e, "Score", {200, 300, 880, 120}).add<Text>();
        t.text = "<color=#ff2020ff>RRRRR</color> WWWWW";
        t.font_size = 80;
    });
    const Picture p = f.draw();
    // Every red pixel lies left of every white one: the tagged run comes first.
    int red = 0, white = 0, red_right_end = -1, white_left_end = 1280;
    // The two ends start just outside the canvas, at -1 and 1280, so the first matching pixel
    // replaces them.
    for (int y = 300; y < 420; ++y)
        for (int x = 200; x < 1080; ++x) {
            const Rgb c = p.at(x, y);
            if (reddish(c)) {
                ++red;
                red_right_end = std::max(red_right_end, x);
            } else if (whitish(c)) {
                ++white;
                white_left_end = std::min(white_left_end, x);
            }
        }
    // These counts must hold for the order check to mean anything: with no pixels found, -1 is
    // less than 1280 and it would pass on an empty picture.
    EXPECT_GT(red, 400);
    EXPECT_GT(white, 400);
    EXPECT_LT(red_right_end, white_left_end);
    // Nothing outside the text's rectangle.
    EXPECT_EQ(p.count(0, 0, 1280, 280, whitish) + p.count(0, 440, 1280, 720, whitish), 0);
}

TEST_F(UiRenderTest, ATypedNameIsShownLiterallyTagsAndAll) {
    f.load([](Engine& e) {
        auto& t = widget(e, "Name", {200, 300, 880, 120}).add<Text>();
        t.text = "<color=#ff2020ff>RRRRR</color>";
        // With rich off the tag is plain text: no red may appear anywhere, and the letters keep
        // the default white.
        t.rich = false;
        t.font_size = 40;
    });
    const Picture p = f.draw();
    EXPECT_EQ(p.count(0, 0, 1280, 720, reddish), 0);
    EXPECT_GT(p.count(200, 300, 1080, 420, whitish), 200);
}

TEST_F(UiRenderTest, ImagesShowTheirSpritesTinted) {
    auto sprite = std::make_shared<Sprite>();
    auto tex = std::make_shared<Texture>("magenta", 8, 8);
    // Magenta has no green, and the tint halves red alone: (1, 0, 1) times (0.5, 1, 1) gives (0.5,
    // 0, 1), so red tells the tinted image from the plain one.
    tex->fill({1, 0, 1, 1});
    sprite->texture = tex;
    f.load([&](Engine& e) {
        widget(e, "Plain", {100, 100, 200, 200}).add<Image>().sprite = sprite;
        auto& tinted = widget(e, "Tinted", {500, 100, 200, 200}).add<Image>();
        tinted.sprite = sprite;
        tinted.color = {0.5f, 1, 1, 1};
        widget(e, "NoSprite", {900, 100, 200, 200}).add<Image>().color = {0, 1, 0, 1};
    });
    const Picture p = f.draw();
    // The means are taken 20 pixels inside the 200-pixel squares, which keeps their edges out.
    const Rgb plain = p.mean(120, 120, 280, 280), tinted = p.mean(520, 120, 680, 280), flat = p.mean(920, 120, 1080, 280);
    EXPECT_NEAR(plain.r, 1, 0.02f);
    EXPECT_NEAR(plain.g, 0, 0.02f);
    EXPECT_NEAR(plain.b, 1, 0.02f);
    EXPECT_NEAR(tinted.r, 0.5f, 0.03f);
    EXPECT_NEAR(flat.g, 1, 0.02f);
}

TEST_F(UiRenderTest, ASliderFillsToItsValue) {
    f.load([](Engine& e) { widget(e, "FillBar", {240, 600, 800, 40}).add<Slider>().set_value(0.25f); });
    const Picture p = f.draw();
    // Green must also lead red by 0.2, so a white or grey part of the slider is not counted.
    auto green = [](Rgb c) { return c.g > 0.5f && c.g > c.r + 0.2f; };
    // A quarter of 800 is 200, so the fill runs from x 240 to 440. The first area lies inside it;
    // the second starts at 480, which leaves 40 pixels of slack past the end.
    EXPECT_GT(p.count(250, 605, 430, 635, green), 2000);   // the first quarter
    EXPECT_EQ(p.count(480, 600, 1040, 640, green), 0);
}

TEST_F(UiRenderTest, ADisabledButtonLooksDimmed) {
    int clicks = 0;
    f.load([](Engine&) {});
    button("Open", {100, 100, 300, 150}, clicks);
    button("Locked", {600, 100, 300, 150}, clicks).interactable = false;
    const Picture p = step();
    // Both buttons have the same untouched Image, so the difference in brightness comes from
    // interactable.
    EXPECT_GT(p.mean(120, 120, 380, 230).luminance(), 0.95f);
    EXPECT_LT(p.mean(620, 120, 880, 230).luminance(), 0.6f);
}

TEST_F(UiRenderTest, APressAndReleaseOnAButtonClicksItOnce) {
    int clicks = 0;
    f.load([](Engine&) {});
    button("Play", {100, 100, 300, 150}, clicks);
    step();
    tap(250, 175);
    EXPECT_EQ(clicks, 1);
    // One more frame without input shows that the click is not reported again.
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRenderTest, AClickFindsTheButtonInAWindowOfAnyShape) {
    test::ShellFixture wide(960, 720);   // the canvas at 0.75 scale, 90 px bars above and below
    int clicks = 0;
    wide.load([&](Engine& e) {
        auto& o = widget(e, "Play", {100, 100, 300, 150});
        o.add<Button>().on_click.push_back([&clicks] { ++clicks; });
    });
    SDL_Event e{};
    // The fixture's own f has a window too, so the events must carry the id of the wide one.
    const Uint32 window = SDL_GetWindowID(wide.shell().window().sdl());
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        e = {};
        e.type = type;
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        // Canvas point (250, 175), the button's centre, becomes window point (187, 221): 250 *
        // 0.75 is 187.5, and 90 + 175 * 0.75 is 221.25, both cut to whole pixels.
        e.button.x = int(250 * 0.75f);
        e.button.y = int(90 + 175 * 0.75f);
        SDL_PushEvent(&e);
        wide.shell().pump_events(wide.engine());
        wide.engine().frame(1.0 / 60);
        wide.draw();
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRenderTest, PressingOneButtonAndLettingGoOverAnotherClicksNeither) {
    int a = 0, b = 0;
    f.load([](Engine&) {});
    button("A", {100, 100, 300, 150}, a);
    button("B", {600, 100, 300, 150}, b);
    step();
    push_mouse(SDL_MOUSEBUTTONDOWN, 250, 175);
    step();
    // Motion and release share one step, so by the frame that sees the release the pointer is
    // already over B, whose centre is x 750.
    push_mouse(SDL_MOUSEMOTION, 750, 175);
    push_mouse(SDL_MOUSEBUTTONUP, 750, 175);
    step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(UiRenderTest, APanelOverAButtonAndADisabledButtonTakeNoClick) {
    int behind = 0, locked = 0;
    f.load([](Engine&) {});
    button("Pause", {100, 100, 300, 150}, behind);
    // The panel is created after the button, so it lies on top, and it covers x 0 to 640, which
    // includes the tap at 250. Being half see-through does not let the press pass.
    widget(f.engine(), "PausePanel", {0, 0, 640, 720}).add<Image>().color = {0, 0, 0, 0.5f};
    // This button starts at x 800, clear of the panel, so only interactable can stop its click.
    button("Level5", {800, 100, 300, 150}, locked).interactable = false;
    step();
    tap(250, 175);
    tap(950, 175);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(locked, 0);
}

TEST_F(UiRenderTest, TypingIntoAFieldSetsItsTextWithinItsLimit) {
    std::string ended;
    f.load([&](Engine& e) {
        auto& o = widget(e, "NameField", {340, 300, 600, 80});
        auto& field = o.add<InputField>();
        field.character_limit = 6;
        field.on_end_edit = [&](const std::string& t) { ended = t; };
    });
    step();
    tap(640, 340);
    for (int i = 0; i < 3; ++i) step();   // the field takes the keyboard
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(f.shell().window().sdl());
    // The whole word arrives as one text event, so the limit has to cut inside it: of nine letters
    // the first six, "Baller", stay.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ballerina");
    SDL_PushEvent(&text);
    step();
    step();
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event key{};
        key.type = type;
        key.key.windowID = text.text.windowID;
        key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.sym = SDLK_RETURN;
        key.key.keysym.scancode = SDL_SCANCODE_RETURN;
        SDL_PushEvent(&key);
        step();
    }
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(f.engine().find("NameField")->get<InputField>()->text(), "Baller");
    EXPECT_EQ(ended, "Baller");
    // Enter went to the field, not to the game as a key.
    EXPECT_FALSE(f.engine().input().key_held("Return"));
}

}  // namespace
}  // namespace rf
