#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdsManager.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UISkin.h"
#include "game/ui/CenterOnChild.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

const Vector2 kScreen{540, 960};
/// One notch towards the player: onwards, which on a row of pages is the next one.
const Vector2 kNotchDown{0, -1};

/// The real skin screen in a headless game whose input runs through the interface,
/// as a player's wheel does.
class WheelSkinPages : public ScreensTestScene {
protected:
    WheelSkinPages() {
        // The paging control is registered with the play components, which this scene leaves out.
        if (!ComponentRegistry::IsRegistered("CenterOnChild")) ComponentRegistry::Register<CenterOnChild>();
        Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        runtime.AddSystem(input);
        runtime.AddSystem(interface);
    }
    ~WheelSkinPages() override {
        runtime.RemoveSystem(interface);
        runtime.RemoveSystem(input);
    }

    UISkin& Open() {
        Start();
        runtime.world().CreateObject("Ads").AddComponent<AdsManager>();
        UISkin* window = UIManager::Instance->OpenWindow<UISkin>(EUIName::Skin);
        EXPECT_NE(window, nullptr) << (errors.empty() ? "" : errors.front());
        Frames(2);
        return *window;
    }
    /// The wheel turned over the middle of the page view, then time for the pages to settle.
    void WheelOverPages(const UISkin& window, const Vector2& notches) {
        Canvas* canvas = UIManager::Instance->m_Canvas.Get();
        ASSERT_NE(canvas, nullptr);
        // What the interface gives every canvas in a headless run, before the point is worked out.
        canvas->SetScreen({kScreen, kScreen});
        const auto& view = *window.m_ScrollRect->gameObject().GetComponent<RectTransform>();
        const Vector2 point = canvas->CanvasToScreen(view.localToCanvas().Apply(view.rect().center()));
        input.QueueWheel({point.x, kScreen.y - point.y}, notches);

        Frames(60);
    }

    InputSystem input;
    InterfaceInput interface { runtime.world(), input };
};

TEST_F(WheelSkinPages, ANotchTurnsOnePageAndAWindowOverThePagesKeepsThemStill) {
    UISkin& window = Open();
    ASSERT_GE(window.List_SkinPage.size(), 3u);
    const int first = window.m_NowPage;
    ASSERT_LT(first + 2, static_cast<int>(window.List_SkinPage.size())) << "room to turn on twice";

    WheelOverPages(window, kNotchDown);
    EXPECT_EQ(window.m_NowPage, first + 1);
    const CenterOnChild& pages = *window.m_CenterOnChild.Get();
    EXPECT_NEAR(window.m_ScrollRect->content()->anchoredPosition().x,
                pages.childrenPositions()[static_cast<size_t>(first + 1)], 1.0f)
        << "settled on the page, as after a drag";
    WheelOverPages(window, -kNotchDown);
    EXPECT_EQ(window.m_NowPage, first);

    // A reward shown over the screen: once the count is announced its full-screen mask
    // is a button that closes it.
    const UIAwardShow* award = UIManager::Instance->OpenWindow<UIAwardShow>(
        EUIName::AwardShow, [](UIAwardShow& show) { show.Open(50, UIAwardShow::AwardSource::GameWinDiamond, true); });
    ASSERT_NE(award, nullptr) << (errors.empty() ? "" : errors.front());
    Seconds(UIAwardShow::kPayoutDelaySeconds + 0.5);
    WheelOverPages(window, kNotchDown);
    EXPECT_EQ(window.m_NowPage, first) << "the window over the pages takes the wheel";
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Skin", "AwardShow"})) << "and the wheel is no tap";
}

}  // namespace
}  // namespace tw::game::test
