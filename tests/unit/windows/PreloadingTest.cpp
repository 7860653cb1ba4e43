/*
 * Follows the loading screen from opening to the end of its fade: the stepping dots, the move to
 * the game scene and the two seconds it stays visible after being closed. Times are counted in
 * frames of 1/60 s, so the expected frame numbers follow from the durations. A closed screen
 * leaves the window list at once while its object lives on, so the tests watch list and object
 * separately.
 */
#include "WindowsTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPreloading.h"

namespace tw::game::test {
namespace {

class Preloading : public WindowsTestScene {
protected:
    UIPreloading& Open() {
        UIPreloading* screen = Root().OpenWindow<UIPreloading>(EUIName::Preloading);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static std::string Dots(const UIPreloading& screen) { return screen.Label_Txt->text(); }
};

TEST_F(Preloading, DotsStepEveryTenthOfASecondAndNeverPassThree) {
    UIPreloading& screen = Open();
    std::vector<std::string> shown;
    std::vector<int> stepFrames;
    // At 6 frames a step, 42 frames give seven steps: two full rounds of three and the return to
    // one dot.
    for (int frame = 1; frame <= 42; ++frame) {
        const std::string before = Dots(screen);
        Frames(1);
        if (Dots(screen) == before) continue;
        shown.push_back(Dots(screen));
        stepFrames.push_back(frame);
    }
    // 0.7 s of frames at 1/60 s: a step every 6 frames, counted from the first run.
    EXPECT_EQ(shown, (std::vector<std::string>{".", "..", "...", ".", "..", "...", "."}));
    EXPECT_EQ(stepFrames, (std::vector<int>{6, 12, 18, 24, 30, 36, 42}));
}

TEST_F(Preloading, FirstRunLoadsTheGameSceneAndTheScreenOutlivesIt) {
    runtime.scenes().LoadSceneNow(0);
    UIPreloading& screen = Open();
    // The handle turns false when the object is destroyed, so it shows whether the screen survived
    // the scene change.
    const Handle<GameObject> kept = screen.gameObject();
    Frames(2);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex, 1);
    EXPECT_TRUE(kept);
}

TEST_F(Preloading, ClosingLeavesTheListAtOnceAndFadesForTwoSeconds) {
    // The game scene's first window waits, so that only this test closes the screen.
    UIManagerSeams::SetConsentFinished([] { return false; });
    UIPreloading& screen = Open();
    const Handle<GameObject> kept = screen.gameObject();
    Frames(3);
    Root().CloseAllWindow();
    EXPECT_TRUE(OpenNames().empty());
    // 50 is the order of a first window; had the fading screen still counted, the menu would lie
    // above it with a higher order.
    EXPECT_EQ(Root().OpenWindow(EUIName::MainMenu)->Depth(), 50) << "the fading screen gives no order";

    const CanvasGroup& group = *screen.m_CanvasGroup.Get();
    Frames(60);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "opaque for the first second";
    // Frame 90 is halfway through the second second, in which alpha falls from 1 to 0, hence 0.5.
    Frames(30);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    const std::string dots = Dots(screen);
    // Six frames are one whole step of the dots, so the text must change whatever the phase.
    Frames(6);
    EXPECT_NE(Dots(screen), dots) << "the dots run on during the fade";
    EXPECT_TRUE(kept);
    // 60 + 30 + 6 + 26 = 122 frames, just past the 120 that make two seconds.
    Frames(26);
    EXPECT_FALSE(kept) << "gone once the fade ends";
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(Preloading, TheStartupSceneOpensTheLoadingScreenThatMovesOnToTheGame) {
    // The scene builds the window root itself here, so Root() is not called first.
    runtime.scenes().Register(0, "Startup", [](World& world) { CreateWindowRoot(world); });
    runtime.scenes().LoadSceneNow(0);
    ASSERT_NE(UIManager::Instance, nullptr);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Preloading"});
    Frames(2);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"}) << "closed by the first real window";
    EXPECT_NE(runtime.world().Find("UIRoot/RootWindow/Preloading"), nullptr) << "still fading";
}

}  // namespace
}  // namespace tw::game::test
