/*
 * Gives text tests their fonts, a glyph cache and helpers for laying out and inspecting text.
 * SetUp opens the two families and builds the font chains, and Layout and Advance then work
 * through the same cache. Layout is tied to the Chinese font alone; a test that wants the
 * Latin-first chain calls LayoutText itself with m_latinFirst. Lines turns a layout's character
 * ranges back into strings that can be compared.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace tw::test {

/// The game's font (WenQuanYi Micro Hei) and a Latin-first chain (DejaVu Sans,
/// then WenQuanYi), with a fresh glyph cache.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto chinese = m_fonts.OpenFamily("WenQuanYi Micro Hei");
        auto latin = m_fonts.OpenFamily("DejaVu Sans");
        // Both results must be checked before they are dereferenced below; a failed assertion
        // leaves SetUp, and the test body is then skipped.
        ASSERT_TRUE(chinese) << chinese.error();
        ASSERT_TRUE(latin) << latin.error();
        m_wenQuanYi = {{*chinese}};
        m_latinFirst = {{*latin, *chinese}};
    }

    text::TextLayout Layout(const std::string& utf8, text::TextRect rect, const text::TextStyle& style) {
        return text::LayoutText(m_glyphs, m_wenQuanYi, utf8, rect, style);
    }

    /// Each line's text, as UTF-8.
    static std::vector<std::string> Lines(const text::TextLayout& layout, const std::string& utf8) {
        const std::u32string characters = text::DecodeUtf8(utf8);
        std::vector<std::string> lines;
        for (const text::LineBox& line : layout.lines) {
            std::string out;
            // The range is half open and counts decoded characters, not bytes, so utf8 must be the
            // same text that was laid out.
            for (int i = line.firstCharacter; i < line.endCharacter; ++i)
                Append(out, characters[static_cast<size_t>(i)]);
            lines.push_back(out);
        }
        return lines;
    }

    /// The advance of one character at a size, through the game's font.
    float Advance(char32_t point, int pixelSize) {
        const text::GlyphSource source = m_fonts.FindGlyph(m_wenQuanYi, point);
        return m_glyphs.Advance(source.font, source.glyphIndex, pixelSize);
    }

    text::FontLibrary m_fonts;
    // Built from m_fonts, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    text::GlyphCache m_glyphs{m_fonts};
    text::FontChain m_wenQuanYi;
    text::FontChain m_latinFirst;

private:
    // Encodes one character in the shortest form: U+00D7 falls below 0x800 and becomes C3 97.
    static void Append(std::string& out, char32_t point) {
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
};

}  // namespace tw::test
