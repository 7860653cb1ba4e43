#pragma once
#include <string_view>
#include <vector>

namespace tw::text {

/// Whether a line may end just before a code point.
enum class BreakBefore : unsigned char {
    Never,
    Allowed,    ///< the line may end here when it is too long
    Mandatory,  ///< the previous code point is a newline
};

/// Where the lines of a text may break, one entry per code point: after a space
/// or a tab (Latin words), between any two CJK characters, and after a newline.
/// No break goes before closing punctuation ("，。！？、" and the like) or after
/// opening punctuation ("（「《" and the like), so those stay with their
/// neighbour. The first entry is always Never.
std::vector<BreakBefore> FindBreaks(std::u32string_view text);

/// Ideographs, kana, Hangul and full-width forms: text that breaks between any
/// two characters.
bool IsCjk(char32_t point);
/// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t point);
/// Punctuation that must not end a line.
bool IsOpeningPunctuation(char32_t point);
/// Spaces a line may break after; they take no room at the end of a line.
bool IsBreakingSpace(char32_t point);

}  // namespace tw::text
