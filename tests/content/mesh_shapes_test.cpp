// Meshes before upload: the part of a floor's top left out under a mat (exactly the rectangle
// of whole steps inside the mat, however coarse the floor's grid: columns along +x, rows from
// the far +z edge), the mat's rubber and the band that carries its line, the boards' painted bands, and vertices shared
// without changing a single triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scenes/content/mesh_shapes.h"

namespace rf::content {
namespace {

TEST(GridHole, TakesTheStepsWhollyInsideTheRectangle) {
    struct Case {
        const char* what;
        float x0, x1, z0, z1;
        GridHole want;
    };
    // Steps of 1/64 over -0.5..0.5; rows count from the far (+z) edge.
    const Case cases[] = {
        {"on steps", -0.25f, 0.25f, -0.25f, 0.25f, {16, 48, 16, 48}},
        {"between steps", -0.24f, 0.26f, -0.24f, 0.26f, {17, 48, 16, 47}},
        {"the far half", -0.5f, 0.5f, 0.f, 0.5f, {0, 64, 0, 32}},
        {"beyond the face", -2.f, 2.f, -2.f, 2.f, {0, 64, 0, 64}},
        {"narrower than a step", 0.001f, 0.01f, -0.5f, 0.5f, {}},
        {"outside the face", 0.6f, 0.9f, -0.5f, 0.5f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hole_inside(c.x0, c.x1, c.z0, c.z1), c.want) << c.what;
}

/// The triangles of `mesh` lying on its top (y = 0.5 for a box, 0 for a plane): their area,
/// and whether one of them lies in the rectangle x0..x1, z0..z1.
struct Top {
    float area = 0;
    bool touches = false;
};
Top top_of(const Mesh& mesh, float y, float x0, float x1, float z0, float z1) {
    Top top;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const float* p[3];
        for (int k = 0; k < 3; ++k) p[k] = mesh.vertices[mesh.indices[t + k]].position;
        if (std::fabs(p[0][1] - y) > 1e-4f || std::fabs(p[1][1] - y) > 1e-4f || std::fabs(p[2][1] - y) > 1e-4f) continue;
        top.area += std::fabs((p[1][0] - p[0][0]) * (p[2][2] - p[0][2]) - (p[2][0] - p[0][0]) * (p[1][2] - p[0][2])) / 2;
        const float cx = (p[0][0] + p[1][0] + p[2][0]) / 3, cz = (p[0][2] + p[1][2] + p[2][2]) / 3;
        top.touches |= cx > x0 && cx < x1 && cz > z0 && cz < z1;
    }
    return top;
}

TEST(GridHole, ATopLosesItsHoleExactlyHoweverCoarselyItIsCut) {
    // x from -0.5 + 20/64 to -0.5 + 40/64, z from 0.5 - 50/64 to 0.5 - 10/64: off every cut.
    const GridHole hole{20, 40, 10, 50};
    const float x0 = -0.1875f, x1 = 0.125f, z0 = -0.28125f, z1 = 0.34375f;
    const float left = 1 - (x1 - x0) * (z1 - z0);
    for (int cuts : {1, 4, 7}) {
        const Top box = top_of(make_box({cuts, 1, cuts}, hole), 0.5f, x0, x1, z0, z1);
        EXPECT_NEAR(box.area, left, 1e-4f) << cuts << " cuts";
        EXPECT_FALSE(box.touches) << cuts << " cuts";
        const Top plane = top_of(make_plane(cuts, hole), 0, x0, x1, z0, z1);
        EXPECT_NEAR(plane.area, left, 1e-4f) << cuts << " cuts";
        EXPECT_FALSE(plane.touches) << cuts << " cuts";
        EXPECT_NEAR(top_of(make_box({cuts, 1, cuts}), 0.5f, x0, x1, z0, z1).area, 1, 1e-4f) << cuts << " cuts, no hole";
    }
}

/// The paint a mesh shows at the centre of each triangle, with the triangle's centre.
template <class Visit>
void each_paint(const Mesh& mesh, Visit visit) {
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        float c[3] = {};
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a) c[a] += mesh.vertices[mesh.indices[t + k]].position[a] / 3;
        visit(Vec3{c[0], c[1], c[2]}, mesh.vertices[mesh.indices[t]].paint);
    }
}

TEST(Mat, TheRubberAndTheBandCoverTheSquareOnceAndTheBandReadsOnlyItsPicture) {
    const float band = 0.05f;
    const int texels = 9;
    const float first = 0.5f / texels, last = (texels - 0.5f) / texels;
    for (int cuts : {1, 4}) {
        const Mesh rubber = make_mat(cuts, band, texels, MatPart::Rubber);
        const Mesh ring = make_mat(cuts, band, texels, MatPart::Band);
        const float inner = 0.5f - band;
        const Top rubber_top = top_of(rubber, 0, -inner, inner, -inner, inner);
        const Top ring_top = top_of(ring, 0, -inner, inner, -inner, inner);
        EXPECT_NEAR(rubber_top.area, (1 - 2 * band) * (1 - 2 * band), 1e-4f) << cuts << " cuts";
        EXPECT_NEAR(rubber_top.area + ring_top.area, 1, 1e-4f) << cuts << " cuts";
        EXPECT_FALSE(ring_top.touches) << cuts << " cuts: the band stays in the band";
        each_paint(rubber, [&](Vec3 c, const float* paint) {
            EXPECT_LT(std::max(std::fabs(c.x), std::fabs(c.z)), inner) << cuts << " cuts";
            EXPECT_EQ(paint[3], 1) << "the rubber is the material's colour";
        });
        for (const Vertex& v : ring.vertices) {
            for (float t : v.uv) {
                EXPECT_GE(t, first - 1e-6f) << cuts << " cuts: read before the first texel's centre";
                EXPECT_LE(t, last + 1e-6f) << cuts << " cuts: read beyond the last texel's centre";
            }
            for (int axis : {0, 1}) {
                const float at = v.position[axis == 0 ? 0 : 2];
                if (std::fabs(std::fabs(at) - 0.5f) < 1e-6f) {
                    EXPECT_NEAR(v.uv[axis], first, 1e-6f) << "at the mat's edge";
                }
            }
        }
    }
}

TEST(BandedBox, PaintsItsSidesInBandsFromTheTopDown) {
    const Band bands[] = {{0.1f, {1, 1, 1, 1}}, {0.6f, {0, 0, 0.5f, 1}}, {1, {0, 0, 0.25f, 1}}};
    const Mesh board = make_banded_box({3, 1, 2}, bands);
    int sides = 0;
    each_paint(board, [&](Vec3 c, const float* paint) {
        EXPECT_EQ(paint[3], 0) << "every face is painted";
        float want = bands[0].color.b;   // the top
        if (c.y < -0.49f) want = bands[2].color.b;   // the bottom
        else if (c.y < 0.49f) {
            ++sides;
            const float down = 0.5f - c.y;   // from the top
            want = down < 0.1f ? bands[0].color.b : down < 0.6f ? bands[1].color.b : bands[2].color.b;
        }
        EXPECT_EQ(paint[2], want) << "at height " << c.y;
    });
    EXPECT_EQ(sides, 2 * 3 * (3 + 3 + 2 + 2));   // three bands on each side, cut 3 or 2 times along it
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
