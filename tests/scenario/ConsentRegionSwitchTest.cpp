/*
 * Starts the game with different values of the consent region switch and checks the exit status.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/GameRun.h"

namespace tw::test {
namespace {

TEST(ConsentRegionSwitch, TakesYesNoOrUnknownAndRefusesTheRest) {
    DataFolder data;
    for (const std::string region : {"yes", "no", "unknown"}) {
        const GameRun run = RunGame(data, {"--consent-region", region, "--frames", "3"});
        EXPECT_EQ(run.exitStatus, 0) << region << ": " << run.errors;
    }
    // A refused value must also name the switch in the error output, so that an unrelated failure
    // does not pass.
    const GameRun refused = RunGame(data, {"--consent-region", "maybe", "--frames", "3"});
    EXPECT_NE(refused.exitStatus, 0);
    EXPECT_NE(refused.errors.find("--consent-region"), std::string::npos) << refused.errors;
}

}  // namespace
}  // namespace tw::test
