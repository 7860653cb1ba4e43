/*
 * Tests two things that hang on the window root's widgets: the frame-rate display, switched by the
 * settings file, and the adapters through which scenery code reaches interface widgets. The first
 * test edits a copy of the shipped settings before the root is built. The second writes through
 * each adapter's interface and reads the result from the real widget.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WindowsTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/play/FPSCounter.h"
#include "game/ui/SceneryWidgetAdapters.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game::test {
namespace {

using RootWidgets = WindowsTestScene;

TEST_F(RootWidgets, TheFrameRateShowsUnderTheRootOnlyWhenTheSettingsAskForIt) {
    // The shipped settings with the frame-rate switch on.
    std::ifstream shipped(std::filesystem::path(TW_TEST_ASSETS_DIR) / "Game Setting.json");
    std::string settings(std::istreambuf_iterator<char>(shipped), {});
    const std::string off = "\"m_Test_FPS\": false";
    const size_t at = settings.find(off);
    // The exact text has to be present: replacing at npos would throw, and a silent miss would
    // leave the switch off.
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, off.size(), "\"m_Test_FPS\": true");
    tw::test::TemporaryFolder assets("tw-fps");
    assets.Write("Game Setting.json", settings);
    // The edited folder holds nothing but the settings, so the fallback roots must supply the
    // other resources. Both are set before Root(), which decides whether the display is active.
    Resources::SetRoot(assets.path());
    Resources::SetFallbackRoots({TW_TEST_DATA_DIR, TW_TEST_ASSETS_DIR});

    UIManager& manager = Root();
    ASSERT_TRUE(manager.Root_FPS->activeSelf());
    EXPECT_EQ(FPSCounter::Instance, manager.Root_FPS->GetComponent<FPSCounter>());
    // The count is divided by the half second, not by the time really passed: 31 / 0.5 = 62, where
    // 31 frames over 31/60 s would give 60.
    Frames(40);
    // 31 frames of 1/60 s pass the first half second.
    EXPECT_EQ(manager.Root_FPS->GetComponent<Text>()->text(), "62 FPS");
}

TEST_F(RootWidgets, AdaptersForwardTheSceneryInterfacesToTheWidgets) {
    // All widgets and adapters sit on one object, and each adapter is held by its interface type,
    // as scenery code would hold it.
    GameObject& object = runtime.world().CreateObject("Widget");
    object.AddComponent<RectTransform>();
    auto& raw = object.AddComponent<RawImage>();
    auto& image = object.AddComponent<Image>();
    auto& text = object.AddComponent<Text>();

    RawImageUv& uv = object.AddComponent<UiRawImageUv>();
    uv.SetUvRect({0.25f, 0.5f, 2.0f, 1.0f});
    EXPECT_EQ(raw.uvRect(), (Vector4{0.25f, 0.5f, 2.0f, 1.0f}));
    // Reading back through the adapter as well shows that both directions keep the order of the
    // four numbers.
    EXPECT_EQ(uv.uvRect(), (UvRect{0.25f, 0.5f, 2.0f, 1.0f}));

    BackgroundImage& background = object.AddComponent<UiBackgroundImage>();
    background.SetSprite("UI/Panel");
    background.SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    EXPECT_EQ(image.picture(), "UI/Panel");
    EXPECT_EQ(background.sprite(), "UI/Panel");
    EXPECT_EQ(image.color(), (Color{0.5f, 0.25f, 1.0f, 1.0f}));

    TextLabel& label = object.AddComponent<UiTextLabel>();
    label.SetText("12 FPS");
    EXPECT_EQ(text.text(), "12 FPS");

    InterfaceRect& rect = object.AddComponent<UiInterfaceRect>();
    rect.SetOffsetMax({0.0f, 107.0f});
    EXPECT_EQ(object.GetComponent<RectTransform>()->offsetMax(), (Vector2{0.0f, 107.0f}));

    // The lookup asks for the interface and must return the very adapter added above, not just one
    // of the same kind.
    EXPECT_EQ(WidgetRef<TextLabel>::On(object).Get(), &label) << "scenery references find the adapters";
}

}  // namespace
}  // namespace tw::game::test
