#pragma once
// Every tuning number of the match scene, with its unit, in one definition per thing: the
// ball, the table and net, the room, each paddle, the drag surface and the camera. The match
// builder copies them into the components' fields; the bot and the tests read these same
// definitions, so nothing is typed twice. World frame: y up, the net across z = 0, the
// computer's half at z >= 0, the player's at z < 0, x across the table. Lengths in world units,
// masses in mass units (a paddle impulse of 15 moves the ball at 15 / ball mass units per
// second), times in seconds of game time.
//
// The paddles hit with fixed impulses (their own rules, in the rally components): the ball's
// mass, bounce and drag and the table's size and height are chosen so that those play like
// table tennis. A serve bounces on the server's half and then on the other; a hit from behind
// the end lands on the far half.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/base/math.h"

namespace rf::match_tuning {

struct BallDef {
    float radius = 0.045f;         // units
    float mass = 1.6f;             // mass units
    float restitution = 1;         // bounce share, multiplied by the surface's
    float friction = 0;            // the ball slides, it never sticks to the table
    float damping = 0.12f;         // per second: air drag, speed falls as exp(-d t)
    Vec3 player_serve_position{0, 1.4f, -2.55f};    // where it waits for the player's serve
    Vec3 computer_serve_position{0, 1.4f, 2.62f};   // where it waits for the computer's serve
};

struct TableDef {
    float top = 1.1f;              // height of the playing surface
    // A real table's proportions, 2.74 by 1.525, at a length of 4.8: the length is what the
    // paddles' fixed pushes carry the ball over.
    float half_length = 2.4f;      // along z, from the net to each end
    float half_width = 1.336f;     // along x
    float thickness = 0.1f;        // thick enough that the ball never passes through
    float restitution = 0.92f;     // with the ball: 0.92 of the upward speed comes back
    // Above the table top. A real net would stand 0.27 here; the serve's fixed push from its
    // waiting height clears 0.2, but not much more.
    float net_height = 0.2f;
    float net_overhang = 0.2f;     // the net reaches this far past both sides
    float net_half_depth = 0.01f;

    constexpr float leg_height() const { return top - thickness; }
    constexpr float net_half_width() const { return half_width + net_overhang; }
    constexpr float net_top() const { return top + net_height; }
};

/// Floor and walls; every surface is tagged "Wall" so a dead ball keeps counting.
struct RoomDef {
    float half_width = 5;          // walls at x = +-this
    float half_length = 7;         // walls at z = +-this
    float height = 3.5f;           // above the ball's ceiling of 2.2
    float wall_thickness = 0.5f;
    float floor_restitution = 0.75f;
    float wall_restitution = 0.75f;
};

struct PaddleDef {
    Vec3 start;                    // where it stands when the match begins
    Vec3 half_extents;             // the volume it meets the ball with
    float mass = 1;
    float restitution = 0;
};

struct UserPaddleDef : PaddleDef {
    float racket_moving_speed = 5; // only a slash faster than 10 units/s pushes the ball
    // The racket's face is turned up by this much on its mount, so a ball met by a still
    // racket rises over the net instead of flying flat into it.
    float pitch_up_degrees = 6;
};

struct ComputerPaddleDef : PaddleDef {
    float bat_speed = 6;           // scene value, replaced by the difficulty table
    float pitch_up_degrees = 0;    // its face turned up toward the player
    // Turned this far about the vertical: each return drifts sideways, so a player who stands
    // still cannot keep the same exchange going for ever.
    float yaw_degrees = 2.5f;
};

/// The drag control's two ray targets and their layers.
struct DragSurfaceDef {
    int depth_layer = 8;           // the depth surface the first ray meets
    int guide_layer = 9;           // the guide collider the second ray meets
    // The depth surface is a level sheet at the racket's height (met by rays only, never by the
    // ball), so the racket's centre stays under the finger: up the screen moves it as far as
    // the finger, and a press on its picture leaves it where it is. The control's offset is
    // derived in the builder so that a finger held over the paddle's start keeps it there.
    float depth_surface_y = 1.49f;
    float depth_half_width = 30;
    float depth_half_length = 30;
    float depth_half_thickness = 0.01f;
    float guide_half_width = 6;    // wide enough for any sideways ray
    float guide_half_height = 3;
    float guide_half_depth = 0.005f;
    // Where the dragged paddle may stand: from this far behind the player's end line to this
    // far short of the net, and this far beside the table.
    float paddle_behind_end = 1;
    float paddle_short_of_net = 0.5f;
    float paddle_beside_table = 1;

    constexpr float depth_surface_top() const { return depth_surface_y + depth_half_thickness; }
};

struct CameraDef {
    Vec3 position{0, 2.9f, -5.6f};
    float pitch_degrees = 18;      // looking down at the table
    float fov_degrees = 50;
    float follow_speed = 2;        // share per second of the sideways distance
};

/// The character watching from the side.
struct CharacterDef {
    Vec3 position{3.4f, 0, 0.5f};
    /// The renderer paints the figure's shirt in its material colour (skin and trousers are its own).
    Color shirt{0.85f, 0.25f, 0.2f, 1};
};

/// The computer's player, standing behind its end of the table and facing the player (-z). It
/// is only drawn: it has no body, so the ball never meets it. Its height keeps its head below
/// the camera's view of the far wall's top and its body behind the racket, never over the table.
struct OpponentDef {
    float stand_z = 3.3f;          // the figure's middle, behind the computer's racket
    Vec3 shoulder{-0.3f, 1.85f, 0};   // the racket (right) shoulder, in the figure's frame
    float beside_hand = 0.38f;     // the figure stands this far to its left of the racket hand
    float upper_arm = 0.42f, forearm = 0.4f, arm_radius = 0.06f;
    Vec3 grip{0, -0.3f, 0};        // the hand on the racket's handle, in the racket's frame
    Color shirt{0.18f, 0.52f, 0.36f, 1};
    Color trousers{0.16f, 0.19f, 0.28f, 1};
    Color skin{0.93f, 0.74f, 0.60f, 1};
    Color hair{0.22f, 0.14f, 0.09f, 1};
};

struct MatchTuning {
    BallDef ball;
    TableDef table;
    RoomDef room;
    UserPaddleDef user_paddle{{{0, 1.5f, -2.75f}, {0.32f, 0.3f, 0.1f}, 1, 0}, 5, 4.25f};
    // Facing the player (turned 180 degrees), its face turned up so its returns clear the net,
    // and turned 10 degrees so they drift to one side: a slow paddle (6/s) takes most balls to
    // the middle and loses the fast wide ones; at 10/s it reaches almost everything sideways,
    // and its drifting returns are what a newcomer wins points from. Its blade is short (half
    // height 0.23): it holds itself 0.2 above the ball, so a ball that rises or drops fast as
    // it arrives, or one that comes in under its lowest reach, slips past the lower edge.
    ComputerPaddleDef ai_paddle{{{0, 1.85f, 2.75f}, {0.36f, 0.23f, 0.1f}, 1, 0.5f}, 6, 8, 10};
    DragSurfaceDef drag;
    CameraDef camera;
    CharacterDef character;
    OpponentDef opponent;
};

/// The match scene's values.
inline constexpr MatchTuning defaults{};

// Short names for the parts, for the builder, the bot and the tests.
inline constexpr const BallDef& ball = defaults.ball;
inline constexpr const TableDef& table = defaults.table;
inline constexpr const RoomDef& room = defaults.room;
inline constexpr const UserPaddleDef& user_paddle = defaults.user_paddle;
inline constexpr const ComputerPaddleDef& ai_paddle = defaults.ai_paddle;
inline constexpr const DragSurfaceDef& drag = defaults.drag;
inline constexpr const CameraDef& camera = defaults.camera;
inline constexpr const CharacterDef& character = defaults.character;
inline constexpr const OpponentDef& opponent = defaults.opponent;

/// How the computer's paddle faces the player when the match begins.
inline Quat ai_paddle_facing() { return Quat::euler_deg(-ai_paddle.pitch_up_degrees, 180 + ai_paddle.yaw_degrees, 0); }
/// The player's paddle mount: the pitch its face is turned up by.
inline Quat user_paddle_mount() { return Quat::euler_deg(-user_paddle.pitch_up_degrees, 0, 0); }

}  // namespace rf::match_tuning
