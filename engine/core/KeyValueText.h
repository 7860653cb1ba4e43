#pragma once
#include <string_view>
#include <vector>

namespace tw {

enum class KeyValueLineKind {
    Pair,     ///< "key = value"
    Section,  ///< "[name]"
    Other,    ///< neither: a line with no '=' outside brackets
};

/// One line of a settings text that is not blank and not a comment. The views point
/// into the text that was read.
struct KeyValueLine {
    KeyValueLineKind kind = KeyValueLineKind::Other;
    /// Counted from 1 over every line, blank and comment ones too, for error reports.
    int number = 0;
    /// The whole line, trimmed.
    std::string_view text;
    /// Pair: the trimmed text before the first '='. Section: the trimmed name between
    /// the brackets, empty when the closing ']' is missing.
    std::string_view key;
    /// Pair: the trimmed text after the first '='.
    std::string_view value;
};

/// Spaces, tabs and carriage returns off both ends.
std::string_view TrimmedText(std::string_view text);

/// The lines of a "key = value" settings text. A line whose first character (after
/// trimming) is one of `commentMarks` is a comment and left out, as are blank lines.
std::vector<KeyValueLine> ReadKeyValueText(std::string_view text, std::string_view commentMarks = "#;");

}  // namespace tw
