#include "platform/render/scene_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "platform/render/character_pose.h"

namespace rf::render {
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
constexpr float kShadowLift = 0.002f;                 // the shadow's disc over its surface
// A see-through colour: the net shows what is behind it, and its own far side.
constexpr float kOpaque = 0.99f;

// Gamma 2, as the shaders have it.
float to_linear(float c) {
    c = std::clamp(c, 0.f, 1.f);
    return c * c;
}
Color linear(Color c) { return {to_linear(c.r), to_linear(c.g), to_linear(c.b), c.a}; }

Vec3 translation(const Mat4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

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

bool is_box(const Mesh& mesh) { return mesh.top_columns > 0 && !mesh.plane; }

}  // namespace

SceneDrawListMaker::SceneDrawListMaker(MeshLibrary& meshes) : meshes_(meshes) {}

bool SceneDrawListMaker::has_alpha(const std::shared_ptr<const Texture>& texture) { return alpha_.has_alpha(texture); }

void SceneDrawListMaker::add(const MeshRenderer& r, const GameObject& object, double time) {
    const Mesh& mesh = *r.mesh;
    const Material fallback;
    const Material& material = r.material ? *r.material : fallback;
    const Vec3 s = object.scale();
    const Vec3 size{s.x * r.size.x, s.y * r.size.y, s.z * r.size.z};
    DrawItem item;
    item.mesh = r.mesh;
    item.color = linear(material.color);
    item.texture = material.texture;
    item.texture_repeat = material.texture_repeat;
    item.shine = material.shine.value_or(mesh.shine);
    item.shading = material.glowing ? Shading::Glowing : Shading::Lit;
    // A see-through colour (the net) shows its far side; a texture with cut-out edges (a logo)
    // is a solid decal: drawing its back faces too, without depth writes, covered its face.
    item.double_sided = material.color.a < kOpaque;
    item.model = model_matrix(object.position(), object.rotation(), size);

    if (mesh.posed_figure) {
        // The animator eases its weights in the game's update; the figure only shows them.
        const auto* animator = object.get<Animator>();
        const CharacterPose pose{animator ? animator->weight("isWin") : 0.f, animator ? animator->weight("isLose") : 0.f};
        for (const FigurePart& part : pose_figure(pose, time)) {
            DrawItem p = item;
            p.mesh = meshes_.get(part.mesh);
            if (!p.mesh) continue;
            p.model = item.model * part.transform;
            p.color = part.takes_material ? linear(material.color) : linear(part.color);
            p.texture = nullptr;
            p.texture_repeat = 1;
            p.double_sided = false;
            list_.solid.push_back(std::move(p));
            gridded_.push_back(false);
        }
        return;
    }

    const bool see_through = material.color.a < kOpaque || has_alpha(material.texture);
    if (see_through) {
        list_.blended.push_back(std::move(item));
    } else {
        const bool upright = mesh.plane || (is_box(mesh) && object.rotation().is_identity() && size.x > 0 && size.y > 0 && size.z > 0);
        list_.solid.push_back(std::move(item));
        gridded_.push_back(upright && mesh.top_columns > 0);
    }

    // Boxes take the ball's shadow; the floor is the lowest box top or plane.
    if (is_box(mesh) || mesh.plane) {
        const Vec3 half{std::fabs(size.x) * 0.5f, mesh.plane ? 0.f : std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
        const Vec3 c = object.position();
        if (is_box(mesh) && material.color.a >= kOpaque) receivers_.push_back({c, object.rotation(), half});
        floor_y_ = std::min(floor_y_, c.y + half.y);
    }
    if (r.casts_shadow) casters_.push_back({object.position(), std::fabs(r.size.x * s.x) * 0.5f});
}

void SceneDrawListMaker::add_shadows() {
    const auto disc = meshes_.get("plane 1");
    if (!disc) return;
    for (const Caster& c : casters_) {
        const auto shadow = blob_shadow(c.centre, c.radius, receivers_, floor_y_);
        if (!shadow) continue;
        DrawItem item;
        item.mesh = disc;
        item.shading = Shading::Shadow;
        item.color = {0, 0, 0, shadow->opacity};
        const Quat turn = rotation_from_up(shadow->normal);
        item.model = model_matrix(shadow->point + shadow->normal * kShadowLift, turn, Vec3{1, 1, 1} * (shadow->radius * 2));
        list_.shadows.push_back(std::move(item));
    }
}

void SceneDrawListMaker::hide_under_mats() {
    // A flat thing (the court's mat) lies a few millimetres over the floor: the part of the
    // floor it hides is not drawn at all, instead of failing the depth test pixel by pixel.
    // What is left out must lie inside the mat by more than the mat's own height can shift
    // it on screen, seen from the eye at a slant.
    constexpr float kGap = 0.01f;   // at most this far below a mat
    const Vec3 eye = list_.eye;
    const std::size_t count = list_.solid.size();
    for (std::size_t m = 0; m < count; ++m) {
        if (!list_.solid[m].mesh->plane) continue;
        const Mat4 mat = list_.solid[m].model;   // a copy: the loop below may change the mat's own mesh
        const Vec3 centre_of_mat = translation(mat);
        const float half_x = mat.at(0, 0) / 2, half_z = mat.at(2, 2) / 2;
        const float x0 = centre_of_mat.x - half_x, x1 = centre_of_mat.x + half_x;
        const float z0 = centre_of_mat.z - half_z, z1 = centre_of_mat.z + half_z;
        for (std::size_t u = 0; u < count; ++u) {
            if (!gridded_[u]) continue;
            DrawItem& under = list_.solid[u];
            const bool box = !under.mesh->plane;
            const Vec3 centre = translation(under.model);
            const Vec3 size{under.model.at(0, 0), box ? under.model.at(1, 1) : 0.f, under.model.at(2, 2)};
            const float top = centre.y + size.y / 2;
            const float depth = centre_of_mat.y - top;
            const float eye_height = eye.y - centre_of_mat.y;
            if (depth <= 0 || depth > kGap || eye_height < 0.05f || size.x <= 0 || size.z <= 0) continue;
            float reach = 0;   // the farthest the eye sees across the mat, along the floor
            for (float x : {x0, x1})
                for (float z : {z0, z1}) reach = std::max(reach, std::hypot(x - eye.x, z - eye.z));
            const float margin = depth * reach / eye_height + 0.01f;
            const GridHole hole = hole_inside((x0 + margin - centre.x) / size.x,
                                              (x1 - margin - centre.x) / size.x, (z0 + margin - centre.z) / size.z,
                                              (z1 - margin - centre.z) / size.z);
            if (hole.empty()) continue;
            if (auto cut = meshes_.get(with_hole(under.mesh->name, hole))) under.mesh = std::move(cut);
            gridded_[u] = false;   // one hole a floor: a second mat over it keeps the first one's
        }
    }
}

void SceneDrawListMaker::gather_lights(const Engine& engine) {
    // Without lights of its own a scene gets a sun behind the player and a lamp over the court.
    Lights& l = list_.lights;
    l.sun_direction = kSunDirection.normalized();
    l.sun_color = kSunColor;
    l.lamp_position = {0, floor_y_ + kLampHeight, 0};
    l.lamp_color = kLampColor;
    l.sky = kSky;
    l.ground = kGround;
    l.fog_color = kFog;
    l.fog_density = kFogDensity;
    bool sun = false, lamp = false;
    for (const GameObject* object : engine.objects()) {
        const Light* light = object->get<Light>();
        if (!light || !light->active()) continue;
        const Vec3 c{light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity};
        if (light->kind == LightKind::Sun && !sun) {
            sun = true;
            l.sun_direction = -object->forward();   // the shaders want the way toward the sun
            l.sun_color = c;
        } else if (light->kind == LightKind::Lamp && !lamp) {
            lamp = true;
            l.lamp_position = object->position();
            l.lamp_color = c;
        }
    }
}

void SceneDrawListMaker::sort_and_cull() {
    // Opaque things go roughly front to back so that what is hidden fails the depth test
    // before it is shaded; big surfaces (floor, walls, ceiling) go after the things in front
    // of them, so their size counts against them. See-through things go back to front.
    const Vec3 eye = list_.eye;
    auto key = [&](const DrawItem& i, bool solid) {
        const Mat4& m = i.model;
        const Vec3 sx{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
        const Vec3 sy{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
        const Vec3 sz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        const float radius = 0.5f * std::sqrt(dot(sx, sx) + dot(sy, sy) + dot(sz, sz));
        return distance(translation(m), eye) + (solid ? 2 * radius : 0);
    };
    const float top = 1 - 2 * std::clamp(list_.hidden_top, 0.f, 1.f);
    for (auto* items : {&list_.solid, &list_.blended, &list_.shadows}) {
        const bool solid = items == &list_.solid;
        std::vector<std::pair<float, DrawItem>> keyed;
        keyed.reserve(items->size());
        for (DrawItem& i : *items) {
            if (outside_view(list_.view_projection * i.model, i.mesh->low, i.mesh->high, top)) continue;
            keyed.emplace_back(items == &list_.shadows ? 0.f : key(i, solid), std::move(i));
        }
        if (solid) std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        else if (items == &list_.blended)
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        items->clear();
        for (auto& k : keyed) items->push_back(std::move(k.second));
    }
}

const SceneDrawList& SceneDrawListMaker::make(const Engine& engine, float aspect, float hidden_top) {
    list_.solid.clear();
    list_.shadows.clear();
    list_.blended.clear();
    list_.has_view = false;
    gridded_.clear();
    receivers_.clear();
    casters_.clear();
    floor_y_ = 1e9f;
    const Camera* camera = engine.main_camera();
    if (!camera) return list_;
    const GameObject& eye_object = camera->object();
    list_.eye = eye_object.position();
    list_.hidden_top = std::clamp(hidden_top, 0.f, 1.f);
    list_.view_projection = perspective(camera->vertical_fov_degrees, aspect, camera->near_plane, camera->far_plane) *
                            view_matrix(list_.eye, eye_object.rotation());

    const double time = engine.time();
    for (const GameObject* object : engine.objects()) {
        if (!object->active_in_hierarchy() || object->ui_rect()) continue;
        for (const auto& component : object->components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->visible || !r->mesh || !r->active()) continue;
            add(*r, *object, time);
        }
    }
    if (list_.solid.empty() && list_.blended.empty()) return list_;   // a camera but nothing to look at
    if (floor_y_ > 1e8f) floor_y_ = 0;
    list_.has_view = true;
    add_shadows();
    hide_under_mats();
    gather_lights(engine);
    sort_and_cull();
    return list_;
}

}  // namespace rf::render
