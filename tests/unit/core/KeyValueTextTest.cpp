/*
 * Checks how text is split into key-value pairs, sections and other lines. The helpers turn each
 * line read into a short string that starts with its line number, so a whole text can be compared
 * with a list of strings. One test walks a table of inputs and the other varies which characters
 * begin a comment.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeyValueText.h"

namespace tw::test {
namespace {

/// A line as "number kind key|value", or "number other text", for a compact table.
std::string Described(const KeyValueLine& line) {
    const std::string number = std::to_string(line.number) + " ";
    switch (line.kind) {
        case KeyValueLineKind::Pair: return number + "pair " + std::string(line.key) + "|" + std::string(line.value);
        case KeyValueLineKind::Section: return number + "section " + std::string(line.key);
        case KeyValueLineKind::Other: return number + "other " + std::string(line.text);
    }
    // Reached only when kind holds none of the three enumerators, since each case above returns.
    return {};
}

// Runs the reader and describes its lines in order; with no marks given, both # and ; start a
// comment.
std::vector<std::string> Described(std::string_view text, std::string_view commentMarks = "#;") {
    std::vector<std::string> lines;
    for (const KeyValueLine& line : ReadKeyValueText(text, commentMarks)) lines.push_back(Described(line));
    return lines;
}

TEST(KeyValueText, ReadsEachKindOfLine) {
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"key=value", {"1 pair key|value"}},
        {"  key  =  some value \t\r", {"1 pair key|some value"}},
        {"url = http://host/?a=b", {"1 pair url|http://host/?a=b"}},
        {"key =", {"1 pair key|"}},
        {"= value", {"1 pair |value"}},
        {"[ window ]", {"1 section window"}},
        {"[window=x]", {"1 section window=x"}},
        {"[window", {"1 section "}},
        {"[]", {"1 section "}},
        {"just words", {"1 other just words"}},
        {"a=1\r\n\r\n# note\n  ; note\n\t\nb = 2\n", {"1 pair a|1", "6 pair b|2"}},
        {"\n\nlast=line without newline", {"3 pair last|line without newline"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Described(c.text), c.lines) << c.text;
}

TEST(KeyValueText, OnlyTheGivenMarksStartAComment) {
    // With # as the sole mark, the first line is dropped and the second becomes a pair whose key
    // is "; b".
    EXPECT_EQ(Described("# a\n; b = c\n", "#"), (std::vector<std::string>{"2 pair ; b|c"}));
    EXPECT_EQ(Described("# a=b\nc=d # not a comment\n", ""),
              (std::vector<std::string>{"1 pair # a|b", "2 pair c|d # not a comment"}));
}

}  // namespace
}  // namespace tw::test
