#pragma once
// Draws the 3D scene's draw list (platform/render/draw_list.h) with OpenGL: solid things,
// then the ball's shadow and the see-through things blended over them, lit per vertex by the
// list's lights. Meshes and textures are uploaded on first use. Needs a current GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/gl/gl_program.h"
#include "app/gl/gpu_mesh.h"
#include "app/gl/texture_cache.h"
#include "platform/render/draw_list.h"

namespace rf {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Whether the shaders built; without them nothing is drawn.
    bool ok() const;
    /// Everything of the list that decides the picture, byte for byte: the same bytes, the
    /// same picture (textures are told apart by the cache's uploads).
    void append_key(const render::SceneDrawList& list, std::vector<std::uint8_t>& key);
    /// Draws into the current viewport. False when the list has no view (or the shaders did
    /// not build); the caller then shows a plain backdrop.
    bool draw(const render::SceneDrawList& list);
    /// Frees the GPU copies of meshes that no longer exist.
    void sweep();

private:
    void draw_items(std::span<const render::DrawItem> items);
    void set_frame_uniforms(GlProgram& program, const render::SceneDrawList& list);
    const GpuMesh& gpu_mesh(const std::shared_ptr<const Mesh>& mesh);

    TextureCache& textures_;
    GlProgram lit_, lit_textured_, shadow_;
    std::map<const Mesh*, std::pair<std::weak_ptr<const Mesh>, GpuMesh>> meshes_;
};

}  // namespace rf
