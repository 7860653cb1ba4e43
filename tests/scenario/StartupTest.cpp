/*
 * Runs the game for a fixed number of frames and compares the state it reports (objects, open
 * windows, scene, preferences) with what startup should have reached by then. The frame count
 * picks the moment: a short run ends under the loading screen, a longer one after the menu has
 * opened. Every run's exit status is asserted before its state is read. Runs given the same
 * DataFolder share saved preferences, which the last test depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenario/GameRun.h"

namespace tw::test {
namespace {

std::vector<std::string> WindowNames(const GameRun& run) {
    std::vector<std::string> names;
    // The run is const, so a missing "windows" key is not created as null but breaks a
    // precondition of the JSON library; hence the exit status check comes first.
    for (const nlohmann::json& window : run.state["windows"]) names.push_back(window["name"]);
    return names;
}

bool HasComponent(const nlohmann::json& object, const std::string& type) {
    const nlohmann::json& components = object["components"];
    // An empty component list gives false, because begin and end are then equal.
    return std::find(components.begin(), components.end(), type) != components.end();
}

TEST(Startup, AFreshStartKeepsOneApplicationObjectAndOpensTheMenuAfterTheLoadingScreen) {
    DataFolder data;
    // The loading screen stays over the menu while it fades out.
    const GameRun loading = RunGame(data, {"--frames", "30"});
    ASSERT_EQ(loading.exitStatus, 0) << loading.errors;
    EXPECT_NE(FindObject(loading.state["objects"], "Preloading"), nullptr);

    const GameRun run = RunGame(data, {"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.state["scene"]["buildIndex"], 1);
    const nlohmann::json* application = FindObject(run.state["objects"], "_KTLibraryEngine_");
    ASSERT_NE(application, nullptr) << "kept across the scene load";
    for (const char* type :
         {"ApplicationScene", "QXSound2D", "AdsManager", "LevelDataManager", "SkinManager", "ThemeManager"}) {
        EXPECT_TRUE(HasComponent(*application, type)) << type;
    }
    EXPECT_FALSE(HasComponent(*application, "StartupLoader"));
    EXPECT_NE(FindObject(run.state["objects"], "CrossPromoObj"), nullptr);
    EXPECT_EQ(WindowNames(run), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(FindObject(run.state["objects"], "Preloading"), nullptr);
}

TEST(Startup, TheMenuWaitsWhileTheConsentIsUnknownAndOpensOnceTheCheckGivesUp) {
    DataFolder data;
    // The check gives up 1.5 s (90 frames) in; until then only the loading screen shows.
    const GameRun waiting = RunGame(data, {"--consent-region", "unknown", "--frames", "80"});
    ASSERT_EQ(waiting.exitStatus, 0) << waiting.errors;
    EXPECT_EQ(WindowNames(waiting), std::vector<std::string>{"Preloading"});

    const GameRun done = RunGame(data, {"--consent-region", "unknown", "--frames", "240"});
    ASSERT_EQ(done.exitStatus, 0) << done.errors;
    EXPECT_EQ(WindowNames(done), std::vector<std::string>{"MainMenu"}) << "treated as outside the consent region";
    // Giving up must not be saved as an answer, so the key has to be absent, not 0.
    EXPECT_FALSE(done.state["prefs"].contains("GDPR_EUUser"));
}

TEST(Startup, AConsentRegionUserStaysOneWhenALaterStartFindsConsent) {
    DataFolder data;
    const GameRun inside = RunGame(data, {"--consent-region", "yes", "--frames", "120"});
    ASSERT_EQ(inside.exitStatus, 0) << inside.errors;
    EXPECT_EQ(inside.state["prefs"]["GDPR_EUUser"], 1);

    // The same folder carries the saved 1 into this start, where "no" must not overwrite it.
    const GameRun later = RunGame(data, {"--consent-region", "no", "--frames", "120"});
    ASSERT_EQ(later.exitStatus, 0) << later.errors;
    EXPECT_EQ(later.state["prefs"]["GDPR_EUUser"], 1);
}

}  // namespace
}  // namespace tw::test
