#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace tw::gl {

/// Textures loaded from PNG files under the assets root, each once. A path that
/// cannot be loaded is reported once and drawn white.
class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// The texture for a resource path; the white texture for an empty path.
    GLuint Get(std::string_view resourcePath);
    GLuint white() const { return m_white; }

private:
    GLuint Load(const std::string& resourcePath);

    GLuint m_white = 0;
    std::unordered_map<std::string, GLuint> m_textures;
};

}  // namespace tw::gl
