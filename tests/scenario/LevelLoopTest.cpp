#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>

#include "GameRun.h"
#include "LevelScripts.h"
#include "StandInAssets.h"
#include "engine/prefs/PrefStore.h"

namespace tw::test {
namespace {

constexpr int kLevels = 10;

/// Today's daily login award counts as collected, so the menu goes on to play
/// instead of handing over to the login window from level index 5 on.
void CollectTodaysLoginAward(PrefStore& store) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    store.SetString("LoginDate", std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                                     std::to_string(local.tm_mday));
    store.SetInt("LoginAwardGET", 1);
}

GameRun RunScript(const DataFolder& data, const std::string& script, const std::vector<std::string>& more = {}) {
    const std::filesystem::path file = data.path() / "loop.txt";
    std::ofstream(file) << script;
    std::vector<std::string> arguments = {"--seed", "3", "--script", file.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunGame(data, arguments);
}

std::vector<std::string> WindowNames(const GameRun& run) {
    std::vector<std::string> names;
    for (const nlohmann::json& window : run.state["windows"]) names.push_back(window["name"]);
    return names;
}

TEST(LevelLoop, TheMenuFollowsTheLoadingScreenAndTheFirstTouchOpensTheInGamePanel) {
    DataFolder data;
    const std::filesystem::path assets = StandInAssets(data);
    const GameRun idle = RunGame(data, {"--frames", std::to_string(kFramesBeforeTouch), "--assets", assets.string()});
    ASSERT_EQ(idle.exitStatus, 0) << idle.errors;
    EXPECT_EQ(WindowNames(idle), std::vector<std::string>{"MainMenu"});

    // A pull that is let go at the ball starts play without a shot.
    const GameRun touched = RunScript(
        data, "wait " + std::to_string(kFramesBeforeTouch) + " frames\npress 270 690\nrelease\nwait 30 frames\nquit\n",
        {"--assets", assets.string()});
    ASSERT_EQ(touched.exitStatus, 0) << touched.errors;
    ASSERT_EQ(WindowNames(touched), std::vector<std::string>{"GamePlay"});
    const nlohmann::json& texts = touched.state["windows"][0]["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 1"), texts.end()) << texts.dump();
}

TEST(LevelLoop, TenLevelsWonThroughTheResultScreenLeadBackToTheMenu) {
    DataFolder data;
    {
        PrefStoreOpenResult opened = PrefStore::Open(data.path());
        CollectTodaysLoginAward(opened.store);
        ASSERT_TRUE(opened.store.Save());
    }
    const std::string script = FirstLevelsScript(kLevels);
    // No interstitial is ready, so none covers a result screen from level index 5 on.
    const GameRun run = RunScript(data, script, {"--ads", "interstitialFill=0"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    const nlohmann::json& prefs = run.state["prefs"];
    EXPECT_EQ(prefs["LevelIndex"], kLevels);
    EXPECT_EQ(prefs["TotalPlayTimes"], kLevels);
    EXPECT_GT(prefs.value("Coin", 0), 0) << "every won level pays diamonds";
    ASSERT_EQ(WindowNames(run), std::vector<std::string>{"MainMenu"}) << run.state["windows"].dump();
    const nlohmann::json& texts = run.state["windows"][0]["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 11"), texts.end()) << texts.dump();
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(prefs.value("Coin", 0))), texts.end())
        << "the diamond counter shows the diamonds earned: " << texts.dump();
}

/// Until the result screen can be continued, each of the ten levels is played from a
/// store placed at it: the recorded shot, through the pointer, wins and ends on the
/// result screen with the progress moved on.
TEST(LevelLoop, EachOfTheFirstTenLevelsIsWonThroughThePointerUpToTheResultScreen) {
    for (int number = 1; number <= kLevels; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        DataFolder data;
        if (number > 1) {
            PrefStoreOpenResult opened = PrefStore::Open(data.path());
            opened.store.SetInt("LevelIndex", number - 1);
            opened.store.SetInt("LevelLastPlay", number - 1);
            CollectTodaysLoginAward(opened.store);
            ASSERT_TRUE(opened.store.Save());
        }
        const std::filesystem::path assets = StandInAssets(data);
        const GameRun run = RunScript(data, PlayLevelScript(number) + "quit\n", {"--assets", assets.string()});
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        EXPECT_EQ(WindowNames(run), std::vector<std::string>{"GameOver"}) << run.state["windows"].dump();
        EXPECT_EQ(run.state["prefs"]["LevelIndex"], number);
        EXPECT_EQ(run.state["prefs"]["TotalPlayTimes"], 1);
    }
}

}  // namespace
}  // namespace tw::test
