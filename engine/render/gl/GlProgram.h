#pragma once
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Result.h"

namespace tw::gl {

/// A linked vertex + fragment program. Uniform locations are looked up by name
/// once and kept by the caller.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// `defines` ("#define TEXTURED\n"...) go after the version line of both stages.
    /// An error naming the program and stage holds the driver's log.
    Result<void> Build(const char* vertexSource, const char* fragmentSource, const char* name,
                       const std::string& defines = {});
    bool built() const { return m_program != 0; }
    void Use() const { glUseProgram(m_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }
    GLuint id() const { return m_program; }

private:
    GLuint m_program = 0;
};

}  // namespace tw::gl
