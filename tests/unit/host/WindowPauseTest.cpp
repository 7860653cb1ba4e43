/*
 * Feeds one pause tracker a run of window changes and checks that it answers only on a real
 * change: true to pause, false to resume, nothing otherwise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/host/WindowPause.h"

namespace tw {
namespace {

TEST(WindowPause, OnlyMinimisingAndComingBackPauseAndResume) {
    using Step = std::pair<WindowShowing, std::optional<bool>>;
    const std::vector<Step> steps = {
        // Un-maximising a window that was never minimised is no resume.
        {WindowShowing::Restored, std::nullopt},  {WindowShowing::Minimised, true},
        {WindowShowing::Minimised, std::nullopt}, {WindowShowing::Restored, false},
        {WindowShowing::Restored, std::nullopt},
    };
    // One object takes all the steps, because Restored means a resume only after Minimised.
    WindowPause pause;
    for (size_t index = 0; index < steps.size(); ++index) {
        EXPECT_EQ(pause.Change(steps[index].first), steps[index].second) << "step " << index;
    }
}

}  // namespace
}  // namespace tw
