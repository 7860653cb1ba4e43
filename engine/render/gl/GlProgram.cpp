/*
 * Compiles a vertex and a fragment shader from source and links them into a program owned by the
 * object. A failure at either stage comes back as an error with the driver's log, and the shaders
 * made so far are deleted on the way out.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace tw::gl {

namespace {
Result<GLuint> Compile(GLenum stage, const char* source, const char* name, const std::string& defines) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants the version line before anything else, so it is joined with the defines and
    // passed as a separate string ahead of the source.
    const std::string prefix = "#version 330 core\n" + defines;
    const char* parts[2] = {prefix.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so the log reads as an empty string when the driver has none.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    return Error{std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data()};
}
}  // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

Result<void> GlProgram::Build(const char* vertexSource, const char* fragmentSource, const char* name,
                              const std::string& defines) {
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, defines);
    if (!vertex) return Error{vertex.error()};
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, defines);
    if (!fragment) {
        // No program holds the vertex shader yet, so it has to be deleted here.
        glDeleteShader(*vertex);
        return Error{fragment.error()};
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, *vertex);
    glAttachShader(m_program, *fragment);
    glLinkProgram(m_program);
    // Shaders attached to a program are only marked for deletion and go when the program does, so
    // this suits both outcomes of the link.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return {};
    GLint length = 0;
    glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(m_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteProgram(m_program);
    // Makes built() false and keeps the destructor from deleting the program again.
    m_program = 0;
    return Error{std::string(name) + " program: " + log.data()};
}

}  // namespace tw::gl
