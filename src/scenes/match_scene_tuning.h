#pragma once
// Every tuning number of the match scene, with its unit. World frame: y up, the net across
// z = 0, the computer's half at z >= 0, the player's at z < 0, x across the table. Lengths in
// world units, masses in mass units (a paddle impulse of 15 moves the ball at 15 / ball_mass
// units per second), times in seconds of game time.
//
// The paddles hit with fixed impulses (serve 12 forward and 2.7 down, hits 15 forward, returns
// 10 or 15): the ball's mass, bounce and drag and the table's size and height are chosen so
// that those play like table tennis. A serve bounces on the server's half and then on the
// other; a hit from behind the end lands on the far half.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/base/math.h"

namespace rf::match_tuning {

// --- Ball ---------------------------------------------------------------------------------------
inline constexpr float ball_radius = 0.045f;         // units
inline constexpr float ball_mass = 1.6f;             // mass units
inline constexpr float ball_restitution = 1;         // bounce share, multiplied by the surface's
inline constexpr float ball_friction = 0;            // the ball slides, it never sticks to the table
inline constexpr float ball_damping = 0.12f;         // per second: air drag, speed falls as exp(-d t)

// --- Table --------------------------------------------------------------------------------------
inline constexpr float table_top = 1.1f;             // height of the playing surface
inline constexpr float table_half_length = 2.4f;     // along z, from the net to each end
inline constexpr float table_half_width = 1.8f;      // along x: wide enough that returns from the wings land
inline constexpr float table_thickness = 0.1f;       // thick enough that the ball never passes through
inline constexpr float table_restitution = 0.92f;    // with the ball: 0.92 of the upward speed comes back
inline constexpr float table_leg_height = table_top - table_thickness;

// --- Net ----------------------------------------------------------------------------------------
inline constexpr float net_height = 0.15f;           // above the table top
inline constexpr float net_half_width = table_half_width + 0.2f;  // reaches past both sides
inline constexpr float net_half_depth = 0.01f;

// --- Room: floor and walls, every surface tagged "Wall" so a dead ball keeps counting ---------
inline constexpr float room_half_width = 5;          // walls at x = +-this
inline constexpr float room_half_length = 7;         // walls at z = +-this
inline constexpr float room_height = 3.5f;           // above the ball's ceiling of 2.2
inline constexpr float wall_thickness = 0.5f;
inline constexpr float floor_restitution = 0.75f;
inline constexpr float wall_restitution = 0.75f;

// --- Player's paddle ----------------------------------------------------------------------------
inline constexpr Vec3 user_paddle_start{0, 1.5f, -2.75f};
inline constexpr Vec3 user_paddle_half_extents{0.32f, 0.3f, 0.1f};  // the trigger volume it hits with
inline constexpr float user_paddle_mass = 1;
inline constexpr float racket_moving_speed = 5;      // only a slash faster than 10 units/s pushes the ball

// --- Computer's paddle --------------------------------------------------------------------------
inline constexpr Vec3 ai_paddle_start{0, 1.85f, 2.75f};   // facing the player (turned 180 degrees)
// Narrow enough that the fastest sideways shots slip past a paddle that follows at 10/s.
inline constexpr Vec3 ai_paddle_half_extents{0.26f, 0.3f, 0.1f};
inline constexpr float ai_paddle_mass = 1;
inline constexpr float ai_paddle_restitution = 0.5f;
inline constexpr float ai_bat_speed = 6;             // scene value, replaced by the difficulty table

// --- Where the ball waits for a serve -----------------------------------------------------------
inline constexpr Vec3 player_serve_position{0, 1.4f, -2.55f};
inline constexpr Vec3 computer_serve_position{0, 1.4f, 2.62f};

// --- Drag control -------------------------------------------------------------------------------
inline constexpr int drag_depth_layer = 8;           // the depth surface the first ray meets
inline constexpr int drag_guide_layer = 9;           // the guide collider the second ray meets
// The depth surface is a level sheet under the floor, out of the ball's way; the control's
// offset is derived in the builder so that a finger held over the paddle's start keeps it there.
inline constexpr float drag_depth_surface_y = -0.5f;
inline constexpr float drag_depth_half_width = 30;
inline constexpr float drag_depth_half_length = 30;
inline constexpr float drag_depth_half_thickness = 0.01f;
inline constexpr float drag_guide_half_width = 6;    // wide enough for any sideways ray
inline constexpr float drag_guide_half_height = 3;
inline constexpr float drag_guide_half_depth = 0.005f;

// --- Camera -------------------------------------------------------------------------------------
inline constexpr Vec3 camera_position{0, 2.9f, -5.6f};
inline constexpr float camera_pitch_degrees = 18;    // looking down at the table
inline constexpr float camera_fov_degrees = 50;
inline constexpr float camera_follow_speed = 2;      // share per second of the sideways distance

// --- The character watching from the side -------------------------------------------------------
inline constexpr Vec3 character_position{3.4f, 0, 0.5f};
/// The renderer paints the figure's shirt in its material colour (skin and trousers are its own).
inline constexpr Color character_shirt{0.85f, 0.25f, 0.2f, 1};

}  // namespace rf::match_tuning
