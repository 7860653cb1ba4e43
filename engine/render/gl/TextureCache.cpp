/*
 * Turns resource paths into GL textures, reading a file on the first request and answering later
 * ones from a map. Get looks up the path, Load finds and decodes the PNG, and Upload creates the
 * texture. A failed load yields the shared white texture. Construction, loading and destruction
 * all call GL, so a context must be current for each.
 */
#include "engine/render/gl/TextureCache.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// Kept static so another module's copy of stb_image cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw::gl {

namespace {
GLuint Upload(int width, int height, const uint8_t* rgba, bool mipmapped) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, and a texture without them would be
        // incomplete, so this has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}
}  // namespace

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    m_white = Upload(1, 1, white, false);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &m_white);
    for (auto& [path, texture] : m_textures) {
        // Failed paths are stored with the white texture's name, which is already deleted above.
        if (texture != m_white) glDeleteTextures(1, &texture);
    }
}

GLuint TextureCache::Get(std::string_view resourcePath) {
    if (resourcePath.empty()) return m_white;
    const std::string key(resourcePath);
    if (auto found = m_textures.find(key); found != m_textures.end()) return found->second;
    const GLuint texture = Load(key);
    // Failures are stored as well, so a missing file is not searched for again on every request.
    m_textures.emplace(key, texture);
    return texture;
}

GLuint TextureCache::Load(const std::string& resourcePath) {
    std::string_view name = resourcePath;
    if (name.ends_with(".png")) name.remove_suffix(4);
    const std::optional<std::string> found = Resources::Locate(name, "png");
    if (!found) {
        Log::Warning("Texture \"" + resourcePath + "\" not found under " + Resources::root());
        return m_white;
    }
    const std::string& file = *found;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file holds; the row size below relies
    // on that, not on `channels`.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("Texture " + file + " could not be read: " + stbi_failure_reason());
        return m_white;
    }
    // Texture coordinates start at the bottom of the image.
    const size_t row = static_cast<size_t>(width) * 4;
    // Rows are copied in reverse order: with height 3, row 0 lands in row 2 and row 1 stays.
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<size_t>(height - 1 - y) * row, pixels + static_cast<size_t>(y) * row,
                    row);
    }
    stbi_image_free(pixels);
    return Upload(width, height, flipped.data(), true);
}

}  // namespace tw::gl
