#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"
#include "StandInAssets.h"

namespace tw::test {
namespace {

/// A pull from below the ball (it sits at the centre of the 540-pixel-wide window,
/// about 700 pixels down) to `releaseX`, `releaseY`, then time for the shot to play out.
std::string Shot(int releaseX, int releaseY, int framesAfter) {
    return "wait 30 frames\n"
           "press 270 720\n"
           "drag " +
           std::to_string(releaseX) + " " + std::to_string(releaseY) +
           " over 20 frames\n"
           "release\n"
           "wait " +
           std::to_string(framesAfter) +
           " frames\n"
           "quit\n";
}

/// The touch starts play from the main menu, so the run has the menu and the result
/// screen (the tests' stand-ins until they are shipped).
GameRun Play(const DataFolder& data, const std::string& script) {
    const std::filesystem::path file = data.path() / "shot.txt";
    std::ofstream(file) << script;
    return RunGame(data, {"--seed", "3", "--script", file.string(), "--assets", StandInAssets(data).string()});
}

std::vector<std::string> WindowNames(const GameRun& run) {
    std::vector<std::string> names;
    for (const nlohmann::json& window : run.state["windows"]) names.push_back(window["name"]);
    return names;
}

nlohmann::json LevelRecords(const GameRun& run) {
    const nlohmann::json& prefs = run.state["prefs"];
    if (!prefs.contains("LevelData")) return nlohmann::json::object();
    return nlohmann::json::parse(prefs["LevelData"].get<std::string>(), nullptr, false);
}

const nlohmann::json* Record(const nlohmann::json& records, int key) {
    if (!records.contains("List_Data")) return nullptr;
    for (const nlohmann::json& record : records["List_Data"]) {
        if (record["Key"] == key) return &record;
    }
    return nullptr;
}

TEST(LevelPlay, AStraightPullWinsTheFirstLevelAndOpensTheResultScreen) {
    DataFolder data;
    // Straight down from the ball: the shot goes up the screen into the chain.
    const GameRun run = Play(data, Shot(270, 900, 540));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const nlohmann::json& prefs = run.state["prefs"];
    EXPECT_EQ(prefs["LevelIndex"], 1) << "the furthest level moved on";
    EXPECT_EQ(prefs["LevelLastPlay"], 1);
    EXPECT_EQ(prefs["TotalPlayTimes"], 1);

    const nlohmann::json records = LevelRecords(run);
    const nlohmann::json* first = Record(records, 0);
    ASSERT_NE(first, nullptr) << prefs.dump();
    EXPECT_EQ((*first)["TotalTimes"], 1);
    EXPECT_EQ((*first)["FirstClearTimes"], 1);
    EXPECT_EQ((*first)["IsClear"], true);
    EXPECT_EQ(Record(records, 1), nullptr) << "the next level waits for the result screen";

    EXPECT_EQ(WindowNames(run), std::vector<std::string>{"GameOver"}) << "the in-game panel closed";
    EXPECT_NE(FindObject(run.state["objects"], "Level_001"), nullptr) << "the won level stays behind the result";
}

TEST(LevelPlay, WhatOneRunSavedTheNextRunReadsBackIntact) {
    DataFolder data;
    const GameRun won = Play(data, Shot(270, 900, 540));
    ASSERT_EQ(won.exitStatus, 0) << won.errors;
    ASSERT_EQ(won.state["prefs"]["LevelIndex"], 1);

    // A second run that only looks: every saved value is as the first run left it
    // (the level records gain the start of the level it resumes, nothing else).
    const GameRun next = RunGame(data, {"--frames", "5"});
    ASSERT_EQ(next.exitStatus, 0) << next.errors;
    const nlohmann::json& before = won.state["prefs"];
    const nlohmann::json& after = next.state["prefs"];
    for (const auto& [key, value] : before.items()) {
        ASSERT_TRUE(after.contains(key)) << key;
        if (key != "LevelData") {
            EXPECT_EQ(after[key], value) << key;
        }
    }
    ASSERT_NE(Record(LevelRecords(next), 0), nullptr);
    EXPECT_EQ(*Record(LevelRecords(next), 0), *Record(LevelRecords(won), 0)) << "the won level's record";
    EXPECT_NE(FindObject(next.state["objects"], "Level_002"), nullptr) << "the furthest level is resumed";
}

TEST(LevelPlay, AMissedShotLosesAndOpensTheResultScreen) {
    DataFolder data;
    // Up and to the right of the ball: it leaves down the screen to the left, into the
    // corner behind it, far from the chain.
    const GameRun run = Play(data, Shot(417, 617, 420));
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const nlohmann::json& prefs = run.state["prefs"];
    EXPECT_EQ(prefs.value("LevelIndex", 0), 0);
    const nlohmann::json records = LevelRecords(run);
    const nlohmann::json* first = Record(records, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["TotalTimes"], 1) << "one start, recorded by the in-game panel";
    EXPECT_EQ((*first)["IsClear"], false);
    EXPECT_NE(FindObject(run.state["objects"], "Level_001"), nullptr);
    EXPECT_FALSE(prefs.contains("TotalPlayTimes") && prefs["TotalPlayTimes"] != 0);
    EXPECT_EQ(WindowNames(run), std::vector<std::string>{"GameOver"});
}

}  // namespace
}  // namespace tw::test
