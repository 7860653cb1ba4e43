#pragma once

namespace tw::gl::shaders {

/// Sources start after the version line, which GlProgram adds with any defines
/// (UNLIT: flat colour; TEXTURED: sample the main texture; SHADOWED: look up the
/// shadow map).
///
/// Shared by the lit and unlit programs: per-instance model matrix, colour,
/// texture transform and parameters (angle, glossiness, receives shadows).
extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// Lines, trails and particles: coloured, optionally textured or shaped.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;

}  // namespace tw::gl::shaders
