/*
 * Checks a clock that can be pinned to a chosen moment and then driven by a caller's
 * elapsed-seconds function, and a lookup that turns locale names into languages. The clock is
 * shared static state: the first test sets it from a parsed ISO text, moves it by changing one
 * local variable, and must hand it back to the system clock before it ends.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "engine/device/SystemLanguage.h"

namespace tw::test {
namespace {

TEST(WallClock, ParsesIsoTextsAndAdvancesWithElapsedTime) {
    auto parsed = WallClock::ParseIso8601("2026-12-31T23:30:00+01:00");
    ASSERT_TRUE(parsed);
    double elapsed = 0.0;
    // The lambda captures elapsed by reference, so the clock must drop it, through UseSystemClock,
    // before this test returns.
    WallClock::Set(
        parsed->instant, [&] { return elapsed; }, parsed->offsetMinutes);
    DateTime local = WallClock::LocalNow();
    EXPECT_EQ(local.year, 2026);
    EXPECT_EQ(local.hour, 23);
    EXPECT_EQ(WallClock::UtcNow().hour, 22);
    elapsed = 3600.0;
    local = WallClock::LocalNow();
    EXPECT_EQ(local.year, 2027) << "an hour later it is the new year locally";
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    // The parsed instant is 22:30 UTC, 5400 seconds before 2027 begins at 1798761600.
    EXPECT_EQ(WallClock::UnixSeconds(), 1798756200 + 3600);
    WallClock::UseSystemClock();

    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00Z", "2026-01-01T00:00:00+xx"}) {
        EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
    }
    EXPECT_EQ(WallClock::FormatIso8601(WallClock::ParseIso8601("2024-02-29T12:00:00Z")->instant),
              "2024-02-29T12:00:00Z");
}

TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The region tells the two kinds of Chinese apart; encoding and modifier suffixes don't change
    // the answer.
    const Case cases[] = {{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                          {"zh_TW", SystemLanguage::ChineseTraditional},
                          {"zh", SystemLanguage::Chinese},
                          {"en_GB.UTF-8", SystemLanguage::English},
                          {"C", SystemLanguage::English},
                          {"fr_FR@euro", SystemLanguage::French},
                          {"xx_YY", SystemLanguage::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace tw::test
