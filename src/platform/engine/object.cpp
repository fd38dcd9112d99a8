#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/body.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"

namespace rf {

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

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_.sync_body_enabled(*this);
    if (!engine_.building_scene_ && active_in_hierarchy()) wake_components();
}

void GameObject::wake_components() {
    // Awake runs when an object is first active; children that are active themselves wake too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
    }
    for (auto* child : std::vector<GameObject*>(children_))
        if (child->active_) child->wake_components();
}

void GameObject::set_parent(GameObject* parent) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log_error("Object '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'");
            return;
        }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    engine_.sync_body_enabled(*this);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::set_position(Vec3 p) {
    position_ = p;
    move_body();
}

void GameObject::set_rotation(Quat q) {
    rotation_ = q.normalized();
    move_body();
}

void GameObject::move_body() {
    // A kinematic body is carried to its transform at the next step (with the velocity of
    // that move); anything else jumps there now. Either way a trigger is swept along the move,
    // so a paddle dragged fast cannot skip over the ball.
    if (body_ && body_->id && !engine_.physics().is_kinematic(body_->id))
        engine_.physics().set_pose(body_->id, position_, rotation_);
}

void GameObject::teleport(Vec3 p, Quat q) {
    position_ = p;
    rotation_ = q.normalized();
    if (body_ && body_->id) engine_.physics().teleport(body_->id, position_, rotation_);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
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
