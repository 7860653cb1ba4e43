/*
 * Checks when IgnoreXAdaptive moves a panel's offsetMax: the device must be a notched phone and
 * the window manager probe must answer true. Each case sets both inputs, builds the panel and runs
 * one frame.
 */
#include "SceneryTestScene.h"
#include "game/play/IgnoreXAdaptive.h"
#include "game/progress/TUtility.h"

namespace tw::game::test {
namespace {

struct NotchCase {
    const char* name;
    const char* device;
    bool windowManager;
    // The value {3, 4} is what SceneryRect starts with, so a case that expects it expects the
    // panel to be left alone.
    Vector2 expectedOffsetMax;
};

class NotchStretch : public SceneryTestScene, public ::testing::WithParamInterface<NotchCase> {
protected:
    // The probe is static and outlives the scene, so it is cleared to keep one case's answer out
    // of later tests.
    ~NotchStretch() override { IgnoreXAdaptive::SetWindowManagerProbe({}); }
};

TEST_P(NotchStretch, PanelReachesIntoTheNotchOnlyOnNotchedPhonesUnderAWindowManager) {
    const NotchCase notch = GetParam();
    bridge.platform.deviceType = notch.device;
    IgnoreXAdaptive::SetWindowManagerProbe([present = notch.windowManager] { return present; });
    GameObject& panel = Object("Panel");
    SceneryRect& rect = panel.AddComponent<SceneryRect>();
    panel.AddComponent<IgnoreXAdaptive>();
    Frames(1);
    EXPECT_EQ(rect.offsetMax, notch.expectedOffsetMax);
}

INSTANTIATE_TEST_SUITE_P(Devices, NotchStretch,
                         ::testing::Values(NotchCase{"NotchedWithWindows", "iPhoneX", true, {0.0f, 107.0f}},
                                           NotchCase{"NotchedWithoutWindows", "iPhoneX", false, {3.0f, 4.0f}},
                                           NotchCase{"Desktop", "Desktop", true, {3.0f, 4.0f}}),
                         [](const ::testing::TestParamInfo<NotchCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tw::game::test
