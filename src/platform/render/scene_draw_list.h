#pragma once
// Turns the scene into its draw list each frame: every active MeshRenderer seen from the
// engine's main camera, lit by the scene's lights (Light components), the seated figure posed
// from its animator's weights and the ball's soft shadow on what is under it. It uses only the
// engine and the mesh library, so every back end draws the same list from the same scene.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/mesh.h"
#include "platform/engine/texture.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_alpha.h"

namespace rf {
class Engine;
class GameObject;
class MeshRenderer;
}  // namespace rf

namespace rf::render {

class SceneDrawListMaker {
public:
    /// `meshes` gives the figure's parts and the shapes with squares left out under a mat.
    explicit SceneDrawListMaker(MeshLibrary& meshes);

    /// The list for a viewport of width / height `aspect`, of which the top `hidden_top`
    /// (0..1 of its height) is covered by the interface. Valid until the next call.
    const SceneDrawList& make(const Engine& engine, float aspect, float hidden_top = 0);

private:
    void add(const MeshRenderer& renderer, const GameObject& object, double time);
    void add_shadows();
    void hide_under_mats();
    void gather_lights(const Engine& engine);
    void sort_and_cull();
    bool has_alpha(const std::shared_ptr<const Texture>& texture);

    MeshLibrary& meshes_;
    SceneDrawList list_;
    struct Caster {
        Vec3 centre;
        float radius;
    };
    std::vector<Caster> casters_;
    std::vector<ShadowReceiver> receivers_;
    // For each solid item before sorting: an upright box or an upward plane whose top's grid
    // can lose the squares a mat laid on it hides.
    std::vector<bool> gridded_;
    float floor_y_ = 0;
    TextureAlpha alpha_;
};

}  // namespace rf::render
