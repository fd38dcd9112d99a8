#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/render/panel_shadow.h"
#include "platform/render/text_layout.h"

namespace rf::render {
namespace {

// How a button shows its state: lighter under the pointer, darker and sunk while pressed.
constexpr float kHoverTint = 1.10f;
constexpr float kPressedTint = 0.74f;
const Color kSliderFill{0.33f, 0.80f, 0.42f, 1};
const Color kSliderTrack{0.10f, 0.12f, 0.16f, 0.85f};
const Color kPlainButton{0.13f, 0.17f, 0.26f, 0.92f};
const Color kFieldBackground{0.97f, 0.97f, 0.98f, 1};
const Color kFieldText{0.12f, 0.12f, 0.15f, 1};
const Color kPlaceholder{0.50f, 0.50f, 0.55f, 1};
const Color kFieldFocus{0.25f, 0.55f, 1.0f, 1};

Color tinted(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color disabled(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [&](float v) { return (v * 0.4f + grey * 0.6f) * 0.8f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
}

template <class T>
const T* active_component(const GameObject& object) {
    const T* t = object.get<T>();
    return t && t->active() ? t : nullptr;
}

/// A button on this object or above it that cannot be pressed now dims everything on it.
bool under_disabled_button(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Button* b = active_component<Button>(*o); b && !b->interactable) return true;
    return false;
}

/// `box` within `within`, never turned inside out.
UiBox clipped(UiBox box, UiBox within) {
    box = {std::max(box.x0, within.x0), std::max(box.y0, within.y0), std::min(box.x1, within.x1),
           std::min(box.y1, within.y1)};
    box.x1 = std::max(box.x0, box.x1);
    box.y1 = std::max(box.y0, box.y1);
    return box;
}

UiQuad plain(UiBox box, Color color, float radius) {
    UiQuad q;
    q.box = box, q.color = color, q.radius = radius;
    return q;
}

}  // namespace

const UiDrawList& UiDrawListMaker::make(const Engine& engine, const std::vector<GameObject*>& order,
                                        const UiLayers& layers, const CanvasLayout& layout, UiTextMetrics& metrics) {
    list_.commands.clear();
    list_.backdrop_end = 0;
    layout_ = layout;
    canvas_ = {layout.x, layout.y, layout.x + layout.width(), layout.y + layout.height()};
    // Every text the interface holds, covered or not, so the font has their characters before
    // any is laid out and never shows replacement glyphs for a frame.
    texts_.clear();
    for (const GameObject* object : order) {
        if (const Text* text = active_component<Text>(*object)) texts_.push_back(text->text);
        if (const InputField* field = active_component<InputField>(*object)) texts_.push_back(field->text());
    }
    texts_.push_back(engine.ui().edit_text());
    metrics.prepare(texts_);
    for (std::size_t i = layers.first_shown; i < order.size(); ++i) {
        if (i == layers.backdrop_end) list_.backdrop_end = list_.commands.size();
        add_object(engine, *order[i], order[i] == layers.cover, metrics);
    }
    if (layers.backdrop_end >= order.size()) list_.backdrop_end = list_.commands.size();
    return list_;
}

void UiDrawListMaker::fill(UiBox box, Color color, float radius) { quad(plain(box, color, radius)); }

void UiDrawListMaker::edge(UiBox box, Color color, float radius, float thickness) {
    UiQuad q = plain(box, color, radius);
    q.outline = thickness;
    quad(std::move(q));
}

void UiDrawListMaker::quad(UiQuad q) {
    UiCommand c;
    c.clip = canvas_;
    c.quad = std::move(q);
    list_.commands.push_back(std::move(c));
}

const std::shared_ptr<const Texture>& UiDrawListMaker::shadow_corner(float radius) {
    const float scale = layout_.scale;
    const std::pair<int, int> key{int(std::lround(radius * 4)), int(std::lround(scale * 1000))};
    auto it = shadow_corners_.find(key);
    if (it == shadow_corners_.end()) {
        const int size = std::max(1, int(std::ceil(radius + PanelShadow::reach(scale) + 1)));
        it = shadow_corners_.emplace(key, std::make_shared<const Texture>(PanelShadow::corner(radius, scale, size))).first;
    }
    return it->second;
}

void UiDrawListMaker::add_shadow(UiBox panel, float radius, float fade, bool opaque) {
    // Rounded corners are never more than half the shorter side, as the panel draws them.
    radius = std::clamp(radius, 0.f, std::max(0.f, std::min(panel.x1 - panel.x0, panel.y1 - panel.y0) * 0.5f - 1));
    const std::shared_ptr<const Texture>& corner = shadow_corner(radius);
    const float s = layout_.scale;
    const Color tint{0, 0, 0, fade};
    // The inner rectangle, dropped below the panel, and the shadow's outer edge.
    const float drop = PanelShadow::kDrop * s, span = radius + PanelShadow::reach(s) + 1;
    const float ix0 = panel.x0 + radius, ix1 = panel.x1 - radius;
    const float iy0 = panel.y0 + drop + radius, iy1 = panel.y1 + drop - radius;
    const float ox0 = ix0 - span, ox1 = ix1 + span, oy0 = iy0 - span, oy1 = iy1 + span;
    struct Uv {
        float u, v;
    };
    // The part `part` of the slice `slice`, across which the corner picture runs from uv0 to uv1.
    auto piece = [&](UiBox slice, Uv uv0, Uv uv1, UiBox part) {
        part = {std::max(part.x0, slice.x0), std::max(part.y0, slice.y0), std::min(part.x1, slice.x1), std::min(part.y1, slice.y1)};
        if (part.x1 <= part.x0 || part.y1 <= part.y0) return;
        auto u = [&](float x) { return slice.x1 > slice.x0 ? uv0.u + (uv1.u - uv0.u) * (x - slice.x0) / (slice.x1 - slice.x0) : uv0.u; };
        auto v = [&](float y) { return slice.y1 > slice.y0 ? uv0.v + (uv1.v - uv0.v) * (y - slice.y0) / (slice.y1 - slice.y0) : uv0.v; };
        UiQuad q = plain(part, tint, 0);
        q.texture = corner;
        q.u0 = u(part.x0), q.v0 = v(part.y0), q.u1 = u(part.x1), q.v1 = v(part.y1);
        quad(std::move(q));
    };
    auto whole = [&](UiBox slice, Uv uv0, Uv uv1) { piece(slice, uv0, uv1, slice); };
    // Nine slices of the one corner picture, mirrored: the corners (the corner centre's texel
    // at (1, 1)), the edges stretched along the panel's sides, the middle its darkest texel.
    whole({ox0, oy0, ix0, iy0}, {0, 0}, {1, 1});
    whole({ix1, oy0, ox1, iy0}, {1, 0}, {0, 1});
    whole({ox0, iy1, ix0, oy1}, {0, 1}, {1, 0});
    whole({ix1, iy1, ox1, oy1}, {1, 1}, {0, 0});
    const UiBox top{ix0, oy0, ix1, iy0}, bottom{ix0, iy1, ix1, oy1}, left{ox0, iy0, ix0, iy1}, right{ix1, iy0, ox1, iy1},
        middle{ix0, iy0, ix1, iy1};
    if (!opaque) {
        whole(top, {1, 0}, {1, 1});
        whole(bottom, {1, 1}, {1, 0});
        whole(left, {0, 1}, {1, 1});
        whole(right, {1, 1}, {0, 1});
        whole(middle, {1, 1}, {1, 1});
        return;
    }
    // Only the rim the panel leaves showing: it covers [x0, x1] x [y0, y1] less its rounded
    // corners, a pixel in from each edge for its soft rim.
    const float cx0 = panel.x0 + 1, cx1 = panel.x1 - 1, cy0 = panel.y0 + 1, cy1 = panel.y1 - 1;
    const float side_end = std::clamp(panel.y1 - radius, iy0, iy1);   // below it the sides show whole
    piece(top, {1, 0}, {1, 1}, {ix0, oy0, ix1, cy0});
    piece(middle, {1, 1}, {1, 1}, {ix0, cy1, ix1, iy1});
    piece(bottom, {1, 1}, {1, 0}, {ix0, std::max(iy1, cy1), ix1, oy1});
    piece(left, {0, 1}, {1, 1}, {ox0, iy0, cx0, side_end});
    piece(left, {0, 1}, {1, 1}, {ox0, side_end, ix0, iy1});
    piece(right, {1, 1}, {0, 1}, {cx1, iy0, ox1, side_end});
    piece(right, {1, 1}, {0, 1}, {ix1, side_end, ox1, iy1});
}

void UiDrawListMaker::add_object(const Engine& engine, const GameObject& object, bool cleared, UiTextMetrics& metrics) {
    const UiRect& r = *object.ui_rect();
    // A fading panel takes everything on it along; a pressed button sinks with its label.
    const UiPlacement placement = ui_placement(engine, object);
    const float fade = placement.fade, lift = placement.lift;
    if (fade <= 0) return;
    UiBox b;
    layout_.canvas_to_window(r.x, r.y + lift, b.x0, b.y0);
    layout_.canvas_to_window(r.x + r.width, r.y + lift + r.height, b.x1, b.y1);
    const float s = layout_.scale;
    auto faded = [fade](Color c) { return Color{c.r, c.g, c.b, c.a * fade}; };

    const Button* button = active_component<Button>(object);
    const WidgetState state = engine.ui().state(object);
    auto state_tint = [&](Color c) {
        if (!button) return c;
        if (state.disabled) return disabled(c);
        if (state.pressed) return tinted(c, kPressedTint);
        if (state.hovered) return tinted(c, kHoverTint);
        return c;
    };

    const Image* image = active_component<Image>(object);
    if (image) {
        const Color c = faded(state_tint(image->color));
        const float radius = image->corner_radius * s;
        std::shared_ptr<const Texture> picture = image->sprite ? image->sprite->texture : nullptr;
        if (!drawable(picture.get())) picture = nullptr;
        if (image->shadow) {
            // What the panel itself will cover, the shadow need not shade. Under a panel of at
            // least 95 % (the game's are 97 %) it would darken a pixel by at most 3/255.
            add_shadow(b, radius, fade, c.a >= 0.95f && !alpha_.has_alpha(picture));
        }
        if (!cleared) {   // else the frame was cleared to it
            UiQuad q = plain(b, c, radius);
            q.texture = std::move(picture);
            quad(std::move(q));
        }
        if (image->outline_width > 0 && image->outline.a > 0)
            edge(b, faded(state_tint(image->outline)), radius, std::max(1.f, image->outline_width * s));
    } else if (button) {
        // A button with no picture still has to look like one.
        fill(b, state_tint(kPlainButton), 10 * s);
        edge(b, state_tint({1, 1, 1, 0.35f}), 10 * s, std::max(1.f, 2 * s));
    }

    if (const Slider* slider = active_component<Slider>(object)) {
        if (!image) fill(b, kSliderTrack, (b.y1 - b.y0) * 0.5f);
        const float inset = std::min(3 * s, (b.y1 - b.y0) * 0.2f);
        const float fx = b.x0 + inset + (b.x1 - b.x0 - 2 * inset) * slider->value();
        if (slider->value() > 0)
            fill({b.x0 + inset, b.y0 + inset, std::max(fx, b.x0 + inset + 1), b.y1 - inset}, kSliderFill,
                 (b.y1 - b.y0 - 2 * inset) * 0.5f);
    }

    const InputField* field = active_component<InputField>(object);
    if (field && !image) {
        fill(b, kFieldBackground, 6 * s);
        const Color rim = state.focused ? kFieldFocus : Color{0.3f, 0.35f, 0.45f, 1};
        edge(b, rim, 6 * s, std::max(1.f, (state.focused ? 3 : 2) * s));
    }

    // The text: the field's own (typed by the player, so literal) or the object's label.
    std::vector<TextRun> runs;
    float size = 28;
    TextAlign align = TextAlign::Left;
    UiFace face = UiFace::Sans;
    if (field) {
        // While typed into, the field shows the text being edited (literally) and a caret.
        const std::string& shown = state.focused ? engine.ui().edit_text() : field->text();
        const bool empty = shown.empty();
        const Text* label = active_component<Text>(object);
        size = label ? label->font_size : 28;
        if (state.focused) runs.push_back({shown + "|", label ? label->color : kFieldText});
        else runs.push_back({empty ? field->placeholder : shown, empty ? kPlaceholder : (label ? label->color : kFieldText)});
    } else if (const Text* text = active_component<Text>(object)) {
        runs = text->rich ? parse_color_tags(text->text, text->color) : std::vector<TextRun>{{text->text, text->color}};
        size = text->font_size;
        align = text->align;
        face = text->monospace ? UiFace::Mono : UiFace::Sans;
    }
    if (runs.empty()) return;
    const bool dim = under_disabled_button(object);
    const float pad = field ? 10 * s : 0;
    const float box_w = std::max(b.x1 - b.x0 - 2 * pad, 1.f), box_h = std::max(b.y1 - b.y0, 1.f);
    const TextLayout laid = layout_text(runs, size * s, box_w, box_h,
                                        [&](std::string_view t, float px) { return metrics.width(t, px, face); });
    // A text may spill a little past its rectangle's ends, and a line's height above and below.
    const UiBox clip = clipped({b.x0 - 4 * s, b.y0 - box_h, b.x1 + 4 * s, b.y1 + box_h}, canvas_);
    auto run = [&](float x, float y, Color c, const std::string& t) {
        if (t.empty()) return;
        UiCommand command;
        command.kind = UiCommand::Kind::Text;
        command.clip = clip;
        command.text = {face, laid.size, x, y, c, t};
        list_.commands.push_back(std::move(command));
    };
    float y = b.y0 + (box_h - laid.height()) * 0.5f;
    for (const TextLine& line : laid.lines) {
        float x = b.x0 + pad;
        if (align == TextAlign::Center) x = b.x0 + (b.x1 - b.x0 - line.width) * 0.5f;
        else if (align == TextAlign::Right) x = b.x1 - pad - line.width;
        const float ty = y + (laid.line_height - laid.size) * 0.5f;
        for (const PlacedRun& placed : line.runs) {
            Color c = faded(placed.color);
            if (dim) c.a *= 0.5f;
            // Light letters get a soft dark copy a little below, to read on a bright backdrop.
            const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            if (lum > 0.55f && !field) {
                const float off = std::max(1.f, laid.size * 0.06f);
                run(x + placed.x + off * 0.5f, ty + off, {0, 0, 0, c.a * 0.45f}, placed.text);
            }
            run(x + placed.x, ty, c, placed.text);
        }
        y += laid.line_height;
    }
}

}  // namespace rf::render
