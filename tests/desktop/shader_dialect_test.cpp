// The shaders are written once for desktop GL 3.3 core and OpenGL ES 3.0 (WebGL 2): the
// context's version string picks the prelude, and a scene drawn in an ES 3.0 context looks
// as it does in the desktop one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "app/desktop/desktop_window.h"
#include "app/desktop/library_pins.h"
#include "app/gl/gl_api.h"
#include "app/gl/scene_renderer.h"
#include "app/gl/shader_prelude.h"
#include "app/gl/texture_cache.h"
#include "desktop_test_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "platform/render/scene_draw_list.h"
#include "scenes/content/game_meshes.h"

namespace rf {
namespace {

// Checks how a GL version string chooses a shader dialect, then compares one scene's picture
// between a desktop and an ES context. The first test works on strings alone and opens no window.
// The second calls draw_small_scene once for each kind of context; a call opens its own hidden
// window, loads the scene, draws one frame and returns the RGBA bytes. An empty result means that
// the window failed, with the reason in the error string. The two pictures are then compared pixel
// by pixel with a small tolerance.
TEST(ShaderDialect, TheVersionStringPicksThePrelude) {
    struct Case {
        const char* version;
        GlslDialect dialect;
    };
    // A bare "OpenGL", an empty string and a null pointer all fall back to the desktop dialect, so
    // the word OpenGL alone must not select ES.
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", GlslDialect::DesktopCore},
        {"3.3.0 NVIDIA 525.60", GlslDialect::DesktopCore},
        {"OpenGL ES 3.2 Mesa 22.3.6", GlslDialect::Es},
        {"OpenGL ES 3.0 (WebGL 2.0)", GlslDialect::Es},
        {"OpenGL", GlslDialect::DesktopCore},
        {"", GlslDialect::DesktopCore},
        {nullptr, GlslDialect::DesktopCore},
    };
    for (const Case& c : cases) EXPECT_EQ(glsl_dialect_of(c.version), c.dialect) << (c.version ? c.version : "(none)");
    // GLSL wants the version directive ahead of everything else, so the first 16 characters are
    // compared, newline included.
    EXPECT_EQ(std::strncmp(shader_prelude(GlslDialect::Es), "#version 300 es\n", 16), 0);
    // ES fragment shaders have no default precision for floats, so the prelude has to set one.
    EXPECT_NE(std::strstr(shader_prelude(GlslDialect::Es), "precision highp float;"), nullptr);
    EXPECT_STREQ(shader_prelude(GlslDialect::DesktopCore), "#version 330 core\n");
}

/// A lit, textured floor under a ball, a see-through pane and a box, drawn by the scene
/// renderer alone in a hidden window of the chosen kind of context.
std::vector<std::uint8_t> draw_small_scene(bool gl_es, std::string& error) {
    test::use_offscreen_video();
    // Taken before the window exists, so that the difference at the end covers the libraries its
    // driver loads.
    const auto libraries_before = loaded_libraries();
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.visible = false;
    options.gl_es = gl_es;
    DesktopWindow window(options);
    if (!window.ok()) {
        error = window.error();
        return {};
    }
    window.make_current();
    // Without this check, a request for ES that gave a desktop context would compare the desktop
    // picture with itself.
    EXPECT_EQ(current_glsl_dialect(), gl_es ? GlslDialect::Es : GlslDialect::DesktopCore);
    Engine engine;
    engine.register_scene({0, "Test", {}, [](Engine& e) {
                               test::add_camera(e, {0, 2, -5}, 15);
                               auto checks = std::make_shared<Texture>("checks", 8, 8);
                               for (int y = 0; y < 8; ++y)
                                   for (int x = 0; x < 8; ++x)
                                       checks->set_pixel(x, y, (x + y) % 2 ? Color::white() : Color{0.2f, 0.3f, 0.8f, 1});
                               auto add = [&](const char* name, std::shared_ptr<const Mesh> mesh, Vec3 at, Vec3 size,
                                              Color color) -> MeshRenderer& {
                                   auto& o = e.create(name);
                                   o.set_position(at);
                                   auto& r = o.add<MeshRenderer>();
                                   r.mesh = std::move(mesh);
                                   r.size = size;
                                   r.material->color = color;
                                   return r;
                               };
                               // The floor is 0.1 high and centred at -0.05, which puts its top at
                               // y = 0.
                               add("Floor", content::box_mesh({8, 0.1f, 8}), {0, -0.05f, 0}, {8, 0.1f, 8}, Color::white()).material->texture = checks;
                               add("Ball", content::mesh("sphere"), {0, 0.6f, 0}, {0.8f, 0.8f, 0.8f}, Color{1, 0.5f, 0.1f, 1}).casts_shadow = true;
                               // At z = -1 the pane is nearer the camera than the ball, and its
                               // alpha of 0.5 brings blending into the comparison.
                               add("Pane", content::mesh("box"), {1, 0.6f, -1}, {1, 1, 0.05f}, Color{0.2f, 0.9f, 0.3f, 0.5f});
                               add("Box", content::mesh("box"), {-1.4f, 0.4f, 0.5f}, {0.8f, 0.8f, 0.8f}, Color::red());
                           }});
    engine.load_scene_now(0);
    engine.frame(1.0 / 60);
    // Declared after the window, so both are destroyed before it and its context.
    TextureCache textures;
    SceneRenderer scene(textures);
    glViewport(0, 0, options.width, options.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::SceneDrawListMaker lists(content::meshes());
    EXPECT_TRUE(scene.draw(lists.make(engine, float(options.width) / float(options.height))));
    std::vector<std::uint8_t> pixels(std::size_t(options.width) * options.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL keeps an error until it is asked for, so this also catches one raised earlier, while
    // drawing.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The driver keeps allocations to the end: its libraries stay mapped so a leak check can
    // name them (as the shell does).
    pin_libraries_loaded_since(libraries_before);
    return pixels;
}

TEST(ShaderDialect, AnEsContextDrawsTheSceneAsTheDesktopOneDoes) {
    std::string error;
    const auto desktop = draw_small_scene(false, error);
    ASSERT_FALSE(desktop.empty()) << error;
    const auto es = draw_small_scene(true, error);
    ASSERT_FALSE(es.empty()) << error;
    ASSERT_EQ(es.size(), desktop.size());
    std::size_t differing = 0, lit = 0;
    // Four bytes make a pixel; alpha is left out of both counts.
    for (std::size_t i = 0; i < desktop.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(desktop[i + c]) - int(es[i + c])));
        // A channel may differ by up to 8 of 255, which leaves room for rounding between the two
        // contexts.
        differing += worst > 8;
        lit += desktop[i] + desktop[i + 1] + desktop[i + 2] > 30;
    }
    // 320 x 180 is 57600 pixels, so more than 14400 must be lit; two black pictures would
    // otherwise agree perfectly.
    EXPECT_GT(lit, desktop.size() / 4 / 4) << "the scene hardly drew";
    // At most one pixel in 500 may differ, here 115.
    EXPECT_LE(differing, desktop.size() / 4 / 500) << differing << " pixels differ";
}

}  // namespace
}  // namespace rf
