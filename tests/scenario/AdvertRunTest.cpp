#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"

namespace tw::test {
namespace {

// A scripted run asks for a one-second video at once, tries to leave it early, thinks
// better of it and watches it to the end; after that the video's close button is gone.
TEST(AdvertRun, AScriptedRunWatchesARewardedVideoToTheEnd) {
    DataFolder data;
    const auto script = data.path() / "video.txt";
    std::ofstream(script) << "wait 10 frames\n"
                             "tap AdvertOverlay/RewardVideo/Btn_Close\n"
                             "wait 2 frames\n"
                             "tap AdvertOverlay/Dialog/Panel/Btn_No\n"
                             "wait 90 frames\n"
                             "quit\n";
    const GameRun watched = RunGame(data, {"--ads", "show=video,video=1", "--script", script.string()});
    ASSERT_EQ(watched.exitStatus, 0) << watched.errors;
    const nlohmann::json* video = FindObject(watched.state["objects"], "RewardVideo");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["active"], false) << "the video closed itself when its countdown ended";

    std::ofstream(script) << "wait 90 frames\n"
                             "tap AdvertOverlay/RewardVideo/Btn_Close\n";
    const GameRun late = RunGame(data, {"--ads", "show=video,video=1", "--script", script.string()});
    EXPECT_NE(late.exitStatus, 0);
    EXPECT_NE(late.errors.find("AdvertOverlay/RewardVideo/Btn_Close"), std::string::npos) << late.errors;
}

TEST(AdvertRun, ABadAdvertsSwitchStopsTheRunWithAMessage) {
    DataFolder data;
    const GameRun run = RunGame(data, {"--frames", "5", "--ads", "video=soon"});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("--ads: 'video=soon'"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace tw::test
