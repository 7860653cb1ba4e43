#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "tools/levels/Solver.h"
#include "tools/levels/WorkerPool.h"

namespace tw::levels {
namespace {

class LevelSolver : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareShots(TW_TEST_ASSETS_DIR); }
};

TEST_F(LevelSolver, TheFirstLevelWinsStraightUpTheScreenAndLosesStraightBack) {
    const LevelChoice level = ResolveLevel("1");
    ASSERT_EQ(level.config.m_LevelObj, "Levels/Level_001");

    SolveOptions options;
    options.sweep.step = 5.0;
    options.jobs = 2;
    const LevelSolution solution = SolveLevel(level, options);
    const Sweep& sweep = solution.sweep;
    ASSERT_FALSE(sweep.intervals.empty());
    int holdingStraight = 0;
    for (const AngleInterval& interval : sweep.intervals) {
        holdingStraight += interval.Contains(0.0) ? 1 : 0;
        EXPECT_FALSE(interval.Contains(180.0)) << interval.from << " .. " << interval.to();
    }
    EXPECT_EQ(holdingStraight, 1);
    EXPECT_GT(sweep.share, 0.0);
    EXPECT_LT(sweep.share, 0.5);
    ASSERT_TRUE(sweep.robustAngle);
    int holdingRobust = 0;
    for (const AngleInterval& interval : sweep.intervals)
        holdingRobust += interval.Contains(*sweep.robustAngle) ? 1 : 0;
    EXPECT_EQ(holdingRobust, 1);

    const ShotOutcome back = SimulateShot(level.config, 180.0);
    EXPECT_TRUE(back.decided) << "a shot away from the chain ends well inside the time limit";
    EXPECT_FALSE(back.success);
    EXPECT_TRUE(SimulateShot(level.config, 0.0).won());
}

TEST_F(LevelSolver, LevelsAreNamedByCatalogueNumberOrTemplate) {
    EXPECT_EQ(ResolveLevel("Levels/Level_002").number, 2);
    EXPECT_EQ(ResolveLevel("2").config.m_LevelObj, "Levels/Level_002");
    EXPECT_THROW(ResolveLevel("0"), std::invalid_argument);
    EXPECT_THROW(ResolveLevel("100000000000"), std::invalid_argument);
    EXPECT_THROW(ResolveLevel("Levels/NoSuchLevel"), std::invalid_argument);
}

TEST(WorkerPool, ResultsComeBackInOrderFromEveryWorker) {
    std::vector<double> degrees;
    for (int i = 0; i < 37; ++i) degrees.push_back(i * 10.0 - 180.0);
    for (int jobs : {1, 3, 64}) {
        const std::vector<bool> wins = RunInWorkers(degrees, jobs, [](double angle) { return angle > 0.0; });
        ASSERT_EQ(wins.size(), degrees.size());
        for (size_t i = 0; i < degrees.size(); ++i) EXPECT_EQ(wins[i], degrees[i] > 0.0) << jobs << " jobs, " << i;
    }
}

TEST(WorkerPool, AFailingWorkerFailsTheBatch) {
    const std::vector<double> degrees{0.0, 10.0, 20.0, 30.0};
    EXPECT_THROW(RunInWorkers(degrees, 2,
                              [](double angle) -> bool {
                                  if (angle == 20.0) throw std::runtime_error("broken shot");
                                  return true;
                              }),
                 std::runtime_error);
    EXPECT_THROW(RunInWorkers(degrees, 2,
                              [](double angle) -> bool {
                                  if (angle == 30.0) ::_exit(7);
                                  return true;
                              }),
                 std::runtime_error);
}

}  // namespace
}  // namespace tw::levels
