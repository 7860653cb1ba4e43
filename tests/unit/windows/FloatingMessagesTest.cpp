/*
 * Checks the two kinds of passing message, floating tips and the fading message box, and the modal
 * box that waits for its button. Tests open windows through the UI manager or
 * UIMessageBox::CreatFloat, step frames at 60 to the second, and read the manager's window list to
 * see what is still open. Tips pile up as separate windows, while a second fading text reuses the
 * open box. The fading box is fully shown for one second and fades for another half.
 */
#include <string>
#include <vector>

#include "WindowsTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIMessageBox.h"

namespace tw::game::test {
namespace {

/// The shipped tip and message box templates under the real window root.
class FloatingMessages : public WindowsTestScene {
protected:
    template <class T>
    std::vector<T*> Open() const {
        std::vector<T*> windows;
        for (const auto& window : UIManager::Instance->List_Window) {
            // The cast gives null for windows of other types, which drops them; the list's order
            // is kept, so the older tip comes first.
            if (auto* typed = dynamic_cast<T*>(window.Get())) windows.push_back(typed);
        }
        return windows;
    }
    /// Frames until `done` holds, at most `limit`; how many it took, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested only after a frame has run, so the smallest answer is 1 and a
        // check for more than 0 also rules out the -1 of a timeout.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (done()) return frame;
        }
        return -1;
    }
    UIMessageBox* Box() const { return UIManager::Instance->GetOpenWindow<UIMessageBox>(EUIName::MessageBox); }
    // Needs an open box, since the pointer is followed unchecked.
    float BoxAlpha() const { return Box()->m_CanvasGroup->alpha(); }
};

TEST_F(FloatingMessages, TipsInOneFrameEachCloseWhenTheirOwnClipEnds) {
    UIManager& manager = Root();
    manager.CreatFloatingTips("No network");
    manager.CreatFloatingTips("No video ready");
    const std::vector<UIFloatingTips*> tips = Open<UIFloatingTips>();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->Label_Info->text(), "No network");
    EXPECT_EQ(tips[1]->Label_Info->text(), "No video ready");
    EXPECT_GT(tips[1]->Depth(), tips[0]->Depth()) << "the newer tip is drawn over the older";
    const Animation& clip = *tips[0]->m_Animation.Get();
    // Adding 0.5 rounds to the nearest frame, so a product of 89.99 becomes 90 and not 89.
    const int lifetimeFrames = static_cast<int>(tips[0]->Lifetime() * 60.0f + 0.5f);
    // The clip must outlast the 10 frames below, or the first tips would be gone before the third
    // appears.
    ASSERT_GT(lifetimeFrames, 30);

    Frames(10);
    EXPECT_TRUE(clip.isPlaying()) << "the clip starts by itself";
    manager.CreatFloatingTips("No key left");
    ASSERT_EQ(Open<UIFloatingTips>().size(), 3u);

    const int firstTwoGone = FramesUntil([&] { return Open<UIFloatingTips>().size() == 1u; }, 400);
    // Ten frames had already run before the counting began.
    EXPECT_NEAR(firstTwoGone + 10, lifetimeFrames, 1);
    const int lastGone = FramesUntil([&] { return Open<UIFloatingTips>().empty(); }, 400);
    // The third tip was made 10 frames after the others, so it must close 10 frames after them.
    EXPECT_NEAR(lastGone, 10, 1) << "the later tip lives its own whole clip";
}

TEST_F(FloatingMessages, TipsAndFadingBoxesWaitWhileTheGameIsStopped) {
    UIManager& manager = Root();
    Time::SetTimeScale(0.0f);
    manager.CreatFloatingTips("No network");
    UIMessageBox::CreatFloat("Saved");
    // Ten seconds' worth of frames, far beyond the box's 1.5 s, yet with a time scale of 0 neither
    // window may age.
    Frames(600);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"FloatingTips", "MessageBox"}));
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_GT(FramesUntil([&] { return OpenNames().empty(); }, 400), 0);
}

TEST_F(FloatingMessages, TheFadingBoxHidesItsButtonAndMaskAndCentresItsText) {
    Root();
    UIMessageBox::CreatFloat("Saved");
    UIMessageBox& box = *Box();
    EXPECT_EQ(box.Text_Info->text(), "Saved");
    EXPECT_EQ(box.Text_Info->gameObject().GetComponent<RectTransform>()->anchoredPosition(), Vector2{0.0f});
    EXPECT_FALSE(box.Im_mask->gameObject().activeSelf());
    EXPECT_FALSE(box.Btn_Sure->gameObject().activeSelf());
}

TEST_F(FloatingMessages, AnotherFadingTextRestartsTheFadeAndClosesOneAndAHalfSecondsLater) {
    Root();
    UIMessageBox::CreatFloat("Saved");
    Frames(60);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f) << "a whole second fully shown";
    // 15 of the 30 fading frames leave about half the opacity.
    Frames(15);
    const float halfFaded = BoxAlpha();
    EXPECT_NEAR(halfFaded, 0.5f, 0.05f);

    UIMessageBox::CreatFloat("Saved again");
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"MessageBox"}) << "the open box takes the text";
    EXPECT_EQ(Box()->Text_Info->text(), "Saved again");
    // Two frames short of the second, so the fade cannot have begun again. The box keeps its
    // half-faded look until then.
    Frames(58);
    EXPECT_FLOAT_EQ(BoxAlpha(), halfFaded) << "the opacity holds for the second";
    // Frame 61 is just into the new fade, which starts from 1 and has lost only a few hundredths.
    Frames(3);
    EXPECT_GT(BoxAlpha(), 0.9f) << "then fades again from fully shown";
    const int closed = FramesUntil([&] { return OpenNames().empty(); }, 120);
    // The sum counts from the second text: 60 frames held and 30 fading make 90.
    EXPECT_NEAR(58 + 3 + closed, 90, 2) << "1.5 s after the second text";
}

TEST_F(FloatingMessages, AFadingTextTurnsAnOpenModalBoxIntoTheFadingForm) {
    UIManager& manager = Root();
    // Opened as a modal box with its button, which the fading text then has to hide.
    manager.OpenWindow<UIMessageBox>(EUIName::MessageBox, [](UIMessageBox& box) { box.Open("Sure?", ""); });
    UIMessageBox::CreatFloat("Done");
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"MessageBox"});
    EXPECT_FALSE(Box()->Btn_Sure->gameObject().activeSelf());
    // More than 80 frames shows that the converted box gets its full time and does not close at
    // once.
    EXPECT_GT(FramesUntil([&] { return OpenNames().empty(); }, 120), 80);
}

// A caption passed to the box and the one its button should show; an empty one becomes OK.
struct Caption {
    const char* given;
    const char* shown;
};

class ModalBox : public FloatingMessages, public ::testing::WithParamInterface<Caption> {};

TEST_P(ModalBox, ShowsItsCaptionAndClosesOnlyWhenPressed) {
    UIManager& manager = Root();
    auto* box = manager.OpenWindow<UIMessageBox>(
        EUIName::MessageBox, [](UIMessageBox& opened) { opened.Open("Your progress is saved", GetParam().given); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text_Info->text(), "Your progress is saved");
    EXPECT_EQ(box->Text_Btn->text(), GetParam().shown);
    // Many times the 90 frames after which a fading box would have closed.
    Frames(600);
    ASSERT_EQ(OpenNames(), std::vector<std::string>{"MessageBox"}) << "a modal box waits for its button";
    box->Btn_Sure->Activate();
    // No frame runs in between: the press itself must take the box off the list, and the pointer
    // is not used afterwards.
    EXPECT_TRUE(OpenNames().empty());
}

INSTANTIATE_TEST_SUITE_P(Captions, ModalBox, ::testing::Values(Caption{"", "OK"}, Caption{"Later", "Later"}),
                         [](const ::testing::TestParamInfo<Caption>& param) {
                             // The first character is zero for an empty caption. Test names must
                             // be unique, so a second non-empty caption would need another naming
                             // rule.
                             return std::string(*param.param.given ? "Given" : "Empty");
                         });

}  // namespace
}  // namespace tw::game::test
