#include "engine/uidraw/UiGpu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/UiMesh.h"

namespace tw {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
uniform vec2 u_targetSize;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_outline = a_outline;
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 color = texture(u_texture, v_uv) * v_color;
    o_color = vec4(color.rgb * color.a, color.a);
}
)";

// Plain colours sample nothing: a software rasteriser spends most of a pixel's time
// on a filtered texture fetch, and a flat panel would fetch a white texel for each.
// Weighted by alpha once a corner, not once a pixel: the same where alpha is even
// across the quad, as it is for every quad without a texture.
const char* const kFlatVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
uniform vec2 u_targetSize;
out vec4 v_color;
void main() {
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFlatFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Red is the glyph's coverage, green its outline's: the fill over the outline, in
// one pass instead of two over the same pixels, given premultiplied.
const char* const kOutlinedFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec2 coverage = texture(u_texture, v_uv).rg;
    float fill = coverage.r * v_color.a;
    float edge = coverage.g * v_outline.a * (1.0 - fill);
    o_color = vec4(v_color.rgb * fill + v_outline.rgb * edge, fill + edge);
}
)";

// A sliced picture as one quad: uv is the place across it, and each axis maps the
// place to the picture by the region it falls in, corners at their own scale and
// the middle stretched, as nine quads of their own would.
const char* const kSlicedVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 4) in vec4 a_sliceEdges;
layout(location = 5) in vec4 a_sliceTexture;
uniform vec2 u_targetSize;
out vec2 v_place;
out vec4 v_color;
flat out vec4 v_edges;
flat out vec4 v_texture;
void main() {
    v_place = a_uv;
    v_color = a_color;
    v_edges = a_sliceEdges;
    v_texture = a_sliceTexture;
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSlicedFragment = R"(
in vec2 v_place;
in vec4 v_color;
flat in vec4 v_edges;
flat in vec4 v_texture;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec2 low = v_edges.xy;
    vec2 high = v_edges.zw;
    vec2 lowTexture = v_texture.xy;
    vec2 highTexture = v_texture.zw;
    vec2 nearCorner = v_place / max(low, 1e-6) * lowTexture;
    vec2 middle = lowTexture + (v_place - low) / max(high - low, 1e-6) * (highTexture - lowTexture);
    vec2 farCorner = 1.0 - (1.0 - v_place) / max(1.0 - high, 1e-6) * (1.0 - highTexture);
    vec2 uv = mix(mix(nearCorner, middle, step(low, v_place)), farCorner, step(high, v_place));
    vec4 color = texture(u_texture, uv) * v_color;
    o_color = vec4(color.rgb * color.a, color.a);
}
)";

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

UiGpu::~UiGpu() {
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    for (const std::vector<GLuint>* pages : {&m_pages, &m_outlinedPages}) {
        if (!pages->empty()) glDeleteTextures(static_cast<GLsizei>(pages->size()), pages->data());
    }
}

Result<void> UiGpu::Init() {
    for (auto [program, fragment, name] :
         {std::tuple{&m_program, kFragment, "interface"},
          std::tuple{&m_outlinedProgram, kOutlinedFragment, "interface glyphs"},
          std::tuple{&m_slicedProgram, kSlicedFragment, "interface sliced pictures"}}) {
        const char* vertex = program == &m_slicedProgram ? kSlicedVertex : kVertex;
        if (Result<void> built = program->Build(vertex, fragment, name); !built) return built;
        program->Use();
        glUniform1i(program->Uniform("u_texture"), 0);
    }
    if (Result<void> built = m_flatProgram.Build(kFlatVertex, kFlatFragment, "interface colours"); !built) {
        return built;
    }
    m_targetSize = m_program.Uniform("u_targetSize");
    m_outlinedTargetSize = m_outlinedProgram.Uniform("u_targetSize");
    m_flatTargetSize = m_flatProgram.Uniform("u_targetSize");
    m_slicedTargetSize = m_slicedProgram.Uniform("u_targetSize");
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), Offset(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, slice) + offsetof(SliceGuide, edges)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, slice) + offsetof(SliceGuide, texture)));
    glBindVertexArray(0);
    return {};
}

void UiGpu::UploadGlyphs(text::GlyphCache& glyphs) {
    UploadAtlas(glyphs.atlas(), m_pages);
    UploadAtlas(glyphs.outlinedAtlas(), m_outlinedPages);
}

void UiGpu::UploadAtlas(text::GlyphAtlas& atlas, std::vector<GLuint>& pages) {
    const int size = atlas.pageSize();
    const bool paired = atlas.channels() == 2;
    const GLenum format = paired ? GL_RG : GL_RED;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (static_cast<int>(pages.size()) < atlas.pageCount()) {
        GLuint page = 0;
        glGenTextures(1, &page);
        glBindTexture(GL_TEXTURE_2D, page);
        glTexImage2D(GL_TEXTURE_2D, 0, paired ? GL_RG8 : GL_R8, size, size, 0, format, GL_UNSIGNED_BYTE,
                     atlas.pagePixels(static_cast<int>(pages.size())).data());
        if (!paired) {
            // A coverage page read as white with the coverage for alpha, so one program
            // draws glyphs, pictures and plain colours alike.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages.push_back(page);
        // Created with its pixels, so nothing of it is left to copy.
        atlas.MarkUploaded(static_cast<int>(pages.size()) - 1);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
    const size_t channels = static_cast<size_t>(atlas.channels());
    for (int page = 0; page < atlas.pageCount(); ++page) {
        const text::AtlasRect region = atlas.dirtyRegion(page);
        if (region.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, pages[static_cast<size_t>(page)]);
        const uint8_t* first =
            atlas.pagePixels(page).data() + (static_cast<size_t>(region.y) * size + region.x) * channels;
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, format, GL_UNSIGNED_BYTE,
                        first);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    atlas.MarkUploaded();
}

GLuint UiGpu::TextureFor(const UiTexture& texture) {
    switch (texture.kind) {
        case UiTexture::Kind::White: return m_pictures.white();
        case UiTexture::Kind::Picture:
        case UiTexture::Kind::SlicedPicture: {
            const GLuint picture = m_pictures.Get(texture.picture);
            // Nine-slice edges must not wrap round to the far side when filtered.
            if (picture != m_pictures.white() &&
                std::find(m_clampedPictures.begin(), m_clampedPictures.end(), picture) == m_clampedPictures.end()) {
                glBindTexture(GL_TEXTURE_2D, picture);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                // Widgets draw their pictures near their own size, and a software
                // rasteriser samples a picture without mipmaps several times faster.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                m_clampedPictures.push_back(picture);
            }
            return picture;
        }
        case UiTexture::Kind::RenderTexture: {
            const uint32_t native = texture.target ? texture.target->nativeTextureId() : 0;
            return native ? native : m_pictures.white();
        }
        case UiTexture::Kind::GlyphPage:
        case UiTexture::Kind::OutlinedGlyphPage: {
            const std::vector<GLuint>& pages = texture.kind == UiTexture::Kind::GlyphPage ? m_pages : m_outlinedPages;
            if (texture.page >= 0 && texture.page < static_cast<int>(pages.size())) {
                return pages[static_cast<size_t>(texture.page)];
            }
            return m_pictures.white();
        }
    }
    return m_pictures.white();
}

int UiGpu::Draw(const UiMesh& mesh, int width, int height) {
    if (mesh.empty()) return 0;
    const size_t bytes = mesh.vertices.size() * sizeof(UiVertex);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // New storage every frame: writing into the old one would wait for a renderer
    // still reading last frame's quads.
    m_bufferBytes = std::max(bytes, m_bufferBytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_bufferBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices.data());
    const size_t quads = mesh.vertices.size() / 4;
    if (quads > m_indexedQuads) {
        m_indexedQuads = std::max(quads, m_indexedQuads * 2);
        std::vector<uint32_t> indices;
        indices.reserve(m_indexedQuads * 6);
        for (uint32_t quad = 0; quad < m_indexedQuads; ++quad) {
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(quad * 4 + corner);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    if (width != m_targetWidth || height != m_targetHeight) {
        // Programs keep their uniforms, so they are set only when the target changes.
        m_targetWidth = width;
        m_targetHeight = height;
        for (auto [program, size] :
             {std::pair{&m_flatProgram, m_flatTargetSize}, std::pair{&m_outlinedProgram, m_outlinedTargetSize},
              std::pair{&m_slicedProgram, m_slicedTargetSize}, std::pair{&m_program, m_targetSize}}) {
            program->Use();
            glUniform2f(size, static_cast<float>(width), static_cast<float>(height));
        }
    }
    m_program.Use();
    const gl::GlProgram* used = &m_program;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Every program gives premultiplied colour, so one blend state serves every batch
    // (changing it between draws costs a software rasteriser more than the draw), and
    // alpha accumulates as coverage, so a screenshot's alpha stays meaningful.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    Rect scissor = kNoClip;
    int calls = 0;
    for (const UiBatch& batch : mesh.batches) {
        if (batch.count == 0) continue;
        if (!(batch.clip == scissor)) {
            scissor = batch.clip;
            if (scissor == kNoClip) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                glEnable(GL_SCISSOR_TEST);
                const int left = std::clamp(static_cast<int>(std::floor(scissor.min.x)), 0, width);
                const int bottom = std::clamp(static_cast<int>(std::floor(scissor.min.y)), 0, height);
                const int right = std::clamp(static_cast<int>(std::ceil(scissor.max.x)), left, width);
                const int top = std::clamp(static_cast<int>(std::ceil(scissor.max.y)), bottom, height);
                glScissor(left, bottom, right - left, top - bottom);
            }
        }
        const GLuint texture = TextureFor(batch.texture);
        const gl::GlProgram* wanted = &m_program;
        if (batch.texture.kind == UiTexture::Kind::OutlinedGlyphPage) wanted = &m_outlinedProgram;
        if (batch.texture.kind == UiTexture::Kind::SlicedPicture) wanted = &m_slicedProgram;
        if (texture == m_pictures.white()) wanted = &m_flatProgram;
        if (wanted != used) {
            wanted->Use();
            used = wanted;
        }
        if (wanted != &m_flatProgram) glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count / 4 * 6), GL_UNSIGNED_INT,
                       Offset(batch.first / 4 * 6 * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace tw
