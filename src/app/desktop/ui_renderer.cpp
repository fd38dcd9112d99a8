/*
 * Draws the game's UI through ImGui and turns mouse and touch input into clicks, slider moves and
 * text edits. process_event() records where the pointer is and whether it went down or up; draw()
 * later resolves that against the drawing order, paints the objects, puts an editor over the field
 * being typed in and runs the collected clicks last. The pressed and the edited object are kept as
 * ids, with 0 for none, and looked up again before use, because the object may be gone by then.
 */
#include "app/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/desktop/text_layout.h"
#include "app/desktop/texture_cache.h"
#include "app/desktop/ui_fonts.h"
#include "app/desktop/ui_order.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

// How a button shows its state, as a tint over its image.
constexpr float kHoverTint = 0.90f;
constexpr float kPressedTint = 0.74f;
const Color kSliderFill{0.33f, 0.80f, 0.42f, 1};
const Color kSliderTrack{0.10f, 0.12f, 0.16f, 0.85f};
const Color kPlainButton{0.13f, 0.17f, 0.26f, 0.92f};
const Color kFieldBackground{0.97f, 0.97f, 0.98f, 1};
const Color kFieldText{0.12f, 0.12f, 0.15f, 1};
const Color kPlaceholder{0.50f, 0.50f, 0.55f, 1};

ImU32 to_imgui(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }
Color tinted(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color disabled(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Mixes 60% grey into each channel and darkens the result: pure red has a grey of 0.3 and
    // becomes about (0.46, 0.14, 0.14), at 55% of its alpha.
    auto mix = [&](float v) { return (v * 0.4f + grey * 0.6f) * 0.8f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
}

// Null both when the component is missing and when it is switched off, so callers need one test
// for either case.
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

std::size_t utf8_length(const char* s) {
    std::size_t n = 0;
    // Counts every byte except the continuation bytes, 10xxxxxx in binary, so a two-byte letter
    // such as é counts once.
    for (; *s; ++s) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
    return n;
}

// Handed to ImGui as user data; it has to live as long as the InputText call that uses it.
struct FieldLimit {
    const char* buffer;
    int limit;
};

/// Refuses a typed character once the field holds its limit (the field cuts longer text too).
int limit_characters(ImGuiInputTextCallbackData* data) {
    const auto* field = static_cast<const FieldLimit*>(data->UserData);
    // Returning 1 makes ImGui drop the character. A limit of zero or less means no limit.
    return field->limit > 0 && int(utf8_length(field->buffer)) >= field->limit ? 1 : 0;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Window* window, void* gl_context) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // With a file name set, ImGui would write its window layout to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, gl_context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Fonts go into the atlas of the context made above, so this comes after it.
    fonts_ = std::make_unique<UiFonts>();
}

UiRenderer::~UiRenderer() {
    ImGui::SetCurrentContext(context_);
    // The backends keep their data in the ImGui context, so they shut down before it is destroyed.
    // The GL context must still exist here, as the first call frees GL objects.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void UiRenderer::process_event(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    int w = 0, h = 0;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger events below
            // already handle them, and taking both would count a tap twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_x_ = float(event.motion.x);
            pointer_y_ = float(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointer_x_ = float(event.button.x);
            pointer_y_ = float(event.button.y);
            pointer_down_ = event.type == SDL_MOUSEBUTTONDOWN;
            // These flags stay set until update_pointer() reads them, so a press and release
            // between two frames are both noticed.
            if (pointer_down_) went_down_ = true;
            else went_up_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A press the window lost track of is called off: it clicks nothing.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // went_up_ stays unset, and with pressed_ cleared a later release finds nothing to
                // click. Forgetting the finger lets the next touch take over the pointer.
                pointer_down_ = false;
                pressed_ = 0;
                finger_ = -1;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The first finger down owns the pointer until it lifts; others are ignored meanwhile,
            // so a second touch cannot make the pointer jump.
            if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = event.tfinger.fingerId;
            if (event.tfinger.fingerId != finger_) break;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
            // SDL gives finger positions as fractions of the window: 0.5 in a window 1280 wide is
            // 640.
            pointer_x_ = event.tfinger.x * float(w);
            pointer_y_ = event.tfinger.y * float(h);
            if (event.type == SDL_FINGERDOWN) {
                pointer_down_ = true;
                went_down_ = true;
            } else if (event.type == SDL_FINGERUP) {
                pointer_down_ = false;
                went_up_ = true;
                finger_ = -1;
            }
            break;
        default: break;
    }
}

bool UiRenderer::typing() const {
    ImGui::SetCurrentContext(context_);
    // ImGui reports its wish for text from its own frames, so editing_ covers the time before the
    // editor has had one.
    return editing_ != 0 || ImGui::GetIO().WantTextInput;
}

// Applies the recorded pointer input to this frame's objects: first hover, then press, drag and
// release. The order lets a press and release that arrived together act as a full click on the
// object under the pointer.
void UiRenderer::update_pointer(Engine& engine, const std::vector<GameObject*>& order, const CanvasLayout& layout) {
    float cx = -1, cy = -1;
    // The canvas may be smaller than the window; a pointer beside it touches nothing. The right
    // and bottom edges already count as outside.
    const bool inside = pointer_x_ >= layout.x && pointer_y_ >= layout.y && pointer_x_ < layout.x + layout.width() &&
                        pointer_y_ < layout.y + layout.height();
    if (inside) layout.window_to_canvas(pointer_x_, pointer_y_, cx, cy);
    GameObject* target = inside ? ui_target_at(order, cx, cy) : nullptr;
    hovered_ = target ? target->id() : 0;
    // A tap quicker than a frame went down and up since the last pass: it still presses.
    const bool went_down = went_down_, went_up = went_up_;
    went_down_ = went_up_ = false;

    // A press on empty space stores 0, so dragging onto a button and letting go there does not
    // click it.
    if (went_down) pressed_ = hovered_;
    if (pressed_ && pointer_down_) {
        // Dragging a slider sets its value from the pointer.
        if (GameObject* o = engine.object_by_id(pressed_))
            if (Slider* slider = active_component<Slider>(*o); slider && inside && o->ui_rect()->width > 0)
                slider->set_value((cx - o->ui_rect()->x) / o->ui_rect()->width);
    }
    if (went_up) {
        // Letting go over another object, or outside the canvas, calls the click off.
        if (pressed_ && pressed_ == hovered_) {
            GameObject* o = engine.object_by_id(pressed_);
            // Queued rather than run here, since a click handler could change the very objects
            // that `order` still points to.
            if (o && active_component<Button>(*o)) clicks_.push_back(pressed_);
            if (InputField* field = o ? active_component<InputField>(*o) : nullptr; field && editing_ != pressed_) {
                // Both fields share buffer_, so the old field's text must be stored before the new
                // one's is copied in.
                commit_field(engine);
                editing_ = pressed_;
                // The copy is cut to the buffer and stays terminated; going through "%s" keeps a
                // percent sign in the text literal.
                std::snprintf(buffer_, sizeof buffer_, "%s", field->text().c_str());
                focus_field_ = true;
            }
        }
        pressed_ = 0;
    }
}

// Paints one object in layers: image or plain button, slider, field background, then text on top.
// The object must have a UI rectangle, as those from ui_draw_order() do.
void UiRenderer::draw_object(GameObject& object, const CanvasLayout& layout, TextureCache& textures) {
    const UiRect& r = *object.ui_rect();
    float x0, y0, x1, y1;
    layout.canvas_to_window(r.x, r.y, x0, y0);
    layout.canvas_to_window(r.x + r.width, r.y + r.height, x1, y1);
    // The background list lies beneath ImGui's windows, which keeps the field editor visible above
    // everything painted here.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float s = layout.scale;

    const Button* button = active_component<Button>(object);
    // Disabled wins over everything. The pressed look lasts while the pointer is still over the
    // button, matching when a release would click, and hover shows just when nothing is held down.
    auto state_tint = [&](Color c) {
        if (!button) return c;
        if (!button->interactable) return disabled(c);
        if (pressed_ == object.id() && hovered_ == object.id()) return tinted(c, kPressedTint);
        if (hovered_ == object.id() && !pressed_) return tinted(c, kHoverTint);
        return c;
    };

    if (const Image* image = active_component<Image>(object)) {
        const Color c = state_tint(image->color);
        const auto* tex = image->sprite ? textures.get(image->sprite->texture, TextureCache::Use::Interface) : nullptr;
        if (tex)
            draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex->id)), {x0, y0}, {x1, y1}, {0, 0},
                           {1, 1}, to_imgui(c));
        else
            draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(c));
    } else if (button) {
        // A button with no picture still has to look like one.
        draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(state_tint(kPlainButton)), 10 * s);
        draw->AddRect({x0, y0}, {x1, y1}, to_imgui(state_tint({1, 1, 1, 0.35f})), 10 * s, 0, std::max(1.f, 2 * s));
    }

    if (const Slider* slider = active_component<Slider>(object)) {
        if (!active_component<Image>(object)) draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(kSliderTrack), (y1 - y0) * 0.5f);
        // The margin is 3 scaled pixels but at most a fifth of the height, so thin bars keep a
        // visible fill: 10 pixels high at scale 1 gives 2.
        const float inset = std::min(3 * s, (y1 - y0) * 0.2f);
        // The fill runs inside the margins: a bar from 0 to 200 with a margin of 3 and a value of
        // 0.5 ends at 100. Above zero it is at least one pixel wide.
        const float fx = x0 + inset + (x1 - x0 - 2 * inset) * slider->value();
        if (slider->value() > 0)
            draw->AddRectFilled({x0 + inset, y0 + inset}, {std::max(fx, x0 + inset + 1), y1 - inset}, to_imgui(kSliderFill),
                                (y1 - y0 - 2 * inset) * 0.5f);
    }

    const InputField* field = active_component<InputField>(object);
    if (field && !active_component<Image>(object)) {
        draw->AddRectFilled({x0, y0}, {x1, y1}, to_imgui(kFieldBackground), 6 * s);
        draw->AddRect({x0, y0}, {x1, y1}, to_imgui({0.3f, 0.35f, 0.45f, 1}), 6 * s, 0, std::max(1.f, 2 * s));
    }

    // The text: the field's own (typed by the player, so literal) or the object's label.
    std::vector<TextRun> runs;
    float size = 28;
    TextAlign align = TextAlign::Left;
    // The field being edited is left out, because draw_field_editor() shows its text and it would
    // otherwise appear twice.
    if (field && editing_ != object.id()) {
        const bool empty = field->text().empty();
        const Text* label = active_component<Text>(object);
        size = label ? label->font_size : 28;
        runs.push_back({empty ? field->placeholder : field->text(), empty ? kPlaceholder : (label ? label->color : kFieldText)});
    } else if (const Text* text = active_component<Text>(object); text && !field) {
        runs = text->rich ? parse_color_tags(text->text, text->color) : std::vector<TextRun>{{text->text, text->color}};
        size = text->font_size;
        align = text->align;
    }
    if (runs.empty()) return;
    const bool dim = under_disabled_button(object);
    const float pad = field ? 10 * s : 0;
    const float box_w = std::max(x1 - x0 - 2 * pad, 1.f), box_h = std::max(y1 - y0, 1.f);
    // Layout works in window pixels, so the canvas font size is scaled first. The inner box is
    // kept at least one pixel wide and high.
    const TextLayout laid = layout_text(runs, size * s, box_w, box_h,
                                        [&](std::string_view t, float px) { return fonts_->width(t, px); });
    ImFont* font = fonts_->for_size(laid.size);
    // Centres the block vertically: 40 pixels of text in a box of 60 starts 10 down. Text taller
    // than the box spills evenly above and below.
    float y = y0 + (box_h - laid.height()) * 0.5f;
    // The clip is looser than the box, by its own height above and below and a few pixels at the
    // sides, so slight overflow and text shadows are not cut off.
    draw->PushClipRect({x0 - 4 * s, y0 - box_h}, {x1 + 4 * s, y1 + box_h}, true);
    for (const TextLine& line : laid.lines) {
        float x = x0 + pad;
        if (align == TextAlign::Center) x = x0 + (x1 - x0 - line.width) * 0.5f;
        else if (align == TextAlign::Right) x = x1 - pad - line.width;
        const float ty = y + (laid.line_height - laid.size) * 0.5f;
        for (const PlacedRun& run : line.runs) {
            Color c = run.color;
            if (dim) c.a *= 0.5f;
            // Light text gets a dark copy behind it, to stay readable on bright pictures; dark
            // text and fields go without. The offset is 6% of the size but at least a pixel: 28
            // gives 1.68, 10 gives 1.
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

// Stores the typed text and ends the edit. If the object is gone or its field is switched off, the
// text is dropped and the edit ends all the same.
void UiRenderer::commit_field(Engine& engine) {
    if (!editing_) return;
    if (GameObject* o = engine.object_by_id(editing_))
        if (InputField* field = active_component<InputField>(*o)) field->set_text(buffer_);
    editing_ = 0;
}

void UiRenderer::draw_field_editor(Engine& engine, const CanvasLayout& layout) {
    GameObject* o = editing_ ? engine.object_by_id(editing_) : nullptr;
    // A field that was hidden, switched off or destroyed while being edited ends the edit without
    // storing the text.
    InputField* field = o && o->active_in_hierarchy() ? active_component<InputField>(*o) : nullptr;
    if (!field) {
        editing_ = 0;
        return;
    }
    const UiRect& r = *o->ui_rect();
    float x0, y0, x1, y1;
    layout.canvas_to_window(r.x, r.y, x0, y0);
    layout.canvas_to_window(r.x + r.width, r.y + r.height, x1, y1);
    const Text* label = active_component<Text>(*o);
    // At most 80% of the field's height: 40 pixels high allows 32.
    const float size = std::min((label ? label->font_size : 28) * layout.scale, (y1 - y0) * 0.8f);
    ImFont* font = fonts_->for_size(size);

    ImGui::SetNextWindowPos({x0, y0});
    ImGui::SetNextWindowSize({x1 - x0, y1 - y0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // ImGui makes the input as high as its text plus this padding twice, so the padding centres
    // the text and fills the field: 60 high with text of 28 needs 16.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {10 * layout.scale, std::max(0.f, (y1 - y0 - size) * 0.5f)});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6 * layout.scale);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, to_imgui(kFieldBackground));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, to_imgui(kFieldBackground));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, to_imgui(kFieldBackground));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(label ? label->color : kFieldText));
    ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, to_imgui({0.4f, 0.6f, 1, 0.45f}));
    ImGui::Begin("##field", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav);
    ImGui::PushFont(font);
    // The font comes in fixed sizes, so the window scales it to the exact one: a 32 pixel font
    // shown at 28 gets 0.875.
    ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::SetNextItemWidth(x1 - x0);
    if (focus_field_) {
        // Applies to the next widget, so it must stand right before the input. It is asked for
        // once per edit; repeating it each frame would keep the player from leaving the field.
        ImGui::SetKeyboardFocusHere();
        focus_field_ = false;
    }
    FieldLimit limit{buffer_, field->character_limit};
    ImGui::InputText("##text", buffer_, sizeof buffer_,
                     ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_AutoSelectAll, limit_characters, &limit);
    // Refers to the last widget, so it is read before anything else is submitted. It turns true
    // when the input loses focus, by Enter, Escape or a click elsewhere.
    const bool done = ImGui::IsItemDeactivated();
    ImGui::PopFont();
    ImGui::End();
    // The counts must match the pushes above, five colours and four style variables, or the style
    // stack goes out of balance.
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(4);
    if (done) commit_field(engine);
}

void UiRenderer::draw(Engine& engine, const CanvasLayout& layout, TextureCache& textures) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const auto order = ui_draw_order(engine);
    // Before painting, so that hover, press and slider values show in this same frame.
    update_pointer(engine, order, layout);
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Keeps the UI inside the canvas, off any bars beside it.
    draw->PushClipRect({layout.x, layout.y}, {layout.x + layout.width(), layout.y + layout.height()}, false);
    for (GameObject* object : order) draw_object(*object, layout, textures);
    draw->PopClipRect();
    draw_field_editor(engine, layout);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // Clicks run after the pass, like a finger's tap between two frames of the game.
    const auto clicks = std::move(clicks_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    clicks_.clear();
    // Each id is looked up just before its click, since an earlier handler may have destroyed the
    // object.
    for (ObjectId id : clicks)
        if (GameObject* o = engine.object_by_id(id))
            if (Button* b = o->get<Button>()) b->click();
}

}  // namespace rf
