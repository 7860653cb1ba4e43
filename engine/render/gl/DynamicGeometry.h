#pragma once
#include <span>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Ribbon.h"
#include "engine/render/gl/GlProgram.h"

namespace tw::gl {

/// Draws geometry made on the CPU each frame: lines, trails and particles.
class DynamicGeometry {
public:
    enum class Blend { Alpha, Additive };

    DynamicGeometry() = default;
    DynamicGeometry(const DynamicGeometry&) = delete;
    DynamicGeometry& operator=(const DynamicGeometry&) = delete;
    ~DynamicGeometry();

    Result<void> Init();
    /// Sets up blending and the view for the draws that follow.
    void Begin(const Matrix4& viewProjection);
    void Draw(std::span<const DynamicVertex> triangles, GLuint texture, Blend blend);

private:
    GlProgram m_program;
    GLint m_viewProjection = -1;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
};

}  // namespace tw::gl
