#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "tests/render/ScreenDrawFixture.h"

namespace tw::test {
namespace {

constexpr int kOldTotal = 1250;
constexpr int kReward = 150;

/// The diamond counter on a screen over the chain demo's level, caught in the middle
/// of counting up a reward whose diamonds fly in from the lower middle of the screen.
class CounterDrawTest : public ScreenDrawTest {
protected:
    void Draw(int width, int height) {
        StartChainDemo(width, height);
        GameObject& screen = m_runtime->world().CreateObject("Screen");
        screen.AddComponent<RectTransform>();
        m_canvas = &screen.AddComponent<Canvas>();
        screen.AddComponent<CanvasScaler>();
        game::GameData::SetCoin(kOldTotal, std::nullopt, false);
        m_counter = game::UIManager::CreatPlayerInfoItem(screen.transform());
        ASSERT_NE(m_counter, nullptr);
        m_counter->Init();
        StartInterface();
        Frame();

        const Vector2 start{m_canvas->size().x * 0.5f, m_canvas->size().y * 0.3f};
        game::GameData::SetCoin(kReward, Vector3{start, 0.0f});
        // 0.45 s in: five diamonds are in the air and the number is partway up.
        for (int frame = 0; frame < 26; ++frame) m_runtime->Frame(1.0 / 60.0);
        Frame();
        ASSERT_TRUE(m_renderer->WriteScreenshot(PictureName("counter", width, height)));
    }
    void ExpectCountingWithDiamondsInFlight() {
        const int shown = m_counter->ShownNumber();
        EXPECT_GT(shown, kOldTotal);
        EXPECT_LT(shown, kOldTotal + kReward);

        // The label's white digits and their dark outline.
        const std::array<int, 4> label =
            PixelRect(*m_counter->Label_Coin->gameObject().GetComponent<RectTransform>(), *m_canvas);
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
            const std::array<int, 4> box = PixelRect(*diamond->gameObject().GetComponent<RectTransform>(), *m_canvas);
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

    Canvas* m_canvas = nullptr;
    game::PlayerInfoItem* m_counter = nullptr;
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
