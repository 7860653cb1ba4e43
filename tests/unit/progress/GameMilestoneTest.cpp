/*
 * Checks which analytics events the game sends as the stored level index, the video counter and
 * the days since the first login go up. The fixture attaches an in-memory preference store and
 * brings the social service up, so GameData runs as in play and its events can be read back.
 * Preferences hold both the counters and the marks for milestones already sent, so steps within a
 * test build on one another. Most tests drain the event list through TakeEvents, which expects an
 * attribution and a social record per event; the last one stops attribution and therefore reads
 * the list directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/SocialService.h"
#include "game/progress/GameData.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

// ASSERT leaves just this helper, so a text that does not parse marks the test as failed and keeps
// the old clock. The offset is passed along with the instant because retention is counted in local
// days.
void SetLocalClock(const std::string& localTime) {
    const auto parsed = WallClock::ParseIso8601(localTime);
    ASSERT_TRUE(parsed) << localTime;
    WallClock::Set(parsed->instant, nullptr, parsed->offsetMinutes);
}

class GameMilestoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A memory-only store reports every save as failed; that is expected here.
        Log::SetSink([](std::string_view, std::string_view) {});
        PlayerPrefs::Attach(&m_store);
        // The social service drops what comes before it has initialised.
        SocialService::BeginInitialisation(nullptr);
        SocialService::FinishInitialisation();
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        // The fixture's members are destroyed after TearDown, so the store is detached while it
        // still exists.
        PlayerPrefs::Attach(nullptr);
        WallClock::UseSystemClock();
    }

    /// The events sent since the last call, each checked to have reached both
    /// services, attribution first.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> names;
        const auto& recorded = EventTrackingHelper::RecordedEvents();
        // Records are read in pairs: with four of them, i takes 0 and 2. Comparing i + 1 with the
        // size keeps an unpaired last record from being read past the end; the parity check below
        // reports it instead.
        for (size_t i = 0; i + 1 < recorded.size(); i += 2) {
            EXPECT_EQ(recorded[i].service, EventService::Attribution);
            EXPECT_EQ(recorded[i + 1], (RecordedEvent{EventService::SocialNetwork, recorded[i].name}));
            names.push_back(recorded[i].name);
        }
        EXPECT_EQ(recorded.size() % 2, 0u);
        // Clearing lets the next call return newer events alone.
        EventTrackingHelper::ClearRecordedEvents();
        return names;
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_store = PrefStore::InMemory();
};

using Names = std::vector<std::string>;

// The index counts from zero, so 64 is level 65 and the jump passes the thresholds 15, 36 and 64
// in one call.
TEST_F(GameMilestoneTest, JumpingToLevel65SendsEveryLevelMilestoneInOrderOnce) {
    GameData::SetLevelIndex(64);
    EXPECT_EQ(TakeEvents(), (Names{"lvl16_achieved", "lvl37_achieved", "lvl65_achieved"}));
    EXPECT_EQ(PlayerPrefs::GetInt("lvl65_achieved"), 1);
    GameData::SetLevelIndex(80);
    GameData::Track_Level_Achieved();
    EXPECT_EQ(TakeEvents(), Names{});
}

TEST_F(GameMilestoneTest, LevelMilestonesAtTheirThresholds) {
    const std::vector<std::pair<int, Names>> steps = {
        {14, {}}, {15, {"lvl16_achieved"}}, {35, {}}, {36, {"lvl37_achieved"}}, {63, {}}, {64, {"lvl65_achieved"}},
    };
    for (const auto& [index, expected] : steps) {
        GameData::SetLevelIndex(index);
        EXPECT_EQ(TakeEvents(), expected) << "index " << index;
    }
}

TEST_F(GameMilestoneTest, VideoMilestonesOnTheThirdFifthAndSeventhStart) {
    for (int start = 1; start <= 10; ++start) {
        GameData::Track_AF_WatchVideoTimes();
        Names expected;
        if (start == 3) expected = {"watchrewarded_3times"};
        if (start == 5) expected = {"watchrewarded_5times"};
        if (start == 7) expected = {"watchrewarded_7times"};
        EXPECT_EQ(TakeEvents(), expected) << "start " << start;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(GameData::KEY_WATCH_VIDEO_TIMES), 10);
}

// The call raises the stored 8 to 9, past both 5 and 7, so the tracker cannot rely on meeting a
// threshold exactly. The mark set for 3 holds that event back.
TEST_F(GameMilestoneTest, CountersAlreadyHighCatchUpOnMissingVideoMilestones) {
    PlayerPrefs::SetInt(GameData::KEY_WATCH_VIDEO_TIMES, 8);
    PlayerPrefs::SetInt("watchrewarded_3times", 1);
    GameData::Track_AF_WatchVideoTimes();
    EXPECT_EQ(TakeEvents(), (Names{"watchrewarded_5times", "watchrewarded_7times"}));
}

TEST_F(GameMilestoneTest, RetentionOnDaysOneThreeAndSevenOnly) {
    const std::vector<std::pair<std::string, Names>> starts = {
        {"2026-03-14T10:00:00+01:00", {}},
        {"2026-03-15T09:00:00+01:00", {"D1_retained"}},
        {"2026-03-15T20:00:00+01:00", {}},
        {"2026-03-16T10:00:00+01:00", {}},
        {"2026-03-17T10:00:00+01:00", {"D3_retained"}},
        {"2026-03-17T23:00:00+01:00", {}},
        {"2026-03-20T10:00:00+01:00", {}},
        {"2026-03-21T10:00:00+01:00", {"D7_retained"}},
        {"2026-03-22T10:00:00+01:00", {}},
    };
    for (const auto& [localNow, expected] : starts) {
        SetLocalClock(localNow);
        // Login is recorded at each start, so later calls must leave the first date alone, or the
        // day count would stay at zero.
        GameData::SetLogin();
        GameData::Track_AF_Login();
        EXPECT_EQ(TakeEvents(), expected) << localNow;
    }
}

// Forty minutes pass, yet the local date changes and day one is reached. In UTC both moments fall
// on 1 January, so counting UTC days would give zero.
TEST_F(GameMilestoneTest, RetentionCountsFromTheFirstDaysLocalMidnight) {
    SetLocalClock("2026-12-31T23:30:00-08:00");
    GameData::SetLogin();
    SetLocalClock("2027-01-01T00:10:00-08:00");
    GameData::Track_AF_Login();
    EXPECT_EQ(TakeEvents(), Names{"D1_retained"});
}

TEST_F(GameMilestoneTest, DayTwoAloneSendsNothing) {
    PlayerPrefs::SetString(GameData::KEY_FIRST_LOGIN_DATE, "2026-3-12");
    SetLocalClock("2026-03-14T10:00:00+01:00");
    GameData::Track_AF_Login();
    EXPECT_EQ(TakeEvents(), Names{});
}

TEST_F(GameMilestoneTest, StoppedAttributionStillReachesTheSocialService) {
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Analytics(false);
    GameData::InitGDPRState();
    GameData::SetLevelIndex(15);
    const std::vector<RecordedEvent> expected = {{EventService::SocialNetwork, "lvl16_achieved"}};
    EXPECT_EQ(EventTrackingHelper::RecordedEvents(), expected);
    // The milestone is marked as sent although one of the two services received nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("lvl16_achieved"), 1);
}

}  // namespace
}  // namespace tw::game
