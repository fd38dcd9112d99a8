#pragma once
// One frame of the interface as a back end draws it, in window pixels and in drawing order:
// quads (plain or pictured, filled or only an edge, with rounded corners) and text runs (a
// face, a size, where the run starts, a colour, its text), each with the rectangle it is
// clipped to. The widgets' looks are decided here, from the scene's interface: images with
// their sprites, a panel's soft shadow, buttons (dimmed when not interactable, lighter under
// the pointer, darker while pressed), input fields (with a caret while typed into), sliders,
// texts with colour runs laid out in their rectangles. What the pointer hovers, presses and
// types into is the engine's (UiInput), read here. The back end only measures text with its
// font and draws what the list says.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "platform/render/canvas_layout.h"
#include "platform/render/texture_alpha.h"
#include "platform/render/ui_cover.h"

namespace rf {
class Engine;
class GameObject;
}  // namespace rf

namespace rf::render {

struct UiBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct UiQuad {
    UiBox box;
    Color color;                              // the fill, the edge or the picture's tint (alpha as drawn)
    float radius = 0;                         // of the corners
    float outline = 0;                        // > 0: only an edge this thick
    std::shared_ptr<const Texture> texture;   // null: a plain colour
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;     // the part of the picture across the box
};

enum class UiFace : std::uint8_t { Sans, Mono };

struct UiTextRun {
    UiFace face = UiFace::Sans;
    float size = 0;    // font size
    float x = 0, y = 0;   // the run's top-left corner
    Color color;
    std::string text;
};

struct UiCommand {
    enum class Kind : std::uint8_t { Quad, Text } kind = Kind::Quad;
    UiBox clip;   // nothing of it shows outside
    UiQuad quad;
    UiTextRun text;
};

struct UiDrawList {
    std::vector<UiCommand> commands;   // in drawing order
    /// The commands before it lie under a modal panel's dimming: with the 3D view under them
    /// they are the frame's backdrop, which may be drawn once and shown again while it stays.
    std::size_t backdrop_end = 0;
};

/// How wide the back end's font draws a text, and the texts it must be able to draw.
class UiTextMetrics {
public:
    virtual ~UiTextMetrics() = default;
    /// Every text of the frame, before any is measured: a font lacking some of their
    /// characters can take them in now.
    virtual void prepare(const std::vector<std::string_view>& texts) = 0;
    virtual float width(std::string_view text, float size, UiFace face) = 0;
};

class UiDrawListMaker {
public:
    /// The list for the UI objects in `order` (the engine's UI drawing order) stacked as
    /// `layers` says, on this canvas: objects before `layers.first_shown` are covered and left
    /// out, and the plain plate `layers.cover`, which the frame is cleared to, is not filled
    /// (its outline and text are drawn). Valid until the next call.
    const UiDrawList& make(const Engine& engine, const std::vector<GameObject*>& order, const UiLayers& layers,
                           const CanvasLayout& layout, UiTextMetrics& metrics);

private:
    void add_object(const Engine& engine, const GameObject& object, bool cleared, UiTextMetrics& metrics);
    void add_shadow(UiBox panel, float radius, float fade, bool opaque);
    const std::shared_ptr<const Texture>& shadow_corner(float radius);
    void fill(UiBox box, Color color, float radius);
    void edge(UiBox box, Color color, float radius, float thickness);
    void quad(UiQuad q);

    UiDrawList list_;
    CanvasLayout layout_;
    UiBox canvas_;
    std::vector<std::string_view> texts_;
    TextureAlpha alpha_;
    std::map<std::pair<int, int>, std::shared_ptr<const Texture>> shadow_corners_;   // by radius and scale
};

}  // namespace rf::render
