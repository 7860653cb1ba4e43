/*
 * Decides, from each pair of neighbouring code points, whether a line may end between them.
 * FindBreaks asks the character tests in a fixed order, the first match deciding, and WrapLines
 * later picks among the allowed places by width.
 */
#include "engine/text/LineBreaks.h"

namespace tw::text {

// These ranges also hold full-width punctuation and the ideographic space, so FindBreaks must test
// for those before it treats a character as plain CJK.
bool IsCjk(char32_t point) {
    return (point >= 0x2E80 && point <= 0x9FFF) ||  // radicals, CJK symbols, kana, ideographs
           (point >= 0xAC00 && point <= 0xD7AF) ||  // Hangul syllables
           (point >= 0xF900 && point <= 0xFAFF) ||  // compatibility ideographs
           (point >= 0xFE30 && point <= 0xFE4F) ||  // compatibility forms
           (point >= 0xFF00 && point <= 0xFFEF) ||  // full-width forms
           (point >= 0x20000 && point <= 0x3FFFF);  // supplementary ideographs
}

bool IsClosingPunctuation(char32_t point) {
    switch (point) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'〕':
        case U'”':
        case U'’':
        case U'．':
        case U'…':
        case U'ー':
        case U'〜':
        case U'～':
        case U'·':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case U']':
        case U'}':
        case U'%': return true;
        default: return false;
    }
}

bool IsOpeningPunctuation(char32_t point) {
    switch (point) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'《':
        case U'〈':
        case U'〔':
        case U'“':
        case U'‘':
        case U'(':
        case U'[':
        case U'{': return true;
        default: return false;
    }
}

// The no-break space U+00A0 is not listed, so it holds its neighbours together.
bool IsBreakingSpace(char32_t point) { return point == U' ' || point == U'\t' || point == U'\u3000'; }

std::vector<BreakBefore> FindBreaks(std::u32string_view text) {
    std::vector<BreakBefore> breaks(text.size(), BreakBefore::Never);
    // Starts at 1 because the first character has no predecessor; empty text gives an empty
    // result.
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1];
        const char32_t after = text[i];
        // Tested first so that a newline after a newline still starts a line, which keeps blank
        // lines. In "中。文" the later tests forbid a break before the stop and allow one after it.
        if (before == U'\n') {
            breaks[i] = BreakBefore::Mandatory;
        } else if (after == U'\n' || IsBreakingSpace(after) || IsClosingPunctuation(after) ||
                   IsOpeningPunctuation(before)) {
            // Spaces hang at the end of the line they follow; the newline ends its own.
        } else if (IsBreakingSpace(before) || IsCjk(before) || IsCjk(after)) {
            breaks[i] = BreakBefore::Allowed;
        }
    }
    return breaks;
}

}  // namespace tw::text
