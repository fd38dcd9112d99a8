/*
 * Keeps a tree of objects that store local poses and derive world poses on demand. Setters write
 * local values, converting world input through the parent, and then transform_changed marks the
 * subtree stale and passes moves on to physics bodies. Activity is cached down the tree as well,
 * and components wake once, when their object is first active. Changes that the engine's look-ups
 * depend on are reported through objects_changed.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/body.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"

namespace rf {

namespace {
Vec3 times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A near-zero value gives 0 instead of infinity, so dividing by a scale that is flat on one axis
// stays finite: (6, 5, 3) divided by (2, 0, 1) is (3, 0, 3).
float inverse_of(float v) { return std::fabs(v) > 1e-12f ? 1.f / v : 0.f; }
Vec3 divided(Vec3 a, Vec3 b) { return {a.x * inverse_of(b.x), a.y * inverse_of(b.y), a.z * inverse_of(b.z)}; }
}  // namespace

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log_error("Layer " + std::to_string(layer) + " of object '" + name_ + "' is outside 0-31; kept " +
                  std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::set_tag(std::string tag) {
    tag_ = std::move(tag);
    engine_.objects_changed();
}

// Reads the parent's cached flag, so the parent must be up to date first; the recursion therefore
// sets this object before its children.
void GameObject::refresh_active_in_hierarchy() {
    active_in_hierarchy_ = active_ && (!parent_ || parent_->active_in_hierarchy_);
    for (GameObject* child : children_) child->refresh_active_in_hierarchy();
}

void GameObject::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    refresh_active_in_hierarchy();
    engine_.objects_changed();
    engine_.sync_body_enabled(*this);
    if (!engine_.building_scene_ && active_in_hierarchy()) wake_components();
}

void GameObject::wake_components() {
    // Awake runs when an object is first active; children that are active themselves wake too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) {
            // Set before the call, so an awake that leads back here does not run a second time.
            c.awoken_ = true;
            c.awake();
        }
    }
    // Iterates over a copy, because an awake may reparent objects and change children_ during the
    // loop.
    for (auto* child : std::vector<GameObject*>(children_))
        if (child->active_) child->wake_components();
}

void GameObject::set_parent(GameObject* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent; a cycle would make world() and path() recurse without end.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log_error("Object '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'");
            return;
        }
    // The object stays where it is in the world: its local values change.
    const WorldTransform before = world();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    refresh_active_in_hierarchy();
    // Runs after parent_ has changed, because the conversion goes through the new parent, while
    // `before` was copied under the old one.
    set_world(before.position, before.rotation);
    local_scale_ = parent_ ? divided(before.scale, parent_->scale()) : before.scale;
    transform_changed(false);
    engine_.objects_changed();
    engine_.sync_body_enabled(*this);
}

void GameObject::set_ui_rect(UiRect r) {
    // Whether an object belongs to the UI changes the UI's drawing order, which the engine
    // keeps until the objects change; a new size or place does not.
    if (!ui_rect_) engine_.objects_changed();
    ui_rect_ = r;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// The result is cached until transform_changed marks it stale, and a stale parent is refreshed
// first by the recursion. With an unrotated parent at x 10 and scale 2, local x 3 gives 10 + 2 * 3
// = 16.
const GameObject::WorldTransform& GameObject::world() const {
    if (world_stale_) {
        if (parent_) {
            const WorldTransform& up = parent_->world();
            world_.position = up.position + up.rotation.rotate(times(up.scale, local_position_));
            world_.rotation = (up.rotation * local_rotation_).normalized();
            world_.scale = times(up.scale, local_scale_);
        } else {
            world_ = {local_position_, local_rotation_, local_scale_};
        }
        world_stale_ = false;
    }
    return world_;
}

// Undoes world() in reverse order: subtract the position, rotate back, divide by the scale. World
// x 16 under that same parent gives (16 - 10) / 2 = 3.
Vec3 GameObject::local_from_world(Vec3 p) const {
    if (!parent_) return p;
    const WorldTransform& up = parent_->world();
    return divided(up.rotation.inverse().rotate(p - up.position), up.scale);
}

Quat GameObject::local_from_world(Quat q) const {
    return parent_ ? (parent_->world().rotation.inverse() * q).normalized() : q;
}

// Leaves the cached world pose as it was, so callers must follow with transform_changed.
void GameObject::set_world(Vec3 p, Quat q) {
    local_position_ = local_from_world(p);
    local_rotation_ = local_from_world(q);
}

// `move_bodies` concerns this object's own body; children get true because a change above them can
// move them. The stale mark comes first, so that move_body reads the new pose.
void GameObject::transform_changed(bool move_bodies) {
    world_stale_ = true;
    if (move_bodies) move_body();
    for (GameObject* child : children_) child->transform_changed(true);
}

Vec3 GameObject::transform_point(Vec3 local) const {
    const WorldTransform& w = world();
    return w.position + w.rotation.rotate(times(w.scale, local));
}

void GameObject::set_position(Vec3 p) {
    local_position_ = local_from_world(p);
    transform_changed(true);
}

void GameObject::set_rotation(Quat q) {
    local_rotation_ = local_from_world(q.normalized());
    transform_changed(true);
}

void GameObject::set_scale(Vec3 s) {
    local_scale_ = parent_ ? divided(s, parent_->scale()) : s;
    // A new scale leaves this object's own position and rotation alone, so its body is not moved,
    // though its children may shift.
    transform_changed(false);
}

void GameObject::set_local_position(Vec3 p) {
    local_position_ = p;
    transform_changed(true);
}

void GameObject::set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    transform_changed(true);
}

void GameObject::set_local_scale(Vec3 s) {
    local_scale_ = s;
    transform_changed(false);
}

void GameObject::move_body() {
    // A kinematic body is carried to its transform at the next step (with the velocity of
    // that move); anything else jumps there now. Either way a trigger is swept along the move,
    // so a paddle dragged fast cannot skip over the ball.
    if (body_ && body_->id && !engine_.physics().is_kinematic(body_->id))
        engine_.physics().set_pose(body_->id, position(), rotation());
}

void GameObject::teleport(Vec3 p, Quat q) {
    set_world(p, q.normalized());
    // Passes false because the body goes through the physics teleport below instead of move_body;
    // the stale mark must still come before position() is read.
    transform_changed(false);
    if (body_ && body_->id) engine_.physics().teleport(body_->id, position(), rotation());
    for (GameObject* child : children_) child->transform_changed(true);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    engine_.objects_changed();
    Component& c = *components_.back();
    // While a scene is being built, waking is put off until it is complete.
    if (!engine_.building_scene_ && active_in_hierarchy()) {
        c.awoken_ = true;
        c.awake();
    }
}

Rigidbody* GameObject::rigidbody() const {
    return body_ && body_->has_rigidbody ? &body_->rigidbody : nullptr;
}

Collider* GameObject::collider() const { return body_ ? &body_->collider : nullptr; }

}  // namespace rf
