#include "engine/uidraw/UiGpu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UiMesh.h"

namespace tw {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_targetSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

UiGpu::~UiGpu() {
    if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    if (!m_pages.empty()) glDeleteTextures(static_cast<GLsizei>(m_pages.size()), m_pages.data());
}

Result<void> UiGpu::Init() {
    if (Result<void> built = m_program.Build(kVertex, kFragment, "interface"); !built) return built;
    m_targetSize = m_program.Uniform("u_targetSize");
    m_program.Use();
    glUniform1i(m_program.Uniform("u_texture"), 0);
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
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return {};
}

void UiGpu::UploadAtlas(text::GlyphAtlas& atlas) {
    const int size = atlas.pageSize();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (static_cast<int>(m_pages.size()) < atlas.pageCount()) {
        // A coverage page read as white with the coverage for alpha, so one program
        // draws glyphs, pictures and plain colours alike.
        GLuint page = 0;
        glGenTextures(1, &page);
        glBindTexture(GL_TEXTURE_2D, page);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pagePixels(static_cast<int>(m_pages.size())).data());
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_pages.push_back(page);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
    for (int page = 0; page < atlas.pageCount(); ++page) {
        const text::AtlasRect region = atlas.dirtyRegion(page);
        if (region.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, m_pages[static_cast<size_t>(page)]);
        const uint8_t* first = atlas.pagePixels(page).data() + static_cast<size_t>(region.y) * size + region.x;
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RED, GL_UNSIGNED_BYTE,
                        first);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    atlas.MarkUploaded();
}

GLuint UiGpu::TextureFor(const UiTexture& texture) {
    switch (texture.kind) {
        case UiTexture::Kind::White: return m_pictures.white();
        case UiTexture::Kind::Picture: {
            const GLuint picture = m_pictures.Get(texture.picture);
            // Nine-slice edges must not wrap round to the far side when filtered.
            if (picture != m_pictures.white() &&
                std::find(m_clampedPictures.begin(), m_clampedPictures.end(), picture) == m_clampedPictures.end()) {
                glBindTexture(GL_TEXTURE_2D, picture);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                m_clampedPictures.push_back(picture);
            }
            return picture;
        }
        case UiTexture::Kind::RenderTexture: {
            const uint32_t native = texture.target ? texture.target->nativeTextureId() : 0;
            return native ? native : m_pictures.white();
        }
        case UiTexture::Kind::GlyphPage:
            if (texture.page >= 0 && texture.page < static_cast<int>(m_pages.size())) {
                return m_pages[static_cast<size_t>(texture.page)];
            }
            return m_pictures.white();
    }
    return m_pictures.white();
}

int UiGpu::Draw(const UiMesh& mesh, int width, int height) {
    if (mesh.empty()) return 0;
    const size_t bytes = mesh.vertices.size() * sizeof(UiVertex);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    if (bytes > m_bufferBytes) {
        m_bufferBytes = std::max(bytes, m_bufferBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_bufferBytes), nullptr, GL_STREAM_DRAW);
    }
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

    m_program.Use();
    glUniform2f(m_targetSize, static_cast<float>(width), static_cast<float>(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha accumulates as coverage, so a screenshot's alpha stays meaningful.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const UiBatch& batch : mesh.batches) {
        if (batch.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count / 4 * 6), GL_UNSIGNED_INT,
                       Offset(batch.first / 4 * 6 * sizeof(uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace tw
