#pragma once
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Result.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextureCache.h"

namespace tw {

struct UiMesh;
struct UiTexture;
namespace text {
class GlyphAtlas;
class GlyphCache;
}  // namespace text

/// The OpenGL side of the interface: the program, the vertex buffer, the glyph
/// atlas's page textures (only their dirty regions copied) and the pictures.
class UiGpu {
public:
    UiGpu() = default;
    UiGpu(const UiGpu&) = delete;
    UiGpu& operator=(const UiGpu&) = delete;
    ~UiGpu();

    Result<void> Init();
    /// Copies what the glyph atlases gained since the last call.
    void UploadGlyphs(text::GlyphCache& glyphs);
    /// Draws `mesh` over a `width` x `height` target; returns the draw calls made.
    int Draw(const UiMesh& mesh, int width, int height);

private:
    GLuint TextureFor(const UiTexture& texture);
    void UploadAtlas(text::GlyphAtlas& atlas, std::vector<GLuint>& pages);

    gl::GlProgram m_program;
    GLint m_targetSize = -1;
    /// Outlined glyph pages: fill over outline in one quad.
    gl::GlProgram m_outlinedProgram;
    GLint m_outlinedTargetSize = -1;
    /// Sliced pictures, nine regions in one quad.
    gl::GlProgram m_slicedProgram;
    GLint m_slicedTargetSize = -1;
    /// Plain colours: no texture read.
    gl::GlProgram m_flatProgram;
    GLint m_flatTargetSize = -1;
    /// The target size the programs' uniforms hold.
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    /// 0 1 2 0 2 3 for every quad the vertex buffer holds.
    GLuint m_indexBuffer = 0;
    size_t m_indexedQuads = 0;
    size_t m_bufferBytes = 0;
    gl::TextureCache m_pictures;
    std::vector<GLuint> m_clampedPictures;
    std::vector<GLuint> m_pages;
    std::vector<GLuint> m_outlinedPages;
};

}  // namespace tw
