/*
 * Checks that an FPSCounter writes twice the frames of each half-second period to its text label,
 * and that it stops counting while the application has no focus. The parameterised test steps to
 * the frame just before a report is due, sees no new write, then steps once more. It relies on
 * SceneryText counting its writes, because two reports in a row can carry the same text.
 */
#include "SceneryTestScene.h"
#include "game/play/FPSCounter.h"

namespace tw::game::test {
namespace {

struct Pace {
    const char* name;
    double frameSeconds;
    int firstFps;   ///< frames of the first period that passes 0.5 s, doubled
    int secondFps;  ///< the next period ends at 1.0 s, not half a second after the first report
    // Counted from the start: at 0.045 s a frame, 11 frames reach 0.495 s and the 12th passes the
    // half second at 0.54 s.
    int framesToFirst;
    // Also counted from the start, not from the first report: 23 - 12 = 11 frames in the second
    // period, shown as 22.
    int framesToSecond;
};

class FpsCounting : public SceneryTestScene, public ::testing::WithParamInterface<Pace> {
protected:
    GameObject& display = Object("FPS");
    SceneryText& text = display.AddComponent<SceneryText>();
    FPSCounter& counter = display.AddComponent<FPSCounter>();
};

TEST_P(FpsCounting, ShowsTwiceTheFramesOfEachHalfSecond) {
    const Pace pace = GetParam();
    EXPECT_EQ(FPSCounter::Instance, &counter);
    Frames(pace.framesToFirst - 1, pace.frameSeconds);
    EXPECT_EQ(text.writes, 0);
    Frames(1, pace.frameSeconds);
    EXPECT_EQ(counter.m_CurrentFps, pace.firstFps);
    EXPECT_EQ(text.text, std::to_string(pace.firstFps) + " FPS");

    // One frame short of the second report; for Every45ms that is 23 - 12 - 1 = 10 frames.
    Frames(pace.framesToSecond - pace.framesToFirst - 1, pace.frameSeconds);
    EXPECT_EQ(text.writes, 1);
    Frames(1, pace.frameSeconds);
    EXPECT_EQ(text.writes, 2);
    EXPECT_EQ(text.text, std::to_string(pace.secondFps) + " FPS");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FpsCounting,
                         ::testing::Values(Pace{"Every30ms", 0.03, 34, 34, 17, 34},    // 0.51 s, then 1.02 s
                                           Pace{"Every45ms", 0.045, 24, 22, 12, 23}),  // 0.54 s, then 1.035 s
                         [](const ::testing::TestParamInfo<Pace>& param) { return std::string(param.param.name); });

using FpsFocus = SceneryTestScene;

TEST_F(FpsFocus, CountsNothingUnfocusedAndStartsAFreshPeriodOnFocus) {
    GameObject& display = Object("FPS");
    SceneryText& text = display.AddComponent<SceneryText>();
    FPSCounter& counter = display.AddComponent<FPSCounter>();
    // Only 0.15 s, so the first period is still open when the focus goes.
    Frames(5, 0.03);
    runtime.SetApplicationFocus(false);
    EXPECT_FALSE(counter.b_IsFocus);
    Frames(40, 0.03);  // 1.35 s: periods pass without a count
    EXPECT_EQ(text.writes, 0);

    runtime.SetApplicationFocus(true);
    EXPECT_TRUE(counter.b_IsFocus);
    EXPECT_EQ(counter.m_FpsAccumulator, 0);
    // Sixteen frames reach 0.48 s since the focus; the seventeenth makes 0.51 s and reports 17 * 2
    // = 34.
    Frames(16, 0.03);
    EXPECT_EQ(text.writes, 0) << "the period began at the focus, not before it";
    Frames(1, 0.03);
    EXPECT_EQ(text.text, "34 FPS");
}

TEST(FpsText, FormatsTheCountIntoTheDisplayText) {
    EXPECT_EQ(FPSCounter::FormatFps(60), "60 FPS");
    EXPECT_EQ(FPSCounter::FormatFps(0), "0 FPS");
}

}  // namespace
}  // namespace tw::game::test
