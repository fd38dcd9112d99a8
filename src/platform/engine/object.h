#pragma once
// Scene objects: name, tag, layer, active flag, a place in the hierarchy, a transform and
// components. A transform is kept relative to the parent (local position, rotation and scale);
// the world values are derived from the parent chain and cached until something above moves,
// so moving a parent carries its children along. The hierarchy also groups objects for
// activity, addressing ("a/b/c") and the UI's drawing order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/ui_rect.h"

namespace rf {

class Engine;
class Component;
class Rigidbody;
class Collider;
struct PhysicsBody;

using ObjectId = std::uint64_t;

class GameObject {
public:
    GameObject(Engine& engine, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    int layer() const { return layer_; }
    void set_layer(int layer);

    /// Own flag; an object takes part in the game only when it and all its parents are active.
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    /// Re-parents this object, keeping its world transform; null makes it a root.
    void set_parent(GameObject* parent);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// Path from the root, names joined by '/'.
    std::string path() const;

    // Transform in world space, derived from the parent's. Setting a world value stores the
    // local value that gives it. forward = local +z, right = local +x, up = local +y.
    Vec3 position() const { return world().position; }
    void set_position(Vec3 p);
    Quat rotation() const { return world().rotation; }
    void set_rotation(Quat q);
    /// World scale: the parent's times this object's, axis by axis (no shear).
    Vec3 scale() const { return world().scale; }
    void set_scale(Vec3 s);
    /// Puts the object there without a move: a kinematic body gets no velocity from the jump
    /// and a trigger is not swept (resets, and the first placement after a pause).
    void teleport(Vec3 p, Quat q);
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

    // Transform relative to the parent (the world for a root).
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    /// A point given in this object's own frame (scaled, rotated, placed), in the world.
    Vec3 transform_point(Vec3 local) const;

    /// A rectangle on the 1280 x 720 canvas marks a UI object.
    const std::optional<UiRect>& ui_rect() const { return ui_rect_; }
    void set_ui_rect(UiRect r);

    /// Adds a component; it wakes at once if the object is active and starts before its first frame.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // The frame's update passes skip components whose class keeps the empty hooks.
        owned->runs_update_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        owned->runs_late_update_ = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
        attach(std::move(owned));
        return ref;
    }
    /// The first component of type T on this object, or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first component of type T on this object or its descendants, depth first.
    template <class T>
    T* get_in_children(bool include_inactive = true) const {
        if (auto* t = get<T>()) return t;
        for (auto* c : children_) {
            if (!include_inactive && !c->active_self()) continue;
            if (auto* t = c->get_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Physics parts, present when the scene gave the object a body.
    Rigidbody* rigidbody() const;
    Collider* collider() const;

    bool survives_loads() const { return survives_loads_; }
    bool destroy_pending() const { return destroy_pending_; }

private:
    friend class Engine;
    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    void attach(std::unique_ptr<Component> component);
    void wake_components();
    void move_body();
    const WorldTransform& world() const;
    /// The local values that put this object at these world values under its parent.
    Vec3 local_from_world(Vec3 p) const;
    Quat local_from_world(Quat q) const;
    void set_world(Vec3 p, Quat q);
    /// This object and everything below it moved: world values are stale, bodies follow.
    void transform_changed(bool move_bodies);
    /// Works out active_in_hierarchy_ again for this object and everything below it.
    void refresh_active_in_hierarchy();

    Engine& engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    // Kept up to date by set_active and set_parent: every component asks for it several times
    // a frame, and walking the parents each time showed in the profile.
    bool active_in_hierarchy_ = true;
    bool survives_loads_ = false;
    bool destroy_pending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};
    mutable WorldTransform world_;
    mutable bool world_stale_ = false;
    std::optional<UiRect> ui_rect_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<PhysicsBody> body_;
};

}  // namespace rf
