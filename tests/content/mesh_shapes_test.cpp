// Meshes before upload: the squares of a floor's grid left out under a mat (only squares wholly
// inside the mat's rectangle go, counted the way the grid runs: columns along +x, rows from the
// far +z edge), and vertices shared without changing a single triangle.
#include <gtest/gtest.h>

#include <cstring>

#include "scenes/content/mesh_shapes.h"

namespace rf::content {
namespace {

TEST(GridHole, TakesOnlySquaresWhollyInsideTheRectangle) {
    struct Case {
        const char* what;
        float x0, x1, z0, z1;
        GridHole want;
    };
    // A 10 x 4 grid over -0.5..0.5: columns 0.1 wide, rows 0.25 deep (row 0 at z 0.25..0.5).
    const Case cases[] = {
        {"on square edges", -0.3f, 0.2f, -0.25f, 0.25f, {2, 7, 1, 3}},
        {"between square edges", -0.29f, 0.21f, -0.24f, 0.26f, {3, 7, 1, 2}},
        {"the far half", -0.5f, 0.5f, 0.f, 0.5f, {0, 10, 0, 2}},
        {"beyond the grid", -2.f, 2.f, -2.f, 2.f, {0, 10, 0, 4}},
        {"narrower than a square", 0.01f, 0.09f, -0.5f, 0.5f, {}},
        {"outside the grid", 0.6f, 0.9f, -0.5f, 0.5f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hole_inside(10, 4, c.x0, c.x1, c.z0, c.z1), c.want) << c.what;
}

TEST(GridHole, ABoxLosesOnlyTheTopSquaresOfItsHole) {
    const Mesh whole = make_box({4, 1, 4});
    const GridHole hole{1, 3, 1, 3};
    const Mesh holed = make_box({4, 1, 4}, hole);
    EXPECT_EQ(whole.indices.size() - holed.indices.size(), std::size_t(4 * 2 * 3));   // four squares, two triangles each
    // No triangle of the holed box lies on its top within the hole: x and z in -0.25..0.25.
    for (std::size_t t = 0; t < holed.indices.size(); t += 3) {
        float cx = 0, cy = 0, cz = 0;
        for (int k = 0; k < 3; ++k) {
            const float* p = holed.vertices[holed.indices[t + k]].position;
            cx += p[0] / 3, cy += p[1] / 3, cz += p[2] / 3;
        }
        const bool in_hole = cy > 0.49f && cx > -0.25f && cx < 0.25f && cz > -0.25f && cz < 0.25f;
        EXPECT_FALSE(in_hole) << cx << ", " << cz;
    }
    EXPECT_EQ(make_plane(4).indices.size() - make_plane(4, hole).indices.size(), std::size_t(4 * 2 * 3));
}

TEST(ShareVertices, KeepsEveryTriangleAsItWasWithFewerVertices) {
    struct Case {
        const char* what;
        Mesh mesh;
        bool fewer;
    };
    Case cases[] = {
        {"a cylinder, its triangles made one by one", make_cylinder(), true},
        {"a racket", make_paddle(0.3f, 0.02f), true},
        {"a box, its corners already shared", make_box({3, 2, 4}), false},
        {"a sphere", make_sphere(), false},
    };
    for (Case& c : cases) {
        const Mesh before = c.mesh;
        share_vertices(c.mesh);
        ASSERT_EQ(c.mesh.indices.size(), before.indices.size()) << c.what;
        for (std::size_t i = 0; i < before.indices.size(); ++i) {
            const Vertex& was = before.vertices[before.indices[i]];
            const Vertex& now = c.mesh.vertices[c.mesh.indices[i]];
            ASSERT_EQ(std::memcmp(&was, &now, sizeof(Vertex)), 0) << c.what << ", corner " << i;
        }
        if (c.fewer) EXPECT_LT(c.mesh.vertices.size() * 3, before.vertices.size() * 2) << c.what;   // a third fewer at least
        else EXPECT_LE(c.mesh.vertices.size(), before.vertices.size()) << c.what;
    }
}

}  // namespace
}  // namespace rf::content
