#pragma once
#include <string>
#include <vector>

namespace tw {

/// The texture formats the renderer knows, numbered once and for good: the numbers
/// are reported, so a new format takes a new number at the end.
enum class TextureFormat : int {
    R8 = 1,
    RG8 = 2,
    RGB8 = 3,
    RGBA8 = 4,
    R16F = 5,
    RGBA16F = 6,
    R32F = 7,
    RGBA32F = 8,
    Depth24 = 9,
    Dxt1 = 10,
    Dxt5 = 11,
    Bc7 = 12,
    Etc2Rgb8 = 13,
    Etc2Rgba8 = 14,
    Astc4x4 = 15,
};

/// The formats the current OpenGL context supports, in the order of their numbers;
/// none without a context (a headless run).
std::vector<TextureFormat> SupportedTextureFormats();

/// What the current OpenGL context says of its device; empty without one.
struct GraphicsDeviceSummary {
    std::string name;
    std::string api;
    int maxTextureSize = 0;
    /// The shading language version as major × 10 + minor (33 for 3.30).
    int shaderLevel = 0;
};
GraphicsDeviceSummary CurrentGraphicsDevice();

}  // namespace tw
