/*
 * Checks how a BackgroundManager fades from one picture to the next over two stacked images. The
 * fixture puts a lower and an upper image under one root, hands both to the manager and switches
 * them off. Each test then calls SetBackground, and most step frames to watch the picture names,
 * the upper image's alpha and the fading flag. During a fade the lower image holds the picture
 * being left and the upper one the picture coming in; at the end the lower takes over the new one.
 */
#include "SceneryTestScene.h"
#include "game/play/BackgroundManager.h"

namespace tw::game::test {
namespace {

// Ten of these steps make up the half-second fade, so a test can look at it part way.
constexpr double kStep = 0.05;

class BackgroundFade : public SceneryTestScene {
protected:
    GameObject& root = Object("Background");
    BackgroundManager& manager = root.AddComponent<BackgroundManager>();
    GameObject& lower = Object("Lower", {}, &root.transform());
    GameObject& upper = Object("Upper", {}, &root.transform());
    SceneryImage& lowerImage = lower.AddComponent<SceneryImage>();
    SceneryImage& upperImage = upper.AddComponent<SceneryImage>();

    BackgroundFade() {
        // The order counts: the first test expects the first entry as showBG and the second as
        // tweenBg.
        manager.m_BG = {WidgetRef<BackgroundImage>(&lowerImage), WidgetRef<BackgroundImage>(&upperImage)};
        lower.SetActive(false);
        upper.SetActive(false);
    }
};

TEST_F(BackgroundFade, FirstPictureShowsAtOnceOnTheLowerImage) {
    EXPECT_EQ(BackgroundManager::Instance, &manager);
    manager.SetBackground("Backgrounds/Sky");

    EXPECT_TRUE(lower.activeSelf());
    EXPECT_TRUE(upper.activeSelf());
    EXPECT_EQ(manager.showBG.Get(), &lowerImage);
    EXPECT_EQ(manager.tweenBg.Get(), &upperImage);
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Sky");
    EXPECT_EQ(upperImage.shown, "Backgrounds/Sky");
    EXPECT_EQ(upperImage.color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(upperImage.enabled());
    EXPECT_FALSE(manager.IsFading());
}

TEST_F(BackgroundFade, ThePictureAlreadyShownChangesNothing) {
    manager.SetBackground("Backgrounds/Sky");
    // An odd colour as a marker: a fade started by the repeated call would overwrite it.
    upperImage.color = Color{0.3f, 0.3f, 0.3f, 0.3f};
    manager.SetBackground("Backgrounds/Sky");
    EXPECT_FALSE(manager.IsFading());
    EXPECT_FALSE(upperImage.enabled());
    EXPECT_EQ(upperImage.color, (Color{0.3f, 0.3f, 0.3f, 0.3f}));
}

TEST_F(BackgroundFade, ANewPictureFadesInOverHalfASecond) {
    manager.SetBackground("Backgrounds/Sky");
    manager.SetBackground("Backgrounds/Sea");
    EXPECT_TRUE(manager.IsFading());
    EXPECT_TRUE(upperImage.enabled());
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Sky");
    EXPECT_EQ(upperImage.shown, "Backgrounds/Sea");
    EXPECT_FLOAT_EQ(upperImage.color.a, 0.0f);

    // Asked for between frames, the fade counts from the next frame on.
    Frames(5, kStep);  // 0.25 s
    // The band runs from 0.39 to 0.51, which takes in a linear fade with all five steps counted
    // (0.25 / 0.5 = 0.5) or only four (0.4).
    EXPECT_NEAR(upperImage.color.a, 0.45f, 0.06f);
    EXPECT_FLOAT_EQ(upperImage.color.r, 1.0f);
    Frames(3, kStep);  // 0.4 s
    EXPECT_TRUE(manager.IsFading());
    EXPECT_GT(upperImage.color.a, 0.65f);
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Sky");

    // Eleven steps in total, one more than the half second needs.
    Frames(3, kStep);  // 0.55 s
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Sea");
    EXPECT_FALSE(upperImage.enabled());
}

TEST_F(BackgroundFade, APictureAskedForMidFadeTakesOverFromTheOneFadingIn) {
    manager.SetBackground("Backgrounds/Sky");
    manager.SetBackground("Backgrounds/Sea");
    Frames(3, kStep);
    manager.SetBackground("Backgrounds/Night");
    // Sea was only partly visible, yet it becomes the picture underneath, and Sky is dropped.
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Sea");
    EXPECT_EQ(upperImage.shown, "Backgrounds/Night");
    EXPECT_FLOAT_EQ(upperImage.color.a, 0.0f);

    Frames(12, kStep);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(lowerImage.shown, "Backgrounds/Night");
}

}  // namespace
}  // namespace tw::game::test
