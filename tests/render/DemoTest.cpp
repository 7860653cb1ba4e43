#include <set>

#include "tools/demo/ChainDemo.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/render/OffscreenFixture.h"

namespace tw::test {
namespace {

class DemoTest : public OffscreenTest {};

size_t DistinctColours(const FrameImage& image) {
    std::set<uint32_t> colours;
    for (size_t at = 0; at < image.rgba.size(); at += 4) {
        colours.insert(image.rgba[at] | (image.rgba[at + 1] << 8) | (image.rgba[at + 2] << 16));
    }
    return colours.size();
}

size_t PixelsDifferingFrom(const FrameImage& image, const FrameImage& other) {
    size_t differing = 0;
    for (size_t at = 0; at < image.rgba.size(); at += 4) {
        if (image.rgba[at] != other.rgba[at] || image.rgba[at + 1] != other.rgba[at + 1] ||
            image.rgba[at + 2] != other.rgba[at + 2]) {
            ++differing;
        }
    }
    return differing;
}

TEST_F(DemoTest, ChainFallsOnScreen) {
    PhysicsWorld physics(*m_runtime);
    StartRenderer(540, 960);
    const ChainScenery scene = BuildChainDemo(m_runtime->world(), 200);
    ASSERT_EQ(scene.dominoes.size(), 200u);
    Frame();
    const FrameImage first = m_image;
    for (int frame = 1; frame < 200; ++frame) m_runtime->Frame(1.0 / 60.0);
    Frame();
    const FrameImage later = m_image;
    const std::string path = ::testing::TempDir() + "chain_demo.png";
    const Result<void> written = m_renderer->WriteScreenshot(path);
    ASSERT_TRUE(written) << written.error();

    // Not blank: plenty of colours, and most of the picture is not the background.
    EXPECT_GT(DistinctColours(later), 500u);
    size_t background = 0;
    for (size_t at = 0; at < later.rgba.size(); at += 4) {
        if (later.rgba[at] == 255 && later.rgba[at + 1] == 79 && later.rgba[at + 2] == 155) ++background;
    }
    EXPECT_LT(background, later.rgba.size() / 4);
    // Things moved: the ball flew and dominoes fell.
    EXPECT_GT(PixelsDifferingFrom(later, first), 5000u);
    // The wave is under way: the first dominoes are down (leaning on the next
    // ones), the far end still stands.
    int fallen = 0;
    for (const GameObject* domino : scene.dominoes) fallen += domino->transform().up().y < 0.9f ? 1 : 0;
    EXPECT_GE(fallen, 5);
    EXPECT_LT(scene.dominoes.front()->transform().up().y, 0.9f);
    EXPECT_GT(scene.dominoes.back()->transform().up().y, 0.99f);
}

}  // namespace
}  // namespace tw::test
