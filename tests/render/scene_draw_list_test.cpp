// The 3D scene's draw list, made without any back end from small scenes of the test's own: what
// is listed and in which pass and order, what is left out, the figure posed into its parts, the
// ball's shadow on what is under it, the floor's squares under a mat left out, and the lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "platform/render/scene_draw_list.h"

namespace rf::render {
namespace {

/// Meshes by name, each a unit cube's corners; "box" and "plane" names say how they are cut
/// (the library's own naming), so the list can ask for the same shape with squares left out.
class TestMeshes : public MeshLibrary {
public:
    // A mesh is built on the first request for its name, and later requests get the same pointer.
    // Cutting goes by the start of the name, so a longer name that begins with "box" is still a
    // box of 4 x 4 squares, while "figure" must match exactly.
    std::shared_ptr<const Mesh> get(const std::string& name) override {
        auto& slot = made_[name];
        if (!slot) {
            auto m = std::make_shared<Mesh>();
            m->name = name;
            // The low three bits of c choose the signs of x, y and z, so c = 5 gives (0.5, -0.5,
            // 0.5). The corners must be in place before update_bounds() is called.
            for (int c = 0; c < 8; ++c)
                m->vertices.push_back({{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}});
            m->indices = {0, 1, 2};
            m->update_bounds();
            if (name.rfind("box", 0) == 0) m->top_columns = m->top_rows = 4;
            if (name.rfind("plane", 0) == 0) {
                m->top_columns = m->top_rows = 4;
                m->plane = true;
            }
            if (name == "figure") m->posed_figure = true;
            slot = m;
        }
        // Recorded on cached requests too, and for the tests' own calls through Scene::thing, so a
        // name found here proves a request only if the test did not make it itself.
        asked.push_back(name);
        return slot;
    }
    std::vector<std::string> asked;

private:
    std::map<std::string, std::shared_ptr<const Mesh>> made_;
};

// A world with one tagged camera at (0, 1, -6). The camera looks along +z, so among things
// straight ahead a larger z means farther away, which the ordering and culling tests rely on.
struct Scene {
    Engine engine;
    TestMeshes meshes;

    Scene() {
        auto& eye = engine.create("Main Camera");
        eye.set_tag("MainCamera");
        eye.set_position({0, 1, -6});
        eye.add<Camera>();
    }
    // Puts the size on the renderer rather than on the object, and returns the renderer so that a
    // test can change one more property before calling list(). The colour is written through
    // r.material unchecked, so a newly added MeshRenderer must already have a material.
    MeshRenderer& thing(const char* name, const char* mesh, Vec3 at, Vec3 size = {1, 1, 1}, Color color = Color::white()) {
        auto& o = engine.create(name);
        o.set_position(at);
        auto& r = o.add<MeshRenderer>();
        r.mesh = meshes.get(mesh);
        r.size = size;
        r.material->color = color;
        return r;
    }
    // Call this after the scene is set up. Each call replaces the maker, so don't go on using a
    // list from an earlier call; copy out what must outlast it, as the lights test does.
    const SceneDrawList& list(float hidden_top = 0) {
        maker = std::make_unique<SceneDrawListMaker>(meshes);
        return maker->make(engine, 16.f / 9.f, hidden_top);
    }
    // Kept as a member so that the returned list can still be read after list() ends. It is
    // declared after meshes, which it was built on, and so is destroyed before them.
    std::unique_ptr<SceneDrawListMaker> maker;
};

// The translation sits in column 3 of the model matrix, so this is the item's origin in the world.
// Tests use it to tell items apart.
Vec3 where(const DrawItem& i) { return {i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)}; }

// From the eye at z = -6 the boxes are about 14 and 6 away, and the panes about 12 and 8. The far
// box is created first, so creation order alone would fail the solid check. Blending needs the
// opposite order, because each pane is mixed with what has already been drawn behind it.
TEST(SceneDrawList, SolidThingsGoNearFirstSeeThroughOnesFarFirst) {
    Scene s;
    s.thing("Far", "box", {0, 1, 8});
    s.thing("Near", "box", {0, 1, 0});
    s.thing("GlassFar", "box", {1, 1, 6}, {1, 1, 0.1f}, {1, 1, 1, 0.5f});
    s.thing("GlassNear", "box", {1, 1, 2}, {1, 1, 0.1f}, {1, 1, 1, 0.5f});
    const auto& l = s.list();
    ASSERT_TRUE(l.has_view);
    ASSERT_EQ(l.solid.size(), 2u);
    ASSERT_EQ(l.blended.size(), 2u);
    EXPECT_LT(where(l.solid[0]).z, where(l.solid[1]).z);
    EXPECT_GT(where(l.blended[0]).z, where(l.blended[1]).z);
    EXPECT_TRUE(l.blended[0].double_sided);   // a see-through colour shows its far side
    EXPECT_FALSE(l.solid[0].double_sided);
}

TEST(SceneDrawList, ATextureWithCutOutEdgesIsBlendedButKeepsOneSide) {
    Scene s;
    auto badge = std::make_shared<Texture>("badge", 2, 2);
    badge->fill(Color::white());
    // One clear pixel is enough to move the item to the blended pass. The material's colour stays
    // opaque white, so the texture alone decides here, and a texture's holes do not make the item
    // double-sided as a see-through colour does.
    badge->set_pixel(0, 0, {0, 0, 0, 0});
    s.thing("Logo", "box", {0, 1, 0}).material->texture = badge;
    const auto& l = s.list();
    ASSERT_EQ(l.blended.size(), 1u);
    EXPECT_FALSE(l.blended[0].double_sided);
    EXPECT_EQ(l.blended[0].texture, badge);
}

TEST(SceneDrawList, LeavesOutWhatCannotShow) {
    struct Case {
        const char* what;
        Vec3 at;
        float hidden_top;
        bool listed;
    };
    // The last two cases put the thing at the same place and differ only in hidden_top. This shows
    // that the strip removes it and not the edge of the view: 2.6 up over 6 ahead is about 23
    // degrees above the eye.
    const Case cases[] = {
        {"in front of the eye", {0, 1, 0}, 0, true},
        {"behind the eye", {0, 1, -12}, 0, false},
        {"far off to the right", {60, 1, 0}, 0, false},
        {"high up, under the interface's strip", {0, 3.6f, 0}, 0.4f, false},
        {"high up, nothing covering it", {0, 3.6f, 0}, 0, true},
    };
    for (const Case& c : cases) {
        Scene s;
        // Keeps something visible in every case, so the list still has a view when the thing
        // itself is left out.
        s.thing("Anchor", "box", {0, 1, 20});
        s.thing("Thing", "box", c.at, {0.2f, 0.2f, 0.2f});
        const auto& l = s.list(c.hidden_top);
        // Anchor may be listed too, so a count would not do; the thing is recognised by its
        // position.
        const bool listed = std::any_of(l.solid.begin(), l.solid.end(), [&](const DrawItem& i) {
            return distance(where(i), c.at) < 1e-4f;
        });
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

// All four boxes stand close together in front of the eye, so the three that are missing can only
// have been dropped for the one setting changed on each.
TEST(SceneDrawList, HiddenAndInactiveThingsAndThoseWithoutAMeshAreNotListed) {
    Scene s;
    s.thing("Shown", "box", {0, 1, 0});
    s.thing("Invisible", "box", {0.5f, 1, 0}).visible = false;
    s.thing("Inactive", "box", {-0.5f, 1, 0}).object().set_active(false);
    s.thing("NoMesh", "box", {0, 1.5f, 0}).mesh = nullptr;
    EXPECT_EQ(s.list().solid.size(), 1u);
}

// Checks the two causes apart: the first scene has a camera but no renderers, the second a box but
// no camera.
TEST(SceneDrawList, WithoutACameraOrAnythingToSeeThereIsNoView) {
    Scene empty;
    EXPECT_FALSE(empty.list().has_view);
    Engine no_camera;
    TestMeshes meshes;
    auto& o = no_camera.create("Box");
    o.add<MeshRenderer>().mesh = meshes.get("box");
    SceneDrawListMaker maker(meshes);
    EXPECT_FALSE(maker.make(no_camera, 1.5f).has_view);
}

TEST(SceneDrawList, TheFigureIsListedAsItsPosedParts) {
    Scene s;
    auto& figure = s.thing("Figure", "figure", {0, 0, 2});
    figure.object().add<Animator>();
    const auto& l = s.list();
    EXPECT_GT(l.solid.size(), 5u);
    for (const DrawItem& part : l.solid) EXPECT_FALSE(part.mesh->posed_figure);
    // Nothing in this test asks for a cylinder, so the request must have come from taking the
    // figure apart.
    EXPECT_NE(std::find(s.meshes.asked.begin(), s.meshes.asked.end(), "cylinder"), s.meshes.asked.end());
}

// The table's top is at 0.5 + 1 / 2 = 1, and the ball hangs above it, off centre at x = 0.5. The
// shadow must follow the ball's x and lie strictly above the top, by at most 0.01, since two
// surfaces at the same depth would flicker.
TEST(SceneDrawList, TheBallsShadowLiesOnTheBoxUnderIt) {
    Scene s;
    s.thing("Table", "box", {0, 0.5f, 0}, {3, 1, 3});
    s.thing("Ball", "sphere", {0.5f, 1.6f, 0}, {0.1f, 0.1f, 0.1f}).casts_shadow = true;
    const auto& l = s.list();
    ASSERT_EQ(l.shadows.size(), 1u);
    EXPECT_EQ(l.shadows[0].shading, Shading::Shadow);
    EXPECT_NEAR(where(l.shadows[0]).x, 0.5f, 1e-4f);
    EXPECT_NEAR(where(l.shadows[0]).y, 1.0f, 0.01f);   // on the table's top, just above it
    EXPECT_GT(where(l.shadows[0]).y, 1.0f);
}

// The floor's top is at -0.1 + 0.2 / 2 = 0, and the mat lies 0.003 above it, covering -4 to 4 of
// the floor's -6 to 6. The cut floor is a different mesh, known by " hole " in its name, so the
// shared "box" mesh is not changed.
TEST(SceneDrawList, TheFloorsSquaresUnderAMatAreLeftOut) {
    Scene s;
    s.thing("Floor", "box", {0, -0.1f, 0}, {12, 0.2f, 12});
    s.thing("Mat", "plane", {0, 0.003f, 0}, {8, 1, 8});
    const auto& l = s.list();
    const auto floor = std::find_if(l.solid.begin(), l.solid.end(), [](const DrawItem& i) { return !i.mesh->plane; });
    ASSERT_NE(floor, l.solid.end());
    EXPECT_NE(floor->mesh->name.find(" hole "), std::string::npos) << floor->mesh->name;
    const auto mat = std::find_if(l.solid.begin(), l.solid.end(), [](const DrawItem& i) { return i.mesh->plane; });
    ASSERT_NE(mat, l.solid.end());
    EXPECT_EQ(mat->mesh->name, "plane");   // the mat itself stays whole
}

// The mats span x from -4.5 to -0.5 and from 0.5 to 4.5, so both lie over the same floor.
// Searching again from first + 1 would find a second " hole " added to a name that already has
// one.
TEST(SceneDrawList, TwoMatsOverOneFloorLeaveItOneHole) {
    Scene s;
    s.thing("Floor", "box", {0, -0.1f, 0}, {12, 0.2f, 12});
    s.thing("Mat", "plane", {-2.5f, 0.003f, 0}, {4, 1, 8});
    s.thing("Mat2", "plane", {2.5f, 0.003f, 0}, {4, 1, 8});
    const auto& l = s.list();
    const auto floor = std::find_if(l.solid.begin(), l.solid.end(), [](const DrawItem& i) { return !i.mesh->plane; });
    ASSERT_NE(floor, l.solid.end());
    ASSERT_TRUE(floor->mesh);
    const std::string& name = floor->mesh->name;
    const auto first = name.find(" hole ");
    ASSERT_NE(first, std::string::npos) << name;
    EXPECT_EQ(name.find(" hole ", first + 1), std::string::npos) << name;
}

TEST(SceneDrawList, TheScenesLightsOrTheDefaults) {
    Scene s;
    s.thing("Box", "box", {0, 1, 0});
    // Copied by value, because the second list() call below destroys the maker behind the first
    // list.
    const Lights defaults = s.list().lights;
    auto& lamp = s.engine.create("Lamp");
    lamp.set_position({1, 5, 2});
    auto& light = lamp.add<Light>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 2;
    const Lights lit = s.list().lights;
    // Guards the next check: if the default lamp already stood at x = 1, finding 1 there would
    // prove nothing.
    EXPECT_NE(defaults.lamp_position.x, 1);
    EXPECT_FLOAT_EQ(lit.lamp_position.x, 1);
    EXPECT_FLOAT_EQ(lit.lamp_position.y, 5);
    // Intensity is multiplied into the colour: red is 1 x 2 = 2 and green is 0.5 x 2 = 1.
    EXPECT_FLOAT_EQ(lit.lamp_color.x, 2);
    EXPECT_FLOAT_EQ(lit.lamp_color.y, 1);
    EXPECT_FLOAT_EQ(lit.sun_color.x, defaults.sun_color.x);   // no sun of its own
}

// Only one of the two materials is changed, so the plain box also shows that nothing leaks from
// one material to the other and that the default surface still applies.
TEST(SceneDrawList, AMaterialsSurfaceOverridesTheShapes) {
    Scene s;
    auto& plain = s.thing("Plain", "box", {-1, 1, 0});
    auto& glowing = s.thing("Glowing", "box", {1, 1, 0});
    glowing.material->shine = Shine{0.5f, 2};
    glowing.material->glowing = true;
    glowing.material->texture_repeat = 3;
    (void)plain;
    const auto& l = s.list();
    ASSERT_EQ(l.solid.size(), 2u);
    for (const DrawItem& i : l.solid) {
        // The boxes are equally far from the eye, so their order in the list is not relied on; the
        // sign of x tells which is which.
        const bool is_glowing = where(i).x > 0;
        EXPECT_EQ(i.shading, is_glowing ? Shading::Glowing : Shading::Lit);
        EXPECT_FLOAT_EQ(i.shine.specular, is_glowing ? 0.5f : Shine{}.specular);
        EXPECT_FLOAT_EQ(i.texture_repeat, is_glowing ? 3.f : 1.f);
    }
}

}  // namespace
}  // namespace rf::render
