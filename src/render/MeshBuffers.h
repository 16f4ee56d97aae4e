#pragma once

#include <array>

#include "engine/render/Mesh.h"

namespace render {

// The procedural primitives on the GPU: one vertex array per shape (position, normal, uv),
// uploaded once.
class MeshBuffers {
public:
    MeshBuffers();
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Draws `mesh` when it is one of the primitives; other meshes are uploaded on first use.
    void Draw(const engine::Mesh& mesh);

private:
    struct Buffers {
        const engine::Mesh* mesh = nullptr;
        unsigned int vertexArray = 0;
        unsigned int vertices = 0;
        unsigned int indices = 0;
        int indexCount = 0;
    };
    static constexpr int kShapes = 5;

    static Buffers Upload(const engine::Mesh& mesh);

    std::array<Buffers, kShapes> primitives_{};
};

} // namespace render
