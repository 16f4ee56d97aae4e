/*
 * Copies the engine's primitive meshes into OpenGL buffers once and draws them by identity. The
 * constructor runs Upload for each shape, Draw looks for the entry whose stored address equals
 * that of the mesh it is given, and the destructor deletes the GL objects. A GL context must be
 * current in each of these steps.
 */
#include "render/MeshBuffers.h"

#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace render {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

} // namespace

MeshBuffers::MeshBuffers()
{
    // The loop index is cast to the shape, so kShapes has to agree with the enumerators counted
    // from 0.
    for (int shape = 0; shape < kShapes; ++shape)
        primitives_[static_cast<std::size_t>(shape)] = Upload(engine::Mesh::Primitive(static_cast<engine::PrimitiveShape>(shape)));
}

MeshBuffers::~MeshBuffers()
{
    for (Buffers& buffers : primitives_) {
        glDeleteVertexArrays(1, &buffers.vertexArray);
        glDeleteBuffers(1, &buffers.vertices);
        glDeleteBuffers(1, &buffers.indices);
    }
}

void MeshBuffers::Draw(const engine::Mesh& mesh)
{
    for (const Buffers& buffers : primitives_)
        if (buffers.mesh == &mesh) {
            glBindVertexArray(buffers.vertexArray);
            // The null pointer is a byte offset: indices are read from the start of the index
            // buffer recorded in the vertex array.
            glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
            return;
        }
    // Every mesh the engine hands out today is a primitive; anything else is a new kind of mesh
    // this front end does not know how to keep yet.
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error("A mesh that is not one of the primitives was not drawn");
    }
}

MeshBuffers::Buffers MeshBuffers::Upload(const engine::Mesh& mesh)
{
    std::vector<Vertex> vertices(mesh.positions().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions()[i];
        // Where the mesh has fewer normals than positions the normal points straight up, and a
        // missing uv becomes zero.
        vertices[i].normal = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        vertices[i].uv = i < mesh.uvs().size() ? mesh.uvs()[i] : glm::vec2(0.0f);
    }
    Buffers buffers;
    buffers.mesh = &mesh;
    buffers.indexCount = static_cast<int>(mesh.indices().size());
    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    glGenBuffers(1, &buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &buffers.indices);
    // The vertex array records this binding, so it must be bound first, and the index buffer must
    // not be unbound before it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)), mesh.indices().data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each pointer call also records the buffer now bound to GL_ARRAY_BUFFER. The locations 0, 1
    // and 2 are those the toon vertex shader declares.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    return buffers;
}

} // namespace render
