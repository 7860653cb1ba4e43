/*
 * Tests animation clips from sampling a single track up to clips loaded from files and played by a
 * template. Clips are built in code by Key and Clip or loaded through AnimationClipLoader, added
 * to an Animation, and driven by running a Runtime frame by frame with chosen time steps. Results
 * are read from the transform, image or canvas group, and from an EventLog on the same object.
 * Resources, the clip loader and the log sink are shared by the whole process, so the fixture
 * resets them around the tests.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationClipLoader.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimation.h"
#include "engine/ui/UiComponents.h"
#include "UiTree.h"

namespace tw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kFrame = 1.0 / 60.0;

/// Writes down every event it hears; `react` lets a test answer one.
class EventLog : public Component, public AnimationEventReceiver {
    TW_COMPONENT(EventLog)
    std::vector<std::string> heard;
    // Parallel to heard: the argument at an index belongs to the method name at that index.
    std::vector<AnimationArgument> arguments;
    std::function<void(std::string_view)> react;

    // Records the event before calling react, so the log keeps the order of arrival even when the
    // reaction starts another clip. The name is copied into a string because a view does not own
    // its characters.
    void OnAnimationEvent(std::string_view method, const AnimationArgument& argument) override {
        heard.emplace_back(method);
        arguments.push_back(argument);
        if (react) react(method);
    }
    int Count(std::string_view method) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), method));
    }
};

// Puts a single number in x and leaves the other components at zero. The interpolation applies
// from this key to the next one.
AnimationKey Key(float time, float value, Interpolation interpolation = Interpolation::Linear) {
    return {time, Vector4(value, 0, 0, 0), interpolation};
}

// Builds a clip with one track. The empty path makes the track act on the object that carries the
// Animation, not on a child.
std::shared_ptr<AnimationClip> Clip(float length, WrapMode wrap, AnimatedProperty property,
                                    std::vector<AnimationKey> keys, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->wrap = wrap;
    clip->tracks.push_back({"", property, std::move(keys)});
    clip->events = std::move(events);
    return clip;
}

TEST(AnimationClipTest, SamplingGivesTheKeysAndInterpolatesBetweenThem) {
    // Linear from 0 to 10 over the first second, then eased to 20 by the second.
    const AnimationTrack track{
        "", AnimatedProperty::Scale, {Key(0, 0), Key(1, 10, Interpolation::Smooth), Key(2, 20), Key(2, 30)}};
    // Times outside the keys hold the nearest end value: -0.5 gives 0 and 5 gives 30. At 1.25 the
    // eased part has u = 1/4, so 3/16 - 2/64 = 0.15625 and the value is 11.5625.
    struct Case {
        float time;
        float expected;
    };
    const Case cases[] = {
        {-0.5f, 0.0f},
        {0.0f, 0.0f},
        {0.25f, 2.5f},
        {1.0f, 10.0f},
        {1.25f, 10.0f + 10.0f * 0.15625f},  // the ease starts slowly: 3u² - 2u³ at u = 1/4
        {1.5f, 15.0f},
        {1.75f, 10.0f + 10.0f * 0.84375f},
        {2.0f, 30.0f},  // two keys at one time jump to the later
        {5.0f, 30.0f},
    };
    for (const Case& each : cases) EXPECT_NEAR(track.Sample(each.time).x, each.expected, 1e-5f) << each.time;
}

TEST(AnimationClipTest, TheWrapModePlacesElapsedTimeInTheClip) {
    struct Case {
        WrapMode wrap;
        double elapsed;
        float expected;
    };
    // With a length of 2, Once stops at 2 and Loop takes the remainder, so 4.75 gives 0.75.
    // PingPong repeats every 4 seconds and runs backwards in the second half: 2.5 gives 4 - 2.5 =
    // 1.5, and 4.75 is 0.75 into the next round.
    const Case cases[] = {
        {WrapMode::Once, 0.5, 0.5f},     {WrapMode::Once, 2.5, 2.0f},     {WrapMode::Once, 9.0, 2.0f},
        {WrapMode::Loop, 0.5, 0.5f},     {WrapMode::Loop, 2.5, 0.5f},     {WrapMode::Loop, 4.75, 0.75f},
        {WrapMode::PingPong, 0.5, 0.5f}, {WrapMode::PingPong, 2.5, 1.5f}, {WrapMode::PingPong, 4.75, 0.75f},
    };
    for (const Case& each : cases) {
        AnimationClip clip;
        clip.length = 2.0f;
        clip.wrap = each.wrap;
        EXPECT_NEAR(clip.LocalTime(each.elapsed), each.expected, 1e-6f)
            << static_cast<int>(each.wrap) << " at " << each.elapsed;
    }
}

// Supplies a fresh Runtime for each test, along with clean resource and clip caches.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static is initialised once, so the components are registered a single
        // time per process however many tests run. The comma expression just supplies a value to
        // store.
        static const bool registered = (RegisterUiComponents(), true);
        (void)registered;
        // Set for each test because one test below points the root at the real assets. The caches
        // are emptied as well, so nothing loaded under another root is reused.
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::UnloadAll();
        AnimationClipLoader::ForgetAll();
    }
    void TearDown() override {
        // A test's sink may capture its local variables by reference. They are gone once the body
        // ends, so the sink must be removed before anything else logs.
        Log::SetSink(nullptr);
        AnimationClipLoader::ForgetAll();
    }

    // The world owns the object; the returned reference is good for as long as the object lives
    // there.
    Animation& AddAnimated(const std::string& name = "Widget") {
        GameObject& object = m_runtime.world().CreateObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Animation>();
    }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) m_runtime.Frame(seconds);
    }

    Runtime m_runtime;
};

TEST_F(AnimationTest, AOnceClipHoldsItsLastValuesWhateverTheFrameRateAndALoopWraps) {
    Animation& animation = AddAnimated();
    Transform& transform = animation.transform();
    animation.AddClip("Grow", Clip(0.5f, WrapMode::Once, AnimatedProperty::Scale, {Key(0, 1), Key(0.5f, 2)}));
    animation.AddClip("Pulse", Clip(0.5f, WrapMode::Loop, AnimatedProperty::Scale, {Key(0, 1), Key(0.5f, 2)}));
    EXPECT_FLOAT_EQ(animation.Length("Grow"), 0.5f);
    // An unknown name gives a length of zero, not an error.
    EXPECT_FLOAT_EQ(animation.Length("Unknown"), 0.0f);

    // Steps that do and do not divide the clip evenly must all end on the same pose.
    for (const double step : {kFrame, 0.07, 0.3}) {
        animation.Play("Grow");
        EXPECT_TRUE(animation.IsPlaying("Grow"));
        Frames(static_cast<int>(0.45 / step));
        EXPECT_TRUE(animation.IsPlaying("Grow")) << step;
        EXPECT_LT(transform.localScale().x, 2.0f) << step;
        // One frame more than the whole steps in 0.5 s, so the clip's end is passed: at 0.07 that
        // is 7 + 1 frames, or 0.56 s.
        Frames(static_cast<int>(0.5 / step) + 1, step);
        EXPECT_FALSE(animation.isPlaying()) << step;
        // Compared exactly, since the final pose must come from the last key and not from a sum of
        // steps.
        EXPECT_EQ(transform.localScale(), Vector3(2.0f)) << "no drift at a step of " << step;
        Frames(5, step);
        EXPECT_EQ(transform.localScale(), Vector3(2.0f)) << "held at a step of " << step;
    }

    animation.Play("Pulse");
    EXPECT_EQ(transform.localScale(), Vector3(1.0f)) << "Play applies the first pose at once";
    Frames(36);  // 0.6 s: the second loop, 0.1 s in
    EXPECT_TRUE(animation.IsPlaying("Pulse"));
    EXPECT_NEAR(transform.localScale().x, 1.2f, 1e-4f);
    // Measured within the current loop: 0.1 s of a 0.5 s clip is 0.2, not the 1.2 of the total
    // time.
    EXPECT_NEAR(animation.normalizedTime(), 0.2f, 1e-4f);

    // Replacing or stopping a once clip half way leaves it on its last keys.
    animation.Play("Grow");
    Frames(6);
    animation.Play("Pulse");
    // Pulse animates the same property, so its first pose replaces the value on which Grow was
    // left.
    EXPECT_EQ(transform.localScale(), Vector3(1.0f));
    animation.Play("Grow");
    Frames(6);
    animation.Stop();
    // Six frames had brought the scale to about 1.2; Stop moves it to the last key.
    EXPECT_EQ(transform.localScale(), Vector3(2.0f));
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, EventsFireOncePerPassWhateverTheFrameStepAndClock) {
    struct Case {
        const char* what;
        WrapMode wrap;
        Animation::Timing timing;
        float timeScale;
        double step;
        int frames;
        int ticks;  // "Tick" at 0.1 s of each pass
        int ends;   // "End" at the clip's length, 0.25 s
    };
    // The small-frame loop runs 57 / 60 = 0.95 s, so "Tick" falls at 0.1, 0.35, 0.6 and 0.85 and
    // "End" at 0.25, 0.5 and 0.75. Half speed leaves 0.45 s: two ticks and one end. Ping-pong runs
    // 0.8 s and meets "Tick" at 0.1, on the way back at 0.4 and again at 0.6, with turns at the
    // clip's length at 0.25 and 0.75.
    const Case cases[] = {
        {"loop, small frames", WrapMode::Loop, Animation::Timing::Unscaled, 1.0f, kFrame, 57, 4, 3},
        {"loop, frames longer than the clip", WrapMode::Loop, Animation::Timing::Unscaled, 1.0f, 0.3, 3, 4, 3},
        {"unscaled at time scale 0", WrapMode::Loop, Animation::Timing::Unscaled, 0.0f, 0.3, 3, 4, 3},
        {"game time at time scale 0", WrapMode::Loop, Animation::Timing::Game, 0.0f, 0.3, 3, 0, 0},
        {"game time at half speed", WrapMode::Loop, Animation::Timing::Game, 0.5f, 0.3, 3, 2, 1},
        {"ping-pong: once at each turn", WrapMode::PingPong, Animation::Timing::Unscaled, 1.0f, 0.2, 4, 3, 2},
        {"once, past the end in one frame", WrapMode::Once, Animation::Timing::Unscaled, 1.0f, 0.3, 3, 1, 1},
    };
    for (const Case& each : cases) {
        // Each row gets its own Runtime, so neither the time scale nor elapsed time carries over
        // from the row before.
        Runtime runtime;
        GameObject& object = runtime.world().CreateObject("Widget");
        auto& animation = object.AddComponent<Animation>();
        auto& log = object.AddComponent<EventLog>();
        animation.SetTiming(each.timing);
        // "End" lies exactly on the clip's length, the point where a loop wraps, so it would be
        // the first to be lost or doubled if passes were split wrongly.
        animation.AddClip("Tick", Clip(0.25f, each.wrap, AnimatedProperty::Scale, {Key(0, 1)},
                                       {{0.1f, "Tick", {}}, {0.25f, "End", {}}}));
        runtime.clock().SetTimeScale(each.timeScale);
        animation.Play("Tick");
        for (int i = 0; i < each.frames; ++i) runtime.Frame(each.step);
        EXPECT_EQ(log.Count("Tick"), each.ticks) << each.what;
        EXPECT_EQ(log.Count("End"), each.ends) << each.what;
    }
}

TEST_F(AnimationTest, AReceiverMayStartAnotherClipFromItsEvent) {
    Animation& animation = AddAnimated();
    auto& log = animation.gameObject().AddComponent<EventLog>();
    animation.AddClip("Grow", Clip(0.25f, WrapMode::Once, AnimatedProperty::Scale, {Key(0, 1), Key(0.25f, 2)},
                                   {{0.1f, "Switch", {}}, {0.2f, "Late", {}}}));
    animation.AddClip("Turn", Clip(1.0f, WrapMode::Once, AnimatedProperty::RotationZ, {Key(0, 0), Key(1, 90)}));
    log.react = [&](std::string_view method) {
        // Plays a clip while the Animation is still delivering events, so delivery has to cope
        // with the current clip changing under it.
        if (method == "Switch") animation.Play("Turn");
    };
    animation.Play("Grow");
    Frames(1, 0.3);  // both events fall due in one frame; the first replaces the clip
    Frames(10);
    // "Late" was also due in that frame, but it belonged to the replaced clip and is dropped.
    EXPECT_THAT(log.heard, ElementsAre("Switch"));
    EXPECT_TRUE(animation.IsPlaying("Turn"));
    // Replacing the once clip leaves its scale on the last key, although the new clip animates the
    // rotation.
    EXPECT_EQ(animation.transform().localScale(), Vector3(2.0f));
    // Ten frames of a one-second turn to 90 degrees make 15. The rest of the long frame is not
    // passed on to the new clip.
    EXPECT_NEAR(animation.transform().localEulerAngles().z, 90.0f * 10.0f / 60.0f, 0.01f);
}

TEST_F(AnimationTest, TheAuthoredClipsEndOnTheirRestingPose) {
    // Switches from the test data to the game's own assets; SetUp restores the root for the next
    // test.
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
    struct Case {
        const char* name;
        float startScale, startAlpha;
        float endScale, endAlpha;
    };
    const Case cases[] = {
        {"UIBtn_Click_ScaleBounce", 0.9f, 1.0f, 1.0f, 1.0f},
        {"UI_PopIn", 0.8f, 0.0f, 1.0f, 1.0f},
        {"UI_FadeOut", 1.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& each : cases) {
        Animation& animation = AddAnimated(each.name);
        // The group has to be on the object before Play, since the alpha of the first pose is
        // checked right after it.
        auto& group = animation.gameObject().AddComponent<CanvasGroup>();
        Result<std::shared_ptr<const AnimationClip>> clip = AnimationClipLoader::Load(each.name);
        // Stops here on a load error, because the clip is dereferenced next.
        ASSERT_TRUE(clip) << clip.error();
        animation.AddClip(each.name, *clip);
        EXPECT_GE(animation.Length(each.name), 0.15f) << each.name;
        EXPECT_LE(animation.Length(each.name), 0.35f) << each.name;

        animation.Play(each.name);
        EXPECT_EQ(animation.transform().localScale(), Vector3(each.startScale)) << each.name;
        EXPECT_EQ(group.alpha(), each.startAlpha) << each.name;
        float largest = 0.0f;
        // The cap of 60 frames is one second, well beyond the 0.35 s allowed above, so a clip that
        // never finishes fails the check instead of hanging the test.
        for (int frame = 0; frame < 60 && animation.isPlaying(); ++frame) {
            Frames(1);
            // The peak falls between the first and last keys, so it has to be caught frame by
            // frame; sampling at whole frames can miss the exact top, hence the tolerance below.
            largest = std::max(largest, animation.transform().localScale().x);
        }
        EXPECT_FALSE(animation.isPlaying()) << each.name;
        EXPECT_EQ(animation.transform().localScale(), Vector3(each.endScale)) << each.name << ": exactly";
        EXPECT_EQ(group.alpha(), each.endAlpha) << each.name;
        // The view makes this a comparison of text; comparing the two pointers would not.
        if (std::string_view(each.name) == "UIBtn_Click_ScaleBounce") {
            EXPECT_NEAR(largest, 1.05f, 0.01f) << "the bounce overshoots before it settles";
        }
    }
}

TEST_F(AnimationTest, ATemplatePlaysItsClipsAndReportsAMissingChildOnce) {
    std::vector<std::string> warnings;
    // Installed before the template is loaded, so warnings from loading, creating and playing are
    // all collected. The messages are copied because the sink receives views.
    Log::SetSink([&](std::string_view, std::string_view message) { warnings.emplace_back(message); });
    Result<const Template*> loaded = Resources::TryLoadTemplate("UI/Animated");
    ASSERT_TRUE(loaded) << loaded.error();
    GameObject& panel = m_runtime.world().Instantiate((*loaded)->root());
    auto& log = panel.AddComponent<EventLog>();
    // These lookups are dereferenced unchecked, so the template must keep its Animation, its
    // RectTransform and a child named "Icon" with an Image.
    auto& animation = *panel.GetComponent<Animation>();
    const auto& rect = *panel.GetComponent<RectTransform>();
    const auto& icon = *panel.transform().Find("Icon")->gameObject().GetComponent<Image>();

    Frames(16);  // "Slide" starts by itself in the first frame's Start, then runs 0.25 s of game time
    EXPECT_TRUE(animation.IsPlaying("Slide"));
    EXPECT_NEAR(rect.anchoredPosition().x, 25.0f, 0.01f);
    EXPECT_NEAR(icon.color().r, 0.75f, 0.01f);
    // A quarter of the way from opaque to 128 / 255, which is about 0.875.
    EXPECT_NEAR(icon.color().a, 1.0f - 0.25f * (1.0f - 128.0f / 255.0f), 0.01f);
    // Frames go on running at time scale 0, but game time does not advance, so a clip on game time
    // must stay where it is.
    m_runtime.clock().SetTimeScale(0.0f);
    Frames(15);
    EXPECT_NEAR(rect.anchoredPosition().x, 25.0f, 0.01f) << "game time stands still";
    m_runtime.clock().SetTimeScale(1.0f);

    // The clip is played twice so that its event is heard twice, while the missing child must
    // still be reported once.
    for (int round = 0; round < 2; ++round) {
        animation.Play("Grow");
        Frames(40);
    }
    EXPECT_EQ(icon.transform().localScale(), Vector3(2.0f));
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_THAT(log.heard, ElementsAre("OnGrown", "OnGrown"));
    EXPECT_EQ(log.arguments.front().text, "done");
    EXPECT_EQ(log.arguments.front().number, 2.0f);
    // Counts just the warnings that name the missing path, so unrelated messages do not affect the
    // result.
    const auto reports = std::count_if(warnings.begin(), warnings.end(), [](const std::string& warning) {
        return warning.find("'Missing/Child'") != std::string::npos;
    });
    EXPECT_EQ(reports, 1) << ::testing::PrintToString(warnings);
}

TEST_F(AnimationTest, ABadClipFileIsAnErrorNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    // Each row lists fragments that must appear in the error: the file with its line, the place
    // inside the JSON, or the offending word. Matching fragments leaves the rest of the wording
    // free to change.
    const Case cases[] = {
        {"BadProperty", {"UI/Clips/BadProperty.json:5:", "/tracks/0/property", "'scal'"}},
        {"Malformed", {"UI/Clips/Malformed.json:4:"}},
        {"KeysOutOfOrder", {"UI/Clips/KeysOutOfOrder.json:8:", "time order"}},
        {"Misspelt", {"UI/Clips/Misspelt.json:6:", "'interpolaton'"}},
        {"NoValue", {"UI/Clips/NoValue.json:6:", "/tracks/0/keys/0", "missing 'value'"}},
        {"Missing", {"no animation clip 'Missing'", "UI/Clips/Missing.json"}},
    };
    for (const Case& each : cases) {
        Result<std::shared_ptr<const AnimationClip>> clip = AnimationClipLoader::Load(each.name);
        // The result must be a failure before its error text is read.
        ASSERT_FALSE(clip) << each.name;
        for (const std::string& part : each.expected) EXPECT_THAT(clip.error(), HasSubstr(part)) << each.name;
    }

    // A template that refers to a bad clip fails as a whole, and its error carries both places:
    // the template's own line and the line in the clip file.
    Result<const Template*> user = Resources::TryLoadTemplate("UI/BadClipUser");
    ASSERT_FALSE(user);
    EXPECT_THAT(user.error(), HasSubstr("UI/BadClipUser.json:3:"));
    EXPECT_THAT(user.error(), HasSubstr("UI/Clips/BadProperty.json:5:"));
}

}  // namespace
}  // namespace tw::test
