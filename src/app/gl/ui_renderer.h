#pragma once
// The UI pass: every active UI object drawn at its canvas rectangle scaled into the window,
// with Dear ImGui's draw lists: images with their sprites, buttons (dimmed when not
// interactable, darker under the pointer and while pressed), input fields (with a caret while
// typed into), sliders, and texts with colour runs in the TrueType font. It only draws: what
// the pointer hovers, presses and types into is the engine's (UiInput), read here.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/gl/texture_cache.h"
#include "app/present/canvas_layout.h"
#include "platform/engine/object.h"

struct SDL_Window;
struct ImGuiContext;
struct ImDrawList;

namespace rf {

class Engine;
class UiFonts;

class UiRenderer {
public:
    /// Sets up Dear ImGui for this window and its current GL context.
    UiRenderer(SDL_Window* window, void* gl_context);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the UI over the current frame: `order` is the engine's UI drawing order.
    void draw(const Engine& engine, const std::vector<GameObject*>& order, const CanvasLayout& layout,
              TextureCache& textures);

    /// Lays out this frame's UI without drawing it, in two layers: the objects of `order` from
    /// `first_shown` up to `backdrop_end` go into the backdrop (drawn with the 3D view under
    /// it), the rest over it. Those before `first_shown` are covered and left out. `cleared`: a
    /// plain plate over the whole canvas that the caller clears the frame to, so its colour is
    /// not drawn again (its text and outline are).
    void build(const Engine& engine, const std::vector<GameObject*>& order, std::size_t first_shown,
               std::size_t backdrop_end, const CanvasLayout& layout, TextureCache& textures,
               const GameObject* cleared = nullptr);
    /// Each layer of the last build, byte for byte as the GL would get it.
    void append_backdrop_key(std::vector<std::uint8_t>& key) const;
    void append_top_key(std::vector<std::uint8_t>& key) const;
    /// Draws a layer of the last build into the current framebuffer.
    void draw_backdrop();
    void draw_top();

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    void draw_object(const Engine& engine, GameObject& object, const CanvasLayout& layout, TextureCache& textures);
    void render_layer(bool backdrop);
    /// A panel's soft shadow, a little below it; `opaque`: the panel covers what lies under it,
    /// so only the rim around it is drawn.
    void draw_shadow(Box panel, float radius, float scale, float fade, bool opaque, TextureCache& textures);
    const TextureCache::Entry* shadow_corner(float radius, float scale, TextureCache& textures);

    ImGuiContext* context_ = nullptr;   // each window has its own
    ImDrawList* target_ = nullptr;      // the layer being filled
    const GameObject* cleared_ = nullptr;
    std::unique_ptr<UiFonts> fonts_;
    bool font_uploaded_ = false;   // the GL back end has made its font texture
    std::uint64_t font_builds_ = 0;   // how often the atlas was made again: a frame's key
    std::map<std::pair<int, int>, std::shared_ptr<const Texture>> shadow_corners_;   // by radius and scale
};

}  // namespace rf
