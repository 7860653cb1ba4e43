#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/uidraw/UiOverlay.h"
#include "game/progress/GameData.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "tests/render/OffscreenFixture.h"
#include "tests/support/ResetGame.h"
#include "tools/demo/ChainDemo.h"

namespace tw::test {
namespace {

constexpr int kOldTotal = 1250;
constexpr int kReward = 150;

/// The diamond counter on a screen over the chain demo's level, caught in the middle
/// of counting up a reward whose diamonds fly in from the lower middle of the screen.
class CounterDrawTest : public OffscreenTest {
protected:
    void Draw(int width, int height) {
        StartRenderer(width, height);
        PlayerPrefs::Attach(&m_prefs);
        Resources::SetFallbackRoots({TW_TEST_GENERATED_ASSETS_DIR});
        static const bool registered = (RegisterUiComponents(), game::RegisterWindowComponents(), true);
        (void)registered;
        BuildChainDemo(m_runtime->world(), 60);
        GameObject& screen = m_runtime->world().CreateObject("Screen");
        screen.AddComponent<RectTransform>();
        m_canvas = &screen.AddComponent<Canvas>();
        screen.AddComponent<CanvasScaler>();
        game::GameData::SetCoin(kOldTotal, std::nullopt, false);
        m_counter = game::UIManager::CreatPlayerInfoItem(screen.transform());
        ASSERT_NE(m_counter, nullptr);
        m_counter->Init();
        m_interface = std::make_unique<UiOverlay>(*m_renderer, *m_runtime);
        Frame();

        const Vector2 start{m_canvas->size().x * 0.5f, m_canvas->size().y * 0.3f};
        game::GameData::SetCoin(kReward, Vector3{start, 0.0f});
        // 0.45 s in: five diamonds are in the air and the number is partway up.
        for (int frame = 0; frame < 26; ++frame) m_runtime->Frame(1.0 / 60.0);
        Frame();
        const std::string picture = "counter-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        ASSERT_TRUE(m_renderer->WriteScreenshot(picture));
    }
    void TearDown() override {
        m_interface.reset();
        OffscreenTest::TearDown();
        PlayerPrefs::Attach(nullptr);
        Resources::SetFallbackRoots({});
    }

    /// A widget's rectangle in drawable pixels, y down: left, top, right, bottom.
    std::array<int, 4> PixelRect(const RectTransform& rect) const {
        const Rect local = rect.rect();
        const float toPixels = static_cast<float>(m_image.width) / m_canvas->screen().window.x;
        const Vector2 topLeft =
            m_canvas->CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.min.x, local.max.y})) * toPixels;
        const Vector2 bottomRight =
            m_canvas->CanvasToScreen(rect.localToCanvas().Apply(Vector2{local.max.x, local.min.y})) * toPixels;
        return {std::max(0, static_cast<int>(topLeft.x)), std::max(0, static_cast<int>(topLeft.y)),
                std::min(m_image.width, static_cast<int>(bottomRight.x)),
                std::min(m_image.height, static_cast<int>(bottomRight.y))};
    }
    void ExpectCountingWithDiamondsInFlight() {
        const int shown = m_counter->ShownNumber();
        EXPECT_GT(shown, kOldTotal);
        EXPECT_LT(shown, kOldTotal + kReward);

        // The label's white digits and their dark outline.
        const std::array<int, 4> label = PixelRect(*m_counter->Label_Coin->gameObject().GetComponent<RectTransform>());
        int light = 0;
        int dark = 0;
        for (int y = label[1]; y < label[3]; ++y) {
            for (int x = label[0]; x < label[2]; ++x) {
                const Rgba pixel = Pixel(x, y);
                light += pixel.r > 235 && pixel.g > 235 && pixel.b > 235 ? 1 : 0;
                dark += pixel.r < 90 && pixel.g < 90 && pixel.b < 110 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 60) << "the digits";
        EXPECT_GT(dark, 60) << "their outline";

        // Each flying diamond shows its cyan gem where it is.
        const Transform& flights = m_counter->Root_CoinAnime->transform();
        EXPECT_EQ(flights.childCount(), 5u);
        for (const Transform* diamond : flights.children()) {
            const std::array<int, 4> box = PixelRect(*diamond->gameObject().GetComponent<RectTransform>());
            int cyan = 0;
            for (int y = box[1]; y < box[3]; ++y) {
                for (int x = box[0]; x < box[2]; ++x) {
                    const Rgba pixel = Pixel(x, y);
                    cyan += pixel.b > 180 && pixel.g > 150 && pixel.r < 140 ? 1 : 0;
                }
            }
            EXPECT_GT(cyan, 20) << diamond->gameObject().name();
        }
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_prefs = PrefStore::InMemory();
    Canvas* m_canvas = nullptr;
    game::PlayerInfoItem* m_counter = nullptr;
    std::unique_ptr<UiOverlay> m_interface;
};

TEST_F(CounterDrawTest, PortraitCountsUpWithDiamondsInFlight) {
    Draw(540, 960);
    ExpectCountingWithDiamondsInFlight();
}

TEST_F(CounterDrawTest, LandscapeCountsUpWithDiamondsInFlight) {
    Draw(1280, 720);
    ExpectCountingWithDiamondsInFlight();
}

}  // namespace
}  // namespace tw::test
