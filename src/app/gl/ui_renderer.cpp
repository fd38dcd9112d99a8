#include "app/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/gl/shader_prelude.h"
#include "app/gl/texture_cache.h"
#include "app/gl/ui_fonts.h"
#include "app/present/panel_shadow.h"
#include "app/present/text_layout.h"
#include "app/present/ui_cover.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {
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

ImU32 to_imgui(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }
Color tinted(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color disabled(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [&](float v) { return (v * 0.4f + grey * 0.6f) * 0.8f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
}

template <class T>
T* active_component(const GameObject& object) {
    T* t = object.get<T>();
    return t && t->active() ? t : nullptr;
}

/// A button on this object or above it that cannot be pressed now dims everything on it.
bool under_disabled_button(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Button* b = active_component<Button>(*o); b && !b->interactable) return true;
    return false;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Window* window, void* gl_context) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, gl_context);
    ImGui_ImplOpenGL3_Init(glsl_version_line(current_glsl_dialect()));
    fonts_ = std::make_unique<UiFonts>();
}

UiRenderer::~UiRenderer() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

const TextureCache::Entry* UiRenderer::shadow_corner(float radius, float scale, TextureCache& textures) {
    const std::pair<int, int> key{int(std::lround(radius * 4)), int(std::lround(scale * 1000))};
    auto it = shadow_corners_.find(key);
    if (it == shadow_corners_.end()) {
        const int size = std::max(1, int(std::ceil(radius + PanelShadow::reach(scale) + 1)));
        it = shadow_corners_.emplace(key, std::make_shared<const Texture>(PanelShadow::corner(radius, scale, size))).first;
    }
    return textures.get(it->second, TextureCache::Use::Interface);
}

void UiRenderer::draw_shadow(Box panel, float radius, float s, float fade, bool opaque, TextureCache& textures) {
    // Rounded corners are never more than half the shorter side, as the panel draws them.
    radius = std::clamp(radius, 0.f, std::max(0.f, std::min(panel.x1 - panel.x0, panel.y1 - panel.y0) * 0.5f - 1));
    const auto* tex = shadow_corner(radius, s, textures);
    if (!tex) return;
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex->id));
    ImDrawList* draw = target_;
    const ImU32 tint = to_imgui({0, 0, 0, fade});
    // The inner rectangle, dropped below the panel, and the shadow's outer edge.
    const float drop = PanelShadow::kDrop * s, span = radius + PanelShadow::reach(s) + 1;
    const float ix0 = panel.x0 + radius, ix1 = panel.x1 - radius;
    const float iy0 = panel.y0 + drop + radius, iy1 = panel.y1 + drop - radius;
    const float ox0 = ix0 - span, ox1 = ix1 + span, oy0 = iy0 - span, oy1 = iy1 + span;
    // A part [x0, x1] x [y0, y1] of the slice whose texture runs u0..u1 across [sx0, sx1] and
    // v0..v1 down [sy0, sy1].
    auto piece = [&](Box slice, ImVec2 uv0, ImVec2 uv1, Box part) {
        part = {std::max(part.x0, slice.x0), std::max(part.y0, slice.y0), std::min(part.x1, slice.x1), std::min(part.y1, slice.y1)};
        if (part.x1 <= part.x0 || part.y1 <= part.y0) return;
        auto u = [&](float x) { return slice.x1 > slice.x0 ? uv0.x + (uv1.x - uv0.x) * (x - slice.x0) / (slice.x1 - slice.x0) : uv0.x; };
        auto v = [&](float y) { return slice.y1 > slice.y0 ? uv0.y + (uv1.y - uv0.y) * (y - slice.y0) / (slice.y1 - slice.y0) : uv0.y; };
        draw->AddImage(id, {part.x0, part.y0}, {part.x1, part.y1}, {u(part.x0), v(part.y0)}, {u(part.x1), v(part.y1)}, tint);
    };
    auto whole = [&](Box slice, ImVec2 uv0, ImVec2 uv1) { piece(slice, uv0, uv1, slice); };
    // The corners, the corner centre's texel at (1, 1).
    whole({ox0, oy0, ix0, iy0}, {0, 0}, {1, 1});
    whole({ix1, oy0, ox1, iy0}, {1, 0}, {0, 1});
    whole({ox0, iy1, ix0, oy1}, {0, 1}, {1, 0});
    whole({ix1, iy1, ox1, oy1}, {1, 1}, {0, 0});
    const Box top{ix0, oy0, ix1, iy0}, bottom{ix0, iy1, ix1, oy1}, left{ox0, iy0, ix0, iy1}, right{ix1, iy0, ox1, iy1},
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

void UiRenderer::draw_object(const Engine& engine, GameObject& object, const CanvasLayout& layout, TextureCache& textures) {
    const UiRect& r = *object.ui_rect();
    // A fading panel takes everything on it along; a pressed button sinks with its label.
    // Named values rather than a structured binding: lambdas below capture them, which clang 14
    // (the browser build's compiler) does not allow for bindings.
    const UiPlacement placement = ui_placement(engine, object);
    const float fade = placement.fade, lift = placement.lift;
    if (fade <= 0) return;
    float x0, y0, x1, y1;
    layout.canvas_to_window(r.x, r.y + lift, x0, y0);
    layout.canvas_to_window(r.x + r.width, r.y + lift + r.height, x1, y1);
    ImDrawList* draw = target_;
    const float s = layout.scale;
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

    if (const Image* image = active_component<Image>(object)) {
        const Color c = faded(state_tint(image->color));
        const float radius = image->corner_radius * s;
        const auto* tex = image->sprite ? textures.get(image->sprite->texture, TextureCache::Use::Interface) : nullptr;
        if (image->shadow) {
            // What the panel itself will cover, the shadow need not shade. Under a panel of at
            // least 95 % (the game's are 97 %) it would darken a pixel by at most 3/255.
            const bool opaque = c.a >= 0.95f && (!tex || !tex->has_alpha);
            draw_shadow({x0, y0, x1, y1}, radius, s, fade, opaque, textures);
        }
        if (&object == cleared_) {
            // The frame was cleared to this colour.
        } else if (tex)
            draw->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex->id)), {x0, y0}, {x1, y1},
                                  {0, 0}, {1, 1}, to_imgui(c), radius);
        else
            draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(c), radius);
        if (image->outline_width > 0 && image->outline.a > 0)
            draw->AddRect({x0, y0}, {x1, y1}, to_imgui(faded(state_tint(image->outline))), radius, 0,
                          std::max(1.f, image->outline_width * s));
    } else if (button) {
        // A button with no picture still has to look like one.
        draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(state_tint(kPlainButton)), 10 * s);
        draw->AddRect({x0, y0}, {x1, y1}, to_imgui(state_tint({1, 1, 1, 0.35f})), 10 * s, 0, std::max(1.f, 2 * s));
    }

    if (const Slider* slider = active_component<Slider>(object)) {
        if (!active_component<Image>(object)) draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(kSliderTrack), (y1 - y0) * 0.5f);
        const float inset = std::min(3 * s, (y1 - y0) * 0.2f);
        const float fx = x0 + inset + (x1 - x0 - 2 * inset) * slider->value();
        if (slider->value() > 0)
            draw->AddRectFilled({x0 + inset, y0 + inset}, {std::max(fx, x0 + inset + 1), y1 - inset}, to_imgui(kSliderFill),
                                (y1 - y0 - 2 * inset) * 0.5f);
    }

    const InputField* field = active_component<InputField>(object);
    if (field && !active_component<Image>(object)) {
        draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(kFieldBackground), 6 * s);
        const Color edge = state.focused ? kFieldFocus : Color{0.3f, 0.35f, 0.45f, 1};
        draw->AddRect({x0, y0}, {x1, y1}, to_imgui(edge), 6 * s, 0, std::max(1.f, (state.focused ? 3 : 2) * s));
    }

    // The text: the field's own (typed by the player, so literal) or the object's label.
    std::vector<TextRun> runs;
    float size = 28;
    TextAlign align = TextAlign::Left;
    bool monospace = false;
    if (field) {
        // While typed into, the field shows the text being edited (literally) and a caret.
        const std::string& shown = state.focused ? engine.ui().edit_text() : field->text();
        const bool empty = shown.empty();
        const Text* label = active_component<Text>(object);
        size = label ? label->font_size : 28;
        if (state.focused) runs.push_back({shown + "|", label ? label->color : kFieldText});
        else runs.push_back({empty ? field->placeholder : shown, empty ? kPlaceholder : (label ? label->color : kFieldText)});
    } else if (const Text* text = active_component<Text>(object); text && !field) {
        runs = text->rich ? parse_color_tags(text->text, text->color) : std::vector<TextRun>{{text->text, text->color}};
        size = text->font_size;
        align = text->align;
        monospace = text->monospace;
    }
    if (runs.empty()) return;
    const bool dim = under_disabled_button(object);
    const float pad = field ? 10 * s : 0;
    const float box_w = std::max(x1 - x0 - 2 * pad, 1.f), box_h = std::max(y1 - y0, 1.f);
    const TextLayout laid = layout_text(runs, size * s, box_w, box_h,
                                        [&](std::string_view t, float px) { return fonts_->width(t, px, monospace); });
    ImFont* font = fonts_->for_size(laid.size, monospace);
    float y = y0 + (box_h - laid.height()) * 0.5f;
    draw->PushClipRect({x0 - 4 * s, y0 - box_h}, {x1 + 4 * s, y1 + box_h}, true);
    for (const TextLine& line : laid.lines) {
        float x = x0 + pad;
        if (align == TextAlign::Center) x = x0 + (x1 - x0 - line.width) * 0.5f;
        else if (align == TextAlign::Right) x = x1 - pad - line.width;
        const float ty = y + (laid.line_height - laid.size) * 0.5f;
        for (const PlacedRun& run : line.runs) {
            Color c = faded(run.color);
            if (dim) c.a *= 0.5f;
            const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            const char* b = run.text.c_str();
            const char* e = b + run.text.size();
            if (lum > 0.55f && !field) {
                const float off = std::max(1.f, laid.size * 0.06f);
                draw->AddText(font, laid.size, {x + run.x + off * 0.5f, ty + off}, to_imgui({0, 0, 0, c.a * 0.45f}), b, e);
            }
            draw->AddText(font, laid.size, {x + run.x, ty}, to_imgui(c), b, e);
        }
        y += laid.line_height;
    }
    draw->PopClipRect();
}

void UiRenderer::draw(const Engine& engine, const std::vector<GameObject*>& order, const CanvasLayout& layout,
                      TextureCache& textures) {
    build(engine, order, 0, 0, layout, textures);
    draw_backdrop();
    draw_top();
}

void UiRenderer::build(const Engine& engine, const std::vector<GameObject*>& order, std::size_t first_shown,
                       std::size_t backdrop_end, const CanvasLayout& layout, TextureCache& textures,
                       const GameObject* cleared) {
    cleared_ = cleared;
    ImGui::SetCurrentContext(context_);
    // A text in a script the atlas lacks brings its block in before anything is drawn, so it
    // never shows as replacement glyphs for a frame.
    bool missing = false;
    for (GameObject* object : order) {
        if (const Text* text = active_component<Text>(*object)) missing |= fonts_->need(text->text);
        if (const InputField* field = active_component<InputField>(*object)) missing |= fonts_->need(field->text());
    }
    missing |= fonts_->need(engine.ui().edit_text());
    if (missing && fonts_->rebuild_if_needed()) {
        ++font_builds_;   // the atlas's pictures changed under the same texture
        if (font_uploaded_) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }
    ImGui_ImplOpenGL3_NewFrame();
    font_uploaded_ = true;   // the first frame's set-up uploads the atlas
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImVec2 clip_min{layout.x, layout.y}, clip_max{layout.x + layout.width(), layout.y + layout.height()};
    for (ImDrawList* list : {ImGui::GetBackgroundDrawList(), ImGui::GetForegroundDrawList()}) list->PushClipRect(clip_min, clip_max, false);
    for (std::size_t i = first_shown; i < order.size(); ++i) {
        target_ = i < backdrop_end ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList();
        draw_object(engine, *order[i], layout, textures);
    }
    for (ImDrawList* list : {ImGui::GetBackgroundDrawList(), ImGui::GetForegroundDrawList()}) list->PopClipRect();
    ImGui::Render();
}

namespace {
void append_list(std::vector<std::uint8_t>& key, const ImDrawList& list) {
    auto add = [&key](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        key.insert(key.end(), p, p + bytes);
    };
    const int sizes[3] = {list.CmdBuffer.Size, list.IdxBuffer.Size, list.VtxBuffer.Size};
    add(sizes, sizeof sizes);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        add(&cmd.ClipRect, sizeof cmd.ClipRect);
        add(&cmd.TextureId, sizeof cmd.TextureId);
        add(&cmd.VtxOffset, sizeof cmd.VtxOffset);
        add(&cmd.IdxOffset, sizeof cmd.IdxOffset);
        add(&cmd.ElemCount, sizeof cmd.ElemCount);
    }
    add(list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    add(list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
}
}  // namespace

void UiRenderer::append_backdrop_key(std::vector<std::uint8_t>& key) const {
    ImGui::SetCurrentContext(context_);
    const auto* builds = reinterpret_cast<const std::uint8_t*>(&font_builds_);
    key.insert(key.end(), builds, builds + sizeof font_builds_);
    append_list(key, *ImGui::GetBackgroundDrawList());
}

void UiRenderer::append_top_key(std::vector<std::uint8_t>& key) const {
    ImGui::SetCurrentContext(context_);
    const auto* builds = reinterpret_cast<const std::uint8_t*>(&font_builds_);
    key.insert(key.end(), builds, builds + sizeof font_builds_);
    append_list(key, *ImGui::GetForegroundDrawList());
}

void UiRenderer::render_layer(bool backdrop) {
    ImGui::SetCurrentContext(context_);
    const ImDrawData* all = ImGui::GetDrawData();
    if (!all || !all->Valid) return;
    const ImDrawList* under = ImGui::GetBackgroundDrawList();
    std::vector<ImDrawList*> lists;
    ImDrawData part = *all;
    part.TotalIdxCount = part.TotalVtxCount = 0;
    for (int i = 0; i < all->CmdListsCount; ++i)
        if ((all->CmdLists[i] == under) == backdrop) {
            lists.push_back(all->CmdLists[i]);
            part.TotalIdxCount += all->CmdLists[i]->IdxBuffer.Size;
            part.TotalVtxCount += all->CmdLists[i]->VtxBuffer.Size;
        }
    if (lists.empty()) return;
    part.CmdLists = lists.data();
    part.CmdListsCount = int(lists.size());
    ImGui_ImplOpenGL3_RenderDrawData(&part);
}

void UiRenderer::draw_backdrop() { render_layer(true); }
void UiRenderer::draw_top() { render_layer(false); }

}  // namespace rf
