// The interface's draw list, made without any back end: what a few interface states put into
// it (a panel with its shadow, buttons, a text clipped to its place, hidden things) and in what
// order, measured with a font of the test's own whose letters are all half as wide as high.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_order.h"
#include "platform/render/ui_draw_list.h"

namespace rf::render {
namespace {

struct HalfWidthFont : UiTextMetrics {
    std::vector<std::string> prepared;
    void prepare(const std::vector<std::string_view>& texts) override { prepared.assign(texts.begin(), texts.end()); }
    float width(std::string_view text, float size, UiFace) override { return float(text.size()) * size * 0.5f; }
};

struct Made {
    UiDrawList list;
    std::vector<const UiCommand*> quads, texts;
};

Made make(const Engine& e, CanvasLayout layout = CanvasLayout::fit(1280, 720)) {
    UiDrawListMaker maker;
    HalfWidthFont font;
    const auto order = build_ui_draw_order(e);
    Made m{maker.make(e, order, ui_layers(e, order), layout, font), {}, {}};
    for (const UiCommand& c : m.list.commands) (c.kind == UiCommand::Kind::Quad ? m.quads : m.texts).push_back(&c);
    return m;
}

GameObject& widget(Engine& e, const char* name, UiRect r, GameObject* parent = nullptr) {
    auto& o = e.create(name, parent);
    o.set_ui_rect(r);
    return o;
}

bool inside(UiBox inner, UiBox outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

TEST(UiDrawList, APanelsShadowIsOneCornerPictureInSlicesUnderItThenThePanelThenItsLabel) {
    for (const float alpha : {1.f, 0.5f}) {
        Engine e;
        auto& panel = widget(e, "Panel", {100, 100, 400, 200});
        auto& image = panel.add<Image>();
        image.shadow = true;
        image.color = {0.2f, 0.3f, 0.4f, alpha};
        image.corner_radius = 12;
        widget(e, "Label", {100, 100, 400, 60}, &panel).add<Text>().text = "Hello";
        const Made m = make(e);
        SCOPED_TRACE(alpha);
        ASSERT_GE(m.quads.size(), 5u);
        const UiBox plate{100, 100, 500, 300};
        const UiQuad& drawn = m.quads.back()->quad;
        EXPECT_FLOAT_EQ(drawn.box.x0, plate.x0);
        EXPECT_FLOAT_EQ(drawn.box.y1, plate.y1);
        EXPECT_FLOAT_EQ(drawn.radius, 12);
        EXPECT_FALSE(drawn.texture);
        // Every piece before it shows the same picture, black, and the shadow reaches below
        // the panel further than above it.
        UiBox reach{1e9f, 1e9f, -1e9f, -1e9f};
        bool middle = false;
        for (std::size_t i = 0; i + 1 < m.quads.size(); ++i) {
            const UiQuad& q = m.quads[i]->quad;
            ASSERT_TRUE(q.texture);
            EXPECT_EQ(q.texture, m.quads[0]->quad.texture);
            EXPECT_FLOAT_EQ(q.color.r + q.color.g + q.color.b, 0);
            reach = {std::min(reach.x0, q.box.x0), std::min(reach.y0, q.box.y0), std::max(reach.x1, q.box.x1),
                     std::max(reach.y1, q.box.y1)};
            middle |= inside({300, 200, 300, 200}, q.box);   // the panel's centre
        }
        EXPECT_LT(reach.x0, plate.x0);
        EXPECT_GT(reach.x1, plate.x1);
        EXPECT_GT(reach.y1 - plate.y1, plate.y0 - reach.y0);
        // Under a solid panel only the rim it leaves showing is shaded; a see-through one
        // shows the shadow's middle through it.
        EXPECT_EQ(middle, alpha < 1);
        ASSERT_EQ(m.texts.size(), 2u);   // white letters with their soft dark copy first
        EXPECT_EQ(m.texts[1]->text.text, "Hello");
        EXPECT_FLOAT_EQ(m.texts[0]->text.color.r, 0);
        EXPECT_GT(m.texts[0]->text.y, m.texts[1]->text.y);
    }
}

TEST(UiDrawList, ButtonsShowWhetherTheyCanBePressed) {
    struct Case {
        const char* what;
        bool pictured, interactable;
        float plate_alpha, label_alpha;
        std::size_t quads;
    };
    const Case cases[] = {
        {"a pictured button", true, true, 1, 1, 1},
        {"a pictured button that cannot be pressed", true, false, 0.55f, 0.5f, 1},
        {"a plain button: a plate and a rim", false, true, 0.92f, 1, 2},
        {"a plain button that cannot be pressed", false, false, 0.92f * 0.55f, 0.5f, 2},
    };
    for (const Case& c : cases) {
        Engine e;
        auto& b = widget(e, "Button", {0, 0, 200, 80});
        b.add<Button>().interactable = c.interactable;
        if (c.pictured) b.add<Image>().color = {0.2f, 0.6f, 0.3f, 1};
        auto& label = b.add<Text>();
        label.text = "Go";
        label.color = {0.1f, 0.1f, 0.1f, 1};   // dark: no drop shadow
        const Made m = make(e);
        ASSERT_EQ(m.quads.size(), c.quads) << c.what;
        ASSERT_EQ(m.texts.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(m.quads[0]->quad.color.a, c.plate_alpha) << c.what;
        EXPECT_FLOAT_EQ(m.texts[0]->text.color.a, c.label_alpha) << c.what;
        if (c.quads == 2) {
            EXPECT_GT(m.quads[1]->quad.outline, 0) << c.what;
        }
        // The label sits in the middle of the button.
        EXPECT_FLOAT_EQ(m.texts[0]->text.x, 100 - 28.f * 0.5f * 2 / 2) << c.what;
    }
}

TEST(UiDrawList, ATextIsClippedToItsPlaceAndTheCanvasAndBreaksIntoLines) {
    Engine e;
    auto& o = widget(e, "Note", {1200, 300, 80, 200});
    auto& text = o.add<Text>();
    text.text = "aaaa bbbb cccc";
    text.color = {0.1f, 0.1f, 0.1f, 1};
    text.align = TextAlign::Left;
    text.font_size = 20;   // a word is 40 wide, two 90: one word to a line
    // A window wider than 16:9: the canvas sits in the middle with bars at both sides.
    const Made m = make(e, CanvasLayout::fit(1480, 720));
    ASSERT_EQ(m.texts.size(), 3u);
    for (const UiCommand* c : m.texts) {
        EXPECT_FLOAT_EQ(c->clip.x0, 100 + 1200 - 4);
        EXPECT_FLOAT_EQ(c->clip.x1, 100 + 1280);   // not to 1284: the canvas ends there
        EXPECT_FLOAT_EQ(c->clip.y0, 300 - 200);
        EXPECT_FLOAT_EQ(c->clip.y1, 500 + 200);
        EXPECT_FLOAT_EQ(c->text.x, 100 + 1200);
        EXPECT_FLOAT_EQ(c->text.size, 20);
    }
    EXPECT_EQ(m.texts[0]->text.text, "aaaa");
    EXPECT_EQ(m.texts[2]->text.text, "cccc");
    EXPECT_FLOAT_EQ(m.texts[1]->text.y - m.texts[0]->text.y, 24);   // line height 1.2 x size
    // Quads are clipped to the canvas.
    widget(e, "Plate", {0, 0, 10, 10}).add<Image>();
    const Made again = make(e, CanvasLayout::fit(1480, 720));
    EXPECT_FLOAT_EQ(again.quads.at(0)->clip.x0, 100);
    EXPECT_FLOAT_EQ(again.quads.at(0)->clip.x1, 1380);
}

TEST(UiDrawList, WhatIsHiddenInactiveOrJustShownDrawsNothing) {
    const std::pair<const char*, std::function<void(GameObject&)>> cases[] = {
        {"an inactive object", [](GameObject& o) { o.set_active(false); }},
        {"under an inactive parent", [](GameObject& o) { o.parent()->set_active(false); }},
        {"a panel fading in that was only just shown", [](GameObject& o) { o.parent()->add<UiFade>(); }},
        {"a see-through plate and an empty text",
         [](GameObject& o) { o.get<Image>()->color.a = 0, o.get<Text>()->text.clear(); }},
    };
    for (const auto& [what, hide] : cases) {
        Engine e;
        auto& parent = widget(e, "Panel", {0, 0, 400, 400});
        auto& o = widget(e, "Thing", {10, 10, 100, 50}, &parent);
        o.add<Image>();
        o.add<Text>().text = "Hi";
        hide(o);
        for (const UiCommand& c : make(e).list.commands)
            EXPECT_TRUE(c.kind == UiCommand::Kind::Quad && c.quad.color.a == 0) << what;
    }
}

TEST(UiDrawList, KeepsTheInterfacesOrderAndSplitsItWhereAModalPanelsDimmingBegins) {
    Engine e;
    widget(e, "Covered", {0, 0, 100, 100}).add<Image>();
    auto& cover = widget(e, "Cover", {0, 0, 1280, 720});
    cover.add<Image>().color = {0.1f, 0.1f, 0.2f, 1};
    cover.add<Text>().text = "Title";
    widget(e, "Card", {100, 100, 300, 200}).add<Image>().color = {1, 0, 0, 1};
    widget(e, "Dim", {0, 0, 1280, 720}).add<Image>().color = {0, 0, 0, 0.6f};
    auto& panel = widget(e, "Panel", {400, 200, 480, 320});
    panel.add<Image>().color = {0, 0, 1, 1};
    widget(e, "Ok", {440, 400, 400, 80}, &panel).add<Text>().text = "OK";
    const Made m = make(e);
    // Nothing under the solid plate; the plate itself is what the frame is cleared to, so only
    // its title is drawn; then the card and the dimming (the backdrop), the panel and its label.
    std::vector<std::string> seen;
    for (const UiCommand& c : m.list.commands)
        if (c.kind == UiCommand::Kind::Text) seen.push_back(c.text.color.r == 0 ? "shadow" : c.text.text);
        else seen.push_back(c.quad.color.r == 1 ? "card" : c.quad.color.b == 1 ? "panel" : c.quad.color.a < 1 ? "dim" : "?");
    EXPECT_EQ(seen, (std::vector<std::string>{"shadow", "Title", "card", "dim", "panel", "shadow", "OK"}));
    EXPECT_EQ(m.list.backdrop_end, 4u);
}

TEST(UiDrawList, AFieldShowsWhatWasTypedLiterallyOrItsPlaceholder) {
    for (const std::string typed : {"<color=#ff0000ff>Robin</color>", ""}) {
        Engine e;
        auto& f = widget(e, "Name", {0, 0, 600, 60});
        auto& field = f.add<InputField>();
        field.placeholder = "Your name";
        field.set_text(typed);
        const Made m = make(e);
        ASSERT_EQ(m.quads.size(), 2u);   // its white box and its rim
        ASSERT_EQ(m.texts.size(), 1u);   // dark letters, no drop shadow
        EXPECT_EQ(m.texts[0]->text.text, typed.empty() ? "Your name" : typed);
        EXPECT_FLOAT_EQ(m.texts[0]->text.x, 10);   // kept clear of the box's edge
    }
}

TEST(UiDrawList, TheFontIsAskedForEveryTextBeforeAnyIsMeasured) {
    Engine e;
    widget(e, "Covered", {0, 0, 100, 100}).add<Text>().text = "Ωmega";
    widget(e, "Cover", {0, 0, 1280, 720}).add<Image>().color = {0, 0, 0, 1};
    widget(e, "Name", {0, 0, 600, 60}).add<InputField>().set_text("Żaneta");
    UiDrawListMaker maker;
    HalfWidthFont font;
    const auto order = build_ui_draw_order(e);
    maker.make(e, order, ui_layers(e, order), CanvasLayout::fit(1280, 720), font);
    EXPECT_EQ(font.prepared, (std::vector<std::string>{"Ωmega", "Żaneta", ""}));
}

}  // namespace
}  // namespace rf::render
