#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace tw::test {
namespace {

// The game's advert rules log each video's close report with its outcome.
bool ReportedClose(const GameRun& run, const std::string& outcome) {
    std::istringstream lines(run.errors);
    for (std::string line; std::getline(lines, line);) {
        const size_t report = line.find("$$$$$===OnRewardAdsClose: ");
        if (report != std::string::npos && line.find("===" + outcome, report + 26) != std::string::npos) return true;
    }
    return false;
}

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
    const GameRun watched = RunGame(data, {"--verbose", "--ads", "show=video,video=1", "--script", script.string()});
    ASSERT_EQ(watched.exitStatus, 0) << watched.errors;
    const nlohmann::json* video = FindObject(watched.state["objects"], "RewardVideo");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)["active"], false) << "the video closed itself when its countdown ended";
    EXPECT_TRUE(ReportedClose(watched, "True")) << watched.errors;
    EXPECT_FALSE(ReportedClose(watched, "False")) << watched.errors;

    std::ofstream(script) << "wait 90 frames\n"
                             "tap AdvertOverlay/RewardVideo/Btn_Close\n";
    const GameRun late = RunGame(data, {"--ads", "show=video,video=1", "--script", script.string()});
    EXPECT_NE(late.exitStatus, 0);
    EXPECT_NE(late.errors.find("AdvertOverlay/RewardVideo/Btn_Close"), std::string::npos) << late.errors;
}

// Leaving the video early and confirming it reports the close without the reward.
TEST(AdvertRun, AScriptedRunThatLeavesAVideoEarlyIsToldItFailed) {
    DataFolder data;
    const auto script = data.path() / "leave.txt";
    std::ofstream(script) << "wait 10 frames\n"
                             "tap AdvertOverlay/RewardVideo/Btn_Close\n"
                             "wait 2 frames\n"
                             "tap AdvertOverlay/Dialog/Panel/Btn_Yes\n"
                             "wait 10 frames\n"
                             "quit\n";
    const GameRun left = RunGame(data, {"--verbose", "--ads", "show=video,video=5", "--script", script.string()});
    ASSERT_EQ(left.exitStatus, 0) << left.errors;
    EXPECT_TRUE(ReportedClose(left, "False")) << left.errors;
    EXPECT_FALSE(ReportedClose(left, "True")) << left.errors;
}

TEST(AdvertRun, ABadAdvertsSwitchStopsTheRunWithAMessage) {
    DataFolder data;
    const GameRun run = RunGame(data, {"--frames", "5", "--ads", "video=soon"});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("--ads: 'video=soon'"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace tw::test
