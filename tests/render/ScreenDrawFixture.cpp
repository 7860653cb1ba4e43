/*
 * Prepares a complete game for offscreen drawing and puts the process-wide state back afterwards.
 * SetUp redirects preferences and resource lookup, then one of the Start functions builds a scene,
 * and StartWindows or StartInterface lays the overlay on top. The overlay holds on to the renderer
 * and runtime, so a scene has to be started before it. ScreenShotTest runs this whole sequence
 * from its test parameter, and the name helpers turn that same parameter into test names and
 * picture files.
 */
#include "tests/render/ScreenDrawFixture.h"

#include <algorithm>

#include "engine/audio/AudioRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "tools/demo/ChainDemo.h"

namespace tw::test {

// Both are defined here because unique_ptr must see the complete PhysicsWorld and UiOverlay types
// to delete them, and the includes above supply those.
ScreenDrawTest::ScreenDrawTest() = default;
ScreenDrawTest::~ScreenDrawTest() = default;

// The language is saved before a test can change it, so TearDown can put it back. Component
// registration sits in the initialiser of a function-local static, so it runs once per process
// however many tests use the fixture.
void ScreenDrawTest::SetUp() {
    OffscreenTest::SetUp();
    m_language = game::SettingReader<game::SettingAsset>::Asset().Language;
    PlayerPrefs::Attach(&m_prefs);
    Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
    // Everything the window root's template and the play scene hold.
    static const bool registered =
        (RegisterPhysicsComponents(), RegisterRenderComponents(), RegisterAudioComponents(), RegisterUiComponents(),
         game::RegisterPlayComponents(), game::RegisterSceneryComponents(), game::RegisterWindowComponents(), true);
    (void)registered;
}

// Undoes SetUp from the top layer down. The overlay goes first because it was built from
// references to the renderer and runtime. Resetting an empty pointer does nothing, so tests that
// started no physics or overlay pass through here too.
void ScreenDrawTest::TearDown() {
    m_interface.reset();
    // Physics leaves the runtime before the runtime goes.
    m_physics.reset();
    OffscreenTest::TearDown();
    // Detached after the base teardown, so the store stays reachable while the runtime is taken
    // down, and before m_prefs is destroyed with the fixture.
    PlayerPrefs::Attach(nullptr);
    Resources::SetFallbackRoots({});
    game::SettingReader<game::SettingAsset>::Asset().Language = m_language;
}

void ScreenDrawTest::UseLanguage(game::SystemLanguage language) {
    game::SettingReader<game::SettingAsset>::Asset().Language = language;
}

void ScreenDrawTest::StartPlayScene(int width, int height) {
    StartRenderer(width, height);
    // The physics world is tied to the runtime before BuildPlayScene adds objects to it.
    m_physics = std::make_unique<PhysicsWorld>(*m_runtime);
    game::BuildPlayScene(m_runtime->world());
}

void ScreenDrawTest::StartChainDemo(int width, int height) {
    StartRenderer(width, height);
    BuildChainDemo(m_runtime->world(), 60);
}

// A failed ASSERT returns from this function alone, leaving m_interface empty. Callers wrap the
// call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
void ScreenDrawTest::StartWindows() {
    ASSERT_TRUE(game::CreateWindowRoot(m_runtime->world()));
    StartInterface();
}

void ScreenDrawTest::StartInterface() { m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime); }

// For example, "menu-logo", 540, 960 and "en" give "menu-logo-540x960-en.png"; without a language
// the name ends at "540x960.png".
std::string ScreenDrawTest::PictureName(std::string_view stem, int width, int height, std::string_view languageName) {
    std::string name(stem);
    name.append("-").append(std::to_string(width)).append("x").append(std::to_string(height));
    if (!languageName.empty()) name.append("-").append(languageName);
    return name.append(".png");
}

std::array<int, 4> ScreenDrawTest::PixelRect(const RectTransform& rect, const Canvas& canvas) const {
    const Rect local = rect.rect();
    // Converts window units to image pixels: a 1080 pixel wide image of a 540 unit window gives 2.
    // The same factor serves both axes.
    const float toPixels = static_cast<float>(m_image.width) / canvas.screen().window.x;
    // Local y points up and image y points down, so the top left corner pairs min.x with max.y.
    const Vector2 topLeft =
        canvas.CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.min.x, local.max.y})) * toPixels;
    const Vector2 bottomRight =
        canvas.CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.max.x, local.min.y})) * toPixels;
    // Left and top are limited from below, right and bottom from above. A widget wholly outside
    // the image therefore comes back with its edges crossed: one spanning 600 to 700 in a 540 wide
    // image yields left 600 and right 540.
    return {std::max(0, static_cast<int>(topLeft.x)), std::max(0, static_cast<int>(topLeft.y)),
            std::min(m_image.width, static_cast<int>(bottomRight.x)),
            std::min(m_image.height, static_cast<int>(bottomRight.y))};
}

// Two forms give eight shots. The form pointers are stored without copying the text, so pass
// string literals or other strings that outlive the tests. A repeated form would produce duplicate
// test names, which GoogleTest rejects.
std::vector<ScreenShot> ScreenShots(const std::vector<const char*>& forms) {
    std::vector<ScreenShot> shots;
    for (const char* form : forms) {
        shots.push_back({form, 540, 960, game::SystemLanguage::English, "en"});
        shots.push_back({form, 540, 960, game::SystemLanguage::ChineseSimplified, "zh"});
        shots.push_back({form, 1280, 720, game::SystemLanguage::English, "en"});
        shots.push_back({form, 1280, 720, game::SystemLanguage::ChineseSimplified, "zh"});
    }
    return shots;
}

// Has no dashes, unlike the picture names, because GoogleTest accepts letters, digits and
// underscores in parameter names. An empty form gives names such as "540x960en".
std::string ScreenShotName(const ::testing::TestParamInfo<ScreenShot>& info) {
    const ScreenShot& shot = info.param;
    return std::string(shot.form) + std::to_string(shot.width) + "x" + std::to_string(shot.height) + shot.languageName;
}

ScreenShotTest::ScreenShotTest(ScreenBackdrop backdrop, FirstFrame firstFrame)
    : m_backdrop(backdrop), m_firstFrame(firstFrame) {}

void ScreenShotTest::SetUp() {
    ScreenDrawTest::SetUp();
    // Chosen before the scene and windows are built, so they start out in the shot's language.
    UseLanguage(GetParam().language);
    if (m_backdrop == ScreenBackdrop::PlayScene) {
        StartPlayScene(GetParam().width, GetParam().height);
    } else {
        StartChainDemo(GetParam().width, GetParam().height);
    }
    ASSERT_NO_FATAL_FAILURE(StartWindows());
    // Skipped for LeftToTheTest, which lets a test arrange its state before anything is drawn.
    if (m_firstFrame == FirstFrame::Drawn) Frame();
}

std::string ScreenShotTest::ShotPicture(std::string_view stem) const {
    std::string name(stem);
    // The form is dereferenced, so it may be empty but not null; an empty one adds no extra dash.
    if (*GetParam().form != '\0') name.append("-").append(GetParam().form);
    return PictureName(name, GetParam().width, GetParam().height, GetParam().languageName);
}

}  // namespace tw::test
