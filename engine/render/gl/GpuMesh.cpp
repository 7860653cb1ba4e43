/*
 * Holds one mesh in GPU buffers and draws many copies of it in a single call. The constructor
 * uploads vertices and indices and records their layout in a vertex array; per-instance data lives
 * in a buffer the caller owns. Bind must point the mesh at that buffer before DrawInstances.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cstdint>

#include "engine/render/Mesh.h"

namespace tw::gl {

namespace {
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }
}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : m_indexCount(static_cast<int>(mesh.indices.size())) {
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    // Attributes 3 to 9 step once per instance instead of once per vertex. Their pointers are left
    // to Bind, since the instance buffer is not known yet.
    for (GLuint attribute = 3; attribute <= 9; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    // The vertex array records this binding, so it must be bound here, and drawing needs no index
    // buffer bind of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
}

// The offset picks where a batch starts in a shared buffer: one beginning at instance 10 passes 10
// * sizeof(InstanceData).
void GpuMesh::Bind(GLuint instanceBuffer, size_t byteOffset) const {
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei kStride = sizeof(InstanceData);
    // An attribute holds at most four floats, so the matrix takes four, one per column: column 2
    // is attribute 5, 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kStride,
                              Offset(byteOffset + offsetof(InstanceData, model) + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kStride, Offset(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kStride, Offset(byteOffset + offsetof(InstanceData, uvTransform)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kStride, Offset(byteOffset + offsetof(InstanceData, params)));
}

void GpuMesh::DrawInstances(int count) const {
    // The null pointer means offset 0 in the bound index buffer. The index type must match the
    // uint16_t uploaded above.
    glDrawElementsInstanced(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace tw::gl
