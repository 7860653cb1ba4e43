/*
 * Builds artificial recordings of a shot and checks which feel rules they break. MakeTrace
 * produces a row of falling dominoes and a ball. The tests then vary the start of each fall or the
 * speed the ball keeps, or overwrite single samples, and hand the result to JudgeFeel together
 * with the order of the chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/levels/FeelRules.h"

namespace tw::levels {
namespace {

constexpr double kStep = 0.02;

/// A chain of `count` dominoes 0.6 apart along +z, each tipping over 0.2 s from
/// `fallStart[i]` on (negative: it stands), and a ball that runs up the chain at
/// 10 units a second, hits the first domino at 0.1 s and then keeps `kept` of its speed.
ShotTrace MakeTrace(const std::vector<double>& fallStart, float kept = 0.4f) {
    ShotTrace trace;
    trace.stepSeconds = kStep;
    for (size_t i = 0; i < fallStart.size(); ++i) {
        trace.restCentres.push_back({0.0f, 0.5f, 0.6f * static_cast<float>(i)});
        trace.heights.push_back(1.0f);
        trace.countedBySpeed.push_back(false);
    }
    // 150 steps make 3 s, long enough for the latest fall used here, from 1.5 to 1.7 s, to finish.
    for (int step = 0; step < 150; ++step) {
        // A sample describes the end of its step, so index 0 is at 0.02 s.
        const double time = (step + 1) * kStep;
        std::vector<DominoSample>& samples = trace.dominoes.emplace_back();
        for (size_t i = 0; i < fallStart.size(); ++i) {
            // The share of the tip done so far, held between 0 and 1. A domino starting at 0.25 s
            // is at 0.5 by 0.35 s, which is 45 degrees.
            const double part = fallStart[i] < 0.0 ? 0.0 : std::clamp((time - fallStart[i]) / 0.2, 0.0, 1.0);
            samples.push_back({trace.restCentres[i], static_cast<float>(90.0 * part)});
        }
        const bool hit = time > 0.1;
        const float speed = hit ? 10.0f * kept : 10.0f;
        // Both branches give z = -1 at 0.1 s, so the ball does not jump when it hits. A negative
        // `kept` sends it back towards -z.
        const float z =
            hit ? -1.0f + 10.0f * kept * static_cast<float>(time - 0.1) : -2.0f + 10.0f * static_cast<float>(time);
        trace.ball.push_back({{0.0f, 0.5f, z}, speed, hit});
    }
    return trace;
}

std::vector<FeelRule> Rules(const std::vector<FeelBreak>& breaks) {
    std::vector<FeelRule> rules;
    for (const FeelBreak& broken : breaks) rules.push_back(broken.rule);
    return rules;
}

// One chain, given as domino indices in the order they should fall.
const std::vector<std::vector<size_t>> kWholeChain{{0, 1, 2, 3, 4, 5}};

TEST(FeelRules, ASteadyWaveBehindASlowedBallPasses) {
    const ShotTrace trace = MakeTrace({0.1, 0.25, 0.4, 0.55, 0.7, 0.85});
    EXPECT_TRUE(JudgeFeel(trace, kWholeChain).empty());
    EXPECT_NEAR(trace.TimeToTilt(1, 45.0f), 0.35, 1e-6);
    // The tilt stops at 90 degrees, so 95 is never reached and the answer is negative.
    EXPECT_LT(trace.TimeToTilt(0, 95.0f), 0.0);
}

TEST(FeelRules, AStallOrARushInTheWaveBreaksItsPace) {
    // A steady wave starts a domino every 0.15 s. The first list waits 0.8 s before the fourth
    // domino, the second leaves only 0.02 s before the third.
    for (const auto& starts : {std::vector<double>{0.1, 0.25, 0.4, 1.2, 1.35, 1.5},
                               std::vector<double>{0.1, 0.25, 0.27, 0.42, 0.57, 0.72}}) {
        const std::vector<FeelBreak> breaks = JudgeFeel(MakeTrace(starts), kWholeChain);
        ASSERT_EQ(Rules(breaks), std::vector<FeelRule>{FeelRule::Pace});
        EXPECT_NE(DescribeBreak(breaks.front()).find("falls"), std::string::npos);
    }
}

TEST(FeelRules, DominoesFallingOutOfTurnBreakThePace) {
    const std::vector<FeelRule> rules = Rules(JudgeFeel(MakeTrace({0.1, 0.4, 0.25, 0.55, 0.7, 0.85}), kWholeChain));
    // Other rules may break as well, so only the presence of Pace is checked.
    EXPECT_NE(std::find(rules.begin(), rules.end(), FeelRule::Pace), rules.end());
}

TEST(FeelRules, ALaunchedDominoRisesAndLeavesTheBoard) {
    ShotTrace trace = MakeTrace({0.1, 0.25, 0.4, 0.55, 0.7, 0.85});
    // From 0.22 s the first domino hangs at 1.4, which is 0.9 above its resting centre of 0.5, and
    // from step 40 on it lies far below the floor.
    for (size_t step = 10; step < trace.dominoes.size(); ++step) {
        trace.dominoes[step][0].centre.y = step < 40 ? 1.4f : -3.0f;
    }
    const std::vector<FeelBreak> breaks = JudgeFeel(trace, kWholeChain);
    EXPECT_EQ(Rules(breaks), (std::vector<FeelRule>{FeelRule::Rise, FeelRule::LeavesFloor}));
    EXPECT_EQ(breaks.front().domino, 0);
    EXPECT_NEAR(breaks.front().figure, 0.9, 1e-5);
    const FeelFigures figures = MeasureFeel(trace);
    EXPECT_EQ(figures.worstRiseDomino, 0);
    EXPECT_NEAR(figures.worstRise, 0.9, 1e-5);
    // For a piece marked this way, dropping off no longer counts, but rising still does.
    trace.countedBySpeed[0] = true;
    EXPECT_EQ(Rules(JudgeFeel(trace, kWholeChain)), std::vector<FeelRule>{FeelRule::Rise})
        << "a crate may drop off the board";
}

TEST(FeelRules, ABallThatKeepsItsSpeedOrComesBackBreaksTheRules) {
    EXPECT_EQ(Rules(JudgeFeel(MakeTrace({0.1, 0.25, 0.4, 0.55, 0.7, 0.85}, 0.9f), kWholeChain)),
              std::vector<FeelRule>{FeelRule::BallKeepsSpeed});
    // After the hit the ball runs back at half its speed, 5 units a second.
    EXPECT_EQ(Rules(JudgeFeel(MakeTrace({0.1, 0.25, 0.4, 0.55, 0.7, 0.85}, -0.5f), kWholeChain)),
              std::vector<FeelRule>{FeelRule::BallBouncesBack});
}

}  // namespace
}  // namespace tw::levels
