// The engine: by-name messages and the services it hands out (audio, cameras, rays).
#include "platform/engine/engine.h"

#include "platform/base/log.h"
#include "platform/engine/ui_order.h"

namespace rf {

// Delivers messages to an object's components and answers for services the game shares. The main
// camera and the UI drawing order are cached, and each is worked out again only once
// objects_version_ has moved since its last look-up. A ray goes to the physics world, and the id
// stored with the body it meets leads back to the object.
bool Engine::send_message(GameObject& target, std::string_view name, const MessageArg& arg) {
    bool answered = false;
    // Copied first, so an operation that adds a component to the target cannot upset the loop; the
    // newcomer misses this message.
    std::vector<Component*> snapshot;
    for (auto& c : target.components_) snapshot.push_back(c.get());
    // The call stands left of ||, so later components are still called after one has answered.
    for (auto* c : snapshot) answered = c->call(name, arg) || answered;
    if (!answered)
        log_error("SendMessage " + std::string(name) + " has no receiver on object '" + target.name() + "'");
    return answered;
}

void Engine::set_render_targets(std::unique_ptr<RenderTargets> targets) {
    if (targets) render_targets_ = std::move(targets);
}

void Engine::set_audio(std::unique_ptr<AudioBackend> backend) {
    if (backend) audio_ = std::move(backend);
}

Camera* Engine::main_camera() const {
    if (main_camera_version_ == objects_version_) return main_camera_;
    main_camera_ = nullptr;
    for (auto* o : find_all_with_tag("MainCamera"))
        if (auto* cam = o->get<Camera>()) {
            main_camera_ = cam;
            break;
        }
    // Stored even when no camera was found, so the null answer is reused too.
    main_camera_version_ = objects_version_;
    return main_camera_;
}

const std::vector<GameObject*>& Engine::ui_order() const {
    if (ui_order_version_ != objects_version_) {
        ui_order_ = build_ui_draw_order(*this);
        ui_order_version_ = objects_version_;
    }
    return ui_order_;
}

std::optional<RaycastHit> Engine::raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask) {
    auto hit = physics_->raycast(origin, direction, max_distance, mask);
    if (!hit) return std::nullopt;
    GameObject* object = object_by_id(physics_->user(hit->body));
    if (!object) return std::nullopt;
    return RaycastHit{object, hit->point, hit->normal, hit->distance};
}

}  // namespace rf
