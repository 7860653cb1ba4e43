/*
 * Loads one template in which the play components have their settings written out, and checks the
 * values both on the template and on a copy made from it. Each table entry holds the checks for
 * one component, and a single test runs the whole table over both trees. References are compared
 * by address within the tree being checked, so a copy still pointing into the template would fail.
 * A second test covers the reverse, the state of a played ball that a copy must not inherit.
 */
#include <functional>

#include "SceneryTestScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/play/AutoRotate.h"
#include "game/play/BackgroundManager.h"
#include "game/play/BallController.h"
#include "game/play/BallUnit.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/DominoGradient.h"
#include "game/play/DominoUnit.h"
#include "game/play/FPSCounter.h"
#include "game/play/GameManager.h"
#include "game/play/GridRotateAround.h"
#include "game/play/PlayGuide.h"
#include "game/play/PlayGuideHand.h"
#include "game/play/PlayRegistration.h"
#include "game/play/RotateUV.h"
#include "game/play/ScrollRawUV.h"

namespace tw::game::test {
namespace {

/// Every play component with each of its settings given: a template reads them from
/// their keys, and a copy carries them, its references pointing into its own tree.
class ComponentSettings : public SceneryTestScene {
protected:
    ComponentSettings() {
        // Registration fills a table shared by the whole process, while a fixture is built for
        // each test, so the static's initialiser runs it once and later fixtures skip it.
        static const bool registered = [] {
            RegisterPlayComponents();
            ComponentRegistry::Register<SceneryImage>();
            ComponentRegistry::Register<SceneryText>();
            return true;
        }();
        (void)registered;
        // The test data comes first and the game's assets serve as the fallback, so a template
        // here can still use resources that only the assets hold.
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
    }
    ~ComponentSettings() override {
        // The roots are static state of Resources and outlive the fixture; left as they were,
        // later tests in the same process would load from the test data.
        Resources::SetFallbackRoots({});
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
    }
};

// The path is relative to the root, its parts joined by slashes, and must exist. A const root
// still gives a mutable object, which lets one helper serve the template and the copy.
GameObject& At(const GameObject& root, std::string_view path) { return root.transform().Find(path)->gameObject(); }
// Throws when the component is missing, because a reference has to be returned. GoogleTest reports
// the exception as a failure and ends the test there, so the cases after it do not run.
template <class T>
T& On(const GameObject& root, std::string_view path) {
    T* component = At(root, path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component at " + std::string(path));
    return *component;
}

// The name only labels failures. The check receives the root of either tree and must look
// everything up from it, never from a fixed object.
struct SettingsCase {
    const char* component;
    std::function<void(const GameObject& root)> check;
};

// The expected values mirror the template file, so the two change together. A value equal to the
// component's default would pass even if its key were never read, so a new entry should use a
// different one.
const SettingsCase kCases[] = {
    {"GameManager",
     [](const GameObject& root) {
         const auto& manager = On<GameManager>(root, "Controller");
         EXPECT_EQ(manager.mAdPos, AdsPosition::Top);
         EXPECT_FALSE(manager.b_ShowBanner);
         // Looked up from the same root as the manager: for the copy this is the copy's own line,
         // at another address than the template's.
         EXPECT_EQ(manager.m_LineRenderer.Get(), &On<LineRenderer>(root, "Controller/AimLine"));
         EXPECT_EQ(manager.m_DragLine.Get(), &At(root, "Controller/DragLine"));
         EXPECT_EQ(manager.m_DragPoint.Get(), &At(root, "Controller/DragPoint"));
     }},
    {"BallController",
     [](const GameObject& root) {
         const auto& controller = On<BallController>(root, "Controller");
         // The enabled state travels like any setting, so a component switched off in the template
         // has to be off in the copy too.
         EXPECT_FALSE(controller.enabled());
         EXPECT_EQ(controller.m_Line.Get(), &On<LineRenderer>(root, "Controller/AimLine"));
         EXPECT_EQ(controller.m_DragPoint.Get(), &At(root, "Controller/DragPoint"));
         EXPECT_EQ(controller.m_DragLine.Get(), &At(root, "Controller/DragLine"));
     }},
    {"BombUnit",
     [](const GameObject& root) {
         const auto& bomb = On<BombUnit>(root, "Pieces");
         EXPECT_FLOAT_EQ(bomb.m_ExplosionForce, 35.0f);
         EXPECT_FLOAT_EQ(bomb.m_ExplosionRadius, 3.5f);
     }},
    {"DiamondUnit",
     [](const GameObject& root) {
         const auto& animation = On<DiamondUnit>(root, "Pieces").m_Animation;
         EXPECT_EQ(animation.model.Get(), &At(root, "Pieces/Gem"));
         EXPECT_FLOAT_EQ(animation.spinSpeed, 45.0f);
         EXPECT_FLOAT_EQ(animation.bobHeight, 0.2f);
         EXPECT_FLOAT_EQ(animation.bobPeriod, 3.0f);
     }},
    {"DominoUnit",
     [](const GameObject& root) {
         const auto& domino = On<DominoUnit>(root, "Pieces");
         EXPECT_TRUE(domino.IsFallenUnit);
         // Guards the call to back() below, which needs a filled list. A failed ASSERT returns
         // from this lambda only, so the remaining cases still run.
         ASSERT_EQ(domino.m_Gradient.keys.size(), 2u);
         // The extra parentheses keep the commas inside the braces from splitting the macro's
         // arguments.
         EXPECT_EQ(domino.m_Gradient.keys.back().second, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
     }},
    {"DominoGradient",
     [](const GameObject& root) {
         const auto& colours = On<DominoGradient>(root, "Pieces");
         // The flag is checked apart from the colour because it alone tells a colour that was
         // given from one that was left out.
         EXPECT_TRUE(colours.m_StandingColor.given);
         EXPECT_EQ(colours.m_StandingColor.color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
         ASSERT_EQ(colours.m_Gradient.keys.size(), 2u);
         EXPECT_FLOAT_EQ(colours.m_Gradient.keys.back().first, 0.5f);
     }},
    {"PlayGuide",
     [](const GameObject& root) {
         const auto& guide = On<PlayGuide>(root, "Guide");
         EXPECT_EQ(guide.m_Curve, (std::vector<float>{0.0f, 0.25f, 1.0f}));
         EXPECT_FLOAT_EQ(guide.m_MoveDuration, 3.0f);
         EXPECT_FLOAT_EQ(guide.m_ScaleSpeed, 4.0f);
         EXPECT_FLOAT_EQ(guide.m_MoveDistance, 80.0f);
         // An alpha byte of 128 gives 128/255, about 0.502. The comparison is exact, so writing
         // 0.5 here would fail.
         EXPECT_EQ(guide.ColorStart, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
         EXPECT_EQ(guide.ColorEnd, (Color{0.0f, 1.0f, 0.0f, 0.0f}));
         EXPECT_EQ(guide.Im_Hand.component(), &On<GuideHandMesh>(root, "Guide/Hand"));
     }},
    {"GuideHandMesh",
     [](const GameObject& root) {
         const auto& hand = On<GuideHandMesh>(root, "Guide/Hand");
         EXPECT_FLOAT_EQ(hand.m_Height, 2.5f);
         EXPECT_FLOAT_EQ(hand.m_Size, 0.5f);
     }},
    {"RotateUV",
     [](const GameObject& root) {
         const auto& rotate = On<RotateUV>(root, "Scenery");
         EXPECT_FLOAT_EQ(rotate.Speed, 30.0f);
         EXPECT_EQ(rotate.m_Renderer.Get(), &On<MeshRenderer>(root, "Scenery/Face"));
     }},
    {"ScrollRawUV",
     [](const GameObject& root) {
         EXPECT_EQ(On<ScrollRawUV>(root, "Scenery").Speed, (Vector2{0.5f, -0.25f}));
     }},
    {"AutoRotate",
     [](const GameObject& root) {
         EXPECT_EQ(On<AutoRotate>(root, "Scenery").speed, (Vector3{0.0f, 90.0f, 0.0f}));
     }},
    {"GridRotateAround",
     [](const GameObject& root) {
         const auto& grid = On<GridRotateAround>(root, "Scenery");
         EXPECT_EQ(grid.Center.Get(), &At(root, "Scenery/Face"));
         EXPECT_FLOAT_EQ(grid.SpaceAngle, 30.0f);
         EXPECT_TRUE(grid.ResetRotate);
     }},
    {"BackgroundManager",
     [](const GameObject& root) {
         const auto& backdrop = On<BackgroundManager>(root, "Scenery");
         EXPECT_EQ(backdrop.m_BG.lower.component(), &On<SceneryImage>(root, "Scenery/Lower"));
         EXPECT_EQ(backdrop.m_BG.upper.component(), &On<SceneryImage>(root, "Scenery/Upper"));
     }},
    {"FPSCounter",
     [](const GameObject& root) {
         EXPECT_EQ(On<FPSCounter>(root, "Scenery").m_Text.component(), &On<SceneryText>(root, "Scenery/Label"));
     }},
};

TEST_F(ComponentSettings, EverySettingLoadsFromItsKeyAndTravelsWithACopy) {
    const Result<const Template*> loaded = Resources::TryLoadTemplate("Settings/EverySetting");
    ASSERT_TRUE(loaded) << loaded.error();
    // The copy stays inactive, so no hook changes what it was given.
    const GameObject& copy = runtime.world().Instantiate((*loaded)->root());
    // The template goes first: a setting lost in loading fails under both traces, one lost in
    // copying only under "copy".
    for (const GameObject* root : {&(*loaded)->root(), &copy}) {
        SCOPED_TRACE(root == &copy ? "copy" : "template");
        for (const SettingsCase& each : kCases) {
            SCOPED_TRACE(each.component);
            each.check(*root);
        }
    }
}

TEST_F(ComponentSettings, ACopyOfAPlayedBallStartsUnplayed) {
    GameObject& ball = Object("Ball");
    BallUnit& played = ball.AddComponent<BallUnit>();
    played.Shot(Vector3{0.0f, 0.0f, 5.0f}, std::nullopt);
    played.IsOver = true;
    played.IsFade = true;
    // Makes sure the source really carries played state; otherwise the fresh copy below would
    // prove nothing.
    ASSERT_TRUE(played.IsShotOver());

    const BallUnit& fresh = *runtime.world().Instantiate(ball).GetComponent<BallUnit>();
    EXPECT_FALSE(fresh.IsShotOver());
    EXPECT_FALSE(fresh.IsOver);
    EXPECT_FALSE(fresh.IsFade);
}

}  // namespace
}  // namespace tw::game::test
