/*
 * Checks where text may or must wrap, and how UTF-8 bytes are decoded. MarkBreaks turns the break
 * results into readable text, so a table row compares a plain string with a marked one, while
 * decoding is compared directly with UTF-32 literals. The break checks decode their input first,
 * so a change in DecodeUtf8 can show up in both tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/LineBreaks.h"
#include "engine/text/Utf8.h"

namespace tw::text {
namespace {

/// The text with "|" where a line may break and "#" where it must.
std::string MarkBreaks(const std::string& utf8) {
    const std::u32string characters = DecodeUtf8(utf8);
    const std::vector<BreakBefore> breaks = FindBreaks(characters);
    std::u32string marked;
    // An entry in breaks describes the gap before its character, so the mark is added first. That
    // puts the "#" after the newline's "/": "one\ntwo" becomes "one/#two".
    for (size_t i = 0; i < characters.size(); ++i) {
        if (breaks[i] == BreakBefore::Allowed) marked += U'|';
        if (breaks[i] == BreakBefore::Mandatory) marked += U'#';
        marked += characters[i] == U'\n' ? U'/' : characters[i];
    }
    std::string out;
    for (char32_t point : marked) {
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else {
            // Three-byte form: U+70B9 becomes E7 82 B9. Two-byte and four-byte forms are not
            // produced here, so table text must stay within ASCII or U+0800 to U+FFFF.
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return out;
}

TEST(LineBreaks, LatinAtSpacesChineseBetweenCharactersPunctuationKeptWithItsNeighbour) {
    const struct {
        const char* text;
        const char* marked;
    } cases[] = {
        {"Tap to start", "Tap |to |start"},
        {"Tap  twice", "Tap  |twice"},  // spaces stay on the line they end
        {"well-known, right?", "well-known, |right?"},
        {"点击开始", "点|击|开|始"},
        {"游戏，收集钻石！", "游|戏，|收|集|钻|石！"},  // no break before closing punctuation
        {"他说「你好」。", "他|说|「你|好」。"},        // nor after opening punctuation
        {"第3关", "第|3|关"},                           // between CJK and anything else
        {"Level 3：开始", "Level |3：|开|始"},
        {"one\ntwo", "one/#two"},
        {"一\n\n二", "一/#/#二"},
    };
    for (const auto& row : cases) EXPECT_EQ(MarkBreaks(row.text), row.marked) << row.text;
}

TEST(Utf8, MalformedBytesReadAsReplacementAndDecodingGoesOn) {
    // The literal is split because a hex escape swallows the hex digits after it, and "b" is one.
    EXPECT_EQ(DecodeUtf8("a\xE4\xB8\xAD"
                         "b"),
              U"a中b");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"
                         "x"),
              U"\uFFFD\uFFFDx");                                   // overlong
    // These bytes would spell U+D800, so each of the three is replaced separately.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");            // cut short
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "a"),
              U"\uFFFDa");
}

}  // namespace
}  // namespace tw::text
