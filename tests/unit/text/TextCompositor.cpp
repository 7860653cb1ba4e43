/*
 * Paints laid-out text into an RGBA byte buffer on the CPU. DrawStyled layers three Draw calls,
 * Draw looks up atlas coverage for the pixels of a quad, and both Draw and FillRect write through
 * Blend, which holds the clipping and mixing rules. Paint is mixed over what is already there, so
 * backgrounds must be filled before text is drawn. Pixel and WritePng read the finished buffer.
 */
#include "TextCompositor.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/render/Png.h"

namespace tw::test {

TextCanvas::TextCanvas(int width, int height, Colour background) : m_width(width), m_height(height) {
    m_rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < m_rgba.size(); i += 4) {
        m_rgba[i] = background.red, m_rgba[i + 1] = background.green, m_rgba[i + 2] = background.blue;
        m_rgba[i + 3] = background.alpha;
    }
}

void TextCanvas::Blend(int x, int y, Colour colour, int coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    // Glyph coverage scales the colour's own alpha: coverage 128 with alpha 230 gives 115.
    const int alpha = coverage * colour.alpha / 255;
    uint8_t* pixel = &m_rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    const auto mix = [alpha](uint8_t under, uint8_t over) {
        // Adding 127 rounds to the nearest value: 255 over 40 at alpha 128 is 37847 / 255, giving
        // 148 where plain truncation would give 147. The two weights sum to 255, so the result
        // fits a byte.
        return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
    };
    pixel[0] = mix(pixel[0], colour.red);
    pixel[1] = mix(pixel[1], colour.green);
    pixel[2] = mix(pixel[2], colour.blue);
    // Keeps the larger alpha, so text over an opaque background leaves it opaque.
    pixel[3] = static_cast<uint8_t>(std::max<int>(pixel[3], alpha));
}

void TextCanvas::Draw(const text::GlyphAtlas& atlas, std::span<const text::GlyphQuad> quads, Colour colour,
                      float offsetX, float offsetY) {
    const int pageSize = atlas.pageSize();
    for (const text::GlyphQuad& quad : quads) {
        const std::span<const uint8_t> page = atlas.pagePixels(quad.page);
        const int left = static_cast<int>(std::lround(quad.x + offsetX));
        const int top = static_cast<int>(std::lround(quad.y + offsetY));
        const int width = static_cast<int>(quad.width);
        const int height = static_cast<int>(quad.height);
        // Nearest texel: quads sit on whole pixels, one texel a pixel.
        const float texelsAcross = (quad.u1 - quad.u0) * static_cast<float>(pageSize) / static_cast<float>(width);
        const float texelsDown = (quad.v1 - quad.v0) * static_cast<float>(pageSize) / static_cast<float>(height);
        for (int row = 0; row < height; ++row) {
            // Sampling at the texel's centre survives small float errors: a start of 9.9999 plus
            // 0.5 still truncates to texel 10.
            const int v = static_cast<int>(quad.v0 * static_cast<float>(pageSize) +
                                           (static_cast<float>(row) + 0.5f) * texelsDown);
            for (int column = 0; column < width; ++column) {
                const int u = static_cast<int>(quad.u0 * static_cast<float>(pageSize) +
                                               (static_cast<float>(column) + 0.5f) * texelsAcross);
                Blend(left + column, top + row, colour,
                      page[static_cast<size_t>(v) * static_cast<size_t>(pageSize) + static_cast<size_t>(u)]);
            }
        }
    }
}

void TextCanvas::DrawStyled(const text::GlyphAtlas& atlas, const text::TextLayout& layout, Colour fill,
                            Colour outline) {
    // The shadow drops with the text size but by at least 2 pixels: 36 px gives 2, 72 px gives 4.
    const float shadow = std::max(2.0f, static_cast<float>(layout.pixelSize) / 18.0f);
    Colour shadowColour = outline;
    shadowColour.alpha = static_cast<uint8_t>(outline.alpha / 2);
    // With an outline, the shadow takes the outline's wider shape; cast from the bare glyphs it
    // would be mostly covered.
    const auto& under = layout.outlines.empty() ? layout.glyphs : layout.outlines;
    Draw(atlas, under, shadowColour, 0, shadow);
    Draw(atlas, layout.outlines, outline);
    Draw(atlas, layout.glyphs, fill);
}

// Edges are cut to whole pixels, with the right and bottom ones excluded. Blend drops whatever
// lies outside the picture.
void TextCanvas::FillRect(const text::TextRect& rect, Colour colour) {
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) Blend(x, y, colour, 255);
    }
}

// Does no bounds check, unlike Blend, so the caller must pass a position inside the picture.
Colour TextCanvas::Pixel(int x, int y) const {
    const uint8_t* pixel =
        &m_rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Result<void> TextCanvas::WritePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = EncodePng(m_width, m_height, m_rgba);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Empty bytes count as a failed encoding. The stream keeps its failed state from opening
    // through writing, so one check covers both.
    if (bytes.empty() || !file) return Error{"TextCanvas: cannot write " + path};
    return {};
}

}  // namespace tw::test
