/*
 * Fits a rectangle to a face's grid of hole steps, names the mesh cut that way, and measures a
 * mesh's bounding box.
 */
#include "platform/engine/mesh.h"

#include <algorithm>
#include <cmath>

namespace rf {

GridHole hole_inside(float x0, float x1, float z0, float z1) {
    // Step i lies at x = -0.5 + i / kHoleSteps, step j at z = 0.5 - j / kHoleSteps.
    constexpr float n = float(kHoleSteps);
    GridHole h;
    // Lower edges round up and upper edges down, so the hole stays inside the rectangle: x0 = -0.3
    // gives ceil(12.8) = 13.
    h.i0 = std::max(int(std::ceil((x0 + 0.5f) * n)), 0);
    h.i1 = std::min(int(std::floor((x1 + 0.5f) * n)), kHoleSteps);
    // j grows as z falls, so the far edge z1 gives j0.
    h.j0 = std::max(int(std::ceil((0.5f - z1) * n)), 0);
    h.j1 = std::min(int(std::floor((0.5f - z0) * n)), kHoleSteps);
    // Every empty result becomes all zeros, so empty holes compare equal.
    if (h.empty()) return {};
    return h;
}

void Mesh::update_bounds() {
    if (vertices.empty()) {
        low = high = {0, 0, 0};
        return;
    }
    const float* p = vertices.front().position;
    low = high = {p[0], p[1], p[2]};
    for (const Vertex& v : vertices) {
        low = {std::min(low.x, v.position[0]), std::min(low.y, v.position[1]), std::min(low.z, v.position[2])};
        high = {std::max(high.x, v.position[0]), std::max(high.y, v.position[1]), std::max(high.z, v.position[2])};
    }
}

std::string with_hole(const std::string& mesh_name, GridHole hole) {
    return mesh_name + " hole " + std::to_string(hole.i0) + " " + std::to_string(hole.i1) + " " + std::to_string(hole.j0) +
           " " + std::to_string(hole.j1);
}

}  // namespace rf
