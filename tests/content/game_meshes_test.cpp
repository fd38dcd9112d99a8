// The game's meshes by name: each name builds its shape once and hands out the same mesh
// after; a name that describes no shape gives nothing and says so in the log; the same box
// with squares left out of its top is a mesh of its own, with fewer triangles.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.h"
#include "scenes/content/game_meshes.h"

namespace rf::content {
namespace {

TEST(GameMeshes, EachNameBuildsItsShapeOnce) {
    struct Case {
        const char* name;
        bool plane, figure;
        int top_columns, top_rows;
    };
    const Case cases[] = {
        {"box", false, false, 1, 1},
        {"box 3 1 4", false, false, 3, 4},
        {"sphere", false, false, 0, 0},
        {"sphere 14 9", false, false, 0, 0},
        {"cylinder", false, false, 0, 0},
        {"paddle 3000 300", false, false, 0, 0},
        {"plane 5", true, false, 5, 5},
        {"mat 4", true, false, 0, 0},
        {"boards 1 5", false, false, 0, 0},
        {"figure", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        const auto m = mesh(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->plane, c.plane) << c.name;
        EXPECT_EQ(m->posed_figure, c.figure) << c.name;
        EXPECT_EQ(m->top_columns, c.top_columns) << c.name;
        EXPECT_EQ(m->top_rows, c.top_rows) << c.name;
        EXPECT_EQ(m->indices.empty(), c.figure) << c.name;   // the figure is posed from parts
        for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size()) << c.name;
        EXPECT_EQ(m.get(), mesh(c.name).get()) << c.name << ": built again";
    }
    // The ball shines; the racket's rubber does not.
    EXPECT_GT(mesh("sphere")->shine.specular, mesh("paddle 3000 300")->shine.specular);
}

TEST(GameMeshes, ANameThatDescribesNoShapeGivesNothingAndSaysSo) {
    for (const char* name : {"teapot", "box 3 1", "box 0 1 1", "box 1 1 99", "plane", "plane x", "sphere 2 1",
                             "cylinder 5", "paddle 3000", "figure 2", "sphere hole 0 1 0 1", "box hole 0 1",
                             "box 2 2 2 hole a b c d", "mat", "mat 2 hole 0 1 0 1", "boards 2", ""}) {
        log_take();
        EXPECT_FALSE(mesh(name)) << '"' << name << '"';
        const auto lines = log_take();
        ASSERT_EQ(lines.size(), 1u) << '"' << name << '"';
        EXPECT_NE(lines[0].text.find(name), std::string::npos);
    }
}

TEST(GameMeshes, AHoleInABoxsTopMakesAMeshOfItsOwn) {
    const auto whole = mesh("box 4 1 4");
    const auto holed = mesh(with_hole("box 4 1 4", {16, 48, 16, 48}));
    ASSERT_TRUE(whole && holed);
    EXPECT_NE(whole.get(), holed.get());
    EXPECT_EQ(whole->indices.size() - holed->indices.size(), std::size_t(4 * 2 * 3));   // the four middle squares
    EXPECT_EQ(holed->top_columns, 4);   // still the same grid
}

TEST(GameMeshes, BoxesAreCutForTheirSize) {
    EXPECT_EQ(box_mesh({0.5f, 0.5f, 0.5f})->name, "box");
    EXPECT_EQ(box_mesh({4.1f, 0.1f, 1.6f})->name, "box 3 1 1");
    EXPECT_EQ(box_mesh({100, 1, 1})->top_columns, 16);   // at most 16 cuts
    EXPECT_EQ(plane_mesh(5.9f)->name, "plane 3");
    EXPECT_EQ(paddle_mesh(0.3f, 0.03f)->name, "paddle 3000 300");
}

}  // namespace
}  // namespace rf::content
