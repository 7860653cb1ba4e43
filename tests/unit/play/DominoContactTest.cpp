/*
 * Checks which contacts make a domino count as fallen: one with a piece, after the shot, while a
 * level controller exists. The fixture begins with the shot already fired, so a test about the
 * time before it calls NewLevelController first. Tilt and fall are checked apart, because a domino
 * can lie flat without counting.
 */
#include "PieceTestScene.h"
#include "engine/core/World.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameSetting.h"

namespace tw::game::test {
namespace {

class DominoContactTest : public PieceTestScene {
protected:
    static DominoUnit& Unit(GameObject& domino) { return *domino.GetComponent<DominoUnit>(); }
};

struct ContactCase {
    const char* name;
    bool shotFired;
    bool controllerPresent;
    int hitterLayer;
    bool counted;
};

class DominoContactCases : public DominoContactTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DominoContactCases, OnlyAPieceAfterTheShotStartsAFall) {
    const ContactCase& c = GetParam();
    if (!c.shotFired) NewLevelController();
    ASSERT_EQ(manager->IsGameOver(), !c.shotFired);
    // The manager is gone after this line, so nothing below may use it.
    if (!c.controllerPresent) runtime.world().DestroyImmediate(manager->gameObject());

    GameObject& domino = Domino({0.0f, 0.0f, 0.0f});
    Ball({0.0f, 0.8f, -1.0f}, {0.0f, 0.0f, 6.0f}, c.hitterLayer);
    Frames(120);

    // Pushed hard enough to topple either way; only a counted contact makes it fall.
    EXPECT_GT(Unit(domino).TiltDegrees(), GameSetting::AngleThreshold());
    EXPECT_EQ(Unit(domino).IsDown(), c.counted);
    EXPECT_EQ(Unit(domino).HasAskedForSound(), c.counted);
    EXPECT_EQ(Count(sounds, "Common:domino"), c.counted ? 1 : 0);
    EXPECT_EQ(Count(vibrations, 2), c.counted ? 1 : 0);
}

// The first row meets all three conditions and each other row breaks exactly one, so a failure
// points to the condition that was missed.
INSTANTIATE_TEST_SUITE_P(Hitters, DominoContactCases,
                         ::testing::Values(ContactCase{"PieceAfterShot", true, true, kPiecesLayer, true},
                                           ContactCase{"PieceBeforeShot", false, true, kPiecesLayer, false},
                                           ContactCase{"WallPieceAfterShot", true, true, kDefaultLayer, false},
                                           ContactCase{"NoLevelController", true, false, kPiecesLayer, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(DominoContactTest, ADominoToppledBeforeTheShotCountsAtOnceOnItsFirstLaterContact) {
    NewLevelController();
    GameObject& domino = Domino({0.0f, 0.0f, 0.0f});
    GameObject& early = Ball({0.0f, 0.8f, -1.0f}, {0.0f, 0.0f, 6.0f});
    Frames(120);
    ASSERT_GT(Unit(domino).TiltDegrees(), GameSetting::AngleThreshold());
    // Removed at once, so that the early ball cannot touch the domino again after the shot and be
    // taken for the later contact.
    runtime.world().DestroyImmediate(early);

    // Firing the shot alone changes nothing: lying there is no new contact.
    manager->SetGameStartState();
    Frames(60);
    EXPECT_FALSE(Unit(domino).IsDown());

    const Vector3 lying = domino.transform().position();
    Ball(lying + Vector3{-1.5f, 0.2f, 0.0f}, {4.0f, 0.0f, 0.0f});
    int frames = 0;
    ASSERT_TRUE(FramesUntil(60, [&] {
        ++frames;
        return Unit(domino).IsDown();
    }));
    // The ball needs a few frames to arrive; then it counts without tipping further.
    EXPECT_LE(frames, 25);
    EXPECT_EQ(Count(sounds, "Common:domino"), 1);
}

}  // namespace
}  // namespace tw::game::test
