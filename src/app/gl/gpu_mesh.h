#pragma once
// A mesh uploaded to the GPU: one vertex array with its buffers. Needs a current GL context
// for its whole life.
#include <cstdint>

#include "platform/engine/mesh.h"

namespace rf {

class GpuMesh {
public:
    GpuMesh() = default;
    /// Uploads the mesh's vertices and triangles.
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;

private:
    void release();
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    int index_count_ = 0;
};

}  // namespace rf
