/*
 * Draws the 3D part of a frame: the engine's active mesh components, a hall built around them and
 * the soft shadows they cast. draw() has collect() sort the scene into opaque, blended and shadow
 * lists, which add_mesh() and add_hall() help to fill, and draw_items() sends each list to GL.
 * Opaque items go first and write depth; shadows and then blended items are tested against that
 * depth without writing their own. The hall plan, the figures' poses and the paddle meshes outlive
 * a frame, while the item lists are rebuilt for each one.
 */
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/blob_shadow.h"
#include "app/desktop/gl_api.h"
#include "app/desktop/scene_shaders.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"

namespace rf {
namespace {

// Lighting of the hall, in linear colour.
constexpr Vec3 kSunDirection{-0.35f, 1.0f, -0.5f};   // toward the sun: above, behind the player, left
constexpr Vec3 kSunColor{0.42f, 0.41f, 0.39f};
constexpr Vec3 kLampColor{1.25f, 1.20f, 1.10f};
constexpr float kLampHeight = 7.5f;                   // above the floor, over the court's centre
constexpr Vec3 kSky{0.27f, 0.29f, 0.34f};
constexpr Vec3 kGround{0.13f, 0.10f, 0.09f};
constexpr Vec3 kFog{0.035f, 0.038f, 0.05f};
constexpr float kFogDensity = 0.018f;

float to_linear(float c) { return std::pow(std::clamp(c, 0.f, 1.f), 2.2f); }
Color linear(Color c) { return {to_linear(c.r), to_linear(c.g), to_linear(c.b), c.a}; }

struct Surface {
    float specular, shininess;
};
Surface surface_of(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere: return {0.55f, 60};
        case MeshKind::Paddle: return {0.12f, 10};
        case MeshKind::Character: return {0.05f, 8};
        default: return {0.16f, 24};
    }
}

// In a unit quaternion, x, y and z near zero leave w at 1 or -1, and both mean no turn, so w need
// not be looked at.
bool is_identity(Quat q) { return std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) < 1e-6f; }

}  // namespace

// One draw call with all it needs. The mesh is borrowed from the renderer and must stay in place
// until the lists are drawn.
struct SceneRenderer::Item {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    Color color;   // linear
    std::uint32_t texture = 0;
    float uv_repeat = 1;
    float specular = 0.1f, shininess = 16;
    // Ordinary surfaces use 0, glowing hall pieces 1 and soft shadows 2.
    int mode = 0;   // as the shader's u_mode
    bool double_sided = false;
    float depth = 0;
};

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      program_(scene_shaders::kVertex, scene_shaders::kFragment, "scene"),
      box_(make_box()),
      sphere_(make_sphere()),
      cylinder_(make_cylinder()),
      plane_(make_plane()) {}

SceneRenderer::~SceneRenderer() = default;

const GpuMesh& SceneRenderer::unit_mesh(MeshKind kind) const {
    switch (kind) {
        case MeshKind::Sphere: return sphere_;
        case MeshKind::Cylinder: return cylinder_;
        default: return box_;
    }
}

const GpuMesh& SceneRenderer::paddle_mesh(float diameter, float thickness) {
    // Sizes are keyed in ten-thousandths of a unit, so float noise does not build a second mesh:
    // 0.3 by 0.018 gives the key (3000, 180). Items keep pointers to these meshes while more may
    // be added in the same frame, so the container must not move its elements as it grows.
    const std::pair<int, int> key{int(std::lround(diameter * 1e4f)), int(std::lround(thickness * 1e4f))};
    auto it = paddles_.find(key);
    if (it == paddles_.end()) it = paddles_.emplace(key, GpuMesh(make_paddle(diameter, thickness))).first;
    return it->second;
}

// Appends one item for a simple shape and one per body part for a character. `frame` keeps a
// figure's pose from advancing twice in the same frame.
void SceneRenderer::add_mesh(const MeshRenderer& r, const GameObject& object, double time, float dt, std::int64_t frame,
                             std::vector<Item>& opaque, std::vector<Item>& blended) {
    // A component without a material is drawn with Material's default values.
    const Material fallback;
    const Material& material = r.material ? *r.material : fallback;
    const auto* tex = textures_.get(material.texture, TextureCache::Use::Surface);
    const Vec3 s = object.scale();
    const Surface surface = surface_of(r.mesh);
    Item item;
    item.color = linear(material.color);
    item.texture = tex ? tex->id : 0;
    item.specular = surface.specular;
    item.shininess = surface.shininess;
    // Either a material alpha below 0.99 or a single texel that is not fully opaque sends the item
    // to the blended list. Such items are also drawn from both sides, because their far faces can
    // be seen through the near ones.
    const bool see_through = material.color.a < 0.99f || (tex && tex->has_alpha);
    item.double_sided = see_through;

    switch (r.mesh) {
        case MeshKind::Box:
            item.mesh = &box_;
            item.model = model_matrix(object.position(), object.rotation(), {s.x * r.size.x, s.y * r.size.y, s.z * r.size.z});
            break;
        case MeshKind::Sphere:
            item.mesh = &sphere_;
            // A sphere takes its diameter from size.x alone; the other two sizes are ignored.
            item.model = model_matrix(object.position(), object.rotation(), s * r.size.x);
            break;
        case MeshKind::Cylinder:
            item.mesh = &cylinder_;
            // size.x is the diameter and so scales both x and z, while size.y is the height.
            item.model = model_matrix(object.position(), object.rotation(), {s.x * r.size.x, s.y * r.size.y, s.z * r.size.x});
            break;
        case MeshKind::Paddle: {
            // The dimensions are built into the paddle's mesh, so the matrix below carries just
            // the object's own scale. Sizes of zero or less fall back to a diameter of 0.3 and a
            // thickness of 6% of the diameter, here 0.018.
            const float diameter = r.size.x > 0 ? r.size.x : 0.3f;
            const float thickness = r.size.z > 0 ? r.size.z : diameter * 0.06f;
            item.mesh = &paddle_mesh(diameter, thickness);
            item.model = model_matrix(object.position(), object.rotation(), s);
            break;
        }
        case MeshKind::Character: {
            auto& state = poses_[object.id()];
            // The pose moves on once per engine frame, even if the object is visited again within
            // it. A negative frame marks a pose that has not advanced yet, and its first step is a
            // whole second instead of dt.
            if (state.frame != frame) {
                const auto* animator = object.get<Animator>();
                advance_pose(state.pose, animator && animator->get_bool("isWin"), animator && animator->get_bool("isLose"),
                             state.frame < 0 ? 1.f : dt);
                state.frame = frame;
            }
            // size.y is the height the figure should have, and one factor for all axes keeps its
            // proportions. A size of zero or less leaves the figure at kFigureHeight.
            const float fit = r.size.y > 0 ? r.size.y / kFigureHeight : 1.f;
            const Mat4 base = model_matrix(object.position(), object.rotation(), s * fit);
            for (const FigurePart& part : pose_figure(state.pose, time)) {
                // Each part starts as a copy of the shared item, then gets its own mesh, place and
                // colour. Parts carry no texture and go to the opaque list.
                Item p = item;
                p.mesh = &unit_mesh(part.mesh);
                p.model = base * part.transform;
                p.color = part.takes_material ? linear(material.color) : linear(part.color);
                p.texture = 0;
                p.double_sided = false;
                opaque.push_back(p);
            }
            // The shared item has no mesh of its own here; pushing it as well would make
            // draw_items() follow a null pointer.
            return;
        }
    }
    (see_through ? blended : opaque).push_back(item);
}

// Walks the scene once, then adds the hall and the shadows. Shadows have to wait until the walk is
// over, since a caster may come before the box it falls on and the floor's height comes from the
// hall's plan.
void SceneRenderer::collect(const Engine& engine, std::vector<Item>& opaque, std::vector<Item>& blended,
                            std::vector<Item>& shadows) {
    std::vector<ShadowReceiver> receivers;
    std::vector<SceneBox> boxes;
    struct Caster {
        Vec3 centre;
        float radius;
    };
    std::vector<Caster> casters;
    ObjectId first_id = 0;

    const double time = engine.time();
    const float dt = engine.delta_time();
    const std::int64_t frame = engine.frame_count();
    for (const GameObject* object : engine.objects()) {
        // Objects with a UI rectangle are not part of the 3D scene.
        if (!object->active_in_hierarchy() || object->ui_rect()) continue;
        for (const auto& component : object->components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->visible || !r->active()) continue;
            // The lowest id does not depend on the order in which objects are visited, so it can
            // stand for the scene below. Zero means that no mesh has been seen yet.
            if (!first_id || object->id() < first_id) first_id = object->id();
            add_mesh(*r, *object, time, dt, frame, opaque, blended);
            const Vec3 s = object->scale();
            if (r->mesh == MeshKind::Box) {
                // A mirrored object has a negative scale, and half sizes must not be negative.
                const Vec3 half{std::fabs(s.x * r->size.x) * 0.5f, std::fabs(s.y * r->size.y) * 0.5f, std::fabs(s.z * r->size.z) * 0.5f};
                const Vec3 c = object->position();
                // Shadows fall on solid boxes; the alpha limit is the one add_mesh() uses for
                // see-through materials.
                if (!r->material || r->material->color.a >= 0.99f) receivers.push_back({c, object->rotation(), half});
                // Bounds that hold the box however it is turned are enough to plan the hall.
                const float reach = is_identity(object->rotation()) ? 0.f : std::max({half.x, half.y, half.z});
                boxes.push_back({c, half + Vec3{reach, reach, reach}});
            }
            // The shadow's radius is half the scaled width: a ball of size 0.04 at scale 1 casts
            // one of radius 0.02.
            if (r->casts_shadow) casters.push_back({object->position(), std::fabs(r->size.x * s.x) * 0.5f});
        }
    }

    // With no visible mesh the id is 0, which draw() takes as nothing to show. The next mesh to
    // appear then counts as a new scene.
    if (first_id != hall_for_) {
        // A new scene: plan its hall once, from where its boxes stand when it starts.
        hall_for_ = first_id;
        hall_layout_ = plan_hall(boxes);
        hall_ = build_hall(hall_layout_);
    }
    add_hall(opaque);

    for (const Caster& c : casters) {
        const auto shadow = blob_shadow(c.centre, c.radius, receivers, hall_layout_.floor_y);
        if (!shadow) continue;
        Item item;
        item.mesh = &plane_;
        item.mode = 2;
        item.color = {0, 0, 0, shadow->opacity};
        const Quat turn = rotation_from_up(shadow->normal);
        // The plane is as wide as the shadow's diameter, so a radius of 0.1 gives 0.2. It is
        // turned to lie on the surface and lifted 0.002 along the normal, otherwise the two would
        // fight for the same depth.
        item.model = model_matrix(shadow->point + shadow->normal * 0.002f, turn, Vec3{1, 1, 1} * (shadow->radius * 2));
        shadows.push_back(item);
    }
}

void SceneRenderer::add_hall(std::vector<Item>& opaque) {
    for (const HallPiece& piece : hall_) {
        Item item;
        const auto* tex = textures_.get(piece.texture, TextureCache::Use::Surface);
        item.texture = tex ? tex->id : 0;
        item.color = linear(piece.color);
        item.specular = piece.flat ? 0.10f : 0.03f;
        item.shininess = piece.flat ? 12.f : 6.f;
        item.mode = piece.glowing ? 1 : 0;
        if (piece.flat) {
            item.mesh = &plane_;
            item.uv_repeat = piece.repeat;
            // A plane has no thickness to scale; a y factor of 1 keeps the matrix invertible,
            // which its normals depend on.
            item.model = model_matrix(piece.centre, Quat::identity(), {piece.size.x, 1, piece.size.z});
        } else {
            item.mesh = &box_;
            item.model = model_matrix(piece.centre, Quat::identity(), piece.size);
        }
        opaque.push_back(item);
    }
}

// Expects the program in use, texture unit 0 active and the winding, depth and blend state already
// set by draw(). Items are drawn in list order, so the caller sorts. Culling is left as the last
// item needed it.
void SceneRenderer::draw_items(const std::vector<Item>& items) {
    for (const Item& item : items) {
        glUniformMatrix4fv(program_.uniform("u_model"), 1, GL_FALSE, item.model.data());
        // Normals need a matrix of their own, because an uneven scale would otherwise tilt them
        // off the surface.
        const auto n = normal_matrix(item.model);
        glUniformMatrix3fv(program_.uniform("u_normal_matrix"), 1, GL_FALSE, n.data());
        glUniform2f(program_.uniform("u_uv_scale"), item.uv_repeat, item.uv_repeat);
        glUniform1i(program_.uniform("u_mode"), item.mode);
        glUniform4f(program_.uniform("u_color"), item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform1i(program_.uniform("u_textured"), item.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glUniform1f(program_.uniform("u_specular"), item.specular);
        glUniform1f(program_.uniform("u_shininess"), item.shininess);
        if (item.double_sided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        item.mesh->draw();
    }
}

// False means that nothing was drawn: there is no camera, the shader program is not usable or the
// scene has no visible mesh. view_projection_ then keeps its earlier value.
bool SceneRenderer::draw(const Engine& engine, float aspect) {
    const Camera* camera = engine.main_camera();
    if (!camera || !program_.ok()) return false;
    const GameObject& eye_object = camera->object();
    const Vec3 eye = eye_object.position();

    std::vector<Item> opaque, blended, shadows;
    collect(engine, opaque, blended, shadows);
    if (hall_for_ == 0) return false;   // a camera but nothing to look at

    auto depth_of = [&](const Item& i) {
        // The translation column is the item's origin, so a large piece is sorted by that point
        // and not by its nearest face.
        const Vec3 p{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)};
        return distance(p, eye);
    };
    for (auto* list : {&opaque, &blended})
        for (auto& i : *list) i.depth = depth_of(i);
    // Near first, so the hall behind fails the depth test instead of being shaded.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Far first, so that each surface blends over what lies behind it. The stable sort keeps
    // equally distant items in the order they were collected, so they do not swap places from
    // frame to frame.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    // Read from right to left: world to view, then view to clip space.
    view_projection_ = perspective(camera->vertical_fov_degrees, aspect, camera->near_plane, camera->far_plane) *
                       view_matrix(eye, eye_object.rotation());

    program_.use();
    glUniformMatrix4fv(program_.uniform("u_view_proj"), 1, GL_FALSE, view_projection_.data());
    glUniform3f(program_.uniform("u_eye"), eye.x, eye.y, eye.z);
    const Vec3 sun = kSunDirection.normalized();
    glUniform3f(program_.uniform("u_sun_dir"), sun.x, sun.y, sun.z);
    glUniform3f(program_.uniform("u_sun_color"), kSunColor.x, kSunColor.y, kSunColor.z);
    // The lamp hangs over x = 0, z = 0, measured from the planned floor: with the floor at -1 it
    // is at 6.5.
    glUniform3f(program_.uniform("u_lamp_pos"), 0, hall_layout_.floor_y + kLampHeight, 0);
    glUniform3f(program_.uniform("u_lamp_color"), kLampColor.x, kLampColor.y, kLampColor.z);
    glUniform3f(program_.uniform("u_sky"), kSky.x, kSky.y, kSky.z);
    glUniform3f(program_.uniform("u_ground"), kGround.x, kGround.y, kGround.z);
    glUniform3f(program_.uniform("u_fog_color"), kFog.x, kFog.y, kFog.z);
    glUniform1f(program_.uniform("u_fog_density"), kFogDensity);
    glUniform1i(program_.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // The view mirrors depth (see view_math.h), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    draw_items(opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things in front hide these items, but nothing is written, so
    // overlapping shadows and see-through surfaces do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows a little toward the viewer, which helps the small lift in
    // collect() at distances and angles where depth is too coarse for it.
    glPolygonOffset(-1, -4);
    draw_items(shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // After the shadows, so a see-through surface tints a shadow lying behind it.
    draw_items(blended);

    // Hands back plain state for whatever draws next. The depth mask matters most: a depth clear
    // obeys it, so leaving it off would carry this frame's depth into the next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);

    // Figures that left the scene keep no pose.
    for (auto it = poses_.begin(); it != poses_.end();)
        it = engine.object_by_id(it->first) ? std::next(it) : poses_.erase(it);
    return true;
}

}  // namespace rf
