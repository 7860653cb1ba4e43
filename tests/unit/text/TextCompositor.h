#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace tw::test {

struct Colour {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint8_t alpha = 255;
};

/// An RGBA8 picture, top row first, that layouts are drawn into on the CPU the
/// way the renderer will draw them: each quad's atlas coverage, tinted and
/// blended over what is there.
class TextCanvas {
public:
    TextCanvas(int width, int height, Colour background);

    void Draw(const text::GlyphAtlas& atlas, std::span<const text::GlyphQuad> quads, Colour colour, float offsetX = 0,
              float offsetY = 0);
    /// Shadow (glyphs offset), outline, then the glyphs: the interface's text look.
    void DrawStyled(const text::GlyphAtlas& atlas, const text::TextLayout& layout, Colour fill, Colour outline);
    void FillRect(const text::TextRect& rect, Colour colour);

    Colour Pixel(int x, int y) const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    Result<void> WritePng(const std::string& path) const;

private:
    void Blend(int x, int y, Colour colour, int coverage);
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

}  // namespace tw::test
