/*
 * Turns a scene draw list into GL calls, and into a byte key that stands for the same picture.
 * draw() gives each program the frame's view and lights, then sends the solid, shadow and blended
 * items through draw_items(), which picks a program, texture and culling mode for each. Meshes are
 * uploaded when an item first needs them and kept in a map beside a weak pointer to their source,
 * so the cache keeps no mesh alive. Textures come from a cache owned elsewhere, which must outlive
 * the renderer.
 */
#include "app/gl/scene_renderer.h"

#include <string>

#include "app/gl/frame_key.h"
#include "app/gl/gl_api.h"
#include "app/gl/scene_shaders.h"

namespace rf {

using render::DrawItem;
using render::Shading;

namespace {
// The joined source is built on the first call and kept, so the pointer taken with c_str() stays
// valid after the call.
const std::string& plain_vertex() {
    static const std::string text = std::string(scene_shaders::kLighting) + scene_shaders::kPlainVertexMain;
    return text;
}
const std::string& textured_vertex() {
    static const std::string text = std::string(scene_shaders::kLighting) + scene_shaders::kTexturedVertexMain;
    return text;
}
}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      lit_(plain_vertex().c_str(), scene_shaders::kPlainFragment, "lit surfaces"),
      lit_textured_(textured_vertex().c_str(), scene_shaders::kTexturedFragment, "lit textured surfaces"),
      shadow_(scene_shaders::kShadowVertex, scene_shaders::kShadowFragment, "ball shadow") {}

SceneRenderer::~SceneRenderer() = default;

// The address is the key and the weak pointer tells whether its mesh still lives. Map entries
// don't move, so the returned reference survives later insertions, but not the erasing of its own
// entry here or in sweep().
const GpuMesh& SceneRenderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.first.expired()) {
        meshes_.erase(it);   // the old mesh died and a new one took its address
        it = meshes_.end();
    }
    if (it == meshes_.end()) it = meshes_.emplace(mesh.get(), std::pair{std::weak_ptr<const Mesh>(mesh), GpuMesh(*mesh)}).first;
    return it->second.second;
}

bool SceneRenderer::ok() const { return lit_.ok() && lit_textured_.ok() && shadow_.ok(); }

// Without a view only that flag is written, since draw() then shows nothing of the list. The
// texture lookups may upload, so this needs the GL context too.
void SceneRenderer::append_key(const render::SceneDrawList& list, std::vector<std::uint8_t>& key) {
    append_bytes(key, list.has_view);
    if (!list.has_view) return;
    append_bytes(key, list.view_projection);
    append_bytes(key, list.eye);
    append_bytes(key, list.hidden_top);
    append_bytes(key, list.lights);
    // Field by field: an item's padding holds no picture.
    for (const auto* items : {&list.solid, &list.blended, &list.shadows}) {
        // The count keeps the lists apart: two solid items and one blended give another key than
        // one solid and two blended, even with the same items in the same order.
        append_bytes(key, items->size());
        for (const DrawItem& i : *items) {
            const auto* tex = i.shading == Shading::Shadow ? nullptr : textures_.get(i.texture, TextureCache::Use::Surface);
            append_bytes(key, i.mesh.get());   // meshes are assets: one pointer, one shape, for the process
            append_bytes(key, i.model);
            append_bytes(key, i.color);
            // GL never hands out 0 as a texture name, so it can stand for an item drawn without
            // one.
            append_bytes(key, tex ? tex->id : 0u);
            append_bytes(key, i.texture_repeat);
            append_bytes(key, i.shine.specular);
            append_bytes(key, i.shine.shininess);
            append_bytes(key, i.shading);
            append_bytes(key, i.double_sided);
        }
    }
}

// Erasing an entry destroys its GpuMesh, which deletes the GL names.
void SceneRenderer::sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.first.expired(); });
}

// GL keeps uniform values per program and writes them to the one in use, so draw() calls this for
// each program, and use() comes before the first value.
void SceneRenderer::set_frame_uniforms(GlProgram& p, const render::SceneDrawList& list) {
    const render::Lights& l = list.lights;
    p.use();
    glUniformMatrix4fv(p.uniform("u_view_proj"), 1, GL_FALSE, list.view_projection.data());
    glUniform3f(p.uniform("u_eye"), list.eye.x, list.eye.y, list.eye.z);
    glUniform3f(p.uniform("u_sun_dir"), l.sun_direction.x, l.sun_direction.y, l.sun_direction.z);
    glUniform3f(p.uniform("u_sun_color"), l.sun_color.x, l.sun_color.y, l.sun_color.z);
    glUniform3f(p.uniform("u_lamp_pos"), l.lamp_position.x, l.lamp_position.y, l.lamp_position.z);
    glUniform3f(p.uniform("u_lamp_color"), l.lamp_color.x, l.lamp_color.y, l.lamp_color.z);
    glUniform3f(p.uniform("u_sky"), l.sky.x, l.sky.y, l.sky.z);
    glUniform3f(p.uniform("u_ground"), l.ground.x, l.ground.y, l.ground.z);
    glUniform3f(p.uniform("u_fog_color"), l.fog_color.x, l.fog_color.y, l.fog_color.z);
    glUniform1f(p.uniform("u_fog_density"), l.fog_density);
    glUniform1i(p.uniform("u_texture"), 0);
}

void SceneRenderer::draw_items(std::span<const DrawItem> items) {
    GlProgram* current = nullptr;
    for (const DrawItem& item : items) {
        // The lookup comes before the bind below because an upload changes the bound texture
        // itself. A texture the cache turns down gives null, and the item is drawn with lit_ in
        // its plain colour.
        const auto* tex = item.shading == Shading::Shadow ? nullptr : textures_.get(item.texture, TextureCache::Use::Surface);
        GlProgram& p = item.shading == Shading::Shadow ? shadow_ : tex ? lit_textured_ : lit_;
        // Starting from null makes each call select its program anew, whatever an earlier call
        // left in use.
        if (&p != current) {
            p.use();
            current = &p;
        }
        glUniformMatrix4fv(p.uniform("u_model"), 1, GL_FALSE, item.model.data());
        const auto n = normal_matrix(item.model);
        glUniformMatrix3fv(p.uniform("u_normal_matrix"), 1, GL_FALSE, n.data());
        glUniform2f(p.uniform("u_uv_scale"), item.texture_repeat, item.texture_repeat);
        glUniform4f(p.uniform("u_color"), item.color.r, item.color.g, item.color.b, item.color.a);
        if (tex) glBindTexture(GL_TEXTURE_2D, tex->id);
        glUniform1f(p.uniform("u_specular"), item.shine.specular);
        glUniform1f(p.uniform("u_shininess"), item.shine.shininess);
        glUniform1f(p.uniform("u_glow"), item.shading == Shading::Glowing ? 1.f : 0.f);
        // Set for every item, so a double-sided one doesn't leave culling off for the next.
        if (item.double_sided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        gpu_mesh(item.mesh).draw();
    }
}

bool SceneRenderer::draw(const render::SceneDrawList& list) {
    // Returns before any GL state is changed.
    if (!list.has_view || !ok()) return false;
    for (GlProgram* p : {&lit_, &lit_textured_, &shadow_}) set_frame_uniforms(*p, list);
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
    const std::span<const DrawItem> solid(list.solid);
    // With 5 items this draws 2 and the second call 3; with a single item this half is empty.
    draw_items(solid.first(solid.size() / 2));
    glFlush();
    draw_items(solid.subspan(solid.size() / 2));
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows and blended items are still tested against the solid depth but write none, so they
    // can't hide one another; where they overlap, the list's order decides the result.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset lowers the shadow's depth, so it passes GL_LEQUAL against the surface it
    // lies on instead of flickering with it.
    glPolygonOffset(-1, -4);
    draw_items(list.shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    draw_items(list.blended);

    // Depth writes must be back on, because glClear obeys the depth mask and would otherwise leave
    // the old depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return true;
}

}  // namespace rf
