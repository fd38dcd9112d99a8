#pragma once
// What a rigid body is made of when it is added to the physics world: its collider and settings.
#include <cstdint>

#include "platform/base/math.h"

namespace rf::physics {

/// Collider shapes. A cylinder's axis is its local y.
enum class ShapeKind { Box, Sphere, Cylinder };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    Vec3 half_extents{0.5f, 0.5f, 0.5f};  ///< Box only.
    float radius = 0.5f;                   ///< Sphere and cylinder.
    float half_height = 0.5f;              ///< Cylinder only, along local y.
};

/// A body in one World. 0 is never a body; ids are not reused after a remove.
using BodyId = std::uint32_t;
inline constexpr BodyId no_body = 0;

/// What a body is made of: its collider and how it moves and touches. The engine's objects
/// describe their bodies with this alone; the world adds where the body is (BodyDef).
struct BodyDesc {
    ShapeDef shape;
    float mass = 0;               ///< 0 makes a static body (unless kinematic).
    bool kinematic = false;       ///< Moved by its pose only; pushes dynamic bodies, is not pushed.
    bool trigger = false;         ///< Reports touches but never pushes or is pushed.
    /// Met by raycasts only: no body ever touches it, so the world never pairs it with one.
    /// For surfaces the pointer's rays aim at, which the ball and paddles pass through.
    bool rays_only = false;
    bool use_gravity = true;
    /// A small fast sphere (the ball): each step the world follows its path exactly against
    /// kinematic colliders, triggers and colliders thinner than a step's travel, so it never
    /// passes through a paddle. No effect on other shapes.
    bool continuous = false;
    float restitution = 0;        ///< Bounce; a pair bounces by the product of both values.
    float friction = 0.5f;        ///< A pair rubs by the product of both values.
    float linear_damping = 0;     ///< Per second: speed falls as exp(-damping * t).
    float angular_damping = 0;    ///< Per second, like linear_damping.
    bool freeze_rotation = false;
};

/// A body in one world: what it is made of, where it starts, and who it belongs to.
struct BodyDef : BodyDesc {
    Vec3 position;
    Quat rotation;
    int layer = 0;                ///< 0..31, matched against raycast layer masks.
    std::uint64_t user = 0;       ///< The engine's object id; the world only stores it.
};

}  // namespace rf::physics
