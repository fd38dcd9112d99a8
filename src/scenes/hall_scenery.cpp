/*
 * Surveys the boxes standing in a scene, has the hall planned around them, and turns each planned
 * piece into an object with a mesh and a material. The survey runs before the first piece is
 * created, so the hall's own boxes never enter its plan. A flag ends the component's work after
 * one late update, so boxes that move or appear later leave the hall as it is.
 */
#include "scenes/hall_scenery.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "scenes/content/game_meshes.h"

namespace rf {
namespace {

// How the hall's surfaces shine: the floor and the mat a little, the boards and walls hardly.
constexpr Shine kFlatShine{0.10f, 12};
constexpr Shine kBoxShine{0.03f, 6};

}  // namespace

void HallScenery::late_update() {
    if (placed_) return;
    placed_ = true;
    Engine& e = engine();
    place_hall_pieces(e, object(), content::build_hall(content::plan_hall(scene_boxes(e))));
}

std::vector<content::SceneBox> scene_boxes(const Engine& engine) {
    std::vector<content::SceneBox> boxes;
    for (const GameObject* object : engine.objects()) {
        if (!object->active_in_hierarchy() || object->ui_rect()) continue;
        for (const auto& component : object->components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->visible || !r->mesh || !r->active() || r->mesh->plane || r->mesh->top_columns == 0) continue;
            const Vec3 s = object->scale();
            // Absolute values keep the half extents positive when a scale is negative, as on a
            // mirrored object.
            const Vec3 half{std::fabs(s.x * r->size.x) * 0.5f, std::fabs(s.y * r->size.y) * 0.5f, std::fabs(s.z * r->size.z) * 0.5f};
            // A turned box grows on every axis by its largest half extent: 1, 0.5 and 2 become 3,
            // 2.5 and 4. An unturned box keeps its exact extents.
            const float reach = object->rotation().is_identity() ? 0.f : std::max({half.x, half.y, half.z});
            boxes.push_back({object->position(), half + Vec3{reach, reach, reach}});
        }
    }
    return boxes;
}

void place_hall_pieces(Engine& engine, GameObject& parent, const std::vector<content::HallPiece>& pieces) {
    for (const content::HallPiece& piece : pieces) {
        GameObject& o = engine.create(piece.name, &parent);
        o.set_position(piece.centre);
        auto& look = o.add<MeshRenderer>();
        look.material = std::make_shared<Material>();
        look.material->name = piece.name;
        look.material->color = piece.color;
        look.material->texture = piece.texture;
        look.material->glowing = piece.glowing;
        look.material->shine = piece.flat ? kFlatShine : kBoxShine;
        // A named mesh takes precedence even for a flat piece, and then the piece's repeat is not
        // applied.
        if (!piece.mesh.empty()) {
            look.mesh = content::mesh(piece.mesh);
            look.size = piece.flat ? Vec3{piece.size.x, 1, piece.size.z} : piece.size;
        } else if (piece.flat) {
            // The plane is requested by its longer side: a 6 by 4 piece asks for 6 and is sized 6,
            // 1, 4.
            look.mesh = content::plane_mesh(std::max(piece.size.x, piece.size.z));
            look.size = {piece.size.x, 1, piece.size.z};
            look.material->texture_repeat = piece.repeat;
        } else {
            look.mesh = content::box_mesh(piece.size);
            look.size = piece.size;
        }
    }
}

}  // namespace rf
