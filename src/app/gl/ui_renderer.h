#pragma once
// The UI pass: draws the interface's draw list (render::UiDrawList) over the current frame
// with Dear ImGui's draw lists, quads with GL's copies of their pictures and text runs in the
// TrueType font; it also measures text for the list's maker with the same font. It decides
// nothing about how the interface looks: that is the list's.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/gl/texture_cache.h"
#include "platform/render/ui_draw_list.h"

struct SDL_Window;
struct ImGuiContext;

namespace rf {

class UiFonts;

class UiRenderer final : public render::UiTextMetrics {
public:
    /// Sets up Dear ImGui for this window and its current GL context.
    UiRenderer(SDL_Window* window, void* gl_context);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void prepare(const std::vector<std::string_view>& texts) override;
    float width(std::string_view text, float size, render::UiFace face) override;

    /// What decides the picture of a layer of `list` (the backdrop: its commands before
    /// backdrop_end; the top: the rest), field by field, pictures by their GL copies (uploaded
    /// now if new) and the font's atlas by how often it was made. Equal bytes, equal pictures.
    void append_backdrop_key(const render::UiDrawList& list, TextureCache& textures, std::vector<std::uint8_t>& key);
    void append_top_key(const render::UiDrawList& list, TextureCache& textures, std::vector<std::uint8_t>& key);
    /// Turns the list into this frame's GL drawing, to be drawn by the two calls below.
    void build(const render::UiDrawList& list, TextureCache& textures);
    /// Draws a layer of the last build into the current framebuffer.
    void draw_backdrop();
    void draw_top();

private:
    void append_key(const render::UiDrawList& list, std::size_t begin, std::size_t end, TextureCache& textures,
                    std::vector<std::uint8_t>& key);
    void render_layer(bool backdrop);

    ImGuiContext* context_ = nullptr;   // each window has its own
    std::unique_ptr<UiFonts> fonts_;
    bool font_uploaded_ = false;   // the GL back end has made its font texture
    std::uint64_t font_builds_ = 0;   // how often the atlas was made again: a frame's key
};

}  // namespace rf
