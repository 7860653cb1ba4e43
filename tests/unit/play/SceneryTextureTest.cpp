/*
 * Checks two components that animate textures over time. RotateUV adds to an angle in degrees and
 * writes it in radians to a material's "_Angle"; ScrollRawUV shifts the corner of an image's
 * texture rectangle. The tests run steps of 0.1 s and compare the result with speed times time.
 */
#include "SceneryTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/RotateUV.h"
#include "game/play/ScrollRawUV.h"

namespace tw::game::test {
namespace {

using TextureMotion = SceneryTestScene;

TEST_F(TextureMotion, RotateUVTurnsTenDegreesASecondAndStartsAgainAt360) {
    GameObject& disc = Object("Disc");
    MeshRenderer& renderer = disc.AddComponent<MeshRenderer>("Quad", Material("RotateUV"));
    RotateUV& rotate = disc.AddComponent<RotateUV>();
    ASSERT_FLOAT_EQ(rotate.Speed, 10.0f);

    // At 10 degrees a second each frame adds 1 degree, so this stops one frame before the full
    // turn.
    Frames(359, 0.1);  // 35.9 s
    EXPECT_EQ(rotate.m_Renderer.Get(), &renderer) << "its own renderer when none is set";
    EXPECT_NEAR(rotate.m_Angle, 359.0f, 1e-3f);
    EXPECT_NEAR(renderer.material().GetFloat("_Angle"), 359.0f * 0.017453292f, 1e-5f) << "radians";

    Frames(1, 0.1);
    // The 360th frame completes the turn, and the angle restarts at 0 instead of growing further.
    EXPECT_FLOAT_EQ(rotate.m_Angle, 0.0f);
    EXPECT_FLOAT_EQ(renderer.material().GetFloat("_Angle"), 0.0f);
    Frames(5, 0.1);
    EXPECT_NEAR(rotate.m_Angle, 5.0f, 1e-4f);
}

TEST_F(TextureMotion, RotateUVDrivesTheRendererItIsGiven) {
    GameObject& driver = Object("Driver");
    GameObject& shown = Object("Shown");
    MeshRenderer& own = driver.AddComponent<MeshRenderer>("Quad", Material("RotateUV"));
    MeshRenderer& target = shown.AddComponent<MeshRenderer>("Quad", Material("RotateUV"));
    RotateUV& rotate = driver.AddComponent<RotateUV>();
    rotate.Speed = 90.0f;
    // Set before the first frame, so the component has a target and does not fall back to its own
    // renderer.
    rotate.m_Renderer = &target;

    Frames(10, 0.1);
    EXPECT_NEAR(target.material().GetFloat("_Angle"), glm::radians(90.0f), 1e-4f);
    EXPECT_FLOAT_EQ(own.material().GetFloat("_Angle"), 0.0f);
}

TEST_F(TextureMotion, ScrollRawUVMovesItsImagesTextureRectangle) {
    GameObject& panel = Object("Panel");
    SceneryRawImage& image = panel.AddComponent<SceneryRawImage>();
    image.rect = UvRect{0.25f, 0.0f, 2.0f, 3.0f};
    ScrollRawUV& scroll = panel.AddComponent<ScrollRawUV>();
    scroll.Speed = Vector2{0.5f, -0.25f};

    Frames(10, 0.1);
    // After one second x is 0.25 + 0.5 and y is 0 - 0.25; a negative offset is kept, not wrapped.
    EXPECT_NEAR(image.rect.x, 0.75f, 1e-5f);
    EXPECT_NEAR(image.rect.y, -0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(image.rect.width, 2.0f);
    EXPECT_FLOAT_EQ(image.rect.height, 3.0f);
}

}  // namespace
}  // namespace tw::game::test
