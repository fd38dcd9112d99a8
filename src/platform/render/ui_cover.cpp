/*
 * Works out how the interface, as drawn this frame, hides the 3D view. Two scans over the drawing
 * order keep only plain images that are neither faded nor shifted, asking ui_placement last
 * because it climbs through the parents. One joins full-width plates into a band from the top
 * edge, the other finds which full-canvas plates let drawing start later or be reused.
 */
#include "platform/render/ui_cover.h"

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_rect.h"

namespace rf {
namespace {

template <class T>
const T* active_component(const GameObject& object) {
    const T* t = object.get<T>();
    return t && t->active() ? t : nullptr;
}

// A pressed button sinks by this much with everything on it (canvas pixels).
constexpr float kPressedSink = 2;

}  // namespace

UiPlacement ui_placement(const Engine& engine, const GameObject& object) {
    UiPlacement p;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const UiFade* f = active_component<UiFade>(*o)) {
            const float shown = f->shown_in(engine);
            // Fades multiply and lifts add up: half shown with a rise of 20 gives fade 0.5 and
            // lift 10, and a half-shown parent takes the fade to 0.25.
            p.fade *= shown;
            p.lift += (1 - shown) * f->rise;
        }
        if (active_component<Button>(*o) && engine.ui().state(*o).pressed) p.lift += kPressedSink;
    }
    return p;
}

float opaque_top_band(const Engine& engine, const std::vector<GameObject*>& order) {
    struct Span {
        float top, bottom;
    };
    std::vector<Span> plates;
    for (const GameObject* object : order) {
        const std::optional<UiRect>& r = object->ui_rect();
        const Image* image = active_component<Image>(*object);
        // A button's colour follows the pointer and dims when disabled; a sprite may be see-through.
        if (!r || !image || image->sprite || image->corner_radius > 0 || image->color.a < 1 ||
            active_component<Button>(*object))
            continue;
        if (r->x > 0 || r->x + r->width < kCanvasWidth || r->height <= 0) continue;
        const UiPlacement placed = ui_placement(engine, *object);
        if (placed.fade < 1 || placed.lift != 0) continue;
        plates.push_back({r->y, r->y + r->height});
    }
    std::sort(plates.begin(), plates.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    float band = 0;
    for (const Span& s : plates) {
        // Sorted by top, so once one plate starts below the band no later one can close the gap.
        // Plates 0 to 60, 50 to 100 and 120 to 150 give 100.
        if (s.top > band) break;
        band = std::max(band, s.bottom);
    }
    return std::min(band, kCanvasHeight);
}

UiLayers ui_layers(const Engine& engine, const std::vector<GameObject*>& order) {
    UiLayers layers;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const GameObject& object = *order[i];
        const std::optional<UiRect>& r = object.ui_rect();
        const Image* image = active_component<Image>(object);
        if (!r || !image || active_component<Button>(object) || active_component<InputField>(object) ||
            active_component<Slider>(object))
            continue;
        if (r->x > 0 || r->y > 0 || r->x + r->width < kCanvasWidth || r->y + r->height < kCanvasHeight) continue;
        const UiPlacement placed = ui_placement(engine, object);
        if (placed.fade < 1 || placed.lift != 0) continue;
        if (!image->sprite && image->corner_radius <= 0 && image->color.a >= 1) {
            // A later solid plate overwrites an earlier one, so the topmost wins.
            layers.first_shown = i;
            layers.view_covered = true;
            layers.cover = &object;
        } else {
            layers.backdrop_end = i + 1;
        }
    }
    // With a see-through plate at 2 and a solid one at 5, this raises backdrop_end from 3 to 5,
    // the first object drawn.
    layers.backdrop_end = std::max(layers.backdrop_end, layers.first_shown);
    return layers;
}

}  // namespace rf
