/*
 * Tests how clip playback and windows work together: buttons that bounce when pressed, and clip
 * events that call a window's operation by name. For the events, a clip raises DoEvent on the
 * invoker, which calls the target one frame later. A witness on the same object notes the frame of
 * the event, so the delay can be measured exactly.
 */
#include <memory>
#include <string>

#include "WindowsTestScene.h"
#include "engine/core/Time.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnimation.h"
#include "game/ui/AnimationEventInvoke.h"
#include "game/ui/ButtonClickAnimation.h"

namespace tw::game::test {
namespace {

/// A clip of `length` seconds that only calls `method` with `text` at `eventTime`.
std::shared_ptr<const AnimationClip> EventClip(float length, float eventTime, std::string method, std::string text) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    // One key of scale 1 at time 0 gives the clip a track without any movement.
    clip->tracks.push_back({"", AnimatedProperty::Scale, {{0.0f, Vector4{1.0f}}}});
    clip->events.push_back({eventTime, std::move(method), {std::move(text), 0.0f}});
    return clip;
}

/// Notes the frame on which its object's clip raised an event.
class EventWitness : public Component, public AnimationEventReceiver {
    TW_COMPONENT(EventWitness)

public:
    uint64_t heardOnFrame = 0;
    // Keeps the frame of the latest event; 0 means that none has been heard.
    void OnAnimationEvent(std::string_view, const AnimationArgument&) override { heardOnFrame = Time::frameCount(); }
};

using WidgetAnimations = WindowsTestScene;

TEST_F(WidgetAnimations, AButtonBouncesWhenClickedButNotWhileItCannotBeUsed) {
    GameObject& object = runtime.world().CreateObject("Play");
    object.AddComponent<RectTransform>();
    auto& button = object.AddComponent<Button>();
    auto& animation = object.AddComponent<Animation>();
    // The clip lasts 15 frames, but no frame runs between a press and its check, so a started clip
    // cannot have ended by then.
    animation.AddClip("UIBtn_Click_ScaleBounce", EventClip(0.25f, 0.25f, "Bounced", ""));
    object.AddComponent<ButtonClickAnimation>();
    Frames(1);
    EXPECT_FALSE(animation.isPlaying());

    // What the pointer router calls on a click, and what a focused button's Enter calls.
    button.OnPointerClick(PointerEvent{});
    EXPECT_TRUE(animation.IsPlaying("UIBtn_Click_ScaleBounce"));
    // Stopping first makes sure that the next check sees a clip started by Activate and not the
    // one from the click.
    animation.Stop();
    button.Activate();
    EXPECT_TRUE(animation.IsPlaying("UIBtn_Click_ScaleBounce"));
    animation.Stop();
    button.SetInteractable(false);
    button.OnPointerClick(PointerEvent{});
    EXPECT_FALSE(animation.isPlaying()) << "a disabled button does not bounce";
}

TEST_F(WidgetAnimations, TheConfirmButtonOfTheMessageBoxBounces) {
    UIManager& manager = Root();
    auto* box = manager.OpenWindow(EUIName::MessageBox);
    ASSERT_NE(box, nullptr);
    Frames(1);
    // The path starts at the window, so this relies on the names of the box and the button in the
    // template.
    GameObject& sure = box->transform().Find("Box/Btn_Sure")->gameObject();
    sure.GetComponent<Button>()->Activate();
    EXPECT_TRUE(sure.GetComponent<Animation>()->IsPlaying("UIBtn_Click_ScaleBounce"));
}

class AnimationEvents : public WindowsTestScene {
protected:
    /// The test window (whose "ButtonEvent_OK" counts presses) and an invoker aimed at it.
    void SetUp() override {
        m_window = Root().OpenWindow<TestWindow>(EUIName::MainMenu);
        ASSERT_NE(m_window, nullptr);
        GameObject& object = runtime.world().CreateObject("Animated");
        m_animation = &object.AddComponent<Animation>();
        m_witness = &object.AddComponent<EventWitness>();
        m_invoke = &object.AddComponent<AnimationEventInvoke>();
        // The target is set directly, so these tests do not depend on the lookup by TargetType.
        m_invoke->Target = m_window;
    }
    TestWindow* m_window = nullptr;
    Animation* m_animation = nullptr;
    EventWitness* m_witness = nullptr;
    AnimationEventInvoke* m_invoke = nullptr;
};

TEST_F(AnimationEvents, ACallByNameComesOnTheNextFrame) {
    m_invoke->DoEvent("ButtonEvent_OK");
    EXPECT_EQ(m_window->okPresses, 0);
    Frames(1);
    EXPECT_EQ(m_window->okPresses, 1);
    // Further frames show that the pending call is dropped after it has run and is not repeated.
    Frames(3);
    EXPECT_EQ(m_window->okPresses, 1);
}

TEST_F(AnimationEvents, AClipEventCallsTheTargetOneFrameAfterItFires) {
    m_animation->AddClip("Shown", EventClip(0.5f, 0.1f, "DoEvent", "ButtonEvent_OK"));
    m_animation->Play("Shown");
    // At most 60 frames, twice the length of the clip, so a call that never comes ends in a failed
    // check and not an endless loop.
    for (int frame = 0; frame < 60 && m_window->okPresses == 0; ++frame) {
        Frames(1);
        // True in the very frame of the event alone. The press must still be missing then; a later
        // frame is allowed to bring it.
        if (m_witness->heardOnFrame != 0 && m_witness->heardOnFrame == Time::frameCount()) {
            EXPECT_EQ(m_window->okPresses, 0) << "not in the frame of the event";
        }
    }
    // Without this a witness that heard nothing would leave 0, and the comparison below would fail
    // for a misleading reason.
    ASSERT_NE(m_witness->heardOnFrame, 0u);
    EXPECT_EQ(m_window->okPresses, 1);
    EXPECT_EQ(Time::frameCount(), m_witness->heardOnFrame + 1);
}

TEST_F(AnimationEvents, AnUnknownMethodIsReportedAndCallsNothing) {
    // The name is looked up when the delayed call is due, so a frame has to pass before the report
    // is read.
    m_invoke->DoEvent("ButtonEvent_Missing");
    Frames(1);
    EXPECT_EQ(m_window->okPresses, 0);
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_NE(diagnostics.back().find("TestWindow has no method 'ButtonEvent_Missing'"), std::string::npos);
}

TEST_F(AnimationEvents, TheTargetTypePicksTheBehaviourOnTheTargetsObject) {
    // Aimed at another behaviour of the window's object first.
    m_invoke->Target = &m_window->gameObject().AddComponent<AnimationEventInvoke>();
    m_invoke->TargetType = "TestWindow";
    // The type name wins over the target already set: the lookup stays on that target's object and
    // moves from the invoker to the window.
    m_invoke->InitTarget();
    EXPECT_EQ(m_invoke->Target.Get(), m_window);
    m_invoke->TargetType = "Canvas";
    m_invoke->InitTarget();
    // A type that does not fit clears the target; keeping the old one would send events to the
    // wrong behaviour.
    EXPECT_EQ(m_invoke->Target.Get(), nullptr) << "a canvas is no behaviour";
}

}  // namespace
}  // namespace tw::game::test
