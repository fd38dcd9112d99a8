#pragma once
// Every tuning number of the match scene, with its unit, written once: the structs below only
// say what each number means, and `defaults` at the end gives every one of them its value. The
// match builder copies them into the components' fields; the bots and the tests read these same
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
    float radius;                  // units
    float mass;                    // mass units
    float restitution;             // bounce share, multiplied by the surface's
    float friction;                // 0: the ball slides, it never sticks to the table
    float damping;                 // per second: air drag, speed falls as exp(-d t)
    Vec3 player_serve_position;    // where it waits for the player's serve
    Vec3 computer_serve_position;  // where it waits for the computer's serve
    float serve_sideways;          // the serve's push to the side it draws
    float mark_diameter;           // the disc where it last bounced
    Color mark_color;
    Color color;
};

struct TableDef {
    float top;                     // height of the playing surface
    float half_length;             // along z, from the net to each end
    float half_width;              // along x
    float thickness;               // thick enough that the ball never passes through
    float restitution;             // with the ball: this share of the upward speed comes back
    float net_height;              // above the table top
    float net_overhang;            // the net reaches this far past both sides
    float net_half_depth;
    float leg_inset_x, leg_inset_z;   // the legs stand this far inside the table's corners
    float leg_width;
    Color color, leg_color;

    constexpr float leg_height() const { return top - thickness; }
    constexpr float net_half_width() const { return half_width + net_overhang; }
    constexpr float net_top() const { return top + net_height; }
};

/// The net's picture: a fine mesh between a white top band and two posts.
struct NetLookDef {
    Color mesh;                    // the see-through mesh
    Color band;                    // the band along its top and the posts
    float band_height;
    float post_width;
    float cell;                    // the mesh's squares, world units
};

/// Floor and walls; every surface is tagged "Wall" so a dead ball keeps counting.
struct RoomDef {
    float half_width;              // walls at x = +-this
    float half_length;             // walls at z = +-this
    float height;                  // above the ball's ceiling of 2.2
    float wall_thickness;
    float floor_restitution;
    float wall_restitution;
    Color floor_color, wall_color;
};

/// The hall's light: a sun high behind the player's left shoulder and a lamp over the court.
struct LightsDef {
    Vec3 sun_shine;                // the way the sun's light travels
    Color sun_color;
    Vec3 lamp_position;
    Color lamp_color;
    float lamp_intensity;
};

struct UserPaddleDef {
    Vec3 start;                    // where it stands when the match begins
    Vec3 half_extents;             // the volume it meets the ball with
    float blade_thickness;         // how thick it is drawn
    float mass;
    float restitution;
    float racket_moving_speed;     // scales the swing speed in the push test
    // The racket's face is turned up by this much on its mount, so a ball met by a still
    // racket rises over the net instead of flying flat into it.
    float pitch_up_degrees;
    Color color;
};

struct ComputerPaddleDef {
    Vec3 start;
    Vec3 half_extents;
    float blade_thickness;
    float mass;
    float restitution;
    float bat_speed;               // scene value, replaced by the difficulty table
    /// How its face is turned at each difficulty (0, 1, 2), chosen when the match is built.
    struct Facing {
        float pitch_up_degrees;    // its face turned up toward the player
        // Turned this far about the vertical: each return drifts sideways, so a player who
        // stands still cannot keep the same exchange going for ever.
        float yaw_degrees;
    };
    Facing facing[3];
    Color color;
};

/// The drag control's two ray targets and their layers, and where the racket may stand.
struct DragSurfaceDef {
    int depth_layer;               // the depth surface the first ray meets
    int guide_layer;               // the guide collider the second ray meets
    // The depth surface is a level sheet at the racket's height (met by rays only, never by the
    // ball), so the racket's centre stays under the finger: up the screen moves it as far as
    // the finger, and a press on its picture leaves it where it is. The control's offset is
    // derived in the builder so that a finger held over the paddle's start keeps it there.
    float depth_surface_y;
    float depth_half_width;
    float depth_half_length;
    float depth_half_thickness;
    float guide_half_width;        // wide enough for any sideways ray
    float guide_half_height;
    float guide_half_depth;
    // Where the dragged paddle may stand: from this far behind the player's end line to this
    // far inside it (a player stands at the end of the table, not over it), and this far
    // beside the table.
    float paddle_behind_end;
    float paddle_inside_end;
    float paddle_beside_table;

    constexpr float depth_surface_top() const { return depth_surface_y + depth_half_thickness; }
};

struct CameraDef {
    Vec3 position;
    float pitch_degrees;           // looking down at the table
    float fov_degrees;
    float follow_speed;            // share per second of the sideways distance
};

/// The character watching from the side.
struct CharacterDef {
    Vec3 position;
    float yaw_degrees;             // turned to watch the table
    Vec3 size;
    /// The renderer paints the figure's shirt in its material colour (skin and trousers are its own).
    Color shirt;
};

/// The computer's player, standing behind its end of the table and facing the player (-z). It
/// is only drawn: it has no body, so the ball never meets it. Its height keeps its head below
/// the camera's view of the far wall's top and its body behind the racket, never over the table.
struct OpponentDef {
    float stand_z;                 // the figure's middle, behind the computer's racket
    Vec3 shoulder;                 // the racket (right) shoulder, in the figure's frame
    float beside_hand;             // the figure stands this far to its left of the racket hand
    float upper_arm, forearm, arm_radius;
    Vec3 grip;                     // the hand on the racket's handle, in the racket's frame
    float hand_size;
    Color shirt, trousers, skin, hair;
};

struct MatchTuning {
    BallDef ball;
    TableDef table;
    NetLookDef net_look;
    RoomDef room;
    LightsDef lights;
    UserPaddleDef user_paddle;
    ComputerPaddleDef ai_paddle;
    DragSurfaceDef drag;
    CameraDef camera;
    CharacterDef character;
    OpponentDef opponent;
};

/// The match scene's values.
inline constexpr MatchTuning defaults{
    .ball = {.radius = 0.045f,
             .mass = 1.6f,
             .restitution = 1,
             .friction = 0,
             .damping = 0.12f,
             .player_serve_position = {0, 1.4f, -2.55f},
             .computer_serve_position = {0, 1.4f, 2.62f},
             // Each serve goes to the side it draws, by a push small enough that it stays on
             // the table: the computer's racket need not be turned to straighten its serve.
             .serve_sideways = 1.2f,
             .mark_diameter = 0.26f,
             .mark_color = {1, 0.9f, 0.35f, 0.85f},
             .color = {1, 0.55f, 0.1f, 1}},
    // A real table's proportions, 2.74 by 1.525, at a length of 4.8: the length is what the
    // paddles' fixed pushes carry the ball over. A real net would stand 0.27 here; the serve's
    // fixed push from its waiting height clears 0.2, but not much more.
    .table = {.top = 1.1f,
              .half_length = 2.4f,
              .half_width = 1.336f,
              .thickness = 0.1f,
              .restitution = 0.92f,
              .net_height = 0.2f,
              .net_overhang = 0.2f,
              .net_half_depth = 0.01f,
              .leg_inset_x = 0.15f,
              .leg_inset_z = 0.3f,
              .leg_width = 0.08f,
              .color = {0.1f, 0.32f, 0.55f, 1},
              .leg_color = {0.15f, 0.15f, 0.17f, 1}},
    .net_look = {.mesh = {0.95f, 0.95f, 0.95f, 1},
                 .band = {0.97f, 0.97f, 0.97f, 1},
                 .band_height = 0.025f,
                 .post_width = 0.03f,
                 .cell = 0.03f},
    .room = {.half_width = 5,
             .half_length = 7,
             .height = 3.5f,
             .wall_thickness = 0.5f,
             .floor_restitution = 0.75f,
             .wall_restitution = 0.75f,
             .floor_color = {0.36f, 0.3f, 0.26f, 1},
             .wall_color = {0.78f, 0.8f, 0.84f, 1}},
    .lights = {.sun_shine = {0.35f, -1.0f, 0.5f},
               .sun_color = {0.42f, 0.41f, 0.39f, 1},
               .lamp_position = {0, 7.5f, 0},
               .lamp_color = {1, 0.96f, 0.88f, 1},
               .lamp_intensity = 1.25f},
    // A racket a little larger than a real one: a person sees the ball late and meets it
    // roughly, and the computer's returns come fast.
    .user_paddle = {.start = {0.55f, 1.5f, -2.75f},
                    .half_extents = {0.4f, 0.36f, 0.1f},
                    .blade_thickness = 0.03f,
                    .mass = 1,
                    .restitution = 0,
                    .racket_moving_speed = 5,   // only a slash faster than 10 units/s pushes the ball
                    .pitch_up_degrees = 4.25f,
                    .color = {0.8f, 0.1f, 0.1f, 1}},
    // Facing the player (turned 180 degrees), its face turned up 4 degrees so its returns clear
    // the net and land inside the player's end (at 8 they landed near the end line and a fifth
    // went long), and turned 5 degrees so they drift a little to one side: enough that a racket
    // parked at one place cannot block every return, little enough that 85 returns in a hundred
    // land on the table (at 10 a third went wide). Each difficulty may take its own turn; every
    // degree more gives a newcomer points, but only by the computer's own misses, and takes
    // away the back-parked racket's lead over the one parked near the net first: at 5.5 and
    // 4.5 at difficulty 0, at 6 aside at 1, and at 10 or 12 aside at 2 the racket parked near
    // the net did as well or better. Its blade is short (half height 0.23): it holds itself
    // 0.2 above the ball, so a ball that drops fast as it arrives, or one that comes in under
    // its lowest reach, slips past the lower edge.
    .ai_paddle = {.start = {0, 1.85f, 2.75f},
                  .half_extents = {0.36f, 0.23f, 0.1f},
                  .blade_thickness = 0.03f,
                  .mass = 1,
                  .restitution = 0.5f,
                  .bat_speed = 6,
                  .facing = {{.pitch_up_degrees = 4, .yaw_degrees = 5},
                             {.pitch_up_degrees = 4, .yaw_degrees = 5},
                             {.pitch_up_degrees = 4, .yaw_degrees = 5}},
                  .color = {0.1f, 0.1f, 0.8f, 1}},
    .drag = {.depth_layer = 8,
             .guide_layer = 9,
             .depth_surface_y = 1.49f,
             .depth_half_width = 30,
             .depth_half_length = 30,
             .depth_half_thickness = 0.01f,
             .guide_half_width = 6,
             .guide_half_height = 3,
             .guide_half_depth = 0.005f,
             .paddle_behind_end = 1,
             .paddle_inside_end = 0.3f,
             .paddle_beside_table = 1},
    // The camera holds still: the racket is placed under the finger as the match's first view
    // sees it, so a camera drifting after the racket (0.8 of the way per second) slid the
    // racket's picture to half the finger's distance, and at 2 the whole view swayed.
    .camera = {.position = {0, 2.9f, -5.6f}, .pitch_degrees = 18, .fov_degrees = 50, .follow_speed = 0},
    .character = {.position = {3.4f, 0, 0.5f}, .yaw_degrees = -90, .size = {1, 1.3f, 1}, .shirt = {0.85f, 0.25f, 0.2f, 1}},
    .opponent = {.stand_z = 3.3f,
                 .shoulder = {-0.3f, 1.85f, 0},
                 .beside_hand = 0.38f,
                 .upper_arm = 0.42f,
                 .forearm = 0.4f,
                 .arm_radius = 0.06f,
                 .grip = {0, -0.3f, 0},
                 .hand_size = 0.12f,
                 .shirt = {0.18f, 0.52f, 0.36f, 1},
                 .trousers = {0.16f, 0.19f, 0.28f, 1},
                 .skin = {0.93f, 0.74f, 0.60f, 1},
                 .hair = {0.22f, 0.14f, 0.09f, 1}},
};

// Short names for the parts, for the builder, the bot and the tests.
inline constexpr const BallDef& ball = defaults.ball;
inline constexpr const TableDef& table = defaults.table;
inline constexpr const NetLookDef& net_look = defaults.net_look;
inline constexpr const RoomDef& room = defaults.room;
inline constexpr const LightsDef& lights = defaults.lights;
inline constexpr const UserPaddleDef& user_paddle = defaults.user_paddle;
inline constexpr const ComputerPaddleDef& ai_paddle = defaults.ai_paddle;
inline constexpr const DragSurfaceDef& drag = defaults.drag;
inline constexpr const CameraDef& camera = defaults.camera;
inline constexpr const CharacterDef& character = defaults.character;
inline constexpr const OpponentDef& opponent = defaults.opponent;

/// How the computer's paddle faces the player when a match at `difficulty` begins.
inline Quat ai_paddle_facing(int difficulty) {
    const auto& f = ai_paddle.facing[difficulty < 0 ? 0 : difficulty > 2 ? 2 : difficulty];
    return Quat::euler_deg(-f.pitch_up_degrees, 180 + f.yaw_degrees, 0);
}
/// The player's paddle mount: the pitch its face is turned up by.
inline Quat user_paddle_mount() { return Quat::euler_deg(-user_paddle.pitch_up_degrees, 0, 0); }

}  // namespace rf::match_tuning
