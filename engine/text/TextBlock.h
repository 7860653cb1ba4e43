#pragma once
#include <string>
#include <utility>

#include "engine/text/TextLayout.h"

namespace tw::text {

/// A text kept with its rectangle and style, laid out again only when one of
/// them changes: what an interface label holds between frames.
///
///   tw::text::TextBlock label(glyphs, chain);
///   label.SetRect({20, 20, 300, 80});
///   label.SetText("Level 12");
///   const tw::text::TextLayout& layout = label.layout();   // laid out here
///   label.SetText("Level 12");                              // same text: nothing to do
///
/// The glyph cache and the chain's fonts must outlive the block.
class TextBlock {
public:
    TextBlock(GlyphCache& glyphs, FontChain chain) : m_glyphs(glyphs), m_chain(std::move(chain)) {}

    void SetText(std::string text);
    void SetRect(const TextRect& rect);
    void SetStyle(const TextStyle& style);

    const std::string& text() const { return m_text; }
    const TextRect& rect() const { return m_rect; }
    const TextStyle& style() const { return m_style; }
    /// The layout of the current text, style and rectangle.
    const TextLayout& layout();
    /// How many times the text has been laid out.
    int layoutCount() const { return m_layoutCount; }

private:
    GlyphCache& m_glyphs;
    FontChain m_chain;
    std::string m_text;
    TextRect m_rect;
    TextStyle m_style;
    TextLayout m_layout;
    bool m_stale = true;
    int m_layoutCount = 0;
};

}  // namespace tw::text
