#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"

namespace tw::game {

namespace {

/// Each milestone's flag is named like its event and set before the event goes out,
/// so it goes out at most once per installation even if sending fails. Any value
/// but 0 counts as sent.
void SendOnce(std::string_view eventName) {
    if (PlayerPrefs::GetInt(eventName, 0) != 0) return;
    saved::WriteFlag(eventName, true);
    EventTrackingHelper::TrackEvent(eventName);
}

}  // namespace

void GameData::Track_AF_Login() {
    const GameDate first = saved::ReadDate(KEY_FIRST_LOGIN_DATE);
    // Both ends are local days and the time of day is under 24 hours, so the whole
    // days since the first day's midnight are the difference of the day numbers.
    const std::int64_t days = GameDate::FromDateTime(WallClock::LocalNow()).DaysSinceEpoch() - first.DaysSinceEpoch();
    if (days == 7) {
        SendOnce("D7_retained");
    } else if (days == 3) {
        SendOnce("D3_retained");
    } else if (days == 1) {
        SendOnce("D1_retained");
    }
}

void GameData::Track_AF_WatchVideoTimes() {
    const int count = saved::Increment(KEY_WATCH_VIDEO_TIMES);
    if (count < 3) return;
    SendOnce("watchrewarded_3times");
    if (count < 5) return;
    SendOnce("watchrewarded_5times");
    if (count > 6) SendOnce("watchrewarded_7times");
}

void GameData::Track_Level_Achieved() {
    const int level = saved::ClampedSum(GetLevelIndex(), 1);
    if (level < 16) return;
    SendOnce("lvl16_achieved");
    if (level < 37) return;
    SendOnce("lvl37_achieved");
    if (level > 64) SendOnce("lvl65_achieved");
}

}  // namespace tw::game
