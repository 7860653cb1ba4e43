/*
 * Checks the word filter in three steps: masking with a given list, splitting the packed list at
 * "@", and the game's real list applied to ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/localization/SensitiveWord.h"

namespace tw::game {
namespace {

TEST(SensitiveWord, MasksListedWordsCharacterByCharacterInListOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* masked;
    };
    // Each character gives one star, so a two-character Chinese word gives two. Words are masked
    // in list order: once "abc" has turned "abcd" into "***d", "bcd" no longer matches.
    const Case cases[] = {
        {"hello there", {"abc"}, "hello there"},
        {"abcxabc", {"abc"}, "***x***"},
        {"ABC abc", {"abc"}, "ABC ***"},
        {"你是猪头吗", {"猪头"}, "你是**吗"},
        {"abcd", {"abc", "bcd"}, "***d"},
        {"abcd", {"bcd", "abc"}, "a***"},
        {"keep", {"", "x"}, "keep"},
    };
    for (const Case& c : cases) EXPECT_EQ(SensitiveWord::Mask(c.text, c.words), c.masked) << c.text;
}

TEST(SensitiveWord, TheListSplitsAtEveryAtSign) {
    EXPECT_EQ(SensitiveWord::Split("abc@@猪头"), (std::vector<std::string>{"abc", "", "猪头"}));
    EXPECT_EQ(SensitiveWord::Split(""), std::vector<std::string>{""});
}

TEST(SensitiveWord, TheGamesListLeavesItsOwnTextsAlone) {
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    ASSERT_FALSE(SensitiveWord::SENSITIVE().empty());
    EXPECT_EQ(SensitiveWord::CheckSensitive("Nice shot! 好球！"), "Nice shot! 好球！");
    const std::string first = SensitiveWord::Split(SensitiveWord::SENSITIVE()).front();
    // Counts bytes, which equals characters only while the first word is plain ASCII.
    EXPECT_EQ(SensitiveWord::CheckSensitive("a " + first), "a " + std::string(first.size(), '*'));
}

}  // namespace
}  // namespace tw::game
