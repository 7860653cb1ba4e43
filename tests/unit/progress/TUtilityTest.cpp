/*
 * Checks the helpers of TUtility: the weighted award draw, the hours:minutes:seconds text,
 * vibration, the notched-phone test and timed particle effects. The draw tests build award lists
 * from plain weights and reseed the shared random generator, so their counts and sequences repeat
 * from run to run. Tests that touch saved settings, the device or the screen use a fixture that
 * attaches an in-memory store and a fake bridge, then puts the screen size back and detaches the
 * store. The particle test also writes its own asset folder and steps a Runtime frame by frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameData.h"
#include "game/progress/TUtility.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

std::vector<AwardConfig> Awards(const std::vector<int>& weights) {
    std::vector<AwardConfig> awards;
    for (int weight : weights) {
        AwardConfig award;
        award.Weight = weight;
        awards.push_back(award);
    }
    return awards;
}

/// How often each index wins in `draws` seeded draws.
std::vector<int> Wins(const std::vector<int>& weights, int draws) {
    // Seeding on entry makes the counts depend only on the arguments, not on which tests ran
    // before.
    Random::Seed(12345);
    const std::vector<AwardConfig> awards = Awards(weights);
    std::vector<int> wins(weights.size(), 0);
    // A result of -1 becomes a huge size_t here, so at() throws instead of counting a win outside
    // the vector.
    for (int draw = 0; draw < draws; ++draw) ++wins.at(static_cast<size_t>(TUtility::GetRandomAwardByWeight(awards)));
    return wins;
}

TEST(TUtilityDraw, SingleAwardAlwaysWinsAndAnEmptyListHasNone) {
    for (int weight : {0, 1, 50}) {
        EXPECT_EQ(Wins({weight}, 200), std::vector<int>({200})) << "weight " << weight;
    }
    // With nothing to choose from the result is -1, so callers must check it before using it as an
    // index.
    EXPECT_EQ(TUtility::GetRandomAwardByWeight({}), -1);
}

TEST(TUtilityDraw, WeightZeroCanWin) {
    // Weights 1 and 0: total 2, scores 2·r and 1·r' with r, r' in {0, 1}; the
    // weight-0 award wins only with r = 0 and r' = 1, a quarter of the draws
    // (equal scores go to the earlier award).
    const std::vector<int> wins = Wins({1, 0}, 40000);
    // The tolerance is wide for this sample: the standard error is sqrt(0.25 * 0.75 / 40000),
    // about 0.002, so 0.015 is roughly seven of them.
    EXPECT_NEAR(wins[1] / 40000.0, 0.25, 0.015);
    // All weights 0: every score is 0 and the first award wins.
    EXPECT_EQ(Wins({0, 0, 0}, 100), std::vector<int>({100, 0, 0}));
}

TEST(TUtilityDraw, HeavierAwardsWinMoreOftenButNotProportionally) {
    const std::vector<int> wins = Wins({1, 4, 10, 30}, 40000);
    for (size_t index = 1; index < wins.size(); ++index) {
        EXPECT_GT(wins[index], wins[index - 1]) << ::testing::PrintToString(wins);
    }
    EXPECT_GT(wins[0], 0) << "the lightest award can still win";
    // Proportional odds would give the heaviest 30/45 of the draws.
    EXPECT_GT(wins[3] / 40000.0, 0.75) << ::testing::PrintToString(wins);
}

TEST(TUtilityDraw, UsesTheSharedGeneratorAndLeavesTheListAlone) {
    const std::vector<AwardConfig> awards = Awards({5, 5, 5, 5, 5});
    auto sequence = [&awards] {
        std::vector<int> picks;
        for (int draw = 0; draw < 50; ++draw) picks.push_back(TUtility::GetRandomAwardByWeight(awards));
        return picks;
    };
    Random::Seed(99);
    const std::vector<int> first = sequence();
    Random::Seed(99);
    EXPECT_EQ(sequence(), first);
    Random::Seed(99);
    // One draw per award: five numbers are taken from the generator per call.
    TUtility::GetRandomAwardByWeight(awards);
    const int next = Random::Range(0, 1000000);
    Random::Seed(99);
    // The bound 26 is the five weights of 5 plus one, just as weights 1 and 0 gave a total of 2
    // above. Replaying these draws by hand must leave the generator where the call left it, so the
    // next number matches.
    for (int draw = 0; draw < 5; ++draw) Random::Range(0, 26);
    EXPECT_EQ(Random::Range(0, 1000000), next);
    EXPECT_EQ(awards.size(), 5u);
    EXPECT_EQ(awards[2].Weight, 5);
}

TEST(TUtilityTime, CountdownTexts) {
    struct Case {
        int total;
        const char* text;
    };
    // Hours are not wrapped at a day, so 90000 seconds reads 25:00:00, and they may grow to three
    // digits. Negative totals divide toward zero and each part keeps its own sign: -3661 is -1
    // hour with -61 left, which is -1 minute and -1 second. Padding is to two characters including
    // the sign, hence -5 and not -05.
    const Case cases[] = {
        {0, "00:00:00"},    {59, "00:00:59"},    {60, "00:01:00"},    {3599, "00:59:59"},
        {3600, "01:00:00"}, {86399, "23:59:59"}, {90000, "25:00:00"}, {360000, "100:00:00"},
        {-59, "00:00:-59"}, {-5, "00:00:-5"},    {-3661, "-1:-1:-1"},
    };
    for (const Case& each : cases) EXPECT_EQ(TUtility::GetTimeLED_Hour(each.total), each.text) << each.total;
}

class TUtilityPlatform : public ::testing::Test {
protected:
    // The store is attached by address, so TearDown has to detach it before the fixture's members
    // are destroyed.
    void SetUp() override {
        PlayerPrefs::Attach(&m_store);
        Log::SetSink([](std::string_view, std::string_view) {});
    }
    void TearDown() override {
        Screen::SetSize(m_width, m_height);
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }

    tw::test::FreshGameState m_freshState;
    tw::test::FakeBridge m_bridge;
    PrefStore m_store = PrefStore::InMemory();
    // Read while the fixture is constructed, before a test body can resize the screen, so TearDown
    // can restore the original size.
    int m_width = Screen::width();
    int m_height = Screen::height();
};

TEST_F(TUtilityPlatform, VibrateFollowsTheSavedSwitch) {
    TUtility::Vibrate(1);  // on by default
    GameData::SetVibrate(false);
    TUtility::Vibrate(3);
    GameData::SetVibrate(true);
    TUtility::Vibrate(2);
    // The strength 3 is missing because that call came while the switch was off; the other two
    // reach the bridge unchanged and in order.
    EXPECT_EQ(m_bridge.platform.impacts, std::vector<int>({1, 2}));
}

TEST_F(TUtilityPlatform, NotchedModelsAreRecognised) {
    // A landscape window keeps the shape rule out of the way, so here the model name decides and
    // "Desktop" is refused.
    Screen::SetSize(1280, 720);
    // A reference into the fake bridge: assigning to it changes the model that the next call sees.
    std::string& type = m_bridge.platform.deviceType;
    for (const char* model :
         {"iPhoneX", "iPhoneXS", "iPhoneXSMax", "iPhoneXR", "iPhone11", "iPhone11Pro", "iPhone11ProMax"}) {
        type = model;
        EXPECT_TRUE(TUtility::IsIphoneXSeries()) << model;
    }
    // The trailing space and the lower-case spelling show that the name must match exactly, not by
    // prefix or regardless of case.
    for (const char* model : {"iPhone8", "iPhoneX ", "iphonex", "Desktop", ""}) {
        type = model;
        EXPECT_FALSE(TUtility::IsIphoneXSeries()) << model;
    }

    // The desktop family counts as a notched phone only in a window of that shape.
    type = "Desktop";
    Screen::SetSize(1125, 2436);
    EXPECT_TRUE(TUtility::IsIphoneXSeries()) << "a notched phone's shape";
    // The same notched size turned on its side is refused too, and so is a window of size zero.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2436, 1125}, std::pair{0, 0}}) {
        Screen::SetSize(width, height);
        EXPECT_FALSE(TUtility::IsIphoneXSeries()) << width << "x" << height;
    }
}

TEST_F(TUtilityPlatform, ParticleIsCreatedUnderItsParentAndRemovedAfterItsDuration) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tw-particle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Particles");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(folder / "Particles" / "Spark.json")
        << R"({"duration": 0.5, "emitters": [{"name": "spark", "burst": 4, "lifetime": 0.2, "speed": 1}]})";
    Resources::UnloadAll();
    Resources::SetRoot(folder.string());

    Runtime runtime;
    GameObject& parent = runtime.world().CreateObject("Bomb");
    // A handle rather than a pointer, because the object is destroyed during the test and the
    // handle then tests false.
    Handle<GameObject> effect(TUtility::CreatParticle("Spark", &parent.transform()));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().parent(), &parent.transform());
    // Twenty frames are about 0.33 s, short of the 0.5 s duration; the forty after them bring the
    // total to 1 s, well past it.
    for (int frame = 0; frame < 20; ++frame) runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(effect) << "removed before its duration";
    for (int frame = 0; frame < 40; ++frame) runtime.Frame(1.0 / 60.0);
    EXPECT_FALSE(effect) << "still there after its duration";

    EXPECT_EQ(TUtility::CreatParticle("Missing", nullptr), nullptr);
    runtime.Frame(1.0 / 60.0);
    // The one root left is the parent "Bomb".
    EXPECT_EQ(runtime.world().roots().size(), 1u) << "nothing is left behind for a missing effect";

    Resources::UnloadAll();
    Resources::SetRoot("assets");
    // With an error code remove_all reports a failure instead of throwing, so a leftover folder
    // cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace tw::game
