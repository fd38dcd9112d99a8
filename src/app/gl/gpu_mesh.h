#pragma once
// A mesh uploaded to the GPU: one vertex array with its buffers. Needs a current GL context
// for its whole life.
#include <cstdint>

#include "app/present/mesh_data.h"

namespace rf {

class GpuMesh {
public:
    GpuMesh() = default;
    /// Uploads `data` with its repeated vertices shared.
    explicit GpuMesh(MeshData data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    /// The corners of the box around its vertices, in the mesh's own space.
    Vec3 low() const { return low_; }
    Vec3 high() const { return high_; }

private:
    void release();
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    int index_count_ = 0;
    Vec3 low_{0, 0, 0}, high_{0, 0, 0};
};

}  // namespace rf
