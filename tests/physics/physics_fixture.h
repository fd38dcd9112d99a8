#pragma once
// Builders for small physics scenes (a floor or table top, balls, paddles) and stepping at the
// engine's fixed rate, so each test reads as the situation it sets up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_world.h"

namespace rf::physics::test {

inline constexpr float step_seconds = 1.f / 240;
inline constexpr float ball_radius = 0.045f;
inline constexpr float ball_mass = 1.6f;
inline constexpr float quarter_turn = 1.5707963f;

class PhysicsTest : public ::testing::Test {
protected:
    World world;

    /// A wide static slab with its top face at `top`.
    BodyId make_floor(float top = 0, float thickness = 1, float restitution = 1) {
        BodyDef d;
        d.shape.half_extents = {100, thickness / 2, 100};
        d.position = {0, top - thickness / 2, 0};
        d.restitution = restitution;
        return world.add(d);
    }

    /// The game's ball: a small, light, bouncy continuous sphere.
    BodyId make_ball(Vec3 at, float restitution = 0.85f, bool gravity = true) {
        BodyDef d;
        d.shape.kind = ShapeKind::Sphere;
        d.shape.radius = ball_radius;
        d.mass = ball_mass;
        d.position = at;
        d.restitution = restitution;
        d.use_gravity = gravity;
        d.continuous = true;
        return world.add(d);
    }

    /// A kinematic paddle facing along z, `thickness` deep: a 20 cm square or a round one.
    BodyId make_paddle(Vec3 at, float thickness, bool trigger, ShapeKind kind = ShapeKind::Box,
                       float restitution = 0) {
        BodyDef d;
        d.kinematic = true;
        d.trigger = trigger;
        d.position = at;
        d.restitution = restitution;
        d.shape.kind = kind;
        if (kind == ShapeKind::Cylinder) {
            d.shape.radius = 0.1f;
            d.shape.half_height = thickness / 2;
            d.rotation = Quat::axis_angle({1, 0, 0}, quarter_turn);  // its face looks along z
        } else {
            d.shape.half_extents = {0.1f, 0.1f, thickness / 2};
        }
        return world.add(d);
    }

    static int steps_in(float seconds) { return static_cast<int>(std::lround(seconds / step_seconds)); }

    /// Steps for `seconds` and returns every touch that began, in order.
    std::vector<Contact> step_for(float seconds) {
        std::vector<Contact> began;
        for (int i = 0; i < steps_in(seconds); ++i) {
            world.step(step_seconds);
            began.insert(began.end(), world.began().begin(), world.began().end());
        }
        return began;
    }

    static int count_pair(const std::vector<Contact>& contacts, BodyId x, BodyId y) {
        int n = 0;
        for (const Contact& c : contacts) {
            if ((c.a == x && c.b == y) || (c.a == y && c.b == x)) ++n;
        }
        return n;
    }
};

}  // namespace rf::physics::test
