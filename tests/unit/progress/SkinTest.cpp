/*
 * Tests the ball's skins: granting, trials that run out, buying with coins, the saved ownership
 * text and the catalogue that lists what exists. The fixture supplies a small catalogue, a movable
 * clock, a fixed random seed and an empty store, so prices, expiry times and draws are known in
 * advance. Grants and purchases change the manager's records, save them through GameData, put the
 * skin on and notify listeners. Memory and store can differ, since dropping a lapsed trial does
 * not save, and the tests therefore look at both. The plain tests at the end need no fixture and
 * handle the resource root themselves where they load a catalogue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/progress/SkinOwn.h"
#include "game/progress/SkinSetting.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

constexpr std::int64_t kNow = 1767225600;  // 2026-01-01T00:00:00Z
// In seconds, the unit in which a trial's length is passed and its expiry time is stored.
constexpr int kDay = 86400;

/// A small catalogue: one Free default, three diamond skins and a dear one on two
/// Buy pages, and a key-chest skin.
constexpr const char* kCatalogue = R"({
  "DefaultSkin": "Free_A",
  "pages": [
    {"pageType": "Buy", "title": "1", "value": 150, "skins": [
      {"Key": "Free_A", "ShopType": "Free"},
      {"Key": "Coin_A", "ShopType": "Coin", "Price": 100},
      {"Key": "Coin_B", "ShopType": "Coin", "Price": 200},
      {"Key": "Coin_C", "ShopType": "Coin", "Price": 300}
    ]},
    {"pageType": "Buy", "title": "2", "value": 500, "skins": [
      {"Key": "Coin_D", "ShopType": "Coin", "Price": 800}
    ]},
    {"pageType": "Key", "title": "3", "skins": [
      {"Key": "Key_A", "ShopType": "Key"}
    ]}
  ]
})";

/// Fresh preferences, a fixed clock, the small catalogue and a manager per test.
class SkinTest : public ::testing::Test {
protected:
    // Order matters here: the small catalogue has to be in place before the default skin key is
    // registered, so that a fresh store answers with Free_A.
    void SetUp() override {
        PlayerPrefs::Attach(&m_store);
        m_previousRoot = Resources::root();
        m_folder.Write("Skin Setting.json", kCatalogue);
        UseAssets(m_folder.path());
        // The clock starts at kNow and moves by the seconds the callback returns, so a test lets
        // time pass by setting m_elapsed. The offset of 0 makes local time equal to UTC.
        WallClock::Set(
            WallClock::TimePoint(std::chrono::seconds(kNow)), [this] { return m_elapsed; }, 0);
        SkinManager::RegisterDefaultSkinKey();
        // A fixed seed makes the random purchases draw the same skins on each run.
        Random::Seed(7);
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "warning") m_log.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink and the clock's callback both capture the fixture, so both are taken away here,
        // before it is destroyed.
        Log::SetSink(nullptr);
        WallClock::UseSystemClock();
        UseAssets(m_previousRoot);
        PlayerPrefs::Attach(nullptr);
    }
    static void UseAssets(const std::string& folder) {
        // Loaded settings are dropped first, or the catalogue from the old folder could go on
        // answering.
        Resources::UnloadAll();
        Resources::SetRoot(folder);
    }
    // A reference cannot stand for "not found", so an unknown key throws, which GoogleTest reports
    // as a failure of the test.
    const SkinConfig& Skin(std::string_view key) const {
        const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
        if (!skin) throw std::runtime_error("no skin " + std::string(key));
        return *skin;
    }
    // Page 0 sells at 150, page 1 at 500, and page 2 holds the key-chest skin. An index past the
    // end throws.
    const SkinPageConfig& Page(size_t index) const { return SkinSetting::Instance().pages.at(index); }
    // Turning the pointer into an optional copy lets a missing record be compared like any other
    // value, and the copy stays valid when the manager's records change.
    std::optional<SkinData> Record(std::string_view key) const {
        const SkinData* record = m_manager.GetSkinData(key);
        return record ? std::optional<SkinData>(*record) : std::nullopt;
    }
    /// The records as the store holds them.
    std::vector<SkinData> SavedRecords() const {
        // Text that cannot be read comes back as an empty list, so a comparison with existing
        // records fails instead of crashing.
        std::optional<SkinOwn> saved = SkinOwn::FromJson(GameData::GetSkinOwn());
        return saved ? saved->Dic_Skin() : std::vector<SkinData>{};
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_store = PrefStore::InMemory();
    tw::test::TemporaryFolder m_folder{"tw-skin"};
    std::string m_previousRoot;
    double m_elapsed = 0.0;
    std::vector<std::string> m_log;
    SkinManager m_manager;
};

// A trial adds its length to the time still left: an expiry of kNow + 100 becomes kNow + 100 +
// 86400. A grant for good replaces a trial and sets the value to 0, while a trial given on a
// permanent skin leaves the record as it is. That last grant still puts the skin on and saves.
// Free and unknown skins change nothing.
TEST_F(SkinTest, GrantsFollowTheOwnershipRules) {
    struct Case {
        const char* name;
        std::optional<SkinData> before;
        ESkinLimitType type;
        const char* key;
        std::optional<SkinData> after;
        bool granted;  ///< put on and saved
    };
    const Case cases[] = {
        {"free skin", std::nullopt, ESkinLimitType::Own, "Free_A", std::nullopt, false},
        {"unknown skin", std::nullopt, ESkinLimitType::Own, "Nope", std::nullopt, false},
        {"new for good", std::nullopt, ESkinLimitType::Own, "Coin_A", SkinData{ESkinLimitType::Own, "Coin_A", 0}, true},
        {"new trial", std::nullopt, ESkinLimitType::Time, "Coin_A",
         SkinData{ESkinLimitType::Time, "Coin_A", kNow + kDay}, true},
        {"trial extended", SkinData{ESkinLimitType::Time, "Coin_A", kNow + 100}, ESkinLimitType::Time, "Coin_A",
         SkinData{ESkinLimitType::Time, "Coin_A", kNow + 100 + kDay}, true},
        {"trial made permanent", SkinData{ESkinLimitType::Time, "Coin_A", kNow + 100}, ESkinLimitType::Own, "Coin_A",
         SkinData{ESkinLimitType::Own, "Coin_A", 0}, true},
        {"trial on a permanent skin", SkinData{ESkinLimitType::Own, "Coin_A", 0}, ESkinLimitType::Time, "Coin_A",
         SkinData{ESkinLimitType::Own, "Coin_A", 0}, true},
        // A trial that ran out but was not dropped yet gives the full time from now.
        {"trial on a lapsed trial", SkinData{ESkinLimitType::Time, "Coin_A", kNow - 500}, ESkinLimitType::Time,
         "Coin_A", SkinData{ESkinLimitType::Time, "Coin_A", kNow + kDay}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // Emptying the preferences does not touch the records in memory, so these are replaced as
        // well.
        m_manager.m_SkinOwn = SkinOwn();
        if (c.before) m_manager.m_SkinOwn.Set(*c.before);
        // Another skin is worn beforehand, so a refused grant shows by leaving Coin_B on.
        GameData::SetSkinUse("Coin_B");
        // Read after the setup, so that the difference below comes from the grant alone. A grant
        // raises the version by exactly one, though it stores both the records and the worn skin.
        const int version = GameData::GetDataVersion();

        // A length is passed for permanent grants too and has to be ignored there: their expected
        // value is 0.
        m_manager.AddSkin(c.type, c.key, kDay, ESkinUnlockTypeBM::None, 0);

        EXPECT_EQ(Record(c.key), c.after);
        EXPECT_EQ(GameData::GetSkinUse(), c.granted ? c.key : "Coin_B");
        EXPECT_EQ(GameData::GetDataVersion(), version + (c.granted ? 1 : 0));
        if (c.granted) {
            EXPECT_EQ(SavedRecords(), m_manager.m_SkinOwn.Dic_Skin());
        }
    }
}

// Three grants show which listener hears what. Coin_A from the turntable reaches both. Key_A comes
// with the unlock type None, so it is announced but not tracked. Free_A is refused and reaches
// neither, in spite of its unlock type.
TEST_F(SkinTest, GrantTellsTheBallAndTheTracking) {
    GameData::SetCoin(40, std::nullopt, false);
    std::vector<std::string> added;
    std::vector<GetSkinReport> reports;
    Subscription addedListener =
        SkinManager::OnSkinAdded.Subscribe([&](const std::string& key) { added.push_back(key); });
    Subscription reportListener =
        SkinManager::OnGetSkinTracked.Subscribe([&](const GetSkinReport& report) { reports.push_back(report); });

    m_manager.AddSkin(ESkinLimitType::Time, "Coin_A", kDay, ESkinUnlockTypeBM::Turntable, 0);
    m_manager.AddSkin(ESkinLimitType::Own, "Key_A", 0, ESkinUnlockTypeBM::None, 0);
    m_manager.AddSkin(ESkinLimitType::Own, "Free_A", 0, ESkinUnlockTypeBM::Login, 0);

    // The events belong to the class and not to this test, and the listeners write to local
    // vectors, so they are ended explicitly once the grants are done.
    addedListener.End();
    reportListener.End();
    EXPECT_EQ(added, (std::vector<std::string>{"Coin_A", "Key_A"}));
    // Owned: the new record plus the one Free skin.
    EXPECT_EQ(reports, (std::vector<GetSkinReport>{{ESkinUnlockTypeBM::Turntable, "Coin_A", 2, 40, 0}}));
}

// A trial lasts while its expiry lies after the present second; at exactly kNow it has already run
// out. The default is put on only when the dropped skin was the one being worn, so Coin_B stays on
// in the last case.
TEST_F(SkinTest, ExpiredTrialsAreDroppedAndTheDefaultPutBack) {
    struct Case {
        const char* name;
        std::int64_t expiresIn;
        const char* worn;
        bool dropped;
        const char* wornAfter;
    };
    const Case cases[] = {
        {"running trial", 1, "Coin_A", false, "Coin_A"},
        {"expires this second", 0, "Coin_A", true, "Free_A"},
        {"expired", -1, "Coin_A", true, "Free_A"},
        {"expired, another worn", -1, "Coin_B", true, "Coin_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        m_manager.m_SkinOwn = SkinOwn();
        // A permanent record holds the value 0, which would be long past if it were read as an
        // expiry time. The check therefore has to look at the type first.
        m_manager.m_SkinOwn.Set({ESkinLimitType::Own, "Coin_B", 0});
        m_manager.m_SkinOwn.Set({ESkinLimitType::Time, "Coin_A", kNow + c.expiresIn});
        GameData::SetSkinUse(c.worn);

        m_manager.CheckLimitSkin();

        EXPECT_EQ(m_manager.GetSkinData("Coin_A") == nullptr, c.dropped);
        EXPECT_NE(m_manager.GetSkinData("Coin_B"), nullptr) << "permanent skins never expire";
        EXPECT_EQ(GameData::GetSkinUse(), c.wornAfter);
    }
}

// The trial is granted for 60 seconds: it is still there at 59 and gone at 60. Dropping it changes
// the records in memory and the worn skin, but the saved text keeps the record until something
// else saves.
TEST_F(SkinTest, ATrialRunsOutWithTheClockAndItsRemovalWaitsForTheNextSave) {
    m_manager.AddSkin(ESkinLimitType::Time, "Coin_A", 60, ESkinUnlockTypeBM::Turntable, 0);
    ASSERT_EQ(GameData::GetSkinUse(), "Coin_A");
    EXPECT_TRUE(m_manager.CheckUseSkinIsLimited());

    m_elapsed = 59;
    m_manager.CheckLimitSkin();
    EXPECT_NE(m_manager.GetSkinData("Coin_A"), nullptr);

    m_elapsed = 60;
    m_manager.CheckLimitSkin();
    EXPECT_EQ(m_manager.GetSkinData("Coin_A"), nullptr);
    EXPECT_EQ(GameData::GetSkinUse(), "Free_A");
    EXPECT_FALSE(m_manager.CheckUseSkinIsLimited());
    EXPECT_EQ(SavedRecords().size(), 1u) << "the check alone does not save";

    // A new manager reads the stale record back from the store, and its own check has to drop it
    // again. What remains to be counted is the Free skin.
    SkinManager reloaded;
    reloaded.Load();
    reloaded.CheckLimitSkin();
    EXPECT_EQ(reloaded.GetOwnSkinNum(), 1);
}

// Free skins are owned without a record, so the count is 1 while the manager's records are empty.
TEST_F(SkinTest, DefaultSkinAndCountsOnAFreshInstallation) {
    EXPECT_EQ(GameData::GetSkinUse(), "Free_A");
    EXPECT_EQ(SkinManager::GetSkinFreeNum(), 1);
    EXPECT_EQ(m_manager.GetOwnSkinNum(), 1);
    EXPECT_TRUE(m_manager.CheckOwnSkin(Skin("Free_A")));
    EXPECT_FALSE(m_manager.CheckOwnSkin(Skin("Coin_A")));
    EXPECT_FALSE(m_manager.CheckUseSkinIsLimited());

    SkinManager::SetToDefaultSkinUse();
    // Reading the worn skin falls back to the registered default, so no key is needed in the store
    // until another skin is put on.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::KEY_SKIN_USE)) << "nothing to write when the default is worn";
    GameData::SetSkinUse("Coin_C");
    // A worn skin with neither a permanent record nor Free status counts as limited, the same
    // answer as for a running trial.
    EXPECT_TRUE(m_manager.CheckUseSkinIsLimited()) << "worn without a record";
    SkinManager::SetToDefaultSkinUse();
    EXPECT_EQ(GameData::GetSkinUse(), "Free_A");
}

TEST_F(SkinTest, ManagerRegistersAndLoadsWhenCreated) {
    // The text is stored before the component is added, because the manager loads as part of its
    // creation.
    GameData::SetSkinOwn(R"({"ownSkins":[{"LimitType":0,"Key":"Coin_B","Value":0}]})");
    Runtime runtime;
    GameObject& app = runtime.world().CreateObject("App");
    SkinManager& manager = app.AddComponent<SkinManager>();
    EXPECT_EQ(SkinManager::Instance, &manager);
    EXPECT_TRUE(manager.CheckOwnSkin(Skin("Coin_B")));
    // Neither app nor manager may be used after this call; what is checked is that the static
    // pointer was cleared.
    runtime.world().DestroyImmediate(app);
    EXPECT_EQ(SkinManager::Instance, nullptr);
}

// Coin_A costs 100, so 99 coins are refused and 100 leave nothing. A trial does not count as
// owned: it is bought at the full price and becomes permanent, leaving 50 of 150. Skins of type
// Key or Free and unknown keys are not for sale, however many coins there are. A refusal leaves
// coins, record and tracking untouched.
TEST_F(SkinTest, DirectPurchase) {
    struct Case {
        const char* name;
        const char* key;
        int coins;
        std::optional<SkinData> before;
        ESkinBuyResult result;
        int coinsAfter;
    };
    const Case cases[] = {
        {"not enough", "Coin_A", 99, std::nullopt, ESkinBuyResult::NotEnoughCoin, 99},
        {"just enough", "Coin_A", 100, std::nullopt, ESkinBuyResult::Bought, 0},
        {"on trial", "Coin_A", 150, SkinData{ESkinLimitType::Time, "Coin_A", kNow + 10}, ESkinBuyResult::Bought, 50},
        {"owned for good", "Coin_A", 150, SkinData{ESkinLimitType::Own, "Coin_A", 0}, ESkinBuyResult::AlreadyOwned,
         150},
        {"key-chest skin", "Key_A", 150, std::nullopt, ESkinBuyResult::NotForSale, 150},
        {"free skin", "Free_A", 150, std::nullopt, ESkinBuyResult::NotForSale, 150},
        {"unknown skin", "Nope", 150, std::nullopt, ESkinBuyResult::NotForSale, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        m_manager.m_SkinOwn = SkinOwn();
        if (c.before) m_manager.m_SkinOwn.Set(*c.before);
        GameData::SetCoin(c.coins, std::nullopt, false);
        // List and listener are made anew for each case, so a report from one purchase cannot be
        // counted in the next.
        std::vector<GetSkinReport> reports;
        Subscription listening =
            SkinManager::OnGetSkinTracked.Subscribe([&](const GetSkinReport& r) { reports.push_back(r); });

        EXPECT_EQ(m_manager.BuySkin(c.key), c.result);

        listening.End();
        EXPECT_EQ(GameData::GetCoin(), c.coinsAfter);
        if (c.result == ESkinBuyResult::Bought) {
            EXPECT_EQ(Record(c.key), (SkinData{ESkinLimitType::Own, c.key, 0}));
            EXPECT_EQ(GameData::GetSkinUse(), c.key);
            // Reading the first element below is valid only once the size is known to be 1.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].unlock, ESkinUnlockTypeBM::CoinBuy);
            EXPECT_EQ(reports[0].useCoin, 100);
            // The report carries the balance after payment, so the coins have to be taken before
            // the report is sent.
            EXPECT_EQ(reports[0].coin, c.coinsAfter);
        } else {
            EXPECT_EQ(Record(c.key), c.before);
            EXPECT_TRUE(reports.empty());
        }
    }
}

// The page asks 150 whichever skin is drawn, so 149 coins fail and 400 leave 250. Skins on trial
// are left out of the draw, unlike in a direct purchase, which turns a trial into a permanent
// skin.
TEST_F(SkinTest, RandomPurchaseDrawsOnlyUnownedSkinsAndChargesThePagePrice) {
    // Coin_A is owned and Coin_B on trial: only Coin_C can be drawn.
    m_manager.m_SkinOwn.Set({ESkinLimitType::Own, "Coin_A", 0});
    m_manager.m_SkinOwn.Set({ESkinLimitType::Time, "Coin_B", kNow + 10});
    GameData::SetCoin(149, std::nullopt, false);
    EXPECT_EQ(m_manager.BuyRandomSkin(Page(0)).result, ESkinBuyResult::NotEnoughCoin);
    EXPECT_EQ(GameData::GetCoin(), 149);

    GameData::SetCoin(400, std::nullopt, false);
    const SkinRandomPurchase bought = m_manager.BuyRandomSkin(Page(0));
    // The skin pointer is read only after the purchase is known to have succeeded.
    ASSERT_EQ(bought.result, ESkinBuyResult::Bought);
    EXPECT_EQ(bought.skin->Key, "Coin_C");
    EXPECT_EQ(GameData::GetCoin(), 250) << "the page's price, not the skin's 300";
    EXPECT_EQ(Record("Coin_C"), (SkinData{ESkinLimitType::Own, "Coin_C", 0}));
    EXPECT_EQ(Record("Coin_B"), (SkinData{ESkinLimitType::Time, "Coin_B", kNow + 10}));

    // Coin_A and Coin_C are owned by now and Coin_B is still on trial, which leaves no candidate.
    // The answer is AlreadyOwned even though one of the skins is not owned for good.
    EXPECT_EQ(m_manager.BuyRandomSkin(Page(0)).result, ESkinBuyResult::AlreadyOwned);
    EXPECT_EQ(GameData::GetCoin(), 250) << "nothing left to draw costs nothing";
    // Page 2 is a Key page, and such pages take no coins.
    EXPECT_EQ(m_manager.BuyRandomSkin(Page(2)).result, ESkinBuyResult::NotForSale);
}

// Three candidates over 300 rounds should win about 100 times each. The bound of 70 leaves room
// for ordinary scatter, with a standard deviation of roughly 8, but catches a draw that clearly
// favours one skin.
TEST_F(SkinTest, RandomPurchaseChoosesUniformly) {
    std::map<std::string, int> wins;
    for (int round = 0; round < 300; ++round) {
        // Records and coins are reset in each round; otherwise the skin just won would drop out of
        // the next draw and the price could not be paid again.
        m_manager.m_SkinOwn = SkinOwn();
        GameData::SetCoin(150, std::nullopt, false);
        const SkinRandomPurchase bought = m_manager.BuyRandomSkin(Page(0));
        ASSERT_EQ(bought.result, ESkinBuyResult::Bought);
        ++wins[bought.skin->Key];
    }
    // Three different winners also mean that Free_A was not drawn alongside the Coin skins.
    ASSERT_EQ(wins.size(), 3u);
    for (const auto& [key, count] : wins) EXPECT_GT(count, 70) << key;
}

// The text is compact, with the fields in the order LimitType, Key, Value. LimitType is written as
// a number, 0 for Own and 1 for Time, so reordering that enumeration would change the meaning of
// existing saves. Records keep the order in which they were set, which is why Skin_03 comes last.
TEST(SkinOwnFormat, WritesTheExactSavedText) {
    SkinOwn own;
    EXPECT_EQ(own.ToJson(), R"({"ownSkins":[]})");
    own.Set({ESkinLimitType::Own, "Skin_07", 0});
    own.Set({ESkinLimitType::Time, "Skin_12", 1767225600});
    own.Set({ESkinLimitType::Own, "Skin_03", 0});
    const std::string text = own.ToJson();
    EXPECT_EQ(
        text,
        R"({"ownSkins":[{"LimitType":0,"Key":"Skin_07","Value":0},{"LimitType":1,"Key":"Skin_12","Value":1767225600},)"
        R"({"LimitType":0,"Key":"Skin_03","Value":0}]})");
    EXPECT_EQ(own.ownSkins, own.Dic_Skin()) << "the saved form is rebuilt before saving";

    const std::optional<SkinOwn> read = SkinOwn::FromJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Dic_Skin(), own.Dic_Skin());
}

TEST(SkinOwnFormat, RoundTripsUnusualKeysAndValues) {
    SkinOwn own;
    own.Set({ESkinLimitType::Time, "quote\" back\\ line\n tab\t bell\x07 \xC3\xA9", INT64_MAX});
    own.Set({ESkinLimitType::Time, "", -5});
    const std::string text = own.ToJson();
    EXPECT_NE(text.find(R"("quote\" back\\ line\n tab\t bell\u0007 )"), std::string::npos) << text;
    const std::optional<SkinOwn> read = SkinOwn::FromJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Dic_Skin(), own.Dic_Skin());
}

// Missing members take defaults, Own for the type and 0 for the value, and unknown members such as
// Extra are skipped, so a save with additional fields stays readable. One bad record refuses the
// whole text: a type of 2, a string for a number or a fraction. 18446744073709551615 is 2 to the
// power of 64 minus 1 and does not fit a signed 64-bit value.
TEST(SkinOwnFormat, ReadsSavedTexts) {
    using Records = std::vector<SkinData>;
    constexpr auto Own = ESkinLimitType::Own;
    constexpr auto Time = ESkinLimitType::Time;
    struct Case {
        const char* text;
        std::optional<Records> records;  ///< nullopt: unreadable
    };
    const Case cases[] = {
        {"", Records{}},
        {" \n", Records{}},
        {"{}", Records{}},
        {R"({"ownSkins":null})", Records{}},
        {R"( { "ownSkins" : [ { "Key" : "A" } ] } )", Records{{Own, "A", 0}}},
        // Two records of one key: the later one counts, where the first stood.
        {R"({"ownSkins":[{"LimitType":1,"Key":"A","Value":5},{"LimitType":0,"Key":"B","Value":0},)"
         R"({"LimitType":0,"Key":"A","Value":0}]})",
         Records{{Own, "A", 0}, {Own, "B", 0}}},
        // A member named twice in one record: the last one counts.
        {R"({"ownSkins":[{"LimitType":0,"Key":"A","Value":0,"LimitType":1,"Value":9}]})", Records{{Time, "A", 9}}},
        {R"({"ownSkins":[{"LimitType":0,"Key":"A","Value":0,"Extra":true}],"Later":1})", Records{{Own, "A", 0}}},
        {"not json", std::nullopt},
        {"[]", std::nullopt},
        {R"("ownSkins")", std::nullopt},
        {R"({"ownSkins":{}})", std::nullopt},
        {R"({"ownSkins":[1]})", std::nullopt},
        {R"({"ownSkins":[{"LimitType":2,"Key":"A"}]})", std::nullopt},
        {R"({"ownSkins":[{"LimitType":"1","Key":"A"}]})", std::nullopt},
        {R"({"ownSkins":[{"Key":3}]})", std::nullopt},
        {R"({"ownSkins":[{"Key":"A","Value":1.5}]})", std::nullopt},
        {R"({"ownSkins":[{"Key":"A","Value":18446744073709551615}]})", std::nullopt},
        {R"({"ownSkins":[{"LimitType":0,"Key":"A")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<SkinOwn> read = SkinOwn::FromJson(c.text);
        // Once both sides agree on whether there is a result, the two dereferences below are
        // valid.
        ASSERT_EQ(read.has_value(), c.records.has_value());
        if (read) {
            EXPECT_EQ(read->Dic_Skin(), *c.records);
        }
    }
}

// A damaged text leaves the manager with no records, so the count falls back to the Free skin. The
// text is copied to KEY_UNREADABLE, and the warning names that key so the copy can be found.
TEST_F(SkinTest, UnreadableOwnershipIsKeptAsideAndTheGameGoesOn) {
    const std::string damaged = R"({"ownSkins":[{"LimitType":0,"Key":"Coin_B")";
    GameData::SetSkinOwn(damaged);
    m_manager.Load();
    EXPECT_EQ(m_manager.GetOwnSkinNum(), 1) << "the defaults: only the Free skin";
    EXPECT_EQ(PlayerPrefs::GetString(SkinOwn::KEY_UNREADABLE), damaged);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find(SkinOwn::KEY_UNREADABLE), std::string::npos) << m_log[0];

    // Loading again before any save keeps the same text aside once.
    m_manager.Load();
    EXPECT_EQ(PlayerPrefs::GetString(SkinOwn::KEY_UNREADABLE), damaged);

    // This save replaces the damaged text under its usual key, after which the copy is the last
    // trace of the old records.
    m_manager.AddSkin(ESkinLimitType::Own, "Coin_A", 0, ESkinUnlockTypeBM::None, 0);
    EXPECT_EQ(GameData::GetSkinOwn(), R"({"ownSkins":[{"LimitType":0,"Key":"Coin_A","Value":0}]})");
    EXPECT_EQ(PlayerPrefs::GetString(SkinOwn::KEY_UNREADABLE), damaged) << "the save leaves the old text alone";

    // A later unreadable text does not push out the first one.
    GameData::SetSkinOwn("also broken");
    // The place for unreadable text holds one entry and keeps the first, so the text from before
    // the failure is not lost to a later one.
    m_manager.Load();
    EXPECT_EQ(PlayerPrefs::GetString(SkinOwn::KEY_UNREADABLE), damaged);
}

// The reader refuses a catalogue as a whole and says why. Matching part of the message ties each
// refusal to its intended cause. Unlike the ownership text, which skips unknown members, the
// catalogue is strict about them, so a slip such as Prise for Price is caught at loading and does
// not leave a price at its default.
TEST(SkinCatalogue, ReaderRejectsCataloguesThatCannotWork) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  ///< part of the message
    };
    const Case cases[] = {
        {"duplicate key",
         R"({"DefaultSkin":"A","pages":[{"skins":[{"Key":"A","ShopType":"Free"}]},{"skins":[{"Key":"A"}]}]})",
         "used twice"},
        {"default not Free", R"({"DefaultSkin":"A","pages":[{"skins":[{"Key":"A","ShopType":"Coin"}]}]})",
         "must be Free"},
        {"unknown default", R"({"DefaultSkin":"B","pages":[{"skins":[{"Key":"A","ShopType":"Free"}]}]})", "'B'"},
        {"no default", R"({"pages":[{"skins":[{"Key":"A","ShopType":"Free"}]}]})", "default skin"},
        {"unknown shop type", R"({"DefaultSkin":"A","pages":[{"skins":[{"Key":"A","ShopType":"Gem"}]}]})", "Gem"},
        {"missing key", R"({"DefaultSkin":"A","pages":[{"skins":[{"ShopType":"Free"}]}]})", "key"},
        {"negative price",
         R"({"DefaultSkin":"A","pages":[{"skins":[{"Key":"A","ShopType":"Free"},{"Key":"B","Price":-1}]}]})",
         "negative"},
        {"misspelt field", R"({"DefaultSkin":"A","pages":[{"skins":[{"Key":"A","ShopType":"Free","Prise":3}]}]})",
         "Prise"},
    };
    const std::string previousRoot = Resources::root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder lives for one round, and the next round sets a new root before it loads
        // anything.
        tw::test::TemporaryFolder folder;
        folder.Write("Skin Setting.json", c.text);
        // The resource name is the same in each round, so what was loaded before has to be dropped
        // for the new text to be read.
        Resources::UnloadAll();
        Resources::SetRoot(folder.path());
        const Result<const SkinSetting*> loaded = Resources::TryLoadConfig<SkinSetting>("Skin Setting");
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
    }
    Resources::UnloadAll();
    Resources::SetRoot(previousRoot);
}

// Holds the shipped catalogue to the rules the shop depends on. The first loop goes page by page
// and checks page size, skin types and prices. The second goes over the skins as one list and
// checks that keys, models and icons do not repeat.
TEST(SkinCatalogue, ShippedCatalogueHasTheRequiredContent) {
    const std::string previousRoot = Resources::root();
    Resources::UnloadAll();
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    const Result<const SkinSetting*> loaded = Resources::TryLoadConfig<SkinSetting>(SkinSetting::kResourceName);
    ASSERT_TRUE(loaded) << loaded.error();
    const SkinSetting& setting = **loaded;

    int buyPages = 0;
    int keyPages = 0;
    // Carried from one Buy page to the next, so Key pages in between do not disturb the rising
    // prices. Starting from 0 lets the first positive price pass.
    int previousBuyValue = 0;
    for (const SkinPageConfig& page : setting.pages) {
        SCOPED_TRACE("page " + page.title);
        EXPECT_EQ(page.skins.size(), 9u);
        EXPECT_FALSE(page.title.empty());
        // Starts at the largest value, so the first Coin skin on the page replaces it whatever its
        // price.
        int cheapest = INT32_MAX;
        for (const SkinConfig& skin : page.skins) {
            SCOPED_TRACE(skin.Key);
            if (page.pageType == ESkinPageType::Buy) {
                // A Buy page holds Coin skins, with the default skin as the single exception.
                EXPECT_TRUE(skin.ShopType == ESkinType::Coin || skin.Key == setting.DefaultSkin.Key);
                if (skin.ShopType == ESkinType::Coin) {
                    EXPECT_GT(skin.Price, 0);
                    cheapest = std::min(cheapest, skin.Price);
                }
            } else {
                EXPECT_EQ(skin.ShopType, ESkinType::Key);
            }
        }
        if (page.pageType == ESkinPageType::Buy) {
            ++buyPages;
            // A random purchase never costs more than choosing, and later pages cost more.
            EXPECT_GT(page.value, 0);
            EXPECT_LE(page.value, cheapest);
            EXPECT_GT(page.value, previousBuyValue);
            previousBuyValue = page.value;
        } else {
            ++keyPages;
        }
    }
    EXPECT_GE(buyPages, 3);
    EXPECT_GE(keyPages, 1);

    // Sets drop repeated entries, so a set as large as the full list means that no key, model path
    // or icon path occurs twice.
    std::set<std::string> keys;
    std::set<std::string> models;
    std::set<std::string> icons;
    int freeSkins = 0;
    for (const SkinConfig& skin : setting.Skins()) {
        keys.insert(skin.Key);
        models.insert(skin.Prefab);
        icons.insert(skin.Icon);
        // Model and icon paths follow from the key, so renaming a skin means renaming both assets
        // with it.
        EXPECT_EQ(skin.Prefab, "Skins/Models/" + skin.Key);
        EXPECT_EQ(skin.Icon, "Skins/Icons/" + skin.Key);
        if (skin.ShopType == ESkinType::Free) ++freeSkins;
    }
    EXPECT_EQ(keys.size(), setting.Skins().size());
    EXPECT_EQ(models.size(), setting.Skins().size());
    EXPECT_EQ(icons.size(), setting.Skins().size());
    // With one Free skin in the catalogue and a Free default, the two must be the same skin.
    EXPECT_EQ(freeSkins, 1);
    EXPECT_EQ(setting.DefaultSkin.ShopType, ESkinType::Free);
    EXPECT_EQ(setting.pages.front().skins.front().Key, setting.DefaultSkin.Key) << "the default leads the first page";

    Resources::UnloadAll();
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace tw::game
