/*
 * Asks the current OpenGL context which texture formats it takes and what device it runs on. Both
 * queries first check for a context and return an empty result without one, so headless runs make
 * no OpenGL call here. Uncompressed formats are listed outright, while compressed ones must appear
 * in the driver's own list.
 */
#include "engine/render/TextureFormatSupport.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace tw {

namespace {

/// Compressed formats are the driver's choice; the uncompressed ones are core OpenGL 3.3.
struct CompressedFormat {
    TextureFormat format;
    GLint glFormat;
};

// Kept in the order of the enum's numbers, because the result is filled in table order.
constexpr CompressedFormat kCompressed[] = {
    {TextureFormat::Dxt1, 0x83F0},       // GL_COMPRESSED_RGB_S3TC_DXT1_EXT
    {TextureFormat::Dxt5, 0x83F3},       // GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
    {TextureFormat::Bc7, 0x8E8C},        // GL_COMPRESSED_RGBA_BPTC_UNORM
    {TextureFormat::Etc2Rgb8, 0x9274},   // GL_COMPRESSED_RGB8_ETC2
    {TextureFormat::Etc2Rgba8, 0x9278},  // GL_COMPRESSED_RGBA8_ETC2_EAC
    {TextureFormat::Astc4x4, 0x93B0},    // GL_COMPRESSED_RGBA_ASTC_4x4_KHR
};

// Video is checked first, so SDL is not asked for a context before its video part has started.
bool HasContext() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() != nullptr; }

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::vector<TextureFormat> SupportedTextureFormats() {
    std::vector<TextureFormat> formats;
    if (!HasContext()) return formats;
    // Relies on R8 to Depth24 being numbered without gaps (1 to 9); each number between them is
    // reported as supported.
    for (int number = static_cast<int>(TextureFormat::R8); number <= static_cast<int>(TextureFormat::Depth24); ++number)
        formats.push_back(static_cast<TextureFormat>(number));
    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // The count stays 0 if the query fails, which gives an empty list and no compressed formats.
    std::vector<GLint> offered(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, offered.data());
    // A query that failed leaves the list as it was.
    while (glGetError() != GL_NO_ERROR) {
    }
    for (const CompressedFormat& compressed : kCompressed) {
        if (std::find(offered.begin(), offered.end(), compressed.glFormat) != offered.end())
            formats.push_back(compressed.format);
    }
    return formats;
}

GraphicsDeviceSummary CurrentGraphicsDevice() {
    GraphicsDeviceSummary summary;
    if (!HasContext()) return summary;
    summary.name = GlText(GL_RENDERER);
    summary.api = "OpenGL " + GlText(GL_VERSION);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &summary.maxTextureSize);
    int major = 0;
    int minor = 0;
    // "3.30" reads as 3 and 30, giving 3 * 10 + 30 / 10 = 33. Text that does not start with two
    // such numbers leaves the level at 0.
    if (std::sscanf(GlText(GL_SHADING_LANGUAGE_VERSION).c_str(), "%d.%d", &major, &minor) == 2)
        summary.shaderLevel = major * 10 + minor / 10;
    return summary;
}

}  // namespace tw
