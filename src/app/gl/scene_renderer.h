#pragma once
// Draws the 3D scene: every active MeshRenderer from the engine's main camera, lit, with the
// materials' colours and textures, the seated figure posed from its animator's weights, the
// scene's lights (Light components), the ball's soft shadow and the hall around it all. Needs a
// current GL 3.3 context.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/gl/gl_program.h"
#include "app/gl/gpu_mesh.h"
#include "app/gl/texture_cache.h"
#include "app/present/character_pose.h"
#include "app/present/hall.h"
#include "app/present/view_math.h"
#include "platform/engine/object.h"

namespace rf {

class Engine;
class MeshRenderer;

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws into the current viewport, of width / height `aspect`. False when the scene has
    /// no main camera or nothing to draw; the caller then shows a plain backdrop.
    /// `hidden_top`: the part of the viewport's height, from its top edge, that the caller
    /// keeps from being drawn (scissored); things that would show only there are skipped.
    bool draw(const Engine& engine, float aspect, float hidden_top = 0);
    /// The two halves of draw: what the engine's state asks to be drawn (no GL drawing) ...
    bool prepare(const Engine& engine, float aspect, float hidden_top = 0);
    /// ... and drawing what the last prepare found.
    void submit();
    /// Everything the last prepare found that decides the picture, byte for byte: the same
    /// bytes, the same picture (textures are told apart by the cache's uploads).
    void append_key(std::vector<std::uint8_t>& key) const;

private:
    struct Item;
    void collect(const Engine& engine, std::vector<Item>& opaque, std::vector<Item>& blended, std::vector<Item>& shadows);
    void add_mesh(const MeshRenderer& renderer, const GameObject& object, double time,
                  std::vector<Item>& opaque, std::vector<Item>& blended);
    void add_hall(std::vector<Item>& opaque);
    void draw_items(std::span<const Item> items);
    void set_frame_uniforms(GlProgram& program, Vec3 eye);
    /// The scene's sun and lamp (Light components), or the defaults.
    void gather_lights(const Engine& engine);
    const GpuMesh& paddle_mesh(float diameter, float thickness);
    const GpuMesh& figure_mesh(MeshKind kind);
    /// Leaves out of the floor's grid the squares a mat laid on it hides from the eye.
    void hide_under_mats(std::vector<Item>& opaque, Vec3 eye);
    const GpuMesh& box_mesh(Cuts cuts, GridHole top_hole = {});
    const GpuMesh& plane_mesh(int divisions, GridHole hole = {});

    TextureCache& textures_;
    GlProgram lit_, lit_textured_, shadow_;
    GpuMesh sphere_, figure_sphere_, cylinder_;   // the figure's joints need fewer facets than the ball
    std::map<std::pair<Cuts, GridHole>, GpuMesh> boxes_;
    std::map<std::pair<int, GridHole>, GpuMesh> planes_;   // by how finely they are cut
    std::map<std::pair<int, int>, GpuMesh> paddles_;   // by diameter and thickness in tenths of a millimetre
    struct Lights {
        Vec3 sun_dir, sun_color, lamp_pos, lamp_color;
    };
    Lights lights_;
    // The hall is laid out once per scene, from where the scene's boxes stand.
    ObjectId hall_for_ = 0;
    std::vector<HallPiece> hall_;
    HallLayout hall_layout_;
    Mat4 view_projection_;
    Vec3 eye_;
    float view_top_ = 1;
    bool prepared_ = false;
    std::vector<Item> opaque_, blended_, shadows_;   // what the last prepare found   // the top edge of what is drawn, in GL's -1..1 of the viewport
};

}  // namespace rf
