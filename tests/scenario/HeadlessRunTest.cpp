/*
 * Runs the game binary headless in a new data folder per test and judges it by what it leaves
 * behind: exit status, standard error, dumped state and files in the folder. Input files are
 * written first, then `RunGame` runs, then the checks read its result. Two tests cover runs that
 * must succeed, one covers failures, and one mixes both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"

namespace tw::test {
namespace {

TEST(HeadlessRun, StartsTheGameSceneAndExitsCleanly) {
    DataFolder data;
    const GameRun run = RunGame(data, {"--frames", "600", "--seed", "7"});
    // A run without a dump leaves `state` null, and indexing a const null json throws, so a failed
    // run has to stop here.
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.state["frame"], 600);
    EXPECT_EQ(run.state["scene"]["buildIndex"], 1) << "the start-up scene hands over to the game scene";
    EXPECT_NE(FindObject(run.state["objects"], "_KTLibraryEngine_"), nullptr) << "kept across the scene load";
    EXPECT_TRUE(run.state["prefs"].is_object());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

TEST(HeadlessRun, ACorruptStoreIsMovedAsideAndTheGameStillRuns) {
    DataFolder data;
    {
        // The inner block closes the stream, so the bytes are on disk before the game opens the
        // file.
        std::ofstream garbage(data.path() / "prefs.sqlite", std::ios::binary);
        garbage << "this is not a database, just bytes the player's disk mangled";
    }
    const GameRun run = RunGame(data, {"--frames", "10"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_NE(run.errors.find("prefs.sqlite.corrupt-"), std::string::npos) << run.errors;
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        // `rfind` with position 0 matches only at the start of the name, so a new "prefs.sqlite"
        // is not counted.
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) ++asides;
    }
    EXPECT_EQ(asides, 1) << "nothing the player had is deleted";
}

TEST(HeadlessRun, BadArgumentsAndScriptsFailWithAMessage) {
    DataFolder data;
    {
        std::ofstream script(data.path() / "bad.txt");
        script << "wait 2 frames\nfly to the moon\n";
    }
    const GameRun badScript = RunGame(data, {"--script", (data.path() / "bad.txt").string()});
    EXPECT_NE(badScript.exitStatus, 0);
    EXPECT_NE(badScript.errors.find("bad.txt:2: unknown action 'fly'"), std::string::npos) << badScript.errors;

    const GameRun badClock = RunGame(data, {"--now", "next tuesday", "--frames", "1"});
    EXPECT_NE(badClock.exitStatus, 0);

    {
        std::ofstream script(data.path() / "quit.txt");
        script << "wait 5 frames\npress 270 480\nrelease\nquit\n";
    }
    const GameRun quits = RunGame(data, {"--script", (data.path() / "quit.txt").string()});
    EXPECT_EQ(quits.exitStatus, 0) << quits.errors;
    // Five waited frames, plus the one in which press, release and quit all run, make 6.
    EXPECT_EQ(quits.state["frame"], 6) << "the script's quit ends the run after its frame";
}

TEST(HeadlessRun, WhatStopsARunIsSaidOnOneLine) {
    DataFolder data;
    {
        std::ofstream script(data.path() / "shot.txt");
        script << "wait 1 frames\nscreenshot here.png\n";
    }
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    // Each expected text ends in a newline, so anything appended to the message on its line fails
    // the search.
    const Case cases[] = {
        {{"--demo", "marbles"}, "tumblewick: unknown demo 'marbles' (there is: chain)\n"},
        {{"--script", (data.path() / "shot.txt").string()},
         "script line 2: no renderer is present (headless run) to take 'here.png'\n"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(data, c.arguments);
        EXPECT_NE(run.exitStatus, 0) << c.says;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace tw::test
