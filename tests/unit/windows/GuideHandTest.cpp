/*
 * Checks that the guide's hand, a widget on the window root's canvas, stays on a ball placed in
 * the 3D world, also after the screen changes shape. The fixture builds a tilted camera, a guide
 * and a small level, and resizes screen and canvas together. The expected place is projected anew
 * through the camera for each comparison, so it follows the current size. The screen size outlives
 * the fixture and is put back at the end.
 */
#include <glm/geometric.hpp>

#include "WindowsTestScene.h"
#include "engine/device/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/play/BallUnit.h"
#include "game/play/PlayGuide.h"
#include "game/play/PlayGuideHandWidget.h"

namespace tw::game::test {
namespace {

class GuideHand : public WindowsTestScene {
protected:
    PhysicsWorld physics{runtime};
    // Members initialise before the constructor body runs, so these two hold the size from before
    // the first Resize and the destructor can restore it.
    int savedWidth = Screen::width();
    int savedHeight = Screen::height();
    Camera* camera = nullptr;
    PlayGuide* guide = nullptr;

    GuideHand() {
        Resize(1080, 1920);
        Root();
        GameObject& cameraObject = runtime.world().CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 12.0f, -9.0f});
        cameraObject.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<Camera>();
        guide = &runtime.world().CreateObject("Guide").AddComponent<PlayGuide>();
    }
    ~GuideHand() override { Screen::SetSize(savedWidth, savedHeight); }

    /// What the window does on a resize or F11: the screen and the canvases change size.
    void Resize(int width, int height) {
        Screen::SetSize(width, height);
        // The constructor calls this before Root(), when there may be no manager yet; the screen
        // size is then all there is to set.
        if (UIManager::Instance) {
            const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
            UIManager::Instance->m_Canvas->SetScreen({size, size});
        }
    }
    GameObject& Level() {
        GameObject& level = runtime.world().CreateObject("Level");
        GameObject& ball = runtime.world().CreateObject("PlayerBall", &level.transform());
        ball.transform().SetPosition({1.0f, 0.55f, 0.0f});
        ball.AddComponent<BallUnit>();
        GameObject& guidePoint = runtime.world().CreateObject("GuidePoint", &level.transform());
        runtime.world().CreateObject("Point", &guidePoint.transform()).transform().SetPosition({1.0f, 0.0f, 4.0f});
        return level;
    }
    /// The ball on the interface canvas, in canvas units from the bottom left.
    Vector2 BallOnCanvas() const {
        // The ball stands at height 0.55, but the hand is measured at the height of the guide's
        // line, so x and z come from the ball and y from kLineHeight.
        const Vector3 viewport = camera->WorldToViewportPoint({1.0f, PlayGuide::kLineHeight, 0.0f});
        // Viewport coordinates are fractions of the view: (0.5, 0.25) on a canvas of 1080 x 1920
        // becomes (540, 480).
        return Vector2{viewport.x, viewport.y} * UIManager::Instance->m_Canvas->size();
    }
};

TEST_F(GuideHand, TheHandIsAWidgetOfTheRootThatStaysOnTheBallThroughResizes) {
    PlayGuide::Init(Level());
    auto* hand = dynamic_cast<GuideHandWidget*>(guide->Im_Hand.Get());
    ASSERT_NE(hand, nullptr) << "the window root's hand";
    EXPECT_TRUE(guide->IsHandShown());
    Frames(10);  // resting on the ball
    EXPECT_NEAR(glm::distance(hand->handPosition(), BallOnCanvas()), 0.0f, 0.5f);
    const Vector2 portrait = hand->handPosition();

    Resize(1920, 1080);  // full screen on a landscape display
    Frames(1);
    EXPECT_GT(glm::distance(hand->handPosition(), portrait), 100.0f) << "not the old pixel position";
    EXPECT_NEAR(glm::distance(hand->handPosition(), BallOnCanvas()), 0.0f, 0.5f);
    EXPECT_EQ(hand->gameObject().GetComponent<RectTransform>()->anchoredPosition(), hand->handPosition());

    Frames(60);  // sliding away from the way point, measured from the ball's new place
    EXPECT_NEAR(glm::distance(guide->handStart(), BallOnCanvas()), 0.0f, 0.5f);
    EXPECT_NEAR(glm::distance(guide->handEnd(), guide->handStart()), guide->m_MoveDistance, 1e-3f);

    // A handle can still be tested after its object is destroyed, so it tells a hidden widget from
    // a removed one.
    Handle<GameObject> widget = hand->gameObject();
    tw::Destroy(guide->gameObject());
    Frames(1);
    ASSERT_TRUE(widget) << "the root keeps its hand";
    EXPECT_FALSE(widget->activeSelf()) << "hidden when the guide goes";
}

}  // namespace
}  // namespace tw::game::test
