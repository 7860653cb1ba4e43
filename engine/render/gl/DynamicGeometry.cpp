/*
 * Draws per-frame triangles through one shader program, one vertex array and one buffer that is
 * refilled for each draw. Init comes first, with an OpenGL context current; then Begin sets the
 * shared state once, and Draw may run many times, changing only blending, texture and vertices.
 */
#include "engine/render/gl/DynamicGeometry.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/Shaders.h"

namespace tw::gl {

namespace {
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }
}  // namespace

DynamicGeometry::~DynamicGeometry() {
    // An object whose Init never ran holds zeros and makes no buffer or array calls here.
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
}

Result<void> DynamicGeometry::Init() {
    if (Result<void> built = m_program.Build(shaders::kDynamicVertex, shaders::kDynamicFragment, "dynamic"); !built) {
        return built;
    }
    m_viewProjection = m_program.Uniform("u_viewProjection");
    m_program.Use();
    glUniform1i(m_program.Uniform("u_texture"), 0);
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so the buffer must be bound before
    // the attributes are described.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, shape)));
    glBindVertexArray(0);
    return {};
}

void DynamicGeometry::Begin(const Matrix4& viewProjection) {
    m_program.Use();
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnable(GL_BLEND);
    // Blended triangles still take part in the depth test if it is on, but do not hide what is
    // drawn after them. Nothing here restores this state, so later drawing has to set its own.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void DynamicGeometry::Draw(std::span<const DynamicVertex> triangles, GLuint texture, Blend blend) {
    if (triangles.empty()) return;
    // Alpha accumulates as coverage, so a target's alpha stays meaningful.
    if (blend == Blend::Additive) {
        // Additive light leaves the target's alpha untouched.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Fills the buffer Begin bound, so no other array buffer may be bound in between. Fresh
    // storage each time lets earlier draws keep their data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
}

}  // namespace tw::gl
