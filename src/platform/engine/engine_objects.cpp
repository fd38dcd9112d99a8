// The engine: making, destroying and finding objects, and their bodies.
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

namespace rf {

// Keeps the objects in objects_, which owns them in creation order, with by_id_ as an index beside
// it. Destroying has two stages: destroy only marks a tree, and destroy_now later takes it apart,
// children first, and frees it. The finds scan in creation order and pass over marked objects, so
// the oldest match wins. Creating, marking and removing objects each bump objects_version_, which
// the engine's caches compare against.
GameObject& Engine::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, next_id_++, std::move(name));
    GameObject& ref = *object;
    by_id_[ref.id_] = &ref;
    objects_.push_back(std::move(object));
    objects_changed();
    if (parent) ref.set_parent(parent);
    return ref;
}

void Engine::add_body(GameObject& object, const BodyDesc& desc) {
    // An object with a body is already in bodied_, so only its old body leaves the world; pushing
    // it again would list it twice.
    if (object.body_) physics_->remove(object.body_->id);
    else bodied_.push_back(&object);
    ++bodied_version_;
    physics::BodyDef def;
    static_cast<physics::BodyDesc&>(def) = desc;
    if (desc.kinematic && desc.mass <= 0) def.mass = 1.f;   // a kinematic body still needs a mass
    def.position = object.position();
    def.rotation = object.rotation();
    def.layer = object.layer_;
    // The world gets the id instead of a pointer; raycast turns it back through object_by_id,
    // which gives null once the object is gone.
    def.user = object.id_;
    auto body = std::make_unique<PhysicsBody>();
    body->id = physics_->add(def);
    // Mass 0 without kinematic gives a collider with no rigid body; mass 0 with kinematic gives
    // one, using the mass of 1 set above.
    body->has_rigidbody = desc.mass > 0 || desc.kinematic;
    body->rigidbody.world_ = physics_.get();
    body->rigidbody.id_ = body->id;
    body->rigidbody.gravity_ = desc.use_gravity;
    body->rigidbody.object_ = &object;
    body->collider.world_ = physics_.get();
    body->collider.id_ = body->id;
    body->collider.object_ = &object;
    object.body_ = std::move(body);
    sync_body_enabled(object);
}

// Goes down the whole tree because a child's activity also depends on its parents.
void Engine::sync_body_enabled(GameObject& object) {
    if (object.body_)
        physics_->set_enabled(object.body_->id, object.active_in_hierarchy() && !object.destroy_pending_);
    for (auto* child : object.children_) sync_body_enabled(*child);
}

void Engine::destroy(GameObject& object) {
    object.destroy_pending_ = true;
    destroys_pending_ = true;
    objects_changed();
    // Children are marked as well, so the finds stop returning them at once, though the objects
    // stay valid until destroy_now.
    for (auto* child : object.children_) destroy(*child);
}

void Engine::keep_across_loads(GameObject& object) {
    // switch_scene looks at the flag on roots only, so keeping a child means keeping its whole
    // tree.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->survives_loads_ = true;
    objects_changed();   // the UI of survivors is drawn over the scene's
}

void Engine::destroy_now(GameObject& object) {
    // Walks a copy, since each child erases itself from children_ as it goes.
    for (auto* child : std::vector<GameObject*>(object.children_)) destroy_now(*child);
    for (auto& c : object.components_) {
        if (c->awoken_) c->on_destroy();
        // Timers hold a bare pointer to their owner; once cancelled, run_timers skips them and
        // does not call a freed component.
        cancel_calls(*c);
        c->stop_all_sequences();
    }
    if (object.body_) {
        physics_->remove(object.body_->id);
        std::erase(bodied_, &object);
        ++bodied_version_;
    }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    by_id_.erase(object.id_);
    objects_changed();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    // Frees the object, so this comes last: the reference is dead afterwards.
    if (it != objects_.end()) objects_.erase(it);
}

namespace {
// Compares from the last name upwards. For "b/c" on an object c under b under a, "c" matches, the
// path shrinks to "b", the parent matches and no slash is left, so a is not looked at. Running out
// of parents first is a mismatch.
bool matches_path(const GameObject& o, std::string_view path) {
    // "a/b/c": the object named c whose parent is b whose parent is a (a may sit anywhere).
    const GameObject* node = &o;
    while (true) {
        auto slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!node || node->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        node = node->parent();
    }
}
}  // namespace

GameObject* Engine::find(std::string_view name_or_path) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && matches_path(*o, name_or_path)) return o.get();
    return nullptr;
}

GameObject* Engine::find_any(std::string_view name_or_path) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && matches_path(*o, name_or_path)) return o.get();
    return nullptr;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Unlike the finds, this includes inactive objects and those already marked for destruction.
std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

GameObject* Engine::object_by_id(ObjectId id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

}  // namespace rf
