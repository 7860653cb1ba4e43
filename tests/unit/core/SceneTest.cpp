/*
 * Registers two scenes by index and name, loads one after the other and checks which objects
 * remain. LoadSceneNow acts at once, while LoadScene defers the change until the running frame
 * ends. A subscription to sceneLoaded records the order of loads.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace tw::test {
namespace {

TEST(Scenes, LoadingOneReplacesTheOtherAndKeptObjectsSurvive) {
    Runtime runtime;
    auto& scenes = runtime.scenes();
    scenes.Register(0, "Startup", [](World& world) {
        GameObject& app = world.CreateObject("Application");
        world.DontDestroyOnLoad(app);
        world.CreateObject("Splash");
    });
    scenes.Register(1, "Game", [](World& world) { world.CreateObject("Level"); });
    std::vector<std::string> loaded;
    // Kept in a named variable because a Subscription stops listening when it is destroyed.
    const Subscription listening =
        scenes.sceneLoaded.Subscribe([&](const Scene& scene) { loaded.push_back(scene.name); });

    ASSERT_TRUE(scenes.LoadSceneNow(0));
    EXPECT_NE(runtime.world().Find("Splash"), nullptr);

    ASSERT_TRUE(scenes.LoadScene(1));
    EXPECT_NE(runtime.world().Find("Splash"), nullptr) << "a load happens at the end of the frame";
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(runtime.world().Find("Splash"), nullptr);
    EXPECT_NE(runtime.world().Find("Application"), nullptr);
    EXPECT_NE(runtime.world().Find("Level"), nullptr);
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Startup", "Game"}));
    // No scene was registered as 7, so the request is refused.
    EXPECT_FALSE(scenes.LoadScene(7));
}

}  // namespace
}  // namespace tw::test
