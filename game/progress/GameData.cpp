/*
 * Gives the saved progress its typed access: getters read PlayerPrefs on each call, and setters go
 * through the write-and-flush helpers or, where several keys change together, set them raw and
 * flush once. Some writes carry on into other work: coins raise an event, a higher level reports a
 * score and checks a milestone, new skin ownership counts a revision. What lives in memory is the
 * two default-key hooks, the coin event and the list of date keys already warned about. The hooks
 * have to be installed before the skin or theme in use is read, or an unset key reads as empty
 * text.
 */
#include "game/progress/GameData.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bridge/GameServices.h"
#include "game/progress/GameDataStore.h"

namespace tw::game {

using saved::ReadDate;
using saved::ReadFlag;
using saved::WriteFlag;
using saved::WriteInt;
using saved::WriteString;

tw::Event<int, std::optional<Vector3>> GameData::OnCoinUpdate;

namespace {

constexpr int kMaxOwnKeys = 3;

GameData::DefaultKeySource g_defaultSkinKey;
GameData::DefaultKeySource g_defaultThemeKey;

// Calling an empty std::function throws, so a hook that was never installed is tested first.
std::string DefaultKey(const GameData::DefaultKeySource& source) { return source ? source() : std::string(); }

/// Before a new login date replaces one that could not be read, the old text moves to
/// a side key so nothing the player had is lost. The first such text is kept.
void KeepUnreadableLoginDate() {
    if (!PlayerPrefs::HasKey(GameData::KEY_LOGIN_DATE)) return;
    const std::string text = PlayerPrefs::GetString(GameData::KEY_LOGIN_DATE);
    // Skips an empty text, a valid date and a second bad text. For example "2026-13-1" fails on
    // its month and is copied, while "2026-10-6" parses and needs no copy.
    if (text.empty() || GameDate::Parse(text) || PlayerPrefs::HasKey(GameData::KEY_LOGIN_DATE_UNREADABLE)) return;
    // Not flushed here; the Save at the end of SetLogin covers it.
    PlayerPrefs::SetString(GameData::KEY_LOGIN_DATE_UNREADABLE, text);
}

}  // namespace

namespace saved {

// A missing date reads as 1970-1-1, and so does one that cannot be read: the game
// goes on as if that day had never been counted. Warned once per key and run.
GameDate ReadDate(std::string_view key) {
    // A missing key yields the default text, which parses below, so only a stored text that is bad
    // gets the warning.
    const std::string text = PlayerPrefs::GetString(key, GameData::DEFAULT_DATE);
    if (auto date = GameDate::Parse(text)) return *date;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(key)).second) {
        Log::Warning("saved " + std::string(key) + " \"" + text + "\" is not a date; read as " +
                     std::string(GameData::DEFAULT_DATE));
    }
    // The dereference relies on DEFAULT_DATE being a valid date; keep it parseable if it changes.
    return *GameDate::Parse(GameData::DEFAULT_DATE);
}

}  // namespace saved

void GameData::SetDefaultKeys(DefaultKeySource skinKey, DefaultKeySource themeKey) {
    if (skinKey) g_defaultSkinKey = std::move(skinKey);
    if (themeKey) g_defaultThemeKey = std::move(themeKey);
}

// Clears in-memory state only; the stored preferences and the set of warned date keys stay as they
// are.
void GameData::ResetForTests() {
    g_defaultSkinKey = nullptr;
    g_defaultThemeKey = nullptr;
    OnCoinUpdate.Clear();
    saved::ForgetABGroup();
}

void GameData::SetCoin(int num, std::optional<Vector3> startPos, bool isAdd) {
    // With 100 coins stored, num = -30 gives 70 when adding and -30 when replacing; adding beyond
    // 2147483647 stays at that value.
    const int total = isAdd ? saved::ClampedSum(GetCoin(), num) : num;
    WriteInt(KEY_COIN, total);
    // Raised after the write, so a subscriber that calls GetCoin already sees the new total.
    OnCoinUpdate.Invoke(total, startPos);
}
int GameData::GetCoin() { return PlayerPrefs::GetInt(KEY_COIN, 0); }

void GameData::SetOwnKey(int num) { WriteInt(KEY_OWN_KEY, std::clamp(num, 0, kMaxOwnKeys)); }
int GameData::GetOwnKey() { return PlayerPrefs::GetInt(KEY_OWN_KEY, 0); }

void GameData::SetLevelIndex(int index) {
    // An equal index stops here too, so replaying the furthest level sends neither a score nor a
    // milestone.
    if (GetLevelIndex() >= index) return;
    WriteInt(KEY_LEVEL_INDEX, index);
    if (GameServices::IsSignedIn()) GameServices::ReportScore(kLeaderboardLevelsReached, index);
    // Reads the level index back from the store, so it must follow the write. Index 15 counts
    // there as level 16 and reaches the first milestone.
    Track_Level_Achieved();
}
int GameData::GetLevelIndex() { return PlayerPrefs::GetInt(KEY_LEVEL_INDEX, 0); }

void GameData::SetLevelLastPlay(int index) { WriteInt(KEY_LEVEL_LAST_PLAY, index); }
int GameData::GetLevelLastPlay() { return PlayerPrefs::GetInt(KEY_LEVEL_LAST_PLAY, 0); }

void GameData::SetLevelData(std::string_view json) { WriteString(KEY_LEVEL_DATA, json); }
std::string GameData::GetLevelData() { return PlayerPrefs::GetString(KEY_LEVEL_DATA); }

void GameData::SetSkinUse(std::string_view key) { WriteString(KEY_SKIN_USE, key); }
// The hook runs on every call, because its result is passed as the default; it must not call
// GetSkinUse itself or the two would recurse without end.
std::string GameData::GetSkinUse() { return PlayerPrefs::GetString(KEY_SKIN_USE, DefaultKey(g_defaultSkinKey)); }

void GameData::SetSkinOwn(std::string_view json) {
    // Ownership is flushed first, so the revision counted next never runs ahead of the data it
    // stands for.
    WriteString(KEY_SKIN_OWNED, json);
    SetDataVersion();
}
std::string GameData::GetSkinOwn() { return PlayerPrefs::GetString(KEY_SKIN_OWNED); }

void GameData::SetDataVersion(std::optional<int> version) {
    // Tests for presence rather than value, so an explicit 0 is stored as 0.
    WriteInt(KEY_DATA_VERSION, version ? *version : saved::ClampedSum(GetDataVersion(), 1));
}
int GameData::GetDataVersion() { return PlayerPrefs::GetInt(KEY_DATA_VERSION, 0); }

void GameData::SetThemeData(std::string_view json) { WriteString(KEY_THEME_DATA, json); }
std::string GameData::GetThemeData() { return PlayerPrefs::GetString(KEY_THEME_DATA); }

void GameData::SetThemeUse(std::string_view key) { WriteString(KEY_THEME_USE, key); }
std::string GameData::GetThemeUse() { return PlayerPrefs::GetString(KEY_THEME_USE, DefaultKey(g_defaultThemeKey)); }

void GameData::SetTurntablePlayed(int turned) { WriteInt(KEY_TURNTABLE_PLAYED, turned); }
// Holds only for a stored 1; any other integer given to SetTurntablePlayed reads as false.
bool GameData::GetTurntablePlayed() { return ReadFlag(KEY_TURNTABLE_PLAYED, false); }

void GameData::SetVibrate(bool open) { WriteFlag(KEY_VIBRATE, open); }
bool GameData::GetVibrate() { return ReadFlag(KEY_VIBRATE, true); }

void GameData::SetLogin() {
    const GameDate today = GameDate::FromDateTime(WallClock::LocalNow());
    const std::string todayText = today.ToText();
    const GameDate last = ReadDate(KEY_LOGIN_DATE);

    const bool firstStart = !PlayerPrefs::HasKey(KEY_FIRST_LOGIN_DATE);
    // Written once and then left alone, since Track_AF_Login counts its retention days from this
    // date.
    if (firstStart) PlayerPrefs::SetString(KEY_FIRST_LOGIN_DATE, todayText);

    // The fields are compared one by one, not as one date: after the clock was set
    // back, a stored date later in the month but earlier in the day counts as new.
    if (last.year >= today.year && last.month >= today.month && last.day >= today.day) {
        // The first date was only set, not flushed, and this path skips the Save below.
        if (firstStart) PlayerPrefs::Save();
        return;
    }
    // Must run before the new date overwrites the old text.
    KeepUnreadableLoginDate();
    // A new day makes the award claimable again. From 2026-10-6 to 2026-10-7 the day field is
    // smaller, so a count of 4 becomes 5; a first start compares against 1970 and counts as day 1.
    // Raw setters are used so that one Save flushes the flag, the count and the date together.
    PlayerPrefs::SetInt(KEY_LOGIN_AWARD_GET, 0);
    PlayerPrefs::SetInt(KEY_LOGIN_DAYS, saved::ClampedSum(GetLoginDays(), 1));
    PlayerPrefs::SetString(KEY_LOGIN_DATE, todayText);
    PlayerPrefs::Save();
}
GameDate GameData::GetLoginDate() { return ReadDate(KEY_LOGIN_DATE); }
int GameData::GetLoginDays() { return PlayerPrefs::GetInt(KEY_LOGIN_DAYS, 0); }

void GameData::SetLoginAwardGet(bool isGet) { WriteFlag(KEY_LOGIN_AWARD_GET, isGet); }
bool GameData::GetLoginAwardGet() { return ReadFlag(KEY_LOGIN_AWARD_GET, false); }

void GameData::SetLoginAwardIndex() { saved::Increment(KEY_LOGIN_AWARD_INDEX); }
int GameData::GetLoginAwardIndex() { return PlayerPrefs::GetInt(KEY_LOGIN_AWARD_INDEX, 0); }

void GameData::AddTotalPlayTimes() {
    const int total = saved::Increment(KEY_TOTAL_PLAY_TIMES);
    // The whole total is sent, so plays counted while signed out are included in the next report
    // made when signed in.
    if (GameServices::IsSignedIn()) GameServices::ReportScore(kLeaderboardPlays, total);
}
int GameData::GetTotalPlayTimes() { return PlayerPrefs::GetInt(KEY_TOTAL_PLAY_TIMES, 0); }

void GameData::AddBMBackgroundPlay(bool reset) {
    if (reset) {
        WriteInt(KEY_BM_BACKGROUND_PLAY, 0);
    } else {
        saved::Increment(KEY_BM_BACKGROUND_PLAY);
    }
}
int GameData::GetBMBackgroundPlay() { return PlayerPrefs::GetInt(KEY_BM_BACKGROUND_PLAY, 0); }

}  // namespace tw::game
