#include "app/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/gl/gl_api.h"
#include "app/gl/scene_shaders.h"
#include "app/present/blob_shadow.h"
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

// Gamma 2, as the shaders have it (see scene_shaders.h).
float to_linear(float c) {
    c = std::clamp(c, 0.f, 1.f);
    return c * c;
}
Color linear(Color c) { return {to_linear(c.r), to_linear(c.g), to_linear(c.b), c.a}; }

/// How finely a side is cut so that light worked out per vertex still shows the lamp's
/// falloff across a surface: about one cut per 0.75 units.
int cuts_for(float side) { return std::clamp(int(std::ceil(std::fabs(side) / 0.75f)), 1, 16); }
Cuts cuts_for(Vec3 size) { return {cuts_for(size.x), cuts_for(size.y), cuts_for(size.z)}; }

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

bool is_identity(Quat q) { return std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) < 1e-6f; }

/// Whether a mesh's box, moved by `to_clip`, lies wholly beyond one edge of the view: left,
/// right, below, above `top` (the top edge of what is drawn, in GL's -1..1), in front of the
/// near plane or past the far one. Such a thing leaves no pixel.
bool outside_view(const Mat4& to_clip, Vec3 low, Vec3 high, float top) {
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
        float c[4];
        for (int row = 0; row < 4; ++row)
            c[row] = to_clip.at(row, 0) * p.x + to_clip.at(row, 1) * p.y + to_clip.at(row, 2) * p.z + to_clip.at(row, 3);
        const float w = c[3];
        beyond[0] += c[0] < -w;
        beyond[1] += c[0] > w;
        beyond[2] += c[1] < -w;
        beyond[3] += c[1] > top * w;
        beyond[4] += c[2] < -w;
        beyond[5] += c[2] > w;
    }
    return std::find(std::begin(beyond), std::end(beyond), 8) != std::end(beyond);
}

}  // namespace

struct SceneRenderer::Item {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    Color color;   // linear
    std::uint32_t texture = 0;
    float uv_repeat = 1;
    float specular = 0.1f, shininess = 16;
    enum Mode { Lit, Glow, Shadow } mode = Lit;
    bool double_sided = false;
    float sort_key = 0;
    // An upright box (cut like this) or an upward plane (cut into divisions x divisions):
    // the grid of its top can lose the squares a mat laid on it hides.
    Cuts box_cuts{0, 0, 0};
    int plane_divisions = 0;
};

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      lit_(scene_shaders::kLitVertex, scene_shaders::kPlainFragment, "lit surfaces"),
      lit_textured_(scene_shaders::kLitVertex, scene_shaders::kTexturedFragment, "lit textured surfaces"),
      shadow_(scene_shaders::kShadowVertex, scene_shaders::kShadowFragment, "ball shadow"),
      sphere_(make_sphere()),
      figure_sphere_(make_sphere(14, 9)),
      cylinder_(make_cylinder()) {}

SceneRenderer::~SceneRenderer() = default;

const GpuMesh& SceneRenderer::figure_mesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere: return figure_sphere_;
        case MeshKind::Cylinder: return cylinder_;
        default: return box_mesh({});
    }
}

const GpuMesh& SceneRenderer::box_mesh(Cuts cuts, GridHole top_hole) {
    const auto key = std::pair{cuts, top_hole};
    auto it = boxes_.find(key);
    if (it == boxes_.end()) it = boxes_.emplace(key, GpuMesh(make_box(cuts, top_hole))).first;
    return it->second;
}

const GpuMesh& SceneRenderer::plane_mesh(int divisions, GridHole hole) {
    const auto key = std::pair{divisions, hole};
    auto it = planes_.find(key);
    if (it == planes_.end()) it = planes_.emplace(key, GpuMesh(make_plane(divisions, hole))).first;
    return it->second;
}

const GpuMesh& SceneRenderer::paddle_mesh(float diameter, float thickness) {
    const std::pair<int, int> key{int(std::lround(diameter * 1e4f)), int(std::lround(thickness * 1e4f))};
    auto it = paddles_.find(key);
    if (it == paddles_.end()) it = paddles_.emplace(key, GpuMesh(make_paddle(diameter, thickness))).first;
    return it->second;
}

void SceneRenderer::add_mesh(const MeshRenderer& r, const GameObject& object, double time,
                             std::vector<Item>& opaque, std::vector<Item>& blended) {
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
    const bool see_through = material.color.a < 0.99f || (tex && tex->has_alpha);
    // A see-through colour (the net) shows its far side; a texture with cut-out edges (a logo)
    // is a solid decal: drawing its back faces too, without depth writes, covered its face.
    item.double_sided = material.color.a < 0.99f;

    switch (r.mesh) {
        case MeshKind::Box: {
            const Vec3 size{s.x * r.size.x, s.y * r.size.y, s.z * r.size.z};
            item.mesh = &box_mesh(cuts_for(size));
            item.model = model_matrix(object.position(), object.rotation(), size);
            if (is_identity(object.rotation()) && size.x > 0 && size.y > 0 && size.z > 0) item.box_cuts = cuts_for(size);
            break;
        }
        case MeshKind::Sphere:
            // The ball (the one sphere with a shadow) is followed by the eye and can pass close to
            // the camera: it keeps the fine sphere. The rest (the opponent's head, hands and
            // joints, across the table) look the same with the figure's coarser one, at under
            // a third of the vertices to light.
            item.mesh = r.casts_shadow ? &sphere_ : &figure_sphere_;
            item.model = model_matrix(object.position(), object.rotation(), s * r.size.x);
            break;
        case MeshKind::Cylinder:
            item.mesh = &cylinder_;
            item.model = model_matrix(object.position(), object.rotation(), {s.x * r.size.x, s.y * r.size.y, s.z * r.size.x});
            break;
        case MeshKind::Paddle: {
            const float diameter = r.size.x > 0 ? r.size.x : 0.3f;
            const float thickness = r.size.z > 0 ? r.size.z : diameter * 0.06f;
            item.mesh = &paddle_mesh(diameter, thickness);
            item.model = model_matrix(object.position(), object.rotation(), s);
            break;
        }
        case MeshKind::Character: {
            // The animator eases its weights in the game's update; the figure only shows them.
            const auto* animator = object.get<Animator>();
            const CharacterPose pose{animator ? animator->weight("isWin") : 0.f, animator ? animator->weight("isLose") : 0.f};
            const float fit = r.size.y > 0 ? r.size.y / kFigureHeight : 1.f;
            const Mat4 base = model_matrix(object.position(), object.rotation(), s * fit);
            for (const FigurePart& part : pose_figure(pose, time)) {
                Item p = item;
                p.mesh = &figure_mesh(part.mesh);
                p.model = base * part.transform;
                p.color = part.takes_material ? linear(material.color) : linear(part.color);
                p.texture = 0;
                p.double_sided = false;
                opaque.push_back(p);
            }
            return;
        }
    }
    (see_through ? blended : opaque).push_back(item);
}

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
    for (const GameObject* object : engine.objects()) {
        if (!object->active_in_hierarchy() || object->ui_rect()) continue;
        for (const auto& component : object->components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->visible || !r->active()) continue;
            if (!first_id || object->id() < first_id) first_id = object->id();
            add_mesh(*r, *object, time, opaque, blended);
            const Vec3 s = object->scale();
            if (r->mesh == MeshKind::Box) {
                const Vec3 half{std::fabs(s.x * r->size.x) * 0.5f, std::fabs(s.y * r->size.y) * 0.5f, std::fabs(s.z * r->size.z) * 0.5f};
                const Vec3 c = object->position();
                if (!r->material || r->material->color.a >= 0.99f) receivers.push_back({c, object->rotation(), half});
                // Bounds that hold the box however it is turned are enough to plan the hall.
                const float reach = is_identity(object->rotation()) ? 0.f : std::max({half.x, half.y, half.z});
                boxes.push_back({c, half + Vec3{reach, reach, reach}});
            }
            if (r->casts_shadow) casters.push_back({object->position(), std::fabs(r->size.x * s.x) * 0.5f});
        }
    }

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
        item.mesh = &plane_mesh(1);
        item.mode = Item::Shadow;
        item.color = {0, 0, 0, shadow->opacity};
        const Quat turn = rotation_from_up(shadow->normal);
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
        item.mode = piece.glowing ? Item::Glow : Item::Lit;
        if (piece.flat) {
            item.plane_divisions = cuts_for(std::max(piece.size.x, piece.size.z));
            item.mesh = &plane_mesh(item.plane_divisions);
            item.uv_repeat = piece.repeat;
            item.model = model_matrix(piece.centre, Quat::identity(), {piece.size.x, 1, piece.size.z});
        } else {
            item.mesh = &box_mesh(cuts_for(piece.size));
            item.model = model_matrix(piece.centre, Quat::identity(), piece.size);
        }
        opaque.push_back(item);
    }
}

void SceneRenderer::hide_under_mats(std::vector<Item>& opaque, Vec3 eye) {
    // A flat hall piece (the court's mat) lies a few millimetres over the floor: the squares of
    // the floor's grid it hides are not drawn at all, instead of failing the depth test pixel
    // by pixel. A square must lie inside the mat by more than the mat's own height can shift
    // it on screen, seen from the eye at a slant.
    constexpr float kGap = 0.01f;   // at most this far below a mat
    for (const HallPiece& mat : hall_) {
        if (!mat.flat) continue;
        const float x0 = mat.centre.x - mat.size.x / 2, x1 = mat.centre.x + mat.size.x / 2;
        const float z0 = mat.centre.z - mat.size.z / 2, z1 = mat.centre.z + mat.size.z / 2;
        for (Item& under : opaque) {
            const bool box = under.box_cuts.x > 0;
            if (!box && under.plane_divisions == 0) continue;
            const Vec3 centre{under.model.at(0, 3), under.model.at(1, 3), under.model.at(2, 3)};
            const Vec3 size{under.model.at(0, 0), box ? under.model.at(1, 1) : 0.f, under.model.at(2, 2)};
            const float top = centre.y + size.y / 2;
            const float depth = mat.centre.y - top;
            const float eye_height = eye.y - mat.centre.y;
            if (depth <= 0 || depth > kGap || eye_height < 0.05f || size.x <= 0 || size.z <= 0) continue;
            float reach = 0;   // the farthest the eye sees across the mat, along the floor
            for (float x : {x0, x1})
                for (float z : {z0, z1}) reach = std::max(reach, std::hypot(x - eye.x, z - eye.z));
            const float margin = depth * reach / eye_height + 0.01f;
            const int columns = box ? under.box_cuts.x : under.plane_divisions;
            const int rows = box ? under.box_cuts.z : under.plane_divisions;
            const GridHole hole = hole_inside(columns, rows, (x0 + margin - centre.x) / size.x, (x1 - margin - centre.x) / size.x,
                                              (z0 + margin - centre.z) / size.z, (z1 - margin - centre.z) / size.z);
            if (hole.empty()) continue;
            under.mesh = box ? &box_mesh(under.box_cuts, hole) : &plane_mesh(under.plane_divisions, hole);
        }
    }
}

void SceneRenderer::gather_lights(const Engine& engine) {
    // Without lights of its own a scene gets a sun behind the player and a lamp over the court.
    lights_.sun_dir = kSunDirection.normalized();
    lights_.sun_color = kSunColor;
    lights_.lamp_pos = {0, hall_layout_.floor_y + kLampHeight, 0};
    lights_.lamp_color = kLampColor;
    bool sun = false, lamp = false;
    for (const GameObject* object : engine.objects()) {
        const Light* light = object->get<Light>();
        if (!light || !light->active()) continue;
        const Vec3 c{light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity};
        if (light->kind == LightKind::Sun && !sun) {
            sun = true;
            lights_.sun_dir = -object->forward();   // the shader wants the way toward the sun
            lights_.sun_color = c;
        } else if (light->kind == LightKind::Lamp && !lamp) {
            lamp = true;
            lights_.lamp_pos = object->position();
            lights_.lamp_color = c;
        }
    }
}

void SceneRenderer::set_frame_uniforms(GlProgram& p, Vec3 eye) {
    p.use();
    glUniformMatrix4fv(p.uniform("u_view_proj"), 1, GL_FALSE, view_projection_.data());
    glUniform3f(p.uniform("u_eye"), eye.x, eye.y, eye.z);
    glUniform3f(p.uniform("u_sun_dir"), lights_.sun_dir.x, lights_.sun_dir.y, lights_.sun_dir.z);
    glUniform3f(p.uniform("u_sun_color"), lights_.sun_color.x, lights_.sun_color.y, lights_.sun_color.z);
    glUniform3f(p.uniform("u_lamp_pos"), lights_.lamp_pos.x, lights_.lamp_pos.y, lights_.lamp_pos.z);
    glUniform3f(p.uniform("u_lamp_color"), lights_.lamp_color.x, lights_.lamp_color.y, lights_.lamp_color.z);
    glUniform3f(p.uniform("u_sky"), kSky.x, kSky.y, kSky.z);
    glUniform3f(p.uniform("u_ground"), kGround.x, kGround.y, kGround.z);
    glUniform3f(p.uniform("u_fog_color"), kFog.x, kFog.y, kFog.z);
    glUniform1f(p.uniform("u_fog_density"), kFogDensity);
    glUniform1i(p.uniform("u_texture"), 0);
}

void SceneRenderer::draw_items(std::span<const Item> items) {
    GlProgram* current = nullptr;
    for (const Item& item : items) {
        if (outside_view(view_projection_ * item.model, item.mesh->low(), item.mesh->high(), view_top_)) continue;
        GlProgram& p = item.mode == Item::Shadow ? shadow_ : item.texture ? lit_textured_ : lit_;
        if (&p != current) {
            p.use();
            current = &p;
        }
        glUniformMatrix4fv(p.uniform("u_model"), 1, GL_FALSE, item.model.data());
        const auto n = normal_matrix(item.model);
        glUniformMatrix3fv(p.uniform("u_normal_matrix"), 1, GL_FALSE, n.data());
        glUniform2f(p.uniform("u_uv_scale"), item.uv_repeat, item.uv_repeat);
        glUniform4f(p.uniform("u_color"), item.color.r, item.color.g, item.color.b, item.color.a);
        if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
        glUniform1f(p.uniform("u_specular"), item.specular);
        glUniform1f(p.uniform("u_shininess"), item.shininess);
        glUniform1f(p.uniform("u_glow"), item.mode == Item::Glow ? 1.f : 0.f);
        if (item.double_sided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        item.mesh->draw();
    }
}

bool SceneRenderer::draw(const Engine& engine, float aspect, float hidden_top) {
    if (!prepare(engine, aspect, hidden_top)) return false;
    submit();
    return true;
}

bool SceneRenderer::prepare(const Engine& engine, float aspect, float hidden_top) {
    prepared_ = false;
    opaque_.clear();
    blended_.clear();
    shadows_.clear();
    const Camera* camera = engine.main_camera();
    if (!camera || !lit_.ok() || !lit_textured_.ok() || !shadow_.ok()) return false;
    const GameObject& eye_object = camera->object();
    const Vec3 eye = eye_object.position();

    std::vector<Item>& opaque = opaque_;
    std::vector<Item>& blended = blended_;
    collect(engine, opaque, blended, shadows_);
    if (hall_for_ == 0) return false;   // a camera but nothing to look at
    hide_under_mats(opaque, eye);

    // Opaque things go roughly front to back so that what is hidden fails the depth test
    // before it is shaded; big surfaces (floor, walls, ceiling) go after the things in front
    // of them, so their size counts against them. See-through things go back to front.
    for (auto* list : {&opaque, &blended})
        for (auto& i : *list) {
            const Vec3 centre{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)};
            const Vec3 sx{i.model.at(0, 0), i.model.at(1, 0), i.model.at(2, 0)};
            const Vec3 sy{i.model.at(0, 1), i.model.at(1, 1), i.model.at(2, 1)};
            const Vec3 sz{i.model.at(0, 2), i.model.at(1, 2), i.model.at(2, 2)};
            const float radius = 0.5f * std::sqrt(dot(sx, sx) + dot(sy, sy) + dot(sz, sz));
            i.sort_key = distance(centre, eye) + (list == &opaque ? 2 * radius : 0);
        }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.sort_key < b.sort_key; });
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.sort_key > b.sort_key; });

    view_top_ = 1 - 2 * std::clamp(hidden_top, 0.f, 1.f);
    view_projection_ = perspective(camera->vertical_fov_degrees, aspect, camera->near_plane, camera->far_plane) *
                       view_matrix(eye, eye_object.rotation());
    eye_ = eye;
    gather_lights(engine);
    prepared_ = true;
    return true;
}

namespace {
template <class T>
void append_bytes(std::vector<std::uint8_t>& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    key.insert(key.end(), p, p + sizeof value);
}
}  // namespace

void SceneRenderer::append_key(std::vector<std::uint8_t>& key) const {
    append_bytes(key, prepared_);
    if (!prepared_) return;
    append_bytes(key, view_projection_);
    append_bytes(key, eye_);
    append_bytes(key, view_top_);
    append_bytes(key, lights_.sun_dir);
    append_bytes(key, lights_.sun_color);
    append_bytes(key, lights_.lamp_pos);
    append_bytes(key, lights_.lamp_color);
    // Field by field: an item's padding holds no picture.
    for (const auto* list : {&opaque_, &blended_, &shadows_}) {
        append_bytes(key, list->size());
        for (const Item& i : *list) {
            append_bytes(key, i.mesh);
            append_bytes(key, i.model);
            append_bytes(key, i.color);
            append_bytes(key, i.texture);
            append_bytes(key, i.uv_repeat);
            append_bytes(key, i.specular);
            append_bytes(key, i.shininess);
            append_bytes(key, i.mode);
            append_bytes(key, i.double_sided);
        }
    }
}

void SceneRenderer::submit() {
    if (!prepared_) return;
    const Vec3 eye = eye_;
    const std::vector<Item>& opaque = opaque_;
    const std::vector<Item>& blended = blended_;
    const std::vector<Item>& shadows = shadows_;
    for (GlProgram* p : {&lit_, &lit_textured_, &shadow_}) set_frame_uniforms(*p, eye);
    glActiveTexture(GL_TEXTURE0);

    // The view mirrors depth (see view_math.h), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A software GL shades nothing until it is flushed. Flushing after the nearer half of the
    // solid things wakes its drawing threads while this thread still hands over the rest:
    // with as many drawing threads as cores, one of them otherwise often started late and the
    // frame took nearly twice as long (two threads on two cores: p95 9.5 ms -> 5.5 ms).
    const std::span<const Item> solid(opaque);
    draw_items(solid.first(solid.size() / 2));
    glFlush();
    draw_items(solid.subspan(solid.size() / 2));
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    draw_items(shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    draw_items(blended);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace rf
