/*
 * Renders coloured boxes and a floor with one shadow map, straight on OpenGL 3.3 in an SDL window.
 * Create sets up the context, cube mesh, shadow target and a fixed camera and light. SetBoxes
 * uploads one instance per box with the floor placed first, and DrawFrame draws the depth pass and
 * then the visible one from that same buffer. SetBoxes has to come before the first DrawFrame,
 * because the depth pass draws one instance fewer than the stored count. State owns the window,
 * the context and the GL objects, and both calls make its context current.
 */
#include "bench/render/BaselineBoxes.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace tw::bench {

namespace {

// Used by both programs; the depth pass puts the light's matrix in u_viewProjection. A mat4
// attribute takes four locations, 2 to 5, which is why the colour sits at 6. Each cube normal runs
// along a model axis, so scaling changes its length but not its direction, and the fragment shader
// normalizes it.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_shadow;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_normal = mat3(i_model) * a_normal;
    v_color = i_color;
    v_shadow = (u_shadowMatrix * world).xyz;
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec3 v_shadow;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_toLight;
out vec4 o_color;
void main() {
    float lit = texture(u_shadowMap, vec3(v_shadow.xy, min(v_shadow.z, 0.9999)));
    float diffuse = max(dot(normalize(v_normal), u_toLight), 0.0);
    o_color = vec4(v_color.rgb * (0.45 + 0.6 * diffuse * lit), 1.0);
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Deleting a shader that is still attached only marks it; GL frees it together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    return program;
}

struct Vertex {
    float position[3];
    float normal[3];
};

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

struct BaselineBoxes::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    int shadowSize = 1024;
    GLuint program = 0;
    GLuint depthProgram = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLuint shadowTexture = 0;
    GLuint shadowFramebuffer = 0;
    int boxCount = 0;  ///< instance 0 is the floor
    Matrix4 viewProjection{1.0f};
    Matrix4 lightViewProjection{1.0f};
    Vector3 toLight{0.0f, 1.0f, 0.0f};

    ~State() {
        // GL objects can be deleted only while their context is current, so this comes before the
        // context and then the window go.
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            glDeleteProgram(program);
            glDeleteProgram(depthProgram);
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteBuffers(1, &vertexBuffer);
            glDeleteBuffers(1, &instanceBuffer);
            glDeleteTextures(1, &shadowTexture);
            glDeleteFramebuffers(1, &shadowFramebuffer);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Result<std::unique_ptr<BaselineBoxes>> BaselineBoxes::Create(int width, int height, int shadowMapSize) {
    std::unique_ptr<BaselineBoxes> boxes(new BaselineBoxes());
    boxes->m_state = std::make_unique<State>();
    State& s = *boxes->m_state;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{SDL_GetError()};
    // SDL applies these attributes when it creates the window and context, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow("baseline", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!s.window) return Error{SDL_GetError()};
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return Error{SDL_GetError()};
    SDL_GL_MakeCurrent(s.window, s.context);
    // No waiting for the display's refresh, which would otherwise cap the frame rate.
    SDL_GL_SetSwapInterval(0);
    s.width = width;
    s.height = height;
    s.shadowSize = shadowMapSize;
    s.program = Link(kVertex, kFragment);
    s.depthProgram = Link(kVertex, kDepthFragment);

    // A unit cube with flat normals.
    std::vector<Vertex> cube;
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : faces) {
        const Vector3 normal{n[0], n[1], n[2]};
        // Picks an axis that is not parallel to the normal; otherwise the cross product would be
        // zero and the face would collapse.
        const Vector3 u = std::abs(normal.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 v = glm::cross(normal, u);
        const Vector3 c = normal * 0.5f;
        // The order runs along u and then v, and u cross v is the outward normal. For the -z face,
        // u is +y and v is +x: bottom left, top left, top right, which is clockwise for a viewer
        // looking along +z.
        const Vector3 corners[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                                    c - u * 0.5f + v * 0.5f};
        // Two triangles for each of six faces make the 36 vertices that DrawFrame asks for.
        for (int index : {0, 1, 2, 0, 2, 3}) {
            cube.push_back({{corners[index].x, corners[index].y, corners[index].z}, {n[0], n[1], n[2]}});
        }
    }
    glGenVertexArrays(1, &s.vertexArray);
    glBindVertexArray(s.vertexArray);
    glGenBuffers(1, &s.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(Vertex)), cube.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(12));
    glGenBuffers(1, &s.instanceBuffer);
    // An attribute pointer remembers the buffer bound when it is set, so the instance buffer is
    // bound before the next pointers.
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    constexpr GLsizei kStride = sizeof(Box);
    // Relies on Box beginning with its matrix, four columns of 16 bytes each. The divisor of 1
    // advances these attributes once per box rather than once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kStride, Offset(column * 16));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(Box, color)));
    glVertexAttribDivisor(6, 1);

    glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // GL's default minifying filter expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Points beside the shadow map read its edge texels; the default wrap mode would repeat the
    // map across the floor.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of the depth comparison, as the shader's sampler2DShadow
    // requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The demo's view and light: behind the ball, looking down at 50 degrees.
    const Vector3 eye{0.4f, 8.0f, -6.4f};
    const Quaternion look = QuaternionFromEuler({50.0f, 6.0f, 0.0f});
    const Matrix4 view = glm::lookAtLH(eye, eye + look * Vector3{0, 0, 1}, look * Vector3{0, 1, 0});
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    s.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.5f, 150.0f) * view;
    const Vector3 lightDirection = QuaternionFromEuler({52.0f, 60.0f, 0.0f}) * Vector3{0, 0, 1};
    s.toLight = -lightDirection;
    // The light's camera stands 40 units back from (0, 0, 20). The box below is 50 units wide and
    // high and reaches from 1 to 80 units deep, so that point lies near its middle.
    const Matrix4 lightView = glm::lookAtLH(Vector3{0, 0, 20} - lightDirection * 40.0f, Vector3{0, 0, 20}, {0, 1, 0});
    s.lightViewProjection = glm::orthoLH_NO(-25.0f, 25.0f, -25.0f, 25.0f, 1.0f, 80.0f) * lightView;
    return boxes;
}

// Defined here because destroying the state needs the complete State type.
BaselineBoxes::~BaselineBoxes() = default;

void BaselineBoxes::SetBoxes(const std::vector<Box>& boxes) {
    State& s = *m_state;
    SDL_GL_MakeCurrent(s.window, s.context);
    std::vector<Box> all;
    // The floor is 0.1 thick and centred at -0.05, so its top lies at y = 0.
    all.push_back({glm::scale(glm::translate(Matrix4{1.0f}, {0, -0.05f, 60}), {300, 0.1f, 300}), {1, 0.31f, 0.6f, 1}});
    all.insert(all.end(), boxes.begin(), boxes.end());
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Box)), all.data(), GL_STATIC_DRAW);
    // Counts the floor too: an empty list gives 1, and the shadow pass then draws nothing.
    s.boxCount = static_cast<int>(all.size());
}

void BaselineBoxes::DrawFrame() {
    State& s = *m_state;
    SDL_GL_MakeCurrent(s.window, s.context);
    glBindVertexArray(s.vertexArray);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // outward-wound faces in a left-handed world

    // Shadow map: the boxes only, not the floor (instance 0).
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(s.depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(s.depthProgram, "u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(s.lightViewProjection));
    constexpr GLsizei kStride = sizeof(Box);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    // Starts the instance attributes one Box further on, so that the draw begins with instance 1.
    // OpenGL 3.3 has no draw call that takes a first instance.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kStride, Offset(sizeof(Box) + column * 16));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, Offset(sizeof(Box) + offsetof(Box, color)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, s.boxCount - 1);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.width, s.height);
    glClearColor(1.0f, 0.31f, 0.61f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(s.program);
    // Maps clip coordinates from -1..1 to the 0..1 of texture space: -1 becomes 0 and 1 becomes 1.
    // The light's projection is orthographic, so the shader needs no divide by w.
    const Matrix4 toTexture = glm::scale(glm::translate(Matrix4{1.0f}, Vector3{0.5f}), Vector3{0.5f});
    const Matrix4 shadowMatrix = toTexture * s.lightViewProjection;
    glUniformMatrix4fv(glGetUniformLocation(s.program, "u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(s.viewProjection));
    glUniformMatrix4fv(glGetUniformLocation(s.program, "u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(glGetUniformLocation(s.program, "u_toLight"), 1, glm::value_ptr(s.toLight));
    // Goes to texture unit 0, which is also the default value of the sampler uniform.
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    // Moves the attributes back to the start of the buffer, so the floor is drawn again.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kStride, Offset(column * 16));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(Box, color)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, s.boxCount);
    SDL_GL_SwapWindow(s.window);
    // Waits until the GPU has finished, so the time spent in this call includes the drawing
    // itself.
    glFinish();
}

}  // namespace tw::bench
