/*
 * Draws small scenes through the real renderer and checks the pixels, counters and image files
 * that come back. A typical test starts the renderer, builds objects in the runtime's world, calls
 * Frame() and then inspects m_image. Frame() replaces m_image, so pixels of one frame must be
 * checked before the next is drawn. Where a test knows a world position, it asks the camera for
 * the matching screen point, so the expected place follows the camera's projection and not a
 * hand-computed pixel.
 */
#include <SDL.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/render/OffscreenFixture.h"

namespace tw::test {
namespace {

class TinySceneTest : public OffscreenTest {
protected:
    /// A white-backed camera on -z looking along +z at a 2 x 2 area around the origin.
    Camera& AddCamera(const Color& background = {1, 1, 1, 1}) {
        GameObject& object = m_runtime->world().CreateObject("Camera");
        object.transform().SetPosition({0, 0, -5});
        Camera& camera = object.AddComponent<Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }
};

/// Moves its object one unit along x every fixed step, as physics would.
class StepMover : public Component {
    TW_COMPONENT(StepMover)
    void FixedUpdate() override { transform().Translate({1.0f, 0.0f, 0.0f}); }
};

/// The middle column of the red pixels in the frame.
float RedCentre(const FrameImage& image) {
    // Pixel centres lie at x + 0.5, so the average is on the same continuous scale as
    // WorldToScreenPoint. Red columns 10 and 11 give (10.5 + 11.5) / 2 = 11.
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are packed without padding at four bytes a pixel. In a frame 160 wide, pixel
            // (3, 2) starts at byte (2 * 160 + 3) * 4 = 1292.
            const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            // Only nearly pure red counts: white fails on green and blue, and so does a
            // half-and-half mix such as (255, 128, 128).
            if (pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60) {
                sum += x + 0.5;
                ++count;
            }
        }
    }
    // With no red pixel there is nothing to divide by; -1 is not a column of any image.
    return count ? static_cast<float>(sum / count) : -1.0f;
}

// Compares the three colour channels only. The alpha in `expected` is ignored, so a test that
// cares about alpha needs a check of its own.
void ExpectColor(const Rgba& actual, const Rgba& expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(TinySceneTest, LineAndTransparentColoursBlendOverTheBackground) {
    StartRenderer(64, 64);
    AddCamera();
    // A half-transparent red line across the upper half.
    LineRenderer& line = m_runtime->world().CreateObject("Line").AddComponent<LineRenderer>();
    // The ends are far out to both sides, so only the body of the line crosses the sampled point
    // at x = 0.
    line.SetPositions({{-10, 1, 0}, {10, 1, 0}});
    line.SetWidth(0.6f);
    line.SetColor({1, 0, 0, 0.5f});
    // A half-transparent blue quad below; with no light, colours are as authored.
    GameObject& quad = m_runtime->world().CreateObject("Quad");
    quad.transform().SetPosition({0, -1, 0});
    quad.transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    Material glass("Transparent");
    glass.SetColor("_Color", {0, 0, 1, 0.5f});
    quad.AddComponent<MeshRenderer>("Quad", glass);
    // An opaque unlit green box on the left, not overlapping either.
    GameObject& box = m_runtime->world().CreateObject("Box");
    box.transform().SetPosition({-2.2f, -1, 0});
    box.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    box.AddComponent<MeshRenderer>("Box", Material("Unlit")).material().SetColor({0, 1, 0, 1});
    Frame();

    // Pixel() indexes the image without a range check, so a wrong size has to end the test before
    // the first lookup.
    ASSERT_EQ(m_image.width, 64);
    ASSERT_EQ(m_image.height, 64);
    const Vector3 linePoint = Camera::main()->WorldToScreenPoint({0, 1, 0});
    const Vector3 quadPoint = Camera::main()->WorldToScreenPoint({0, -1, 0});
    const Vector3 boxPoint = Camera::main()->WorldToScreenPoint({-2.2f, -1, 0});
    // Screen y runs up; image rows run down.
    const auto row = [&](const Vector3& screen) { return 63 - static_cast<int>(screen.y); };
    // Half the source plus half the white behind it: green is 0.5 * 0 + 0.5 * 255 = 127.5, while
    // red stays 255. The tolerance of 3 leaves room for rounding.
    ExpectColor(Pixel(static_cast<int>(linePoint.x), row(linePoint)), {255, 128, 128, 255}, 3, "line over white");
    ExpectColor(Pixel(static_cast<int>(quadPoint.x), row(quadPoint)), {128, 128, 255, 255}, 3, "glass over white");
    ExpectColor(Pixel(static_cast<int>(boxPoint.x), row(boxPoint)), {0, 255, 0, 255}, 2, "unlit box");
    // This pixel is near the lower right corner, clear of all three objects, so it must hold the
    // exact clear colour.
    ExpectColor(Pixel(60, 60), {255, 255, 255, 255}, 0, "background");
    // ExpectColor has not looked at the alpha, so it is checked here.
    EXPECT_EQ(Pixel(60, 60).a, 255);
}

TEST_F(TinySceneTest, OnTopThingsShowThroughWhatStandsInFront) {
    StartRenderer(64, 64);
    AddCamera();
    // A wall of opaque green right in front of the camera hides everything behind it...
    GameObject& wall = m_runtime->world().CreateObject("Wall");
    wall.transform().SetPosition({0, 0, -2});
    wall.transform().SetLocalScale({10, 10, 0.1f});
    wall.AddComponent<MeshRenderer>("Box", Material("Unlit")).material().SetColor({0, 1, 0, 1});
    // ...but not a red line and a blue knob behind it that are drawn on top.
    LineRenderer& line = m_runtime->world().CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-10, 1, 0}, {10, 1, 0}});
    line.SetWidth(0.6f);
    line.SetColor({1, 0, 0, 1});
    line.SetDrawOrder(DrawOrder::OnTop);
    GameObject& knob = m_runtime->world().CreateObject("Knob");
    knob.transform().SetPosition({0, -1, 0});
    knob.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    // The renderer is kept by reference because its draw order is switched back for the second
    // frame.
    MeshRenderer& knobRenderer = knob.AddComponent<MeshRenderer>("Sphere", Material("Unlit"));
    knobRenderer.material().SetColor({0, 0, 1, 1});
    knobRenderer.SetDrawOrder(DrawOrder::OnTop);
    // Behind the knob, and on top as well: drawn first as it is further away.
    GameObject& backing = m_runtime->world().CreateObject("Backing");
    // Created after the knob, so drawing in creation order would paint black over the knob. The
    // blue pixel expected below therefore depends on sorting by distance.
    backing.transform().SetPosition({0, -1, 1});
    backing.transform().SetLocalScale({1.6f, 1.6f, 0.1f});
    MeshRenderer& backingRenderer = backing.AddComponent<MeshRenderer>("Box", Material("Unlit"));
    backingRenderer.material().SetColor({0, 0, 0, 1});
    backingRenderer.SetDrawOrder(DrawOrder::OnTop);
    Frame();

    // Pixel() reads m_image at the time of the call, so after the second Frame() this same lambda
    // looks at the new picture.
    const auto pixelAt = [&](const Vector3& world) {
        const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(screen.x), 63 - static_cast<int>(screen.y));
    };
    ExpectColor(pixelAt({0, 1, 0}), {255, 0, 0, 255}, 2, "line over the wall");
    ExpectColor(pixelAt({0, -1, 0}), {0, 0, 255, 255}, 2, "knob over the wall and the backing");
    // The point is 0.6 off the centre in both x and y, about 0.85 along the diagonal. That is out
    // towards a corner of the square backing and past the edge of the round knob.
    ExpectColor(pixelAt({0.6f, -1.6f, 1}), {0, 0, 0, 255}, 2, "backing over the wall");
    ExpectColor(pixelAt({2.5f, -2.5f, 0}), {0, 255, 0, 255}, 2, "the wall elsewhere");

    // Nothing but the draw order changes for the second frame. If the wall now hides the same
    // objects, it was the order, not their place, that made them visible before.
    line.SetDrawOrder(DrawOrder::InScene);
    knobRenderer.SetDrawOrder(DrawOrder::InScene);
    backingRenderer.SetDrawOrder(DrawOrder::InScene);
    Frame();
    ExpectColor(pixelAt({0, 1, 0}), {0, 255, 0, 255}, 2, "a line in the scene is hidden");
    ExpectColor(pixelAt({0, -1, 0}), {0, 255, 0, 255}, 2, "a mesh in the scene is hidden");
}

TEST_F(TinySceneTest, ScreenshotIsThePngOfTheFrameTopRowFirst) {
    // Width and height differ, so an image written with the two swapped would not pass the size
    // checks.
    StartRenderer(48, 32);
    AddCamera({0.2f, 0.4f, 0.6f, 1.0f});
    GameObject& box = m_runtime->world().CreateObject("Top");
    box.transform().SetPosition({0, 1.2f, 0});
    box.AddComponent<MeshRenderer>("Box", Material("Unlit")).material().SetColor({1, 1, 0, 1});
    Frame();
    const auto path = std::filesystem::temp_directory_path() / "tw_render_screenshot_test.png";
    const Result<void> written = m_renderer->WriteScreenshot(path.string());
    ASSERT_TRUE(written) << written.error();
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores, which gives the decoded data the same
    // layout as m_image.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(width, 48);
    ASSERT_EQ(height, 32);
    // Both buffers are compared from their first byte, 48 * 32 * 4 = 6144 bytes in all, so an
    // image stored bottom row first would differ.
    EXPECT_TRUE(std::equal(decoded, decoded + width * height * 4, m_image.rgba.begin()));
    stbi_image_free(decoded);
    std::filesystem::remove(path);
    // The yellow box sits above the centre, so it is in the top half of the image.
    const Rgba upper = Pixel(24, 16 - 7);
    // The middle of 32 rows is row 16; the two samples are rows 9 and 23, seven to either side.
    const Rgba lower = Pixel(24, 16 + 7);
    ExpectColor(upper, {255, 255, 0, 255}, 2, "box near the top");
    // The authored background reaches the image as plain fractions of 255: 0.2, 0.4 and 0.6 become
    // 51, 102 and 153.
    ExpectColor(lower, {51, 102, 153, 255}, 2, "background near the bottom");
}

TEST_F(TinySceneTest, EncodePngRejectsAMismatchedSize) {
    // Sixteen bytes, exactly one 2 x 2 RGBA image. No renderer is started, as encoding works on
    // plain memory.
    const std::vector<uint8_t> pixels(2 * 2 * 4, 255);
    const auto png = EncodePng(2, 2, pixels);
    // The size check comes first because the next line reads byte 1, which is the letter P in the
    // PNG signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // A 3 x 2 image would need 24 bytes and only 16 are given; the refusal is an empty result.
    EXPECT_TRUE(EncodePng(3, 2, pixels).empty());
}

TEST_F(TinySceneTest, HundredsOfBoxesShareOneInstancedDraw) {
    StartRenderer(96, 96);
    Camera& camera = AddCamera();
    // High above the field and pitched straight down, so the whole grid is spread out in the view.
    camera.transform().SetPosition({0, 30, 0});
    camera.transform().SetEulerAngles({90, 0, 0});
    GameObject& sun = m_runtime->world().CreateObject("Sun");
    sun.transform().SetEulerAngles({60, 30, 0});
    sun.AddComponent<Light>();
    for (int index = 0; index < 300; ++index) {
        GameObject& box = m_runtime->world().CreateObject("Box");
        // Twenty boxes to a row and fifteen rows. Index 47, for example, is column 7 of row 2 and
        // lands at x = -3, z = -6.
        box.transform().SetPosition(
            {static_cast<float>(index % 20) - 10.0f, 0.0f, static_cast<float>(index / 20) - 8.0f});
        box.transform().SetLocalScale({0.4f, 0.8f, 0.15f});
        Material paint;
        // Red cycles through 0, 0.5 and 1. The boxes carry different colours and must still share
        // a draw, so a change of colour may not split the batch.
        paint.SetColor({static_cast<float>(index % 3) / 2.0f, 0.5f, 1.0f, 1.0f});
        box.AddComponent<MeshRenderer>("RoundedBox", paint);
    }
    Frame();
    const RenderStats stats = m_renderer->stats();
    EXPECT_EQ(stats.instances, 300);
    EXPECT_EQ(stats.shadowCasters, 300);
    // One draw for the shadow map, one for the camera.
    EXPECT_EQ(stats.drawCalls, 2);
    std::set<uint32_t> colours;
    for (size_t at = 0; at < m_image.rgba.size(); at += 4) {
        // Packs red, green and blue into one number so that the set counts distinct colours; alpha
        // is left out.
        colours.insert(m_image.rgba[at] | (m_image.rgba[at + 1] << 8) | (m_image.rgba[at + 2] << 16));
    }
    // Three flat paints and a background would give four colours. More than twenty shows that
    // shading varies over the boxes.
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(TinySceneTest, CameraDrawsIntoARenderTexture) {
    StartRenderer(32, 32);
    AddCamera();
    auto texture = RenderTexture::Create(16, 8);
    GameObject& object = m_runtime->world().CreateObject("Portrait");
    object.transform().SetPosition({0, 0, -5});
    Camera& offscreen = object.AddComponent<Camera>();
    offscreen.SetTargetTexture(texture);
    // A camera with a target takes its size from the texture and not from the 32 x 32 window: 16
    // wide and 16 / 8 = 2 in aspect.
    EXPECT_EQ(offscreen.pixelWidth(), 16);
    EXPECT_FLOAT_EQ(offscreen.aspect(), 2.0f);
    // Creating the texture makes no GPU object yet; the id stays 0 until a frame has drawn into
    // it.
    EXPECT_EQ(texture->nativeTextureId(), 0u);
    Frame();
    EXPECT_NE(texture->nativeTextureId(), 0u);
    // The camera lets go of the texture before the test does, so the next frame runs with this
    // camera no longer aimed at it.
    offscreen.SetTargetTexture(nullptr);
    texture.reset();
    Frame();  // the texture's GPU side goes quietly
    EXPECT_EQ(m_image.width, 32);
}

TEST_F(TinySceneTest, EachTextureCameraDrawsItsOwnView) {
    // The window is smaller than the textures made below, whose size does not depend on it.
    StartRenderer(16, 16);
    GameObject& box = m_runtime->world().CreateObject("Box");
    box.AddComponent<MeshRenderer>("Box").material().SetColor({1, 0, 0, 1});
    m_runtime->world().CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 20, 0});
    std::vector<std::shared_ptr<RenderTexture>> textures;
    // Both eyes look straight along +z and are not turned towards the box, so the sideways offset
    // is what moves it off centre in each view.
    for (float side : {-1.5f, 1.5f}) {
        GameObject& eye = m_runtime->world().CreateObject("Eye");
        eye.transform().SetPosition({side, 0, -5});
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetBackgroundColor({1, 1, 1, 1});
        textures.push_back(RenderTexture::Create(64, 32));
        camera.SetTargetTexture(textures.back());
    }
    Frame();
    // Seen from the left the box stands right of centre, and the other way round.
    const float left = RedCentre(m_renderer->ReadRenderTexture(*textures[0]));
    const float right = RedCentre(m_renderer->ReadRenderTexture(*textures[1]));
    // The middle of a texture 64 wide is column 32. The limits 36 and 28 ask for a shift of at
    // least four pixels each way.
    EXPECT_GT(left, 36.0f);
    EXPECT_LT(right, 28.0f);
    // A texture that no camera has drawn into reads back as an empty image.
    EXPECT_TRUE(m_renderer->ReadRenderTexture(*RenderTexture::Create(4, 4)).rgba.empty());
}

TEST_F(TinySceneTest, ResizedWindowDrawsAtItsNewSize) {
    StartRenderer(64, 96);
    AddCamera();
    Frame();
    EXPECT_EQ(Screen::width(), 64);
    SDL_Window* window = SDL_GetWindowFromID(m_renderer->windowId());
    ASSERT_NE(window, nullptr);
    // Only the width changes. The renderer is told of it through the window events that the loop
    // below passes on, since the test has no host loop to do so.
    SDL_SetWindowSize(window, 40, 96);
    SDL_Event event{};
    while (SDL_PollEvent(&event)) m_renderer->HandleWindowEvent(&event);
    Frame();
    EXPECT_EQ(m_renderer->drawableWidth(), 40);
    EXPECT_EQ(Screen::width(), 40);
    EXPECT_EQ(m_image.width, 40);
    EXPECT_EQ(m_image.height, 96);
}

TEST_F(TinySceneTest, SmoothingDrawsBetweenStepsWhileLogicSeesTheRealPose) {
    StartRenderer(160, 64);
    Camera& camera = AddCamera();
    camera.transform().SetPosition({1.5f, 0.0f, -6.0f});
    GameObject& box = m_runtime->world().CreateObject("Box");
    box.transform().SetLocalScale(Vector3{0.5f});
    box.AddComponent<MeshRenderer>("Box", Material("Unlit")).material().SetColor({1, 0, 0, 1});
    box.AddComponent<StepMover>();
    // The box stays at y = 0 and z = 0, so its x alone fixes the column where its centre should
    // appear.
    const auto drawnAt = [&](float x) { return camera.WorldToScreenPoint({x, 0.0f, 0.0f}).x; };

    Frame(1.0 / 60.0);  // one step: x = 1
    Frame(1.0 / 60.0);  // another: x = 2, drawn where the last step began
    EXPECT_FLOAT_EQ(box.transform().position().x, 2.0f);
    // No time is left over after the step, so the blend is at its start: x = 1, although the logic
    // already has x = 2.
    EXPECT_NEAR(RedCentre(m_image), drawnAt(1.0f), 0.75f);
    Frame(1.0 / 120.0);  // half a step on, no step taken
    EXPECT_FLOAT_EQ(box.transform().position().x, 2.0f) << "game code never sees the blend";
    // Half a step of 1/60 s has passed, so the blend is halfway between the last two poses: 1 +
    // 0.5 * (2 - 1) = 1.5.
    EXPECT_NEAR(RedCentre(m_image), drawnAt(1.5f), 0.75f);

    // Moved by game code outside the step: drawn where it is, at once.
    box.GetComponent<StepMover>()->SetEnabled(false);
    // The next 1/120 s can complete a fixed step together with the half left over. The mover is
    // disabled by now, so such a step leaves x at -1.
    box.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    Frame(1.0 / 120.0);
    EXPECT_NEAR(RedCentre(m_image), drawnAt(-1.0f), 0.75f);
}

TEST_F(TinySceneTest, ReportsTheDevice) {
    StartRenderer(16, 16);
    const DeviceFacts facts = m_renderer->deviceFacts();
    EXPECT_FALSE(facts.gpuName.empty());
    EXPECT_FALSE(facts.glVersion.empty());
    EXPECT_FALSE(facts.shadingLanguageVersion.empty());
    EXPECT_GE(facts.maxTextureSize, 2048);
    // An empty list passes; the rule is only that a listed format has a name.
    for (const std::string& format : facts.compressedTextureFormats) EXPECT_FALSE(format.empty());
    // No frame has been run yet, so the count is zero and there is no picture to capture.
    EXPECT_EQ(m_renderer->framesPresented(), 0u);
    EXPECT_TRUE(m_renderer->CaptureFrame().rgba.empty());
    EXPECT_FALSE(m_renderer->WriteScreenshot("/nonexistent/x.png"));
}

}  // namespace
}  // namespace tw::test
