#include <cmath>

#include "GameManagerTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/LevelRest.h"
#include "game/progress/LevelSetting.h"

namespace tw::game::test {
namespace {

class GameManagerRest : public GameManagerTestScene {
protected:
    /// Runs until the first result; false when none came within `seconds`.
    bool UntilResult(double seconds) {
        return FramesUntil(static_cast<int>(seconds * 60.0), [&] { return !results.empty(); });
    }
    /// Aims as the level tool does, so that the angles its audit names replay here.
    void ShootAt(double degrees) {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        Shoot({static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians))});
    }
};

/// Catalogue shots whose spent ball, or a chain pausing between two requests, used to
/// have the level lost while the rest of its dominoes were still to fall (level 10 is
/// a bonus level); on level 13 the last crate, pushed off the board, had left play
/// before it fell fast enough to count, and on level 47 the last domino, struck and
/// leaning, rocked slower than the thresholds for a moment before it went over.
struct LateFall {
    int level;
    double degrees;
};

class GameManagerLateFalls : public GameManagerRest, public ::testing::WithParamInterface<LateFall> {};

TEST_P(GameManagerLateFalls, AShotWhoseDominoesAllEndDownIsNeverToldLost) {
    Start(LevelSetting::Instance().GetLevelByIndex(GetParam().level - 1));
    Frames(20);
    ShootAt(GetParam().degrees);
    ASSERT_TRUE(UntilResult(30.0));
    EXPECT_TRUE(results.front()) << DownCount() << " of " << Dominoes().size() << " down when told";
    EXPECT_TRUE(manager->IsLevelWon());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GameManagerLateFalls,
                         ::testing::Values(LateFall{2, 340.33}, LateFall{10, 326.17}, LateFall{13, 335.0},
                                           LateFall{47, 12.0}, LateFall{59, 355.0}, LateFall{75, 35.16}),
                         [](const ::testing::TestParamInfo<LateFall>& param) {
                             return "Level" + std::to_string(param.param.level) + "At" +
                                    std::to_string(static_cast<int>(param.param.degrees));
                         });

TEST_F(GameManagerRest, ALossWaitsForTheLevelToRestThenTheDelayOfGameTime) {
    static const std::string level =
        TestLevels::Write("Drop", LevelJson().Floor().Domino(0.0f, 0.0f).Domino(4.0f, 8.0f).Text("Drop"));
    Start(Config(0, level));
    // A crate dropped well clear of the dominoes keeps the level moving for a while.
    GameObject& crate = runtime.world().CreateObject("Crate", &Level().transform());
    crate.transform().SetPosition(InLevel({-4.0f, 6.0f, 4.0f}));
    crate.AddComponent<BoxCollider>(Vector3{0.5f});
    crate.AddComponent<Rigidbody>();
    Frames(1);
    manager->CheckDominoAllDown();
    ASSERT_TRUE(FramesUntil(600, [&] { return manager->IsLevelAtRest(); }));
    const double rested = Time::time();
    EXPECT_GT(rested, GameManager::kCheckDelay) << "the crate was still falling when the check was due";
    EXPECT_TRUE(results.empty());

    // Frozen time decides nothing, and counts for nothing.
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_TRUE(results.empty());
    Time::SetTimeScale(1.0f);

    // A bounce turns the crate round slower than the thresholds: the level rests for
    // good only after its last bounce.
    double restedForGood = rested;
    ASSERT_TRUE(FramesUntil(600, [&] {
        if (!manager->IsLevelAtRest()) restedForGood = -1.0;
        if (restedForGood < 0.0 && manager->IsLevelAtRest()) restedForGood = Time::time();
        return !results.empty();
    }));
    EXPECT_FALSE(results.front());
    EXPECT_NEAR(resultTimes.front() - restedForGood, GameManager::kCheckDelay, 1.5 / 60.0);
    Frames(120);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GameManagerRest, LateRequestsNeverPutTheResultOffPastTheShotLimit) {
    static const std::string level =
        TestLevels::Write("Restless", LevelJson().Floor().Domino(4.0f, 30.0f).Domino(-4.0f, 30.0f).Text("Restless"));
    Start(Config(0, level));
    // A drone circling over the floor: the level never rests.
    GameObject& drone = runtime.world().CreateObject("Drone", &Level().transform());
    drone.transform().SetPosition(InLevel({0.0f, 3.0f, 10.0f}));
    drone.AddComponent<BoxCollider>(Vector3{0.5f});
    Rigidbody& body = drone.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Frames(20);
    Shoot({0.0f, 0.0f, 1.0f});
    const double launched = Time::time();
    // A domino creeping over keeps asking, each time well within the rest wait of the
    // last, and the last time more than the check delay before the limit.
    const int askEvery = static_cast<int>(GameManager::kShotResultLimit / 6.25f * 60.0f);
    int frame = 0;
    ASSERT_TRUE(FramesUntil(40 * 60, [&] {
        const float angle = static_cast<float>(Time::time());
        body.SetVelocity({std::sin(angle), 0.0f, std::cos(angle)});
        if (++frame % askEvery == 0) manager->CheckDominoAllDown();
        return !results.empty();
    }));
    EXPECT_FALSE(results.front());
    EXPECT_NEAR(resultTimes.front() - launched, GameManager::kShotResultLimit, 1.5 / 60.0);
}

TEST_F(GameManagerRest, AShotWhoseOnlyContactIsABombStillEndsOnceTheLevelRests) {
    static const std::string level = TestLevels::Write(
        "LoneBomb", LevelJson()
                        .Floor()
                        .Domino(5.0f, 8.0f)
                        .Extra(R"({"template": "Pieces/Bomb", "name": "Bomb", "position": [0, 0.4, 0]})")
                        .Text("LoneBomb"));
    Start(Config(0, level));
    Frames(20);
    Shoot({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(120, [&] { return Ball().HasHitPiece(); }));
    EXPECT_FALSE(Ball().IsOver) << "the ball leaves the check to what it hit";
    ASSERT_TRUE(UntilResult(30.0));
    EXPECT_FALSE(results.front());
    EXPECT_TRUE(manager->IsLevelAtRest());
    EXPECT_EQ(DownCount(), 0);
}

TEST_F(GameManagerRest, ADominoTheBlastLaysFlatCountsAsFallen) {
    static const std::string level = TestLevels::Write(
        "BlastOnly", LevelJson()
                         .Floor()
                         .Domino(0.0f, 1.2f)
                         .Extra(R"({"template": "Pieces/Bomb", "name": "Bomb", "position": [0, 0.4, 0]})")
                         .Text("BlastOnly"));
    Start(Config(0, level));
    Frames(20);
    Shoot({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(UntilResult(30.0));
    EXPECT_EQ(DownCount(), 1);
    EXPECT_TRUE(results.front());
    EXPECT_EQ(Count(sounds, "Common:domino"), 1) << "struck by the blast, it sounds like any domino";
}

}  // namespace
}  // namespace tw::game::test
