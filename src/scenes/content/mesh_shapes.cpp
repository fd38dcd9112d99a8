#include "scenes/content/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace rf::content {
namespace {

constexpr float kPi = 3.14159265358979f;

/// The colour a part shows whatever its material (a paddle's wood), and how much of the
/// material shows instead.
struct Paint {
    float r = 1, g = 1, b = 1, material = 1;
};

/// A colour that shows whatever the material.
Paint painted(Color c) { return {c.r, c.g, c.b, 0}; }

Vertex vertex(Vec3 p, Vec3 n, float u, float v, Paint paint = {}) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, {paint.r, paint.g, paint.b, paint.material}};
}

Vec3 pos(const Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

/// Adds a triangle, wound so that its face normal points along `outward`.
void add_triangle(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c, Vec3 outward) {
    const auto base = std::uint32_t(mesh.vertices.size());
    mesh.vertices.push_back(a);
    mesh.vertices.push_back(b);
    mesh.vertices.push_back(c);
    const Vec3 n = cross(pos(b) - pos(a), pos(c) - pos(a));
    if (dot(n, outward) >= 0) mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    else mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
}

void add_quad(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, Vec3 outward) {
    add_triangle(mesh, a, b, c, outward);
    add_triangle(mesh, a, c, d, outward);
}

/// Fractions 0..1 along a side cut into n equal parts, with cuts added at a and b (steps of
/// a hole) when a < b.
std::vector<float> cuts_with(int n, int a, int b) {
    std::vector<float> at;
    for (int k = 0; k <= n; ++k) at.push_back(float(k) / float(n));
    if (a < b)
        for (int step : {a, b}) at.push_back(float(step) / float(kHoleSteps));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](float x, float y) { return y - x < 1e-5f; }), at.end());
    return at;
}

/// A flat grid of nu x nv squares from corner c - du - dv to c + du + dv, corners shared,
/// without the rectangle `hole` (cut along its edges).
void add_grid(Mesh& mesh, Vec3 c, Vec3 du, Vec3 dv, Vec3 n, int nu, int nv, Paint paint, GridHole hole = {}) {
    const auto base = std::uint32_t(mesh.vertices.size());
    const std::vector<float> us = cuts_with(nu, hole.i0, hole.i1), vs = cuts_with(nv, hole.j0, hole.j1);
    for (float v : vs)
        for (float u : us) mesh.vertices.push_back(vertex(c + du * (2 * u - 1) + dv * (2 * v - 1), n, u, v, paint));
    // Wound so that the face normal points along n.
    const bool flip = dot(cross(du, dv), n) < 0;
    const auto columns = std::uint32_t(us.size());
    auto index = [&](std::size_t i, std::size_t j) { return base + std::uint32_t(j) * columns + std::uint32_t(i); };
    auto in_hole = [&](float u, float v) {
        return !hole.empty() && u * kHoleSteps > float(hole.i0) && u * kHoleSteps < float(hole.i1) &&
               v * kHoleSteps > float(hole.j0) && v * kHoleSteps < float(hole.j1);
    };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j)
        for (std::size_t i = 0; i + 1 < us.size(); ++i) {
            if (in_hole((us[i] + us[i + 1]) / 2, (vs[j] + vs[j + 1]) / 2)) continue;
            const std::uint32_t a = index(i, j), b = index(i + 1, j), c2 = index(i + 1, j + 1), d = index(i, j + 1);
            if (!flip) mesh.indices.insert(mesh.indices.end(), {a, b, c2, a, c2, d});
            else mesh.indices.insert(mesh.indices.end(), {a, c2, b, a, d, c2});
        }
}

/// A box of the given extents and centre, every face in one paint (the paddle's handle),
/// its faces cut into grids.
void add_box(Mesh& mesh, Vec3 centre, Vec3 size, Paint paint, Cuts cuts = {}, GridHole top_hole = {}) {
    const Vec3 h = size * 0.5f;
    struct Face { Vec3 n, u, v; };
    // u and v are the directions in which a face's texture runs (v downwards on the image).
    const Face faces[6] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    };
    auto scaled = [&](Vec3 d) { return Vec3{d.x * h.x, d.y * h.y, d.z * h.z}; };
    auto cuts_along = [&](Vec3 axis) {
        const int n = std::fabs(axis.x) > 0.5f ? cuts.x : std::fabs(axis.y) > 0.5f ? cuts.y : cuts.z;
        return std::max(n, 1);
    };
    for (const Face& f : faces)
        add_grid(mesh, centre + scaled(f.n), scaled(f.u), scaled(f.v), f.n, cuts_along(f.u), cuts_along(f.v), paint,
                 f.n.y > 0.5f ? top_hole : GridHole{});
}

}  // namespace


void share_vertices(Mesh& mesh) {
    struct Bits {
        std::size_t operator()(const Vertex& v) const {
            std::uint32_t words[sizeof(Vertex) / 4];
            std::memcpy(words, &v, sizeof words);
            std::size_t h = 0;
            for (std::uint32_t w : words) h = h * 1000003u ^ w;
            return h;
        }
        bool operator()(const Vertex& a, const Vertex& b) const { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }
    };
    std::unordered_map<Vertex, std::uint32_t, Bits, Bits> seen;
    std::vector<Vertex> shared;
    for (std::uint32_t& i : mesh.indices) {
        const auto [at, added] = seen.try_emplace(mesh.vertices[i], std::uint32_t(shared.size()));
        if (added) shared.push_back(mesh.vertices[i]);
        i = at->second;
    }
    mesh.vertices = std::move(shared);
}

Mesh make_box(Cuts cuts, GridHole top_hole) {
    Mesh mesh;
    add_box(mesh, {0, 0, 0}, {1, 1, 1}, Paint{}, cuts, top_hole);
    return mesh;
}

Mesh make_sphere(int segments, int rings) {
    Mesh mesh;
    for (int r = 0; r <= rings; ++r)
        for (int sgm = 0; sgm <= segments; ++sgm) {
            const float theta = float(r) / rings * kPi;          // from the top pole
            const float phi = float(sgm) / segments * 2 * kPi;
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh.vertices.push_back(vertex(n * 0.5f, n, float(sgm) / segments, float(r) / rings));
        }
    auto index = [&](int sgm, int r) { return std::uint32_t(r * (segments + 1) + sgm); };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Wound outward: the triangle's normal along its first corner's position.
        const Vec3 pa = pos(mesh.vertices[a]), pb = pos(mesh.vertices[b]), pc = pos(mesh.vertices[c]);
        if (dot(cross(pb - pa, pc - pa), pa + pb + pc) >= 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
        else mesh.indices.insert(mesh.indices.end(), {a, c, b});
    };
    for (int r = 0; r < rings; ++r)
        for (int sgm = 0; sgm < segments; ++sgm) {
            if (r > 0) add(index(sgm, r), index(sgm + 1, r), index(sgm + 1, r + 1));
            if (r < rings - 1) add(index(sgm, r), index(sgm + 1, r + 1), index(sgm, r + 1));
        }
    return mesh;
}

Mesh make_cylinder(int segments) {
    Mesh mesh;
    const Vec3 up{0, 1, 0}, down{0, -1, 0};
    for (int s = 0; s < segments; ++s) {
        const float a0 = float(s) / segments * 2 * kPi, a1 = float(s + 1) / segments * 2 * kPi;
        const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const Vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
        const float u0 = float(s) / segments, u1 = float(s + 1) / segments;
        add_quad(mesh, vertex(p0 + up * 0.5f, n0, u0, 0), vertex(p1 + up * 0.5f, n1, u1, 0),
                 vertex(p1 + down * 0.5f, n1, u1, 1), vertex(p0 + down * 0.5f, n0, u0, 1), n0 + n1);
        const auto cap_uv = [](Vec3 p) { return std::pair{0.5f + p.x, 0.5f - p.z}; };
        for (Vec3 n : {up, down}) {
            const Vec3 c = n * 0.5f;
            auto [cu, cv] = cap_uv({0, 0, 0});
            auto [u0c, v0c] = cap_uv(p0);
            auto [u1c, v1c] = cap_uv(p1);
            add_triangle(mesh, vertex(c, n, cu, cv), vertex(c + p0, n, u0c, v0c), vertex(c + p1, n, u1c, v1c), n);
        }
    }
    return mesh;
}

Mesh make_paddle(float diameter, float thickness, int segments) {
    Mesh mesh;
    const float r = diameter * 0.5f, t = thickness * 0.5f;
    const Paint wood{0.80f, 0.62f, 0.40f, 0};
    const Paint dark_wood{0.55f, 0.38f, 0.22f, 0};
    // The blade is a little wider than tall, as rackets are.
    const float rx = r, ry = r * 0.94f;
    auto rim_point = [&](int s) {
        const float a = float(s) / segments * 2 * kPi;
        return Vec3{std::cos(a) * rx, std::sin(a) * ry, 0};
    };
    for (int s = 0; s < segments; ++s) {
        const Vec3 p0 = rim_point(s), p1 = rim_point(s + 1);
        // Rubber on both faces, the design upright with the handle below.
        for (float side : {1.f, -1.f}) {
            const Vec3 n{0, 0, side}, off{0, 0, side * t};
            auto uv_vertex = [&](Vec3 p) { return vertex(p + off, n, 0.5f + p.x / diameter, 0.5f - p.y / diameter); };
            add_triangle(mesh, uv_vertex({0, 0, 0}), uv_vertex(p0), uv_vertex(p1), n);
        }
        // The blade's edge.
        const Vec3 n0 = Vec3{p0.x / rx, p0.y / ry, 0}.normalized(), n1 = Vec3{p1.x / rx, p1.y / ry, 0}.normalized();
        add_quad(mesh, vertex(p0 + Vec3{0, 0, t}, n0, 0, 0, wood), vertex(p1 + Vec3{0, 0, t}, n1, 1, 0, wood),
                 vertex(p1 - Vec3{0, 0, t}, n1, 1, 1, wood), vertex(p0 - Vec3{0, 0, t}, n0, 0, 1, wood), n0 + n1);
    }
    // The handle: a neck into the blade and a thicker grip.
    const float grip_length = diameter * 0.52f;
    add_box(mesh, {0, -ry - diameter * 0.04f, 0}, {diameter * 0.16f, diameter * 0.14f, thickness * 1.6f}, wood);
    add_box(mesh, {0, -ry - diameter * 0.08f - grip_length * 0.5f, 0},
            {diameter * 0.19f, grip_length, std::max(thickness * 2.6f, diameter * 0.1f)}, wood);
    add_box(mesh, {0, -ry - diameter * 0.08f - grip_length + diameter * 0.015f, 0},
            {diameter * 0.21f, diameter * 0.03f, std::max(thickness * 2.8f, diameter * 0.11f)}, dark_wood);
    return mesh;
}

Mesh make_mat(int divisions, float band, int texels, MatPart part) {
    // Along each side: the band, the cuts inside it, the band again.
    const int n = std::max(divisions, 1);
    std::vector<float> at{0, band};
    for (int k = 1; k < n; ++k)
        if (float(k) / n > band && float(k) / n < 1 - band) at.push_back(float(k) / n);
    for (float f : {1 - band, 1.f}) at.push_back(f);
    const std::size_t last = at.size() - 2;   // the far band's cell
    // Across a band from the centre of the picture's first texel at the mat's edge to that of
    // its last at the band's inner edge; along a straight stretch, the last texel's row.
    const float first = 0.5f / float(texels), span = float(texels - 1) / float(texels);
    auto across = [&](std::size_t cell, float f) {
        return cell == 0 ? first + span * f / band : cell == last ? first + span * (1 - f) / band : first + span;
    };
    Mesh mesh;
    const Vec3 up{0, 1, 0};
    for (std::size_t j = 0; j + 1 < at.size(); ++j)
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            const bool in_band = i == 0 || i == last || j == 0 || j == last;
            if (in_band != (part == MatPart::Band)) continue;
            // As on make_plane: x from -0.5, z from the far (+z) edge toward the near one.
            auto corner = [&](std::size_t ci, std::size_t cj) {
                const float u = part == MatPart::Band ? across(i, at[ci]) : at[ci];
                const float v = part == MatPart::Band ? across(j, at[cj]) : at[cj];
                return vertex({at[ci] - 0.5f, 0, 0.5f - at[cj]}, up, u, v);
            };
            add_quad(mesh, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), up);
        }
    return mesh;
}

Mesh make_banded_box(Cuts cuts, std::span<const Band> bands) {
    Mesh mesh;
    if (bands.empty()) return make_box(cuts);
    const int cx = std::max(cuts.x, 1), cz = std::max(cuts.z, 1);
    add_grid(mesh, {0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, 1, 0}, cx, cz, painted(bands.front().color));
    add_grid(mesh, {0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, -1, 0}, cx, cz, painted(bands.back().color));
    struct Side { Vec3 n, u; int cuts; };
    const Side sides[4] = {{{0, 0, -1}, {0.5f, 0, 0}, cx}, {{0, 0, 1}, {-0.5f, 0, 0}, cx},
                           {{1, 0, 0}, {0, 0, 0.5f}, cz}, {{-1, 0, 0}, {0, 0, -0.5f}, cz}};
    for (const Side& side : sides) {
        float top = 0;   // of the band, down from the box's top
        for (const Band& band : bands) {
            const float bottom = std::clamp(band.to, top, 1.f);
            if (bottom > top) {
                const Vec3 centre = side.n * 0.5f + Vec3{0, 0.5f - (top + bottom) / 2, 0};
                add_grid(mesh, centre, side.u, {0, -(bottom - top) / 2, 0}, side.n, side.cuts, 1, painted(band.color));
            }
            top = bottom;
        }
    }
    return mesh;
}

Mesh make_plane(int divisions, GridHole hole) {
    Mesh mesh;
    const int n = std::max(divisions, 1);
    // Texture rows run from the far (+z) edge toward the near one, as on a box's top.
    add_grid(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, 1, 0}, n, n, Paint{}, hole);
    return mesh;
}

}  // namespace rf::content
