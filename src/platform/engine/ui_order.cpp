/*
 * Flattens the object trees into one back-to-front list and finds what a canvas point hits by
 * walking it from the end. ui_draw_order hands out the list the engine keeps, while
 * build_ui_draw_order computes a new one. Hit tests need every listed object to have a UI
 * rectangle, which visit ensures.
 */
#include "platform/engine/ui_order.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

void visit(GameObject* object, std::vector<GameObject*>& out) {
    // An inactive or dying object drops its whole subtree; one without a rectangle is left out,
    // but its children are still visited.
    if (!object->active_self() || object->destroy_pending()) return;
    if (object->ui_rect()) out.push_back(object);
    for (GameObject* child : object->children()) visit(child, out);
}

template <class T>
bool has_active(const GameObject& object) {
    const T* t = object.get<T>();
    return t && t->active();
}

// A button's interactable flag is not consulted, so a disabled button still takes the press.
bool is_interactive(const GameObject& object) {
    return has_active<Button>(object) || has_active<InputField>(object) || has_active<Slider>(object);
}

bool catches_pointer(const GameObject& object) {
    const Image* image = object.get<Image>();
    return (image && image->active() && image->takes_pointer) || is_interactive(object);
}

}  // namespace

const std::vector<GameObject*>& ui_draw_order(const Engine& engine) { return engine.ui_order(); }

std::vector<GameObject*> build_ui_draw_order(const Engine& engine) {
    std::vector<GameObject*> out;
    // What survives scene loads (the frame-rate overlay) sits over every scene's own interface,
    // although it was made before the scene was.
    for (const bool survivors : {false, true})
        for (GameObject* object : engine.objects())
            if (!object->parent() && object->survives_loads() == survivors) visit(object, out);
    return out;
}

UiHit ui_hit_at(const std::vector<GameObject*>& order, float x, float y) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* object = *it;
        if (!object->ui_rect()->contains(x, y) || !catches_pointer(*object)) continue;
        // An icon on a button resolves to the button, even where it sticks out of the button's
        // rectangle.
        for (GameObject* o = object; o; o = o->parent())
            if (is_interactive(*o)) return {o, true};
        return {nullptr, true};
    }
    return {};
}

GameObject* ui_target_at(const std::vector<GameObject*>& order, float x, float y) {
    return ui_hit_at(order, x, y).widget;
}

}  // namespace rf
