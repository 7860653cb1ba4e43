#include "GameManagerTestScene.h"

namespace tw::game::test {
namespace {

/// A straight chain of `fallen` dominoes in front of the ball and `standing` lone
/// dominoes far to the side, which nothing reaches.
std::string ChainLevel(int fallen, int standing) {
    const std::string name = "Chain" + std::to_string(fallen) + "And" + std::to_string(standing);
    LevelJson level;
    level.Floor(14.0f, 80.0f, 30.0f).Row(0.0f, 0.0f, fallen);
    for (int i = 0; i < standing; ++i) level.Domino(5.0f, 2.0f * static_cast<float>(i));
    return TestLevels::Write(name, level.Text(name));
}

class GameManagerResult : public GameManagerTestScene {
protected:
    /// Shoots straight ahead and runs until the first result; false when none came.
    bool PlayOut(int frameLimit = 3000) {
        Shoot({0.0f, 0.0f, 1.0f});
        return FramesUntil(frameLimit, [&] { return !results.empty(); });
    }
};

struct BonusCase {
    int fallen;
    int standing;
    bool won;
};

class GameManagerBonus : public GameManagerResult, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(GameManagerBonus, ABonusLevelIsWonFromNinetyFivePercentOn) {
    const BonusCase& given = GetParam();
    Start(Config(0, ChainLevel(given.fallen, given.standing), /*bonus=*/true));
    ASSERT_TRUE(PlayOut());
    EXPECT_EQ(DownCount(), given.fallen) << "the chain fell and the lone dominoes stand";
    EXPECT_FLOAT_EQ(manager->GetPushDownRatio(),
                    static_cast<float>(given.fallen) / static_cast<float>(given.fallen + given.standing));
    EXPECT_EQ(results.front(), given.won);
}

INSTANTIATE_TEST_SUITE_P(TwentyDominoes, GameManagerBonus,
                         ::testing::Values(BonusCase{19, 1, true}, BonusCase{18, 2, false}, BonusCase{20, 0, true}));

TEST_F(GameManagerResult, OneStandingDominoLosesAnOrdinaryLevelAtNinetyNinePercent) {
    Start(Config(0, ChainLevel(99, 1)));
    ASSERT_TRUE(PlayOut(4000));
    EXPECT_FLOAT_EQ(manager->GetPushDownRatio(), 0.99f);
    EXPECT_FALSE(results.front());
    EXPECT_FALSE(manager->IsGameOver()) << "the result leaves the shot state as it is";
}

TEST_F(GameManagerResult, AFallenChainWinsOneSecondAfterTheLastFade) {
    Start(Config(0, ChainLevel(8, 0)));
    ASSERT_TRUE(PlayOut());
    EXPECT_TRUE(results.front());
    EXPECT_EQ(DownCount(), 8);
    // The last domino asked for the check at the end of its one-second fade; nothing
    // asked since, so exactly one result came.
    Frames(180);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GameManagerResult, TwoRequestsHalfASecondApartGiveOneCheckOneSecondAfterTheSecond) {
    Start(Config(0, ChainLevel(1, 0)));
    manager->CheckDominoAllDown();
    Frames(30);
    const double second = Time::time();
    manager->CheckDominoAllDown();
    Frames(59);
    EXPECT_TRUE(results.empty());
    Frames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(resultTimes.front() - second, 1.0, 1.0 / 60.0 + 1e-6);
    Frames(120);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_FALSE(results.front()) << "its one domino stands";
}

TEST_F(GameManagerResult, ElevenDominoSoundsWithinTheIntervalPlayTen) {
    Start(Config(0, ChainLevel(1, 0)));
    sounds.clear();
    for (int i = 0; i < 11; ++i) manager->PlayDominoSound();
    EXPECT_EQ(sounds.size(), 10u);
    EXPECT_EQ(sounds.front(), "Common:domino");
    Frames(6);  // 0.1 s: every slot still taken
    manager->PlayDominoSound();
    EXPECT_EQ(sounds.size(), 10u);
    Frames(4);  // past 0.15 s the slots are free again
    for (int i = 0; i < 11; ++i) manager->PlayDominoSound();
    EXPECT_EQ(sounds.size(), 20u);
    EXPECT_EQ(manager->m_DominoSoundCount, 10);
}

TEST_F(GameManagerResult, ALevelWithoutDominoesIsWonAndCountsNothingFallen) {
    Start(Config(0, ChainLevel(0, 0)));
    EXPECT_TRUE(manager->CheckDomino());
    EXPECT_EQ(manager->GetPushDownRatio(), 0.0f);
}

}  // namespace
}  // namespace tw::game::test
