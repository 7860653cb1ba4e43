/*
 * Tests the stored player progress behind GameData's static functions: coins, keys, levels, login
 * days, version grouping and consent. The tests write through the setters and then look at the
 * getters, the raw PlayerPrefs keys or what the fake services received. GameData reads and writes
 * the store currently attached to PlayerPrefs, so the fixture attaches one held in memory and pins
 * the wall clock to a fixed local time. Two tests attach a store on disk instead, to see whether
 * writes are really saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

/// Sets the wall clock to a local time such as "2026-03-14T10:00:00+01:00".
void SetLocalClock(const std::string& localTime) {
    const auto parsed = WallClock::ParseIso8601(localTime);
    ASSERT_TRUE(parsed) << localTime;
    // The offset is set along with the instant because the login day depends on the local date.
    // 23:30 at -05:00 on the 14th is already 04:30 on the 15th in UTC.
    WallClock::Set(parsed->instant, nullptr, parsed->offsetMinutes);
}

class TempFolder {
public:
    // mkdtemp fills in the X characters in place. If it fails, the path stays empty instead of an
    // exception being thrown.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-gamedata-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A memory-only store reports every save as failed; that is expected here.
        Log::SetSink([](std::string_view, std::string_view) {});
        // PlayerPrefs gets a pointer to a member of the fixture, so TearDown detaches it before
        // the store is destroyed.
        PlayerPrefs::Attach(&m_store);
        // The tests below that expect "2026-3-14" without setting a clock rely on this start.
        SetLocalClock("2026-03-14T10:00:00+01:00");
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        PlayerPrefs::Attach(nullptr);
        WallClock::UseSystemClock();
    }

    // Declared first, so it is constructed before the bridge and the store and destroyed after
    // them.
    tw::test::FreshGameState m_freshState;
    tw::test::FakeBridge m_bridge;
    PrefStore m_store = PrefStore::InMemory();
};

TEST_F(GameDataTest, CoinUpdateCarriesTheNewTotal) {
    std::vector<std::pair<int, std::optional<Vector3>>> raised;
    // Declared after the vector it fills, so the subscription is destroyed first.
    const Subscription listening = GameData::OnCoinUpdate.Subscribe(
        [&](int total, std::optional<Vector3> from) { raised.emplace_back(total, from); });

    // The last argument chooses between adding and replacing: 0 + 25 gives 25, 25 - 5 gives 20,
    // and then 7 replaces the total. The event carries the resulting total, not the difference.
    GameData::SetCoin(25, Vector3(1, 2, 3), true);
    GameData::SetCoin(-5, std::nullopt, true);
    GameData::SetCoin(7, std::nullopt, false);

    EXPECT_EQ(GameData::GetCoin(), 7);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].first, 25);
    EXPECT_EQ(raised[0].second, Vector3(1, 2, 3));
    EXPECT_EQ(raised[1].first, 20);
    EXPECT_FALSE(raised[1].second.has_value());
    EXPECT_EQ(raised[2].first, 7);
}

TEST_F(GameDataTest, CoinSumSaturatesInsteadOfWrapping) {
    GameData::SetCoin(2'147'483'000, std::nullopt, false);
    // The true sum is 2147484000, which is 353 above the largest 32-bit integer. Wrapping would
    // turn it into a large negative number of coins.
    GameData::SetCoin(1'000, std::nullopt, true);
    EXPECT_EQ(GameData::GetCoin(), 2'147'483'647);
}

TEST_F(GameDataTest, KeysAreCappedAtThree) {
    // Pairs of the written and the stored value. The range is closed at both ends: 5 becomes 3 and
    // -1 becomes 0.
    const std::vector<std::pair<int, int>> writes = {{5, 3}, {2, 2}, {3, 3}, {-1, 0}};
    for (const auto& [written, stored] : writes) {
        GameData::SetOwnKey(written);
        EXPECT_EQ(GameData::GetOwnKey(), stored) << written;
    }
}

TEST_F(GameDataTest, LevelIndexOnlyRisesAndReportsRises) {
    GameServices::SignIn();
    // Only the first of these calls raises the level. The lower value and the repeated one must
    // neither change it nor report again, so one score is expected.
    GameData::SetLevelIndex(7);
    GameData::SetLevelIndex(3);
    GameData::SetLevelIndex(7);
    EXPECT_EQ(GameData::GetLevelIndex(), 7);
    const std::vector<ReportedScore> expected = {{std::string(kLeaderboardLevelsReached), 7}};
    EXPECT_EQ(GameServices::ReportedScores(), expected);

    GameServices::SignOut();
    // Progress is kept while signed out, but nothing is reported, so the count of scores stays at
    // one.
    GameData::SetLevelIndex(8);
    EXPECT_EQ(GameData::GetLevelIndex(), 8);
    EXPECT_EQ(GameServices::ReportedScores().size(), 1u);
}

TEST_F(GameDataTest, WonLevelsReportTheTotalWhenSignedIn) {
    // Counted before signing in, so it is not reported. The next call reports the total of 2 and
    // thereby includes it.
    GameData::AddTotalPlayTimes();
    GameServices::SignIn();
    GameData::AddTotalPlayTimes();
    EXPECT_EQ(GameData::GetTotalPlayTimes(), 2);
    const std::vector<ReportedScore> expected = {{std::string(kLeaderboardPlays), 2}};
    EXPECT_EQ(GameServices::ReportedScores(), expected);
}

TEST_F(GameDataTest, LeaderboardIdsHaveTheConsoleLength) {
    // Guards the id constants against a dropped or added character.
    EXPECT_EQ(kLeaderboardLevelsReached.size(), 18u);
    EXPECT_EQ(kLeaderboardPlays.size(), 18u);
}

TEST_F(GameDataTest, DefaultsBeforeAnyWrite) {
    // Vibration and the two consents are on until they are switched off; the other flags start
    // off.
    EXPECT_TRUE(GameData::GetVibrate());
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(GameData::GetGDPR_ADS());
    EXPECT_FALSE(GameData::GetGDPR_EUUser());
    EXPECT_FALSE(GameData::GetGDPR_Verify());
    EXPECT_FALSE(GameData::GetTurntablePlayed());
    EXPECT_FALSE(GameData::GetLoginAwardGet());
    EXPECT_FALSE(GameData::GetUserABTest());
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_EQ(GameData::GetLevelData(), "");
    // The getter gives this version although nothing is stored, so only HadSetABVersionBefore
    // tells whether it was ever written.
    EXPECT_EQ(GameData::GetABInitVersion(), "1.1.0");
    EXPECT_FALSE(GameData::HadSetABVersionBefore());
    // A missing login date reads as the epoch, which makes the first start count as a new day.
    EXPECT_EQ(GameData::GetLoginDate(), (GameDate{1970, 1, 1}));
}

TEST_F(GameDataTest, FlagsReadTrueOnlyWhenOne) {
    // Flags are stored as integers and compared with 1. A test for non-zero would read this 2 as
    // true.
    PlayerPrefs::SetInt(GameData::KEY_VIBRATE, 2);
    PlayerPrefs::SetInt(GameData::KEY_GDPR_EU_USER, 2);
    EXPECT_FALSE(GameData::GetVibrate());
    EXPECT_FALSE(GameData::GetGDPR_EUUser());
    GameData::SetGDPR_EUUser(1);
    EXPECT_TRUE(GameData::GetGDPR_EUUser());
}

TEST_F(GameDataTest, SkinAndThemeDefaultToTheCataloguesKeys) {
    EXPECT_EQ(GameData::GetSkinUse(), "");
    GameData::SetDefaultKeys([] { return std::string("Skin_0"); }, nullptr);
    // The null first argument must leave the skin provider from the call above in place; otherwise
    // the skin would fall back to an empty key again.
    GameData::SetDefaultKeys(nullptr, [] { return std::string("Theme_0"); });
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_0");
    EXPECT_EQ(GameData::GetThemeUse(), "Theme_0");
    GameData::SetSkinUse("Skin_4");
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_4");
}

TEST_F(GameDataTest, EachSkinOwnWriteAddsOneDataVersion) {
    // Each write of the owned skins adds one to the data version: two writes give 2, and one write
    // after setting it to 10 gives 11.
    GameData::SetSkinOwn("{}");
    GameData::SetSkinOwn("{\"a\":1}");
    EXPECT_EQ(GameData::GetDataVersion(), 2);
    GameData::SetDataVersion(10);
    GameData::SetSkinOwn("{\"a\":2}");
    EXPECT_EQ(GameData::GetDataVersion(), 11);
    EXPECT_EQ(GameData::GetSkinOwn(), "{\"a\":2}");
}

struct LoginCase {
    const char* name;
    // No value means the key is not stored at all, as on a first start.
    std::optional<std::string> storedLoginDate;
    std::string localNow;
    bool countsNewDay;
    // Left empty where no new day counts, since the stored date must then stay as it was.
    std::string todayText;
};

// A day counts as new when the year, the month or the day number is greater than the stored one,
// even if the whole date is earlier. From 2026-5-10 back to 2026-4-20 the day 20 exceeds 10, so it
// counts; from 2026-5-20 back to 2026-4-10 no field is greater, so it does not.
TEST_F(GameDataTest, LoginDayIsCountedFieldByField) {
    const std::vector<LoginCase> cases = {
        {"fresh store", std::nullopt, "2026-03-14T10:00:00+01:00", true, "2026-3-14"},
        {"next day", "2026-3-13", "2026-03-14T10:00:00+01:00", true, "2026-3-14"},
        {"month boundary", "2026-2-28", "2026-03-01T08:00:00+01:00", true, "2026-3-1"},
        {"year boundary", "2025-12-31", "2026-01-01T00:05:00+01:00", true, "2026-1-1"},
        {"no leading zeros", "2026-10-5", "2026-10-06T12:00:00+02:00", true, "2026-10-6"},
        {"local day, not the UTC one", "2026-3-13", "2026-03-14T23:30:00-05:00", true, "2026-3-14"},
        {"same day", "2026-3-14", "2026-03-14T22:00:00+01:00", false, ""},
        {"clock back within the month", "2026-3-20", "2026-03-14T10:00:00+01:00", false, ""},
        {"clock back, later month and later day", "2026-5-20", "2026-04-10T10:00:00+01:00", false, ""},
        {"clock back, later month but earlier day", "2026-5-10", "2026-04-20T10:00:00+01:00", true, "2026-4-20"},
    };
    for (const LoginCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one store, so each starts by clearing what the previous one left.
        PlayerPrefs::DeleteAll();
        if (test.storedLoginDate) PlayerPrefs::SetString(GameData::KEY_LOGIN_DATE, *test.storedLoginDate);
        // Starting from 4 days with the award already taken shows both effects of a new day: the
        // count goes to 5 and the award becomes available again. Otherwise both stay as they are.
        PlayerPrefs::SetInt(GameData::KEY_LOGIN_DAYS, 4);
        PlayerPrefs::SetInt(GameData::KEY_LOGIN_AWARD_GET, 1);
        SetLocalClock(test.localNow);

        GameData::SetLogin();

        EXPECT_EQ(GameData::GetLoginDays(), test.countsNewDay ? 5 : 4);
        EXPECT_EQ(GameData::GetLoginAwardGet(), !test.countsNewDay);
        const std::string expectedDate = test.countsNewDay ? test.todayText : test.storedLoginDate.value_or("");
        EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_LOGIN_DATE), expectedDate);
    }
}

// Walks one player through four starts: a second one on the same day changes nothing, and each
// later day adds exactly one.
TEST_F(GameDataTest, StartsOnTheSameDayCountOnceAndFirstLoginDateStays) {
    GameData::SetLogin();
    GameData::SetLoginAwardGet(true);
    SetLocalClock("2026-03-14T21:00:00+01:00");
    GameData::SetLogin();
    EXPECT_EQ(GameData::GetLoginDays(), 1);
    EXPECT_TRUE(GameData::GetLoginAwardGet());

    SetLocalClock("2026-03-15T09:00:00+01:00");
    GameData::SetLogin();
    EXPECT_EQ(GameData::GetLoginDays(), 2);
    EXPECT_FALSE(GameData::GetLoginAwardGet());

    // The gap of many months still adds only one day. The year alone is greater here, as both the
    // month and the day are lower than before.
    SetLocalClock("2027-01-02T09:00:00+01:00");
    GameData::SetLogin();
    EXPECT_EQ(GameData::GetLoginDays(), 3);
    EXPECT_EQ(GameData::GetLoginDate(), (GameDate{2027, 1, 2}));
    EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_LOGIN_DATE), "2026-3-14");
}

// The stored login date is already today, so SetLogin counts nothing and has only the missing
// first login date to write. That path has to save as well.
TEST_F(GameDataTest, FirstLoginDateWrittenOnAnAlreadyCountedDayIsSaved) {
    TempFolder folder;
    PrefStoreOpenResult opened = PrefStore::Open(folder.Path());
    PlayerPrefs::Attach(&opened.store);
    PlayerPrefs::SetString(GameData::KEY_LOGIN_DATE, "2026-3-14");
    // Leaves the store without pending changes, so an unsaved mark seen later can only come from
    // SetLogin.
    PlayerPrefs::Save();

    GameData::SetLogin();

    EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_LOGIN_DATE), "2026-3-14");
    EXPECT_FALSE(opened.store.HasUnsavedChanges());
}

TEST_F(GameDataTest, UnreadableLoginDateIsKeptAsideAndTheGameGoesOn) {
    // Covers text that is no date, a month and a day out of range, a day February lacks, a leading
    // minus and a fourth field.
    for (const std::string text : {"garbage", "2026-13-99", "2026-2-30", "-2026-1-1", "2026-1-1-1"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(GameData::KEY_LOGIN_DATE, text);
        // An unreadable date reads as the epoch, so SetLogin then counts today and overwrites it.
        // The old text is first copied to its own key so that it is not lost.
        EXPECT_EQ(GameData::GetLoginDate(), (GameDate{1970, 1, 1}));

        GameData::SetLogin();

        EXPECT_EQ(GameData::GetLoginDays(), 1);
        EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_LOGIN_DATE), "2026-3-14");
        EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_LOGIN_DATE_UNREADABLE), text);
    }
    // An empty text holds nothing to keep.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(GameData::KEY_LOGIN_DATE, "");
    GameData::SetLogin();
    EXPECT_EQ(GameData::GetLoginDays(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::KEY_LOGIN_DATE_UNREADABLE));
}

// Leading zeros are accepted, while signs, spaces and missing fields are not. The day is checked
// against the real month length, so February 29 passes for 2024 and fails for 2026.
TEST(GameDateTest, ParsesOnlyRealDaysOfThreeDecimalFields) {
    const std::vector<std::pair<std::string, std::optional<GameDate>>> cases = {
        {"2026-10-6", GameDate{2026, 10, 6}},
        {"2026-06-05", GameDate{2026, 6, 5}},
        {"2024-2-29", GameDate{2024, 2, 29}},
        {"1970-1-1", GameDate{1970, 1, 1}},
        {"2026-2-29", std::nullopt},
        {"2026-0-1", std::nullopt},
        {"2026-4-31", std::nullopt},
        {"2026-1", std::nullopt},
        {"2026--1", std::nullopt},
        {" 2026-1-1", std::nullopt},
        {"2026-1-1 ", std::nullopt},
        {"+2026-1-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(GameDate::Parse(text), expected) << '"' << text << '"';
    // Text is written without leading zeros, so "2026-01-02" would parse but come back as
    // "2026-1-2".
    EXPECT_EQ((GameDate{2026, 1, 2}).ToText(), "2026-1-2");
}

// Runs the grouping steps in the order they depend on: the version is written first, unless the
// install flag is already 1, and InitABType decides last.
void RunStartupGrouping() {
    if (PlayerPrefs::GetInt("_BM_INSTALL") != 1) GameData::SetABInitVersion();
    GameData::SetUserABTest(true);
    GameData::InitABType();
}

TEST_F(GameDataTest, ABVersionOfNewAndOlderInstallations) {
    EXPECT_EQ(GameData::DEFAULT_AB_VERSION, 1100);

    RunStartupGrouping();
    // With no install flag, the version gets written and the player lands in the default group.
    EXPECT_EQ(GameData::Version_ABTest, "1100");
    EXPECT_EQ(GameData::ABGameType, GameData::GameModeType::Mode_Default);
    EXPECT_TRUE(GameData::HadSetABVersionBefore());

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("_BM_INSTALL", 1);
    RunStartupGrouping();
    // With the flag set, no version is written, and that absence puts the player in the older
    // group.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::KEY_AB_INIT_VERSION));
    EXPECT_EQ(GameData::Version_ABTest, "1101");
    EXPECT_EQ(GameData::ABGameType, GameData::GameModeType::Mode_OldUser);

    PlayerPrefs::DeleteAll();
    // A version that is stored but older than the default also leads to the older group.
    PlayerPrefs::SetString(GameData::KEY_AB_INIT_VERSION, "1.0.0");
    GameData::SetUserABTest(true);
    GameData::InitABType();
    EXPECT_EQ(GameData::Version_ABTest, "1101");

    GameData::SetUserABTest(false);
    // With the test switched off, the same stored version gives the default group again.
    GameData::InitABType();
    EXPECT_EQ(GameData::Version_ABTest, "1100");

    // Sets the group directly; InitABType does not have to run for the version text to follow.
    GameData::SetTestModeABType(GameData::GameModeType::Mode_OldUser);
    EXPECT_EQ(GameData::Version_ABTest, "1101");
}

struct ConsentCase {
    int euUser;
    bool analytics;
    bool ads;
    bool attributionStopped;
    // No value means that no consent was passed on to the ads side at all.
    std::optional<bool> adsConsentPassed;
};

// Outside the region, even two refusals change nothing. Inside it, refusing analytics stops
// attribution, and the ads choice is passed on whether it is yes or no.
TEST_F(GameDataTest, ConsentReachesTheServicesOnlyInTheConsentRegion) {
    const std::vector<ConsentCase> cases = {
        {0, false, false, false, std::nullopt},
        {1, true, true, false, true},
        {1, false, true, true, true},
        {1, true, false, false, false},
    };
    for (const ConsentCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.euUser << test.analytics << test.ads);
        // The stopped state is static and would carry over: the third case stops attribution, and
        // the fourth expects it to be running.
        tw::test::ResetGameState();
        tw::test::FakeBridge bridge;
        GameData::SetGDPR_EUUser(test.euUser);
        GameData::SetGDPR_Analytics(test.analytics);
        GameData::SetGDPR_ADS(test.ads);

        GameData::InitGDPRState();

        EXPECT_EQ(AttributionEventHelper::IsStopped(), test.attributionStopped);
        EXPECT_EQ(QXUtils::GDPRAdsConsent(), test.adsConsentPassed);
    }
}

// Runs each setter on a store on disk and checks right after it that nothing is left unsaved, then
// reopens the folder and reads everything back. The written values differ from the defaults, such
// as false for vibration, so a lost write cannot pass unnoticed.
TEST_F(GameDataTest, EverySetterIsDurableAndReadsBackAfterReopening) {
    TempFolder folder;
    {
        PrefStoreOpenResult opened = PrefStore::Open(folder.Path());
        ASSERT_FALSE(opened.message) << *opened.message;
        PlayerPrefs::Attach(&opened.store);
        // The order matters for the login entries: SetLogin counts a new day and clears the award
        // flag, so SetLoginAwardGet has to come after it.
        const std::vector<std::pair<const char*, std::function<void()>>> setters = {
            {"SetCoin", [] { GameData::SetCoin(120, std::nullopt, true); }},
            {"SetOwnKey", [] { GameData::SetOwnKey(2); }},
            {"SetLevelIndex", [] { GameData::SetLevelIndex(20); }},
            {"SetLevelLastPlay", [] { GameData::SetLevelLastPlay(19); }},
            {"SetLevelData", [] { GameData::SetLevelData("[1,2]"); }},
            {"SetSkinUse", [] { GameData::SetSkinUse("Skin_3"); }},
            {"SetSkinOwn", [] { GameData::SetSkinOwn("{\"own\":[3]}"); }},
            {"SetThemeData", [] { GameData::SetThemeData("{\"t\":1}"); }},
            {"SetThemeUse", [] { GameData::SetThemeUse("Theme_2"); }},
            {"SetTurntablePlayed", [] { GameData::SetTurntablePlayed(1); }},
            {"SetVibrate", [] { GameData::SetVibrate(false); }},
            {"SetLogin", [] { GameData::SetLogin(); }},
            {"SetLoginAwardGet", [] { GameData::SetLoginAwardGet(true); }},
            {"SetLoginAwardIndex", [] { GameData::SetLoginAwardIndex(); }},
            {"AddTotalPlayTimes", [] { GameData::AddTotalPlayTimes(); }},
            {"AddBMBackgroundPlay", [] { GameData::AddBMBackgroundPlay(false); }},
            {"SetGDPR_EUUser", [] { GameData::SetGDPR_EUUser(1); }},
            {"SetGDPR_Verify", [] { GameData::SetGDPR_Verify(true); }},
            {"SetGDPR_Analytics", [] { GameData::SetGDPR_Analytics(false); }},
            {"SetGDPR_ADS", [] { GameData::SetGDPR_ADS(false); }},
            {"SetUserABTest", [] { GameData::SetUserABTest(true); }},
            {"SetABInitVersion", [] { GameData::SetABInitVersion(); }},
            {"Track_AF_WatchVideoTimes", [] { GameData::Track_AF_WatchVideoTimes(); }},
        };
        for (const auto& [name, set] : setters) {
            set();
            // Checked after every call, so the message names the setter that failed to save; a
            // later save would hide it.
            EXPECT_FALSE(opened.store.HasUnsavedChanges()) << name << " left its write unsaved";
        }
        // The store on disk is destroyed at the end of this block, so PlayerPrefs must stop
        // pointing to it first.
        PlayerPrefs::Attach(&m_store);
    }

    PrefStoreOpenResult reopened = PrefStore::Open(folder.Path());
    PlayerPrefs::Attach(&reopened.store);
    EXPECT_EQ(GameData::GetCoin(), 120);
    EXPECT_EQ(GameData::GetOwnKey(), 2);
    EXPECT_EQ(GameData::GetLevelIndex(), 20);
    EXPECT_EQ(GameData::GetLevelLastPlay(), 19);
    EXPECT_EQ(GameData::GetLevelData(), "[1,2]");
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_3");
    EXPECT_EQ(GameData::GetSkinOwn(), "{\"own\":[3]}");
    // The data version was never set directly; the single SetSkinOwn call raised it from 0 to 1.
    EXPECT_EQ(GameData::GetDataVersion(), 1);
    EXPECT_EQ(GameData::GetThemeData(), "{\"t\":1}");
    EXPECT_EQ(GameData::GetThemeUse(), "Theme_2");
    EXPECT_TRUE(GameData::GetTurntablePlayed());
    EXPECT_FALSE(GameData::GetVibrate());
    EXPECT_EQ(GameData::GetLoginDate(), (GameDate{2026, 3, 14}));
    EXPECT_EQ(GameData::GetLoginDays(), 1);
    EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_LOGIN_DATE), "2026-3-14");
    EXPECT_TRUE(GameData::GetLoginAwardGet());
    EXPECT_EQ(GameData::GetLoginAwardIndex(), 1);
    EXPECT_EQ(GameData::GetTotalPlayTimes(), 1);
    EXPECT_EQ(GameData::GetBMBackgroundPlay(), 1);
    EXPECT_TRUE(GameData::GetGDPR_EUUser());
    EXPECT_TRUE(GameData::GetGDPR_Verify());
    EXPECT_FALSE(GameData::GetGDPR_Analytics());
    EXPECT_FALSE(GameData::GetGDPR_ADS());
    EXPECT_TRUE(GameData::GetUserABTest());
    EXPECT_TRUE(GameData::HadSetABVersionBefore());
    EXPECT_EQ(PlayerPrefs::GetInt(GameData::KEY_WATCH_VIDEO_TIMES), 1);
    // Level 21 passed the first level milestone on the way.
    EXPECT_EQ(PlayerPrefs::GetInt("lvl16_achieved"), 1);

    // With true, the counter goes back to 0 instead of rising, as it did from 0 to 1 with false.
    GameData::AddBMBackgroundPlay(true);
    EXPECT_EQ(GameData::GetBMBackgroundPlay(), 0);
    // Points PlayerPrefs back to the fixture's store before the reopened one is destroyed.
    PlayerPrefs::Attach(&m_store);
}

}  // namespace
}  // namespace tw::game
