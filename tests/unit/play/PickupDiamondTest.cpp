/*
 * Checks that diamonds and keys are picked up by pieces only and counted once, and that a
 * diamond's idle motion leaves its trigger in place. Balls or dominoes are sent through a pickup,
 * and the result is read from the level controller's counts and from effect objects at the root of
 * the world. Probes on the moving bodies record which of them touched the pickup and when, so a
 * test can tell who collected it.
 */
#include <set>

#include <glm/geometric.hpp>

#include "PieceTestScene.h"
#include "engine/physics/Collider.h"
#include "game/play/DiamondUnit.h"
#include "game/play/KeyUnit.h"

namespace tw::game::test {
namespace {

/// Notes the frame in which its object entered a trigger.
class TriggerProbe : public Component {
    TW_COMPONENT(TriggerProbe)
    void OnTriggerEnter(Collider&) override { frames.push_back(Time::frameCount()); }
    // One entry per trigger entered, so the size also tells how often it happened.
    std::vector<uint64_t> frames;
};

class PickupDiamondTest : public PieceTestScene {
protected:
    int Effects(std::string_view name) {
        int count = 0;
        for (GameObject* root : runtime.world().roots()) count += root->name() == name ? 1 : 0;
        return count;
    }
};

// The balls start equally far from the diamond and approach at equal speed, so they should touch
// it in the same step.
TEST_F(PickupDiamondTest, ADiamondEnteredByTwoPiecesInOneStepCountsOnce) {
    GameObject& diamond = Piece("Pieces/Diamond", {0.0f, 0.5f, 0.0f}, &level->transform());
    const Handle<GameObject> diamondHandle(diamond);
    GameObject& left = Ball({-1.0f, 0.5f, 0.0f}, {3.0f, 0.0f, 0.0f});
    GameObject& right = Ball({1.0f, 0.5f, 0.0f}, {-3.0f, 0.0f, 0.0f});
    // Without gravity both keep the diamond's height and fly straight at it.
    for (GameObject* ball : {&left, &right}) ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& leftProbe = left.AddComponent<TriggerProbe>();
    auto& rightProbe = right.AddComponent<TriggerProbe>();

    ASSERT_TRUE(FramesUntil(60, [&] { return !diamondHandle; }));
    // These three checks secure the setup: unless both balls entered once and in the same frame, a
    // count of one would prove nothing.
    ASSERT_EQ(leftProbe.frames.size(), 1u);
    ASSERT_EQ(rightProbe.frames.size(), 1u);
    ASSERT_EQ(leftProbe.frames.front(), rightProbe.frames.front());
    // The count does not start at zero but at kLevelDiamonds, so one pickup gives that plus one.
    EXPECT_EQ(manager->CurrentDiamond(), GameManager::kLevelDiamonds + 1);
    EXPECT_EQ(Effects("GetDiamond"), 1);
}

struct PickupCase {
    const char* name;
    const char* piece;
    int layer;
    int diamonds;  ///< added to the level's count
    int keys;
    // Also given for the wall cases, where the test looks for it and expects none.
    const char* effect;
};

class PickupCases : public PickupDiamondTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupCases, OnlyPiecesPickUp) {
    const PickupCase& c = GetParam();
    Piece(c.piece, {0.0f, 0.5f, 0.0f}, &level->transform());
    // Starts 1.5 before the pickup at 4 units per second, so it crosses the centre after 0.375 s,
    // well before the checks.
    Ball({0.0f, 0.5f, -1.5f}, {0.0f, 0.0f, 4.0f}, c.layer).GetComponent<Rigidbody>()->SetUseGravity(false);
    Frames(60);
    EXPECT_EQ(manager->CurrentDiamond(), GameManager::kLevelDiamonds + c.diamonds);
    EXPECT_EQ(manager->CurrentKey(), c.keys);
    // Each case adds at most one diamond or one key, so the sum is also the number of effects
    // expected: 1 for a piece, 0 for a wall.
    EXPECT_EQ(Effects(c.effect), c.diamonds + c.keys);
}

// Each pickup is tried on both layers with the same flight, so the layer alone decides the
// outcome.
INSTANTIATE_TEST_SUITE_P(
    Pickups, PickupCases,
    ::testing::Values(PickupCase{"DiamondByPiece", "Pieces/Diamond", kPiecesLayer, 1, 0, "GetDiamond"},
                      PickupCase{"DiamondByWall", "Pieces/Diamond", kDefaultLayer, 0, 0, "GetDiamond"},
                      PickupCase{"KeyByPiece", "Pieces/Key", kPiecesLayer, 0, 1, "yaoshi"},
                      PickupCase{"KeyByWall", "Pieces/Key", kDefaultLayer, 0, 0, "yaoshi"}),
    [](const ::testing::TestParamInfo<PickupCase>& param) { return std::string(param.param.name); });

TEST_F(PickupDiamondTest, AFallingDominoPicksUpAKey) {
    GameObject& domino = Domino({0.0f, 0.0f, 0.0f});
    GameObject& key = Piece("Pieces/Key", {0.0f, 0.5f, 0.8f}, &level->transform());
    const Handle<GameObject> keyHandle(key);
    auto& dominoProbe = domino.AddComponent<TriggerProbe>();
    // Gentle: the ball stops at the domino, which falls on through the key.
    GameObject& ball = Ball({0.0f, 0.8f, -1.0f}, {0.0f, 0.0f, 2.0f});
    auto& ballProbe = ball.AddComponent<TriggerProbe>();
    ASSERT_TRUE(FramesUntil(120, [&] { return !keyHandle; }));
    EXPECT_EQ(dominoProbe.frames.size(), 1u);
    // The ball never entered the key's trigger, which leaves the domino as the one that picked it
    // up.
    EXPECT_TRUE(ballProbe.frames.empty());
    EXPECT_EQ(manager->CurrentKey(), 1);
    EXPECT_EQ(manager->CurrentDiamond(), GameManager::kLevelDiamonds);
}

TEST_F(PickupDiamondTest, DiamondsStartTheirIdleMotionAtTheirOwnMomentsAndKeepTheirTriggerStill) {
    std::vector<GameObject*> diamonds;
    for (int i = 0; i < 5; ++i)
        diamonds.push_back(&Piece("Pieces/Diamond", {2.0f * static_cast<float>(i), 3.0f, 0.0f}));
    // -1 marks a diamond whose motion has not been seen yet; the first frame that shows it is
    // kept.
    std::vector<int> startFrames(diamonds.size(), -1);
    for (int frame = 1; frame <= 62; ++frame) {
        Frames(1);
        for (size_t d = 0; d < diamonds.size(); ++d) {
            if (startFrames[d] < 0 && diamonds[d]->GetComponent<DiamondUnit>()->IsPlayingMotion())
                startFrames[d] = frame;
        }
    }
    // Every diamond starts within its first second, not all in step.
    for (int start : startFrames) EXPECT_GT(start, 0);
    // A set drops repeats, so its size is 1 only if all five started in the same frame.
    EXPECT_GT(std::set<int>(startFrames.begin(), startFrames.end()).size(), 1u);

    const Quaternion before = diamonds[0]->transform().Find("Model")->localRotation();
    const Vector3 modelBefore = diamonds[0]->transform().Find("Model")->position();
    Frames(20);
    const Transform& model = *diamonds[0]->transform().Find("Model");
    // The absolute value is needed because a quaternion and its negative are the same rotation. A
    // dot product of 0.9999 is a turn of about 1.6 degrees, so the model must have turned further
    // than that.
    EXPECT_LT(std::abs(glm::dot(before, model.localRotation())), 0.9999f);
    EXPECT_GT(glm::distance(modelBefore, model.position()), 1e-4f);
    // Compared exactly: the motion belongs to the "Model" child, and the diamond's own object must
    // not drift at all.
    EXPECT_EQ(diamonds[0]->transform().position(), (Vector3{0.0f, 3.0f, 0.0f}));
}

}  // namespace
}  // namespace tw::game::test
