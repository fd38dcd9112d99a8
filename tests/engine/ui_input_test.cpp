// What the pointer and typing do to the UI inside the engine's frame: a press and release on
// one button clicks it once, a press the UI takes never reaches game code, sliders follow a
// drag, a field takes the keyboard and keeps to its limit.
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/engine/ui.h"

namespace rf::test {
namespace {

/// Records what game code sees of the pointer in its update.
class PointerWatcher : public Component {
public:
    int held_frames = 0, presses = 0;
    void update() override {
        const Pointer& p = engine().input().pointer();
        held_frames += p.held;
        presses += p.pressed;
    }
};

class UiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        watcher = &engine.create("Game").add<PointerWatcher>();
        engine.frame(1.0 / 60);
    }
    GameObject& widget(const char* name, UiRect r, GameObject* parent = nullptr) {
        auto& o = engine.create(name, parent);
        o.set_ui_rect(r);
        return o;
    }
    Button& button(const char* name, UiRect r, int& clicks) {
        auto& b = widget(name, r).add<Button>();
        b.on_click.push_back([&clicks] { ++clicks; });
        return b;
    }
    void down(float x, float y) {
        engine.input().set_pointer(x, y);
        engine.input().set_pointer_button(true);
        engine.frame(1.0 / 60);
    }
    void move(float x, float y) {
        engine.input().set_pointer(x, y);
        engine.frame(1.0 / 60);
    }
    void up(float x, float y) {
        engine.input().set_pointer(x, y);
        engine.input().set_pointer_button(false);
        engine.frame(1.0 / 60);
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    Engine engine;
    PointerWatcher* watcher = nullptr;
};

TEST_F(UiInputTest, APressAndReleaseOnAButtonClicksItOnceInTheFrame) {
    int clicks = 0;
    button("Play", {100, 100, 200, 80}, clicks);
    down(150, 120);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(engine.ui().state(*engine.find("Play")).pressed);
    up(150, 120);
    EXPECT_EQ(clicks, 1);
    engine.frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    // A tap quicker than a frame still clicks.
    engine.input().set_pointer_button(true);
    engine.input().set_pointer_button(false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, PressesThatDoNotStartAndEndOnTheButtonClickNothing) {
    int a = 0, b = 0, locked = 0;
    button("A", {100, 100, 200, 80}, a);
    button("B", {500, 100, 200, 80}, b);
    button("Locked", {900, 100, 200, 80}, locked).interactable = false;
    down(150, 120);
    up(550, 120);   // let go over another button
    down(50, 400);
    up(150, 120);   // began outside every widget
    tap(950, 120);  // cannot be pressed now
    down(150, 120);
    engine.input().cancel_pointer();   // the window lost the pointer mid-press
    engine.frame(1.0 / 60);
    EXPECT_EQ(a + b + locked, 0);
    EXPECT_TRUE(engine.ui().state(*engine.find("Locked")).disabled);
}

TEST_F(UiInputTest, APressTheUiTakesIsNotSeenByGameCode) {
    int clicks = 0;
    button("PauseButton", {1180, 20, 40, 40}, clicks);
    widget("Panel", {0, 500, 400, 200}).add<Image>();
    widget("Caption", {400, 300, 400, 100}).add<Text>().text = "labels never block";
    struct Case {
        const char* where;
        float x, y;
        bool game_sees_it;
    } cases[] = {
        {"a button", 1200, 50, false},
        {"a panel's image", 100, 600, false},
        {"a text", 500, 350, true},
        {"the open field", 640, 200, true},
    };
    for (const Case& c : cases) {
        watcher->held_frames = watcher->presses = 0;
        down(c.x, c.y);
        move(c.x + 30, c.y + 10);   // dragging off the widget keeps the press the UI's
        up(c.x + 30, c.y + 10);
        EXPECT_EQ(watcher->presses > 0, c.game_sees_it) << c.where;
        EXPECT_EQ(watcher->held_frames > 0, c.game_sees_it) << c.where;
    }
    EXPECT_EQ(clicks, 0);   // let go off the button
    // The next press, on the open field, is the game's again at once.
    watcher->presses = 0;
    down(640, 200);
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(UiInputTest, ASliderFollowsItsDragWithinZeroToOne) {
    auto& slider = widget("Volume", {100, 100, 400, 40}).add<Slider>();
    down(200, 120);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    move(400, 300);   // off the slider, the drag goes on
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    move(900, 120);
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    up(900, 120);
    move(100, 120);
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
}

TEST_F(UiInputTest, ATappedFieldTakesTheTypingWithinItsLimit) {
    std::string ended;
    auto& field = widget("NameField", {100, 100, 400, 60}).add<InputField>();
    field.character_limit = 6;
    field.on_end_edit = [&](const std::string& t) { ended = t; };
    EXPECT_FALSE(engine.ui().typing());
    engine.input().type_text("ignored");   // nothing has the keyboard yet
    tap(200, 120);
    ASSERT_TRUE(engine.ui().typing());
    EXPECT_TRUE(engine.ui().state(field.object()).focused);
    engine.input().type_text("Zoë Smith");
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.ui().edit_text(), "Zoë Sm");
    engine.input().type_key(TextEdit::Kind::Backspace);
    engine.input().type_key(TextEdit::Kind::Backspace);
    engine.input().type_text("é");
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.ui().edit_text(), "Zoë é");
    EXPECT_EQ(field.text(), "");   // not yet written
    engine.input().type_key(TextEdit::Kind::Commit);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.ui().typing());
    EXPECT_EQ(field.text(), "Zoë é");
    EXPECT_EQ(ended, "Zoë é");
}

TEST_F(UiInputTest, EnterWritesTheEditAndConfirmsItOnceTheBackKeyOnlyEndsIt) {
    auto& field = widget("NameField", {100, 100, 400, 60}).add<InputField>();
    int confirmed = 0;
    std::string text_when_confirmed;
    field.on_submit = [&] {
        ++confirmed;
        text_when_confirmed = field.text();
    };
    engine.ui().focus(&field);
    engine.input().type_text("Ana");
    engine.input().type_key(TextEdit::Kind::Commit);
    engine.frame(1.0 / 60);
    EXPECT_EQ(field.text(), "Ana");
    EXPECT_EQ(confirmed, 0);

    engine.ui().focus(&field);
    engine.input().type_text("s");
    engine.input().type_key(TextEdit::Kind::Submit);
    engine.input().type_text("lost");   // after Enter the field no longer has the keyboard
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.ui().typing());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(text_when_confirmed, "Anas");
    EXPECT_EQ(field.text(), "Anas");
}

TEST_F(UiInputTest, APressElsewhereEndsTheEditAndAHiddenFieldLetsGo) {
    auto& field = widget("NameField", {100, 100, 400, 60}).add<InputField>();
    tap(200, 120);
    engine.input().type_text("Ann");
    tap(900, 600);
    EXPECT_FALSE(engine.ui().typing());
    EXPECT_EQ(field.text(), "Ann");

    tap(200, 120);
    field.object().set_active(false);
    engine.input().type_text("lost");
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.ui().typing());
    EXPECT_EQ(field.text(), "Ann");
}

TEST_F(UiInputTest, AClickRunsBeforeTheFramesClocksAndPhysics) {
    // A pause button stops the frame it is clicked in: no game time passes in it.
    auto& b = widget("PauseButton", {0, 0, 100, 100}).add<Button>();
    b.on_click.push_back([this] { engine.set_time_scale(0); });
    down(50, 50);
    const double before = engine.time();
    up(50, 50);
    EXPECT_EQ(engine.time(), before);
}

}  // namespace
}  // namespace rf
