#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/OffscreenFixture.h"

namespace tw::test {
namespace {

/// The game's view of a board: a camera above and behind it, a sun casting
/// towards the camera, a long floor, a row of dominoes reaching far into the
/// view (so the shadow map has to cover a board's length) and, near the
/// camera, a low wall turned 30 degrees whose shadow has a long diagonal edge.
class ShadowEdgeTest : public OffscreenTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        OffscreenTest::SetUp();
        StartRenderer(kWidth, kHeight);
        World& world = m_runtime->world();
        GameObject& eye = world.CreateObject("Camera");
        eye.transform().SetPosition({0.9f, 6.4f, -4.3f});
        eye.transform().SetEulerAngles({50.0f, 4.0f, 0.0f});
        m_camera = &eye.AddComponent<Camera>();
        m_camera->SetClipPlanes(0.5f, 150.0f);

        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
        Light& light = sun.AddComponent<Light>();
        light.SetShadowDistance(32.0f);
        m_light = &light;

        GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetLocalScale({30.0f, 1.0f, 30.0f});
        floor.transform().SetPosition({0.0f, 0.0f, 60.0f});
        Material ground;
        ground.SetColor({0.8f, 0.8f, 0.8f, 1.0f});
        ground.SetFloat("_Glossiness", 0.0f);
        floor.AddComponent<MeshRenderer>("Plane", ground).SetCastShadows(false);

        for (int index = 0; index < 25; ++index) {
            GameObject& domino = world.CreateObject("Domino " + std::to_string(index));
            domino.transform().SetPosition({-2.5f, 0.5f, 6.0f + static_cast<float>(index)});
            domino.transform().SetLocalScale({0.56f, 1.0f, 0.17f});
            domino.AddComponent<MeshRenderer>("Box", Material{});
        }

        GameObject& wall = world.CreateObject("Wall");
        wall.transform().SetPosition(kWallCentre);
        wall.transform().SetEulerAngles({0.0f, kWallYaw, 0.0f});
        wall.transform().SetLocalScale({kWallLength, kWallHeight, 0.2f});
        wall.AddComponent<MeshRenderer>("Box", Material{});
        m_wall = &wall;
    }

    /// Where the shadow of the wall's top edge meets the floor, at `along` (-0.5
    /// to 0.5) of the wall's length.
    Vector3 ShadowEdgePoint(float along) const {
        const Vector3 direction = m_light->direction();
        const Vector3 top = kWallCentre + m_wall->transform().right() * (along * kWallLength) +
                            Vector3{0.0f, kWallHeight * 0.5f, 0.0f} - m_wall->transform().forward() * 0.1f;
        return top + direction * (top.y / -direction.y);
    }

    /// Per image column across the middle of the edge, the image row where the
    /// floor turns from lit to shadowed, to a fraction of a pixel.
    std::vector<Vector2> EdgeCrossings() const {
        const auto brightness = [&](int x, int y) {
            const Rgba pixel = Pixel(x, y);
            return static_cast<float>(pixel.r + pixel.g + pixel.b);
        };
        const auto imagePoint = [&](const Vector3& world) {
            const Vector3 screen = m_camera->WorldToScreenPoint(world);
            return Vector2{screen.x, static_cast<float>(kHeight) - screen.y};
        };
        const Vector2 from = imagePoint(ShadowEdgePoint(-0.3f));
        const Vector2 to = imagePoint(ShadowEdgePoint(0.3f));
        // Lit floor a little nearer the camera than the edge; shadow halfway back to the wall.
        const Vector2 middle = (from + to) * 0.5f;
        const float lit = brightness(static_cast<int>(middle.x), static_cast<int>(middle.y) + 30);
        const Vector2 wallBase = imagePoint(kWallCentre - Vector3{0.0f, kWallHeight * 0.5f, 0.0f});
        const float shadowed = brightness(static_cast<int>((middle.x + wallBase.x) * 0.5f),
                                          static_cast<int>((middle.y + wallBase.y) * 0.5f));
        const float threshold = (lit + shadowed) * 0.5f;
        std::vector<Vector2> crossings;
        for (int x = static_cast<int>(std::min(from.x, to.x)); x <= static_cast<int>(std::max(from.x, to.x)); ++x) {
            const float t = (static_cast<float>(x) - from.x) / (to.x - from.x);
            const int expected = static_cast<int>(from.y + (to.y - from.y) * t);
            // Up from the lit side to the first pixel in shadow.
            for (int y = expected + 12; y > expected - 12; --y) {
                const float below = brightness(x, y);
                const float here = brightness(x, y - 1);
                if (below >= threshold && here < threshold) {
                    crossings.push_back(
                        {static_cast<float>(x), static_cast<float>(y) - (below - threshold) / (below - here)});
                    break;
                }
            }
        }
        return crossings;
    }

    static constexpr Vector3 kWallCentre{1.6f, 0.25f, 3.0f};
    static constexpr float kWallYaw = 30.0f;
    static constexpr float kWallLength = 4.0f;
    static constexpr float kWallHeight = 0.5f;
    Camera* m_camera = nullptr;
    Light* m_light = nullptr;
    GameObject* m_wall = nullptr;
};

/// How far the crossings stray from the straight line through them: the size
/// of the stairs the map's texels leave on a diagonal edge.
float RootMeanSquareStray(const std::vector<Vector2>& points) {
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const Vector2& point : points) {
        sumX += point.x;
        sumY += point.y;
        sumXX += point.x * point.x;
        sumXY += point.x * point.y;
    }
    const double count = static_cast<double>(points.size());
    const double slope = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX);
    const double offset = (sumY - slope * sumX) / count;
    double squares = 0;
    for (const Vector2& point : points) {
        const double stray = point.y - (slope * point.x + offset);
        squares += stray * stray;
    }
    // Measured across the edge rather than down the column.
    return static_cast<float>(std::sqrt(squares / count) / std::sqrt(1.0 + slope * slope));
}

TEST_F(ShadowEdgeTest, DiagonalShadowEdgeIsNearlyStraight) {
    Frame();
    const std::vector<Vector2> crossings = EdgeCrossings();
    // The edge is found in (nearly) every column across its middle.
    const Vector3 from = m_camera->WorldToScreenPoint(ShadowEdgePoint(-0.3f));
    const Vector3 to = m_camera->WorldToScreenPoint(ShadowEdgePoint(0.3f));
    ASSERT_GT(static_cast<float>(crossings.size()), std::abs(to.x - from.x) * 0.95f);
    // A map stretched over the whole view rather than the board, or read without
    // filtering, leaves stairs straying about 0.4 px; fitted and filtered, 0.2 px.
    EXPECT_LT(RootMeanSquareStray(crossings), 0.3f);
}

}  // namespace
}  // namespace tw::test
