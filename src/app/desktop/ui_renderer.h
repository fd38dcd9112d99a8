#pragma once
// The UI pass: every active UI object drawn at its canvas rectangle scaled into the window,
// with Dear ImGui: images with their sprites, buttons (dimmed when not interactable, darker
// under the pointer and while pressed), input fields, sliders, and texts with colour runs in
// the TrueType font. The pointer presses what is topmost under it; a press and release on
// the same button clicks it, as a finger does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/canvas_layout.h"
#include "platform/engine/object.h"

struct SDL_Window;
struct ImGuiContext;
typedef union SDL_Event SDL_Event;

namespace rf {

class Engine;
class TextureCache;
class UiFonts;

class UiRenderer {
public:
    /// Sets up Dear ImGui for this window and its current GL context.
    UiRenderer(SDL_Window* window, void* gl_context);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Passes a window event to the UI (pointer, typing).
    void process_event(const SDL_Event& event);
    /// True while the player types into an input field: keys are then not the game's.
    bool typing() const;

    /// Draws the UI over the current frame and then carries out the clicks it received.
    void draw(Engine& engine, const CanvasLayout& layout, TextureCache& textures);

private:
    void update_pointer(Engine& engine, const std::vector<GameObject*>& order, const CanvasLayout& layout);
    void draw_object(GameObject& object, const CanvasLayout& layout, TextureCache& textures);
    void draw_field_editor(Engine& engine, const CanvasLayout& layout);
    void commit_field(Engine& engine);

    ImGuiContext* context_ = nullptr;   // each window has its own
    std::unique_ptr<UiFonts> fonts_;
    // The pointer as the window's events left it: the mouse, or the first finger down.
    float pointer_x_ = -1, pointer_y_ = -1;   // window coordinates
    bool pointer_down_ = false;
    bool went_down_ = false, went_up_ = false;   // since the last pass
    long long finger_ = -1;
    ObjectId hovered_ = 0;    // topmost widget under the pointer
    ObjectId pressed_ = 0;    // where the current press began
    ObjectId editing_ = 0;    // the input field being typed into
    bool focus_field_ = false;
    char buffer_[256] = {};   // the field's text while it is typed
    std::vector<ObjectId> clicks_;
};

}  // namespace rf
