#pragma once
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace tw {
struct MeshData;
}

namespace tw::gl {

/// What each drawn copy of a mesh carries (attributes 3 to 9).
struct InstanceData {
    Matrix4 model;
    Vector4 color;
    Vector4 uvTransform;  ///< offset xy, scale zw
    Vector4 params;       ///< uv angle (degrees), glossiness, receives shadows (0/1), unused
};

/// A mesh uploaded once: vertex and index buffers and a vertex array whose
/// per-instance attributes are pointed at a range of the shared instance buffer
/// before each instanced draw (OpenGL 3.3 has no base instance).
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    /// Binds the vertex array with its instances starting at `byteOffset` in `instanceBuffer`.
    void Bind(GLuint instanceBuffer, size_t byteOffset) const;
    void DrawInstances(int count) const;
    int triangleCount() const { return m_indexCount / 3; }

private:
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    int m_indexCount = 0;
};

}  // namespace tw::gl
