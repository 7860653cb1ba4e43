/*
 * Solves real levels by simulated shots and checks the worker pool that spreads such work over
 * separate processes. A level is looked up, swept for winning angles and given a record angle, and
 * single shots are then simulated again to confirm what the sweep claims. The shots must be
 * prepared before the first of them runs, which the fixture does once for its suite. The pool
 * tests use small stand-alone functions and need no game state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ResetGame.h"
#include "tools/levels/Solver.h"
#include "tools/levels/WorkerPool.h"

namespace tw::levels {
namespace {

class LevelSolver : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareShots(TW_TEST_ASSETS_DIR); }

    // GoogleTest builds a new fixture for each test, so this member is constructed anew each time
    // and no test starts from what another left behind.
    tw::test::FreshGameState m_freshState;
};

TEST_F(LevelSolver, TheFirstLevelWinsFromAWideFanUpTheScreenAndLosesIntoTheBackCorner) {
    const LevelChoice level = ResolveLevel("1");
    ASSERT_EQ(level.config.m_LevelObj, "Levels/Level_001");

    SolveOptions options;
    // A sample every 5 degrees means 72 shots for the first pass, coarse enough to stay quick but
    // far finer than the arc expected here.
    options.sweep.step = 5.0;
    options.jobs = 2;
    const LevelSolution solution = SolveLevel(level, options);
    const Sweep& sweep = solution.sweep;
    ASSERT_FALSE(sweep.intervals.empty());
    // The first level is a gift: a wide fan round straight up the screen wins.
    const auto straight = std::find_if(sweep.intervals.begin(), sweep.intervals.end(),
                                       [](const AngleInterval& interval) { return interval.Contains(0.0); });
    // Must stop the test here, as the checks below dereference the iterator.
    ASSERT_NE(straight, sweep.intervals.end());
    EXPECT_GT(straight->width, 60.0);
    // As angles, these bounds are 108 and 252 degrees of the circle.
    EXPECT_GT(sweep.share, 0.3);
    EXPECT_LT(sweep.share, 0.7);
    ASSERT_TRUE(sweep.robustAngle);
    EXPECT_TRUE(straight->Contains(*sweep.robustAngle)) << "the widest arc is the one straight ahead";
    ASSERT_TRUE(solution.recordAngle);
    // The record angle has to win with a nudge to either side as well, so it may not sit on the
    // very edge of an arc.
    for (double nudge : {-kRecordNudge, 0.0, kRecordNudge}) {
        EXPECT_TRUE(SimulateShot(level.config, *solution.recordAngle + nudge).won()) << nudge;
    }

    const ShotOutcome corner = SimulateShot(level.config, -125.0);
    // A shot can also fail by running out of time, so being decided is checked apart from being
    // lost.
    EXPECT_TRUE(corner.decided) << "a shot away from the chain ends well inside the time limit";
    EXPECT_FALSE(corner.success);
    const std::optional<double> miss = MissAngle(sweep);
    ASSERT_TRUE(miss);
    EXPECT_FALSE(SimulateShot(level.config, *miss).won());
}

TEST_F(LevelSolver, LevelsAreNamedByCatalogueNumberOrTemplate) {
    EXPECT_EQ(ResolveLevel("Levels/Level_002").number, 2);
    EXPECT_EQ(ResolveLevel("2").config.m_LevelObj, "Levels/Level_002");
    EXPECT_THROW(ResolveLevel("0"), std::invalid_argument);
    // This number does not fit in 32 bits. It must be refused with the same exception as any
    // unknown level, not with the std::out_of_range that std::stoi would throw.
    EXPECT_THROW(ResolveLevel("100000000000"), std::invalid_argument);
    EXPECT_THROW(ResolveLevel("Levels/NoSuchLevel"), std::invalid_argument);
}

TEST(WorkerPool, ResultsComeBackInOrderFromEveryWorker) {
    std::vector<double> degrees;
    for (int i = 0; i < 37; ++i) degrees.push_back(i * 10.0 - 180.0);
    // One worker, a number that does not divide the 37 angles evenly, and more workers than there
    // are angles.
    for (int jobs : {1, 3, 64}) {
        const std::vector<bool> wins = RunInWorkers(degrees, jobs, [](double angle) { return angle > 0.0; });
        ASSERT_EQ(wins.size(), degrees.size());
        for (size_t i = 0; i < degrees.size(); ++i) EXPECT_EQ(wins[i], degrees[i] > 0.0) << jobs << " jobs, " << i;
    }
}

TEST(WorkerPool, AFailingWorkerFailsTheBatch) {
    const std::vector<double> degrees{0.0, 10.0, 20.0, 30.0};
    // An exception cannot cross from one process to another by itself, so the pool has to report
    // the failure and throw in the caller.
    EXPECT_THROW(RunInWorkers(degrees, 2,
                              [](double angle) -> bool {
                                  if (angle == 20.0) throw std::runtime_error("broken shot");
                                  return true;
                              }),
                 std::runtime_error);
    EXPECT_THROW(RunInWorkers(degrees, 2,
                              [](double angle) -> bool {
                                  // Here the worker ends at once, without an exception or any
                                  // unwinding, so the caller can only tell from the exit or the
                                  // missing answer.
                                  if (angle == 30.0) ::_exit(7);
                                  return true;
                              }),
                 std::runtime_error);
}

TEST(WorkerPool, TasksOfEverySizeComeBackInOrderWithTheirWholeText) {
    for (int jobs : {1, 4, 50}) {
        // Texts of very different lengths, some empty, one holding newlines and spaces.
        const std::vector<std::string> answers = RunTasksInWorkers(23, jobs, [](size_t task) {
            // Digits, spaces and a newline inside an answer would upset any splitting of the
            // results by such characters.
            if (task == 7) return std::string("two\nlines and 7 spaces");
            // Lengths jump about: task 0 gives an empty text, task 5 gives 4985 characters and
            // task 6 gives 982. With 23 tasks each has its own letter, so swapped answers show up.
            return std::string(task * 997 % 5000, static_cast<char>('a' + task % 26));
        });
        ASSERT_EQ(answers.size(), 23u);
        for (size_t task = 0; task < answers.size(); ++task) {
            if (task == 7) {
                EXPECT_EQ(answers[task], "two\nlines and 7 spaces");
                continue;
            }
            EXPECT_EQ(answers[task], std::string(task * 997 % 5000, static_cast<char>('a' + task % 26)))
                << jobs << " jobs, task " << task;
        }
    }
    EXPECT_THROW(RunTasksInWorkers(6, 3,
                                   [](size_t task) -> std::string {
                                       if (task == 4) throw std::runtime_error("broken task");
                                       return "fine";
                                   }),
                 std::runtime_error);
}

TEST_F(LevelSolver, SolvingLevelsTogetherGivesWhatSolvingEachAloneGives) {
    SolveOptions options;
    options.sweep.step = 6.0;
    options.jobs = 3;
    const std::vector<LevelChoice> levels{ResolveLevel("1"), ResolveLevel("10"), ResolveLevel("11")};
    const std::vector<LevelSolution> together = SolveLevels(levels, options);
    ASSERT_EQ(together.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSolution alone = SolveLevel(levels[i], options);
        EXPECT_EQ(together[i].level.number, levels[i].number);
        // Exact equality is intended: sharing workers between levels must not change a single
        // shot, so even the floating-point results have to match.
        EXPECT_EQ(together[i].sweep.share, alone.sweep.share) << levels[i].number;
        EXPECT_EQ(together[i].sweep.shots, alone.sweep.shots);
        EXPECT_EQ(together[i].sweep.intervals.size(), alone.sweep.intervals.size());
        // Both are optional, so two levels without a record angle also compare equal.
        EXPECT_EQ(together[i].recordAngle, alone.recordAngle);
    }
}

}  // namespace
}  // namespace tw::levels
