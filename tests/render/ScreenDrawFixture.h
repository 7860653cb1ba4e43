#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "game/localization/SystemLanguage.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"

namespace tw {
class Canvas;
class PhysicsWorld;
class RectTransform;
class UiOverlay;
}  // namespace tw

namespace tw::test {

/// A game screen drawn offscreen: fresh game state in an in-memory store, the
/// generated pictures, every component registered, and a teardown that lets the
/// overlay and physics go before the runtime.
class ScreenDrawTest : public OffscreenTest {
protected:
    // Out of line: the overlay and physics are only declared here.
    ScreenDrawTest();
    ~ScreenDrawTest() override;

    void SetUp() override;
    void TearDown() override;

    /// Switches the shown language until the test ends.
    void UseLanguage(game::SystemLanguage language);
    /// The renderer, physics and the first shipped level.
    void StartPlayScene(int width, int height);
    /// The renderer and the chain demo's level.
    void StartChainDemo(int width, int height);
    /// The window root and the overlay that draws it.
    void StartWindows();
    /// The overlay alone, for tests that build their own canvas.
    void StartInterface();

    /// <stem>-<width>x<height>[-<language>].png
    static std::string PictureName(std::string_view stem, int width, int height, std::string_view languageName = {});
    /// A widget's rectangle in drawable pixels of the last frame, y down, clipped to
    /// the image: left, top, right, bottom.
    std::array<int, 4> PixelRect(const RectTransform& rect, const Canvas& canvas) const;

    FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<UiOverlay> m_interface;

private:
    game::SystemLanguage m_language = game::SystemLanguage::English;
};

/// One picture of a screen: its form (empty for a screen with one), size and language.
struct ScreenShot {
    const char* form;
    int width;
    int height;
    game::SystemLanguage language;
    const char* languageName;
};

/// 540x960 and 1280x720, each in English and in Simplified Chinese, for each form in turn.
std::vector<ScreenShot> ScreenShots(const std::vector<const char*>& forms = {""});
/// The shot's test name: <form><width>x<height><language>.
std::string ScreenShotName(const ::testing::TestParamInfo<ScreenShot>& info);

enum class ScreenBackdrop { PlayScene, ChainDemo };
enum class FirstFrame { Drawn, LeftToTheTest };

/// A screen drawn at each ScreenShot it is instantiated with: set up in the shot's
/// language over the backdrop at the shot's size, with the window root.
class ScreenShotTest : public ScreenDrawTest, public ::testing::WithParamInterface<ScreenShot> {
protected:
    explicit ScreenShotTest(ScreenBackdrop backdrop = ScreenBackdrop::PlayScene,
                            FirstFrame firstFrame = FirstFrame::Drawn);

    void SetUp() override;

    /// <stem>[-<form>]-<width>x<height>-<language>.png for this shot.
    std::string ShotPicture(std::string_view stem) const;

private:
    ScreenBackdrop m_backdrop;
    FirstFrame m_firstFrame;
};

}  // namespace tw::test
