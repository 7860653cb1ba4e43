/*
 * Holds the GLSL text for three kinds of drawing: meshes, depth alone, and lines, trails and
 * particles. The mesh vertex stage pairs with either the lit or the unlit fragment stage and hands
 * over colour already split into a part that shadows spare and a part they remove. Both stages of
 * a program need the same defines, because v_uv exists only under TEXTURED and the fragment stage
 * cannot link without a matching output. The attribute locations are fixed here, so the vertex and
 * instance layouts set up on the CPU must agree with them.
 */
#include "engine/render/gl/Shaders.h"

namespace tw::gl::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_uvTransform;
layout(location = 9) in vec4 i_params;

uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform float u_normalOffset;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_shadowStrength;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;

// Light and fog are worked out per vertex and only the shadow per pixel, which
// keeps the cost of a screen full of floor close to that of a flat colour.
out vec3 v_ambient;      // what shadows leave alone
out vec3 v_direct;       // what shadows take away
out vec3 v_shadowCoord;
out vec3 v_weights;      // alpha, shadow weight, facing the light
#ifdef TEXTURED
out vec2 v_uv;
#endif

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
#ifdef TEXTURED
    float angle = i_params.x;
    vec2 centred = a_uv - 0.5;
    vec2 turned = vec2(cos(angle) * centred.x - sin(angle) * centred.y, sin(angle) * centred.x + cos(angle) * centred.y) + 0.5;
    v_uv = turned * i_uvTransform.zw + i_uvTransform.xy;
#endif
#ifdef UNLIT
    v_ambient = i_color.rgb;
    v_direct = vec3(0.0);
    v_shadowCoord = vec3(0.0);
    v_weights = vec3(i_color.a, 0.0, 1.0);
#else
    // Inverse transpose of a rotation-scale matrix: the matrix itself over scale squared.
    mat3 linear = mat3(model);
    vec3 inverseScaleSquared = 1.0 / vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 normal = normalize(linear * (a_normal * inverseScaleSquared));
    vec3 toCamera = normalize(u_cameraPosition - world.xyz);
    // Wrapped diffuse keeps the dark side soft, as for painted toys.
    float facing = dot(normal, u_toLight);
    float diffuse = clamp(facing * 0.62 + 0.38, 0.0, 1.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, normal.y * 0.5 + 0.5);
    // A soft highlight (a power of 32 by squaring) and, on glossy things, a faint
    // rim of sky light.
    float gloss = i_params.y;
    float highlight = max(dot(normal, normalize(u_toLight + toCamera)), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float edge = 1.0 - max(dot(normal, toCamera), 0.0);
    float rim = edge * edge * edge * 0.25 * clamp(gloss * 2.0, 0.0, 1.0);
    vec3 unshadowed = i_color.rgb * (ambient + u_skyAmbient * rim);
    vec3 shadowed = i_color.rgb * u_lightColor * diffuse + u_lightColor * (highlight * gloss * 0.55);
    // Far away, surfaces fade into the background colour.
    float fog = clamp((dot(world.xyz - u_cameraPosition, u_cameraForward) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
    v_ambient = mix(unshadowed, u_fogColor, fog);
    v_direct = shadowed * (1.0 - fog);
    v_shadowCoord = (u_shadowMatrix * vec4(world.xyz + normal * u_normalOffset, 1.0)).xyz;
    // A side turned from the light is in its own shadow; saying so here keeps the
    // map's texel steps off it.
    v_weights = vec3(i_color.a, u_shadowStrength * i_params.z, smoothstep(-0.02, 0.2, facing));
#endif
}
)";

const char* const kLitFragment = R"(
in vec3 v_ambient;
in vec3 v_direct;
in vec3 v_shadowCoord;
in vec3 v_weights;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_mainTexture;
#endif
uniform sampler2DShadow u_shadowMap;

out vec4 o_color;

float Shadow(vec3 coord) {
    // Beyond the far plane is behind every caster: compare at the plane. Outside
    // the map the border reads as the far plane, so those points are lit. One
    // bilinear comparison blends the four nearest texels (hardware PCF): on
    // software GL each further tap costs as much as all the rest of the shading.
    return texture(u_shadowMap, vec3(coord.xy, min(coord.z, 0.9999)));
}

void main() {
#ifdef SHADOWED
    float lit = 1.0 - v_weights.y * (1.0 - Shadow(v_shadowCoord) * v_weights.z);
#else
    float lit = 1.0;
#endif
    vec3 color = v_ambient + v_direct * lit;
    float alpha = v_weights.x;
#ifdef TEXTURED
    vec4 texel = texture(u_mainTexture, v_uv);
    color *= texel.rgb;
    alpha *= texel.a;
#endif
    o_color = vec4(color, alpha);
}
)";

// Needs kMeshVertex built with UNLIT, where v_ambient is the bare instance colour without light or
// fog. Texture and instance alpha multiply, so 0.5 and 0.5 give 0.25.
const char* const kUnlitFragment = R"(
in vec3 v_ambient;
in vec3 v_weights;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_mainTexture;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
    o_color = texture(u_mainTexture, v_uv) * vec4(v_ambient, v_weights.x);
#else
    o_color = vec4(v_ambient, v_weights.x);
#endif
}
)";

// Reads the position and model matrix from the same locations as kMeshVertex, so one buffer layout
// serves both. The normal offset is left out here because kMeshVertex applies it to the surface
// that receives the shadow.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0));
}
)";

// Depth is written without any help from the shader, so the body can stay empty. No texture is
// read, so a mesh counts with its full outline even where its texture is transparent.
const char* const kDepthFragment = R"(
void main() {}
)";

// Positions arrive in world space, so there is no model matrix. The shape number travels as a
// float; adding 0.5 before the cut to int keeps 1.9999 at shape 2 instead of 1, and an integer
// passed between stages has to be flat. For shapes other than 0, kDynamicFragment reads v_uv as a
// place on the quad, with (0.5, 0.5) as the centre: the ring is strongest at radius 0.78 and down
// to 0.3 at 0.88.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_shape;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
flat out int v_shape;
void main() {
    v_uv = a_uv;
    v_shape = int(a_shape + 0.5);
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Shapes: 0 textured, 1 soft puff, 2 spark, 3 four-pointed star, 4 ring.
const char* const kDynamicFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_shape;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    if (v_shape == 0) {
        o_color = texture(u_texture, v_uv) * v_color;
        return;
    }
    vec2 p = v_uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    float alpha;
    vec3 color = v_color.rgb;
    if (v_shape == 1) {
        alpha = pow(clamp(1.0 - r2, 0.0, 1.0), 1.6);
    } else if (v_shape == 2) {
        alpha = pow(clamp(1.0 - r2, 0.0, 1.0), 2.0);
        color = mix(color, vec3(1.0), clamp(1.0 - r2 * 4.0, 0.0, 1.0) * 0.7);
    } else if (v_shape == 3) {
        float core = exp(-r2 * 10.0);
        float rays = exp(-abs(p.y) * 14.0) * max(1.0 - abs(p.x), 0.0) + exp(-abs(p.x) * 14.0) * max(1.0 - abs(p.y), 0.0);
        alpha = clamp(core + rays, 0.0, 1.0);
        color = mix(color, vec3(1.0), core * 0.8);
    } else {
        float r = sqrt(r2);
        alpha = clamp(1.0 - abs(r - 0.78) * 7.0, 0.0, 1.0);
    }
    o_color = vec4(color, v_color.a * alpha);
}
)";

}  // namespace tw::gl::shaders
