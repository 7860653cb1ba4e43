/*
 * The setters only compare and mark the layout stale; layout() does the work, so several changes
 * between two reads cost one pass.
 */
#include "engine/text/TextBlock.h"

namespace tw::text {

void TextBlock::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_stale = true;
}

void TextBlock::SetRect(const TextRect& rect) {
    if (rect == m_rect) return;
    m_rect = rect;
    m_stale = true;
}

void TextBlock::SetStyle(const TextStyle& style) {
    if (style == m_style) return;
    m_style = style;
    m_stale = true;
}

// Returns the member itself, so a later relayout changes what an earlier reference shows.
const TextLayout& TextBlock::layout() {
    if (m_stale) {
        m_layout = LayoutText(m_glyphs, m_chain, m_text, m_rect, m_style);
        m_stale = false;
        ++m_layoutCount;
    }
    return m_layout;
}

}  // namespace tw::text
