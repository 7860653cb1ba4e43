#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/Angles.h"

namespace tw::levels {
namespace {

/// A made-up level whose winning arcs are known exactly.
struct FakeLevel {
    const char* name;
    /// Winning arcs as (from, to) in degrees; `to` may pass 180 to wrap round.
    std::vector<std::pair<double, double>> arcs;
    double step;
    /// The arcs the sweep should find, (from, width), and the robust angle.
    std::vector<std::pair<double, double>> expected;
    double robust;
};

bool Wins(const FakeLevel& level, double degrees) {
    for (const auto& [from, to] : level.arcs) {
        const AngleInterval arc{NormaliseDegrees(from), to - from};
        if (arc.Contains(degrees)) return true;
    }
    return false;
}

class AngleSweep : public ::testing::TestWithParam<FakeLevel> {};

TEST_P(AngleSweep, FindsEveryArcWithItsEdgesWithinTheTolerance) {
    const FakeLevel& level = GetParam();
    int batches = 0;
    std::vector<double> shotAngles;
    const ShotBatch shoot = [&](const std::vector<double>& degrees) {
        ++batches;
        std::vector<bool> wins;
        for (double angle : degrees) {
            shotAngles.push_back(angle);
            wins.push_back(Wins(level, angle));
        }
        return wins;
    };
    const SweepOptions options{level.step, 0.05};
    const Sweep sweep = SweepCircle(shoot, options);

    ASSERT_EQ(sweep.intervals.size(), level.expected.size());
    double share = 0.0;
    for (size_t i = 0; i < level.expected.size(); ++i) {
        EXPECT_NEAR(sweep.intervals[i].from, level.expected[i].first, 0.05) << "arc " << i;
        EXPECT_NEAR(sweep.intervals[i].width, level.expected[i].second, 0.1) << "arc " << i;
        share += level.expected[i].second / 360.0;
    }
    EXPECT_NEAR(sweep.share, share, 0.1 / 360.0 * static_cast<double>(level.expected.size()) + 1e-9);
    if (level.expected.empty()) {
        EXPECT_FALSE(sweep.robustAngle);
    } else {
        ASSERT_TRUE(sweep.robustAngle);
        EXPECT_NEAR(*sweep.robustAngle, level.robust, 0.05);
    }
    EXPECT_EQ(sweep.shots, static_cast<int>(shotAngles.size()));
    for (double angle : shotAngles) {
        EXPECT_GT(angle, -180.0);
        EXPECT_LE(angle, 180.0);
    }
    // Refinement shoots all open edges together, so its rounds stay few.
    EXPECT_LE(batches, 1 + static_cast<int>(std::ceil(std::log2(level.step / 0.05))) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleSweep,
    ::testing::Values(
        FakeLevel{"NothingWins", {}, 5.0, {}, 0.0},
        FakeLevel{"EverythingWins", {{-180.0, 180.0}}, 5.0, {{-180.0, 360.0}}, 0.0},
        // Across 0: the samples either side of 0 join into one arc.
        FakeLevel{"StraightAhead", {{-7.3, 8.1}}, 5.0, {{-7.3, 15.4}}, 0.4},
        // Across 180/-180: the run at the end of the circle joins the one at its start.
        FakeLevel{"StraightBack", {{170.2, 191.0}}, 1.0, {{170.2, 20.8}}, -179.4},
        FakeLevel{"TwoArcsWidestWins", {{-100.0, -90.0}, {30.3, 52.9}}, 2.0, {{-100.0, 10.0}, {30.3, 22.6}}, 41.6},
        // Narrower than the step, yet holding one sample: refined from both sides.
        FakeLevel{"NarrowAroundASample", {{44.2, 45.9}}, 5.0, {{44.2, 1.7}}, 45.05},
        // 7 degrees does not divide the circle: 51 steps of 7.06 are used.
        FakeLevel{"UnevenStep", {{-20.0, 20.0}}, 7.0, {{-20.0, 40.0}}, 0.0}),
    [](const ::testing::TestParamInfo<FakeLevel>& param) { return std::string(param.param.name); });

TEST(AngleSweepLimits, AnArcBetweenSamplesIsMissedAndBadOptionsAreRefused) {
    const ShotBatch narrow = [](const std::vector<double>& degrees) {
        std::vector<bool> wins;
        for (double angle : degrees) wins.push_back(angle > 1.0 && angle < 4.0);
        return wins;
    };
    EXPECT_TRUE(SweepCircle(narrow, {5.0, 0.05}).intervals.empty());
    EXPECT_EQ(SweepCircle(narrow, {1.0, 0.05}).intervals.size(), 1u);
    EXPECT_THROW(SweepCircle(narrow, {0.0, 0.05}), std::invalid_argument);
    EXPECT_THROW(SweepCircle(narrow, {1.0, 0.0}), std::invalid_argument);
    const ShotBatch shortAnswer = [](const std::vector<double>&) { return std::vector<bool>{}; };
    EXPECT_THROW(SweepCircle(shortAnswer, {5.0, 0.05}), std::runtime_error);
}

TEST(AngleSweepLimits, AnglesAreNormalisedIntoTheHalfOpenCircle) {
    EXPECT_DOUBLE_EQ(NormaliseDegrees(180.0), 180.0);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(-180.0), 180.0);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(370.0), 10.0);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(-190.0), 170.0);
    const AngleInterval wrapping{170.0, 20.0};
    EXPECT_TRUE(wrapping.Contains(-175.0));
    EXPECT_TRUE(wrapping.Contains(175.0));
    EXPECT_FALSE(wrapping.Contains(0.0));
    EXPECT_DOUBLE_EQ(wrapping.centre(), 180.0);
}

TEST(AngleSweepRoom, TheWidestArcAndTheShareOfSlivers) {
    Sweep sweep;
    EXPECT_EQ(WidestArc(sweep), 0.0);
    EXPECT_EQ(NarrowArcShare(sweep), 0.0) << "nothing wins, nothing by luck";
    // Two slivers of 0.5 and 0.9 deg and a real arc of 12.6: 1.4 of 14 deg is luck.
    sweep.intervals = {{-40.0, 0.5}, {10.0, 12.6}, {100.0, 0.9}};
    EXPECT_DOUBLE_EQ(WidestArc(sweep), 12.6);
    EXPECT_NEAR(NarrowArcShare(sweep), 0.1, 1e-12);
    EXPECT_NEAR(NarrowArcShare(sweep, 0.6), 0.5 / 14.0, 1e-12);
    sweep.intervals = {{10.0, 1.0}};
    EXPECT_EQ(NarrowArcShare(sweep), 0.0) << "an arc of exactly a degree is not a sliver";
}

}  // namespace
}  // namespace tw::levels
