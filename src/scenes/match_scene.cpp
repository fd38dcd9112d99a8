#include "scenes/match_scene.h"

#include <algorithm>
#include <cmath>

#include "common/game_names.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "platform/render/character_pose.h"
#include "rally/AI_Player.h"
#include "rally/Camera_Follow.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"
#include "rally/PlayerControllertest.h"
#include "rally/Table_Net.h"
#include "rally/testing.h"
#include "rally/TouchDragPaddle.h"
#include "scenes/camera_aim.h"
#include "scenes/content/game_meshes.h"
#include "scenes/content/sounds.h"
#include "scenes/hall_scenery.h"
#include "scenes/match_flow.h"
#include "scenes/match_scene_tuning.h"
#include "scenes/opponent_body.h"
#include "scenes/rally_marks.h"
#include "scenes/see_through_racket.h"
#include "scenes/stroke_lean.h"
#include "platform/base/portable_math.h"

namespace rf {
namespace {

namespace T = match_tuning;

// Each call makes a separate Material, even for a name already used. Objects share a look by being
// handed the same pointer, and a later change to that material then shows on every one of them.
std::shared_ptr<Material> material(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

/// The shapes the match is made of; each is a mesh of the content's library.
enum class Shape {
    Box,        // size = full extents, cut for its size
    Ball,       // size = diameter on every axis; the fine sphere, as the eye follows it closely
    Sphere,     // the figure's head and joints: the coarser sphere, as seen across the table
    Cylinder,   // size.x = size.z = diameter, size.y = height, axis along local y
    Paddle,     // a racket of diameter size.x and thickness size.z, built at its proportions
    Character,  // the seated figure, size.y high, posed from its Animator
};

MeshRenderer& draw(GameObject& o, Shape shape, Vec3 size, std::shared_ptr<Material> m) {
    auto& r = o.add<MeshRenderer>();
    r.size = size;
    switch (shape) {
        case Shape::Box: r.mesh = content::box_mesh(size); break;
        case Shape::Ball: r.mesh = content::mesh("sphere"); break;
        case Shape::Sphere: r.mesh = content::mesh(kFigureSphere); break;
        case Shape::Cylinder: r.mesh = content::mesh("cylinder"); break;
        case Shape::Paddle:
            r.mesh = content::paddle_mesh(size.x, size.z);
            r.size = {1, 1, 1};
            break;
        case Shape::Character:
            r.mesh = content::mesh("figure");
            r.size = Vec3{1, 1, 1} * (size.y / kFigureHeight);
            break;
    }
    r.material = std::move(m);
    return r;
}

physics::ShapeDef box(Vec3 half_extents) {
    physics::ShapeDef s;
    s.kind = physics::ShapeKind::Box;
    s.half_extents = half_extents;
    return s;
}

/// A static box; `solid` false makes it a trigger.
GameObject& static_box(Engine& e, std::string name, Vec3 centre, Vec3 half, float restitution, bool solid = true) {
    auto& o = e.create(std::move(name));
    o.set_position(centre);
    BodyDesc d;
    d.shape = box(half);
    d.trigger = !solid;
    d.restitution = restitution;
    d.friction = 0;
    e.add_body(o, d);
    return o;
}

/// A surface that only the drag control's rays meet; the layer is set before the body is made.
GameObject& ray_target(Engine& e, std::string name, int layer, Vec3 centre, Vec3 half) {
    auto& o = e.create(std::move(name));
    o.set_layer(layer);
    o.set_position(centre);
    BodyDesc d;
    d.shape = box(half);
    d.trigger = true;
    d.rays_only = true;  // the ball and the paddles pass through it without a touch
    e.add_body(o, d);
    return o;
}

GameObject& wall(Engine& e, std::string name, Vec3 centre, Vec3 half, float restitution,
                 const std::shared_ptr<Material>& look) {
    auto& o = static_box(e, std::move(name), centre, half, restitution);
    o.set_tag(game_names::wall_tag);
    draw(o, Shape::Box, half * 2, look);
    return o;
}

void build_room(Engine& e) {
    const auto floor_look = material("floor", T::room.floor_color);
    const auto wall_look = material("wall", T::room.wall_color);
    const float w = T::room.half_width, l = T::room.half_length, h = T::room.height, t = T::room.wall_thickness;
    wall(e, "Floor", {0, -t, 0}, {w + t, t, l + t}, T::room.floor_restitution, floor_look);
    wall(e, "WallLeft", {-w - t, h / 2, 0}, {t, h / 2, l + t}, T::room.wall_restitution, wall_look);
    wall(e, "WallRight", {w + t, h / 2, 0}, {t, h / 2, l + t}, T::room.wall_restitution, wall_look);
    wall(e, "WallBehindPlayer", {0, h / 2, -l - t}, {w, h / 2, t}, T::room.wall_restitution, wall_look);
    wall(e, "WallBehindComputer", {0, h / 2, l + t}, {w, h / 2, t}, T::room.wall_restitution, wall_look);
    // Boards, the ceiling with its lights and the court's mat, once what stands in the room is in place.
    e.create("Hall").add<HallScenery>();
}

void build_lights(Engine& e) {
    auto& sun = e.create("Sun");
    const Vec3 shine = T::lights.sun_shine.normalized();
    const Vec3 axis = cross({0, 0, 1}, shine);
    sun.set_rotation(Quat::axis_angle(axis, portable::acos(std::clamp(shine.z, -1.f, 1.f))));
    auto& sunlight = sun.add<Light>();
    sunlight.kind = LightKind::Sun;
    sunlight.color = T::lights.sun_color;
    auto& lamp = e.create("CourtLamp");
    lamp.set_position(T::lights.lamp_position);
    auto& lamplight = lamp.add<Light>();
    lamplight.color = T::lights.lamp_color;
    lamplight.intensity = T::lights.lamp_intensity;
}

void build_table(Engine& e, MatchRig& rig) {
    rig.table_material = material("table", T::table.color);
    const Vec3 half{T::table.half_width, T::table.thickness / 2, T::table.half_length / 2};
    const float y = T::table.top - T::table.thickness / 2;
    auto& user = static_box(e, game_names::user_table, {0, y, -half.z}, half, T::table.restitution);
    draw(user, Shape::Box, half * 2, rig.table_material);
    auto& ai = static_box(e, game_names::ai_table, {0, y, half.z}, half, T::table.restitution);
    draw(ai, Shape::Box, half * 2, rig.table_material);
    rig.far_table = &ai;

    // Legs are only drawn: a ball under the table meets the floor.
    const auto leg_look = material("table_leg", T::table.leg_color);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            auto& leg = e.create("TableLeg");
            leg.set_position({sx * (T::table.half_width - T::table.leg_inset_x), T::table.leg_height() / 2,
                              sz * (T::table.half_length - T::table.leg_inset_z)});
            draw(leg, Shape::Box, {T::table.leg_width, T::table.leg_height(), T::table.leg_width}, leg_look);
        }
}

/// The net's mesh: thin white threads on clear squares, `cell` world units apart, over a net of
/// `width` by `height`.
std::shared_ptr<const Texture> net_mesh_texture(float width, float height, float cell) {
    constexpr int kCellPixels = 6, kThread = 1;
    const int columns = std::max(1, int(width / cell)), rows = std::max(1, int(height / cell));
    auto t = std::make_shared<Texture>("net_mesh", columns * kCellPixels, rows * kCellPixels);
    const Color thread{1, 1, 1, 0.85f};
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            if (x % kCellPixels < kThread || y % kCellPixels < kThread) t->set_pixel(x, y, thread);
    return t;
}

Table_Net& build_net(Engine& e, MatchRig& rig) {
    // Across z = 0, facing the computer's half, so a fault knocks the ball back to the hitter.
    const Vec3 half{T::table.net_half_width(), T::table.net_height / 2, T::table.net_half_depth};
    auto& net = static_box(e, "Net", {0, T::table.top + half.y, 0}, half, 0, false);
    // A see-through mesh between a white band along its top and two posts: the ball and the
    // far court show through it.
    auto mesh_look = material("net", T::net_look.mesh);
    mesh_look->texture = net_mesh_texture(half.x * 2, half.y * 2, T::net_look.cell);
    draw(net, Shape::Box, half * 2, mesh_look);
    const auto band_look = material("net_band", T::net_look.band);
    auto& band = e.create("NetBand", &net);
    band.set_local_position({0, half.y - T::net_look.band_height / 2, 0});
    draw(band, Shape::Box, {half.x * 2, T::net_look.band_height, half.z * 2 + 0.004f}, band_look);
    for (float side : {-1.f, 1.f}) {
        auto& post = e.create("NetPost", &net);
        post.set_local_position({side * (half.x + T::net_look.post_width / 2), 0, 0});
        draw(post, Shape::Box, {T::net_look.post_width, half.y * 2, T::net_look.post_width}, band_look);
    }
    rig.net = &net;
    return net.add<Table_Net>();
}

/// Where a paddle's picture is: on its own body, or on a child named after it with "Face" that
/// may turn apart from the body (the body's turn decides the hits).
enum class Drawn { OnTheBody, OnAChild };

/// A paddle in serve mode: a trigger volume on a non-kinematic body that gravity leaves alone.
template <class PaddleDef>
GameObject& paddle(Engine& e, std::string name, const PaddleDef& def, Quat facing,
                   const std::shared_ptr<Material>& look, Drawn drawn = Drawn::OnTheBody) {
    auto& o = e.create(name);
    o.set_position(def.start);
    o.set_rotation(facing);
    BodyDesc d;
    d.shape = box(def.half_extents);
    d.mass = def.mass;
    d.trigger = true;
    d.use_gravity = false;
    d.restitution = def.restitution;
    d.friction = 0;
    e.add_body(o, d);
    GameObject* picture = &o;
    if (drawn == Drawn::OnAChild) {
        picture = &e.create(name + "Face", &o);
        picture->set_local_position({});
    }
    draw(*picture, Shape::Paddle, {def.half_extents.x * 2, def.half_extents.y * 2, def.blade_thickness}, look);
    return o;
}

GameObject& part(Engine& e, GameObject& figure, std::string name, Shape mesh, Vec3 centre, Vec3 size,
                 const std::shared_ptr<Material>& look) {
    auto& o = e.create(std::move(name));
    o.set_parent(&figure);
    o.set_local_position(centre);
    draw(o, mesh, size, look);
    return o;
}

enum class Cloth { Shirt, Trousers, Skin, Hair };

/// One fixed part of the computer's player, in the figure's frame (feet on y = 0, facing -z,
/// its right hand at -x); `mirrored` puts a copy at -x as well.
struct FigurePart {
    const char* name;
    Shape mesh;
    Vec3 centre;
    Vec3 size;
    Cloth cloth;
    bool mirrored;
};

constexpr FigurePart kFigureParts[] = {
    {"OpponentLeg", Shape::Cylinder, {0.15f, 0.56f, 0}, {0.18f, 1.12f, 0.18f}, Cloth::Trousers, true},
    {"OpponentShoe", Shape::Box, {0.15f, 0.05f, -0.06f}, {0.16f, 0.1f, 0.32f}, Cloth::Trousers, true},
    {"OpponentHips", Shape::Box, {0, 1.16f, 0}, {0.46f, 0.2f, 0.28f}, Cloth::Trousers, false},
    {"OpponentTorso", Shape::Box, {0, 1.55f, 0}, {0.54f, 0.66f, 0.3f}, Cloth::Shirt, false},
    {"OpponentShoulder", Shape::Sphere, {0.3f, 1.85f, 0}, {0.15f, 0.15f, 0.15f}, Cloth::Shirt, true},
    {"OpponentNeck", Shape::Cylinder, {0, 1.93f, 0}, {0.1f, 0.12f, 0.1f}, Cloth::Skin, false},
    {"OpponentHead", Shape::Sphere, {0, 2.1f, 0}, {0.3f, 0.3f, 0.3f}, Cloth::Skin, false},
    {"OpponentHair", Shape::Sphere, {0, 2.15f, 0.03f}, {0.31f, 0.31f, 0.31f}, Cloth::Hair, false},
    // The free arm hangs by its side.
    {"OpponentFreeArm", Shape::Cylinder, {0.33f, 1.5f, 0}, {0.12f, 0.66f, 0.12f}, Cloth::Shirt, false},
    {"OpponentFreeHand", Shape::Sphere, {0.34f, 1.14f, 0}, {0.12f, 0.12f, 0.12f}, Cloth::Skin, false},
};
// The racket arm's parts, posed each frame by the figure's body: their thickness only.
constexpr float kUpperArmWidth = 0.12f, kForearmWidth = 0.1f, kElbowSize = 0.11f;

/// The computer's player: boxes, cylinders and spheres under one figure object, with the racket
/// hand a child of the racket. Nothing here has a body.
void build_opponent(Engine& e, GameObject& racket) {
    const auto& d = T::opponent;
    const auto shirt = material("opponent_shirt", d.shirt);
    const auto trousers = material("opponent_trousers", d.trousers);
    const auto skin = material("opponent_skin", d.skin);
    const auto hair = material("opponent_hair", d.hair);
    auto look = [&](Cloth c) -> const std::shared_ptr<Material>& {
        switch (c) {
        case Cloth::Shirt: return shirt;
        case Cloth::Trousers: return trousers;
        case Cloth::Skin: return skin;
        case Cloth::Hair: break;
        }
        return hair;
    };
    auto& figure = e.create("Opponent");
    figure.set_position({racket.position().x + d.beside_hand, 0, d.stand_z});
    for (const FigurePart& p : kFigureParts) {
        if (p.mirrored) part(e, figure, p.name, p.mesh, {-p.centre.x, p.centre.y, p.centre.z}, p.size, look(p.cloth));
        part(e, figure, p.name, p.mesh, p.centre, p.size, look(p.cloth));
    }

    auto& hand = e.create("OpponentHand");
    hand.set_parent(&racket);
    hand.set_local_position(d.grip);
    draw(hand, Shape::Sphere, Vec3{1, 1, 1} * d.hand_size, skin);
    auto& body = figure.add<OpponentBody>();
    body.hand = &hand;
    body.upper_arm = &part(e, figure, "OpponentUpperArm", Shape::Cylinder, {}, {kUpperArmWidth, d.upper_arm, kUpperArmWidth}, shirt);
    body.forearm = &part(e, figure, "OpponentForearm", Shape::Cylinder, {}, {kForearmWidth, d.forearm, kForearmWidth}, skin);
    body.elbow = &part(e, figure, "OpponentElbow", Shape::Sphere, {}, Vec3{1, 1, 1} * kElbowSize, skin);
    body.shoulder_local = d.shoulder;
    body.rest_position = {0, 0, d.stand_z};
    body.side_offset = {d.beside_hand, 0, 0};
    body.upper_length = d.upper_arm;
    body.fore_length = d.forearm;
    body.arm_radius = d.arm_radius;
}

// The scores sit either side of the clock, each beside its player's name (the HUD's strip).
constexpr UiRect kUserScoreRect{476, 4, 80, 64};
// Mirrors the player's rectangle about x = 640: that one spans 476 to 556, this one 724 to 804.
// With the player's score aligned right and this one left, both numbers sit against the gap of 168
// between them and grow outward when they gain a digit.
constexpr UiRect kAiScoreRect{724, 4, 80, 64};

Text& score_text(Engine& e, std::string name, UiRect where, TextAlign align) {
    auto& o = e.create(std::move(name));
    o.set_ui_rect(where);
    auto& text = o.add<Text>();
    text.text = std::string("0");   // not a literal: GCC 12 warns falsely on one
    text.font_size = 48;
    text.align = align;
    return text;
}

// Each call adds another source to the object. The ball gets two, and the pointers stored in its
// script are what tells the table sound from the racket sound.
AudioSource& sound(GameObject& o, std::shared_ptr<const AudioClip> clip) {
    auto& s = o.add<AudioSource>();
    s.clip = std::move(clip);
    return s;
}

}  // namespace

MatchRig build_match_rig(Engine& e, const MatchSceneOptions& options) {
    MatchRig rig;
    build_room(e);
    build_lights(e);
    build_table(e, rig);
    Table_Net& net = build_net(e, rig);

    // The drag control's two ray targets: met by rays only, on their own layers, so the ball
    // and the paddles pass through them and the rays meet nothing else.
    ray_target(e, "DragDepthSurface", T::drag.depth_layer, {0, T::drag.depth_surface_y, 0},
                             {T::drag.depth_half_width, T::drag.depth_half_thickness, T::drag.depth_half_length});
    auto& guide = ray_target(e, "DragGuide", T::drag.guide_layer, {0, T::table.top, T::user_paddle.start.z},
                             {T::drag.guide_half_width, T::drag.guide_half_height, T::drag.guide_half_depth});

    rig.user_racket_material = material("user_racket", T::user_paddle.color);
    rig.ai_racket_material = material("ai_racket", T::ai_paddle.color);
    // The player's racket hangs on a mount that pitches its face up; the racket's own tilt
    // with its sideways place is relative to the mount.
    auto& mount = e.create("UserBatMount");
    mount.set_position(T::user_paddle.start);
    mount.set_rotation(T::user_paddle_mount());
    auto& user = paddle(e, "UserBat", T::user_paddle, T::user_paddle_mount(), rig.user_racket_material, Drawn::OnAChild);
    user.set_parent(&mount);
    rig.user_racket_face = user.children().front();
    rig.user_racket_face->add<StrokeLean>();
    auto& ai = paddle(e, "AiBat", T::ai_paddle, T::ai_paddle_facing(GameManager::Instance().Dificullity),
                      rig.ai_racket_material);
    rig.user_paddle = &user;
    rig.ai_paddle = &ai;
    build_opponent(e, ai);

    auto& ball = e.create("Ball");
    ball.set_tag(game_names::ball_tag);
    ball.set_position(T::ball.player_serve_position);   // the player serves the first rally
    {
        BodyDesc d;
        d.shape.kind = physics::ShapeKind::Sphere;
        d.shape.radius = T::ball.radius;
        d.mass = T::ball.mass;
        d.use_gravity = false;
        d.continuous = true;
        d.restitution = T::ball.restitution;
        d.friction = T::ball.friction;
        d.linear_damping = T::ball.damping;
        e.add_body(ball, d);
    }
    draw(ball, Shape::Ball, Vec3{1, 1, 1} * (T::ball.radius * 2), material("ball", T::ball.color))
        .casts_shadow = true;
    rig.ball = &ball;
    {
        // Where it last bounced, and a burst where a racket meets it.
        auto& marks = ball.add<RallyMarks>();
        marks.table_top = T::table.top;
        auto& mark = e.create("LandingMark");
        draw(mark, Shape::Cylinder, {T::ball.mark_diameter, 0.002f, T::ball.mark_diameter},
             material("landing_mark", T::ball.mark_color));
        marks.landing_mark = &mark;
        // A flat flash turned to face the player, so it reads as a flash and not as a second ball.
        auto& burst = e.create("HitBurst");
        burst.set_rotation(Quat::euler_deg(90, 0, 0));
        draw(burst, Shape::Cylinder, {marks.burst_from, 0.002f, marks.burst_from}, material("hit_burst", {1, 1, 0.92f, marks.burst_alpha}));
        marks.burst = &burst;
    }
    {
        auto& see_through = rig.user_racket_face->add<SeeThroughRacket>();
        see_through.ball = &ball;
        see_through.ball_radius = T::ball.radius;
        see_through.racket_half_width = T::user_paddle.half_extents.x;
        see_through.racket_half_height = T::user_paddle.half_extents.y;
    }

    auto& character = e.create(game_names::character);
    character.set_position(T::character.position);
    character.set_rotation(Quat::euler_deg(0, T::character.yaw_degrees, 0));
    character.add<Animator>();
    draw(character, Shape::Character, T::character.size, material("character", T::character.shirt));
    rig.character = &character;

    // --- Components, with the references the scene fills in ------------------------------------
    auto& scoring_object = e.create("Scoring");
    auto& scoring = scoring_object.add<GameController>();
    auto& you_win = e.create("YouWin");
    you_win.set_ui_rect({440, 300, 400, 100});
    you_win.add<Text>().text = std::string("You win!");
    you_win.set_active(false);
    auto& you_lose = e.create("YouLose");
    you_lose.set_ui_rect({440, 300, 400, 100});
    you_lose.add<Text>().text = std::string("You lose");
    you_lose.set_active(false);
    scoring.you_Win = &you_win;
    scoring.you_lose = &you_lose;

    auto& ball_script = ball.add<PingPong_Ball>();
    auto& user_script = user.add<Human_Player>();
    auto& ai_script = ai.add<AI_Player>();
    sound(user, content::player_point_sound());
    sound(ai, content::computer_point_sound());

    user_script.gc_ = &scoring;
    user_script.aiBat = &ai_script;
    user_script.racketMovingSpeed = T::user_paddle.racket_moving_speed;
    user_script.canMoveWithMouse = true;
    user_script.show_points = &score_text(e, "UserScore", kUserScoreRect, TextAlign::Right);

    ai_script.gc_ = &scoring;
    ai_script.ball = &ball;
    ai_script.batSpeed = T::ai_paddle.bat_speed;
    ai_script.MainMat = rig.ai_racket_material;
    ai_script.show_points = &score_text(e, "AiScore", kAiScoreRect, TextAlign::Left);

    ball_script.soundTable = &sound(ball, content::table_hit_sound());
    ball_script.soundRacket = &sound(ball, content::racket_hit_sound());
    ball_script.userBatScript = &user_script;
    ball_script.aiBatScript = &ai_script;
    ball_script.serveSideways = T::ball.serve_sideways;
    ball_script.firstpostion = T::ball.player_serve_position;
    ball_script.secondPosition = T::ball.computer_serve_position;
    ball_script.UserbatTransform = &user;
    ball_script.AibatTransform = &ai;

    net.userBatScript = &user_script;
    net.aiBatScript = &ai_script;

    scoring.player_ = &user_script;
    scoring.ai_ = &ai_script;

    auto& control = e.create("TouchControl");
    auto& drag = control.add<TouchDragPaddle>();
    drag.gc_ = &scoring;
    drag.paddle = &user;
    drag.x_pos_collider = &guide;
    drag.mask_z = 1u << T::drag.depth_layer;
    drag.mask_x = 1u << T::drag.guide_layer;
    drag.minZ = -T::table.half_length - T::drag.paddle_behind_end;
    drag.maxZ = -T::table.half_length + T::drag.paddle_inside_end;
    drag.maxX = T::table.half_width + T::drag.paddle_beside_table;
    {
        // A finger over the paddle's start keeps it there: the offset is where the ray through
        // the paddle meets the depth surface, less the paddle's depth.
        const Vec3 to_paddle = T::user_paddle.start - T::camera.position;
        const float sheet_top = T::drag.depth_surface_y + T::drag.depth_half_thickness;
        const float reach = (sheet_top - T::camera.position.y) / to_paddle.y;
        drag.offsetz = T::camera.position.z + to_paddle.z * reach - T::user_paddle.start.z;
    }

    auto& camera = e.create("Main Camera");
    camera.set_tag(game_names::main_camera_tag);
    camera.set_position(T::camera.position);
    camera.set_rotation(Quat::euler_deg(T::camera.pitch_degrees, 0, 0));
    camera.add<Camera>().vertical_fov_degrees = T::camera.fov_degrees;
    auto& follow = camera.add<Camera_Follow>();
    follow.speed = T::camera.follow_speed;
    follow.bat = &user;
    // As it drifts after the racket the camera keeps looking where it looks at rest: a point of
    // the table's middle line at the table's height.
    {
        auto& aim = camera.add<CameraAim>();
        const Vec3 forward = camera.forward();
        aim.target = T::camera.position + forward * ((T::table.top - T::camera.position.y) / forward.y);
    }
    follow.reloadOnR = options.development_tools;
    rig.camera = &camera;

    if (options.development_tools) {
        character.add<PlayerControllertest>();
        e.create("testing").add<rally::testing>();
    }

    rig.ball_script = &ball_script;
    rig.user_script = &user_script;
    rig.ai_script = &ai_script;
    rig.scoring = &scoring;
    rig.net_script = &net;
    rig.drag = &drag;
    rig.camera_follow = &follow;
    return rig;
}

MatchRig build_match_scene(Engine& e, const MatchSceneOptions& options) {
    MatchRig rig = build_match_rig(e, options);
    build_match_flow(e, rig);
    // This link comes last because the LevelManager sits on an object that build_match_flow
    // provides, after the scoring component was made. If no such object was set, Manager_script
    // keeps its initial value.
    if (rig.game_controller) rig.scoring->Manager_script = rig.game_controller->get<LevelManager>();
    return rig;
}

}  // namespace rf
