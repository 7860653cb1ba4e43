/*
 * Knocks over a row of eight dominoes with a ball and follows each from its fall through its
 * colour fade and check request to its frozen rest. BuildChain makes the row, its timeline and the
 * result listener, Launch throws the ball, and Watch steps the frames and notes when things first
 * happen. They run in that order, because Watch looks only at what chain holds and needs a
 * timeline of the same length. Watch and the listener share one frame counter, so their times can
 * be compared.
 */
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "PieceTestScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/DominoGradient.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameSetting.h"

namespace tw::game::test {
namespace {

constexpr int kChainLength = 8;
// Has to stay below a domino's height, or a falling one would not reach the next.
constexpr float kSpacing = 0.6f;

/// Per domino: the frame it counted as fallen and the frame it asked for the check.
struct Timeline {
    // Stays at -1 until seen; real frames count from 1.
    int downFrame = -1;
    int requestFrame = -1;
};

class DominoChainTest : public PieceTestScene {
protected:
    std::vector<GameObject*> chain;
    std::vector<Timeline> timeline;
    std::vector<Subscription> listening;
    std::vector<int> results;  ///< frames at which the level announced a result
    int resultSuccesses = 0;
    int frame = 0;

    void BuildChain(float startZ = 0.0f) {
        for (int i = 0; i < kChainLength; ++i)
            chain.push_back(&Domino({0.0f, 0.0f, startZ + kSpacing * static_cast<float>(i)}));
        timeline.assign(chain.size(), Timeline{});
        listening.push_back(manager->OnLevelOver.Subscribe([this](bool success) {
            // Watch raises the counter after the step, so a result announced during a step gets a
            // number one lower than a fall noted after that same step. The tolerance of 2 in the
            // test covers this.
            results.push_back(frame);
            resultSuccesses += success ? 1 : 0;
        }));
    }
    // Strikes at a height of 0.8, well above the base, so that the first domino tips over rather
    // than slides.
    void Launch() { Ball({0.0f, 0.8f, -1.5f}, {0.0f, 0.0f, 8.0f}); }
    static DominoUnit& Unit(GameObject* domino) { return *domino->GetComponent<DominoUnit>(); }
    /// Runs `count` frames, noting each domino's fall and check request.
    void Watch(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(kFrame);
            ++frame;
            for (size_t d = 0; d < chain.size(); ++d) {
                DominoUnit& unit = Unit(chain[d]);
                if (unit.IsDown() && timeline[d].downFrame < 0) timeline[d].downFrame = frame;
                if (unit.CheckRequests() > 0 && timeline[d].requestFrame < 0) timeline[d].requestFrame = frame;
            }
        }
    }
};

TEST_F(DominoChainTest, AKnockedChainCountsEveryDominoAndAsksForTheCheckOnceEachAfterItsFade) {
    BuildChain();
    Launch();
    Watch(8 * 60);

    // Rounded because a float product can land just under a whole number, and cutting it off would
    // lose a frame; a duration of 0.5 gives 30.
    const int fadeFrames = static_cast<int>(std::lround(GameSetting::TweenColorDuration() * 60.0f));
    int lastRequest = 0;
    for (size_t d = 0; d < chain.size(); ++d) {
        SCOPED_TRACE("domino " + std::to_string(d));
        EXPECT_TRUE(Unit(chain[d]).IsDown());
        EXPECT_EQ(Unit(chain[d]).CheckRequests(), 1);
        EXPECT_NEAR(timeline[d].requestFrame - timeline[d].downFrame, fadeFrames, 2);
        lastRequest = std::max(lastRequest, timeline[d].requestFrame);
    }
    EXPECT_FLOAT_EQ(manager->GetPushDownRatio(), 1.0f);

    // The requests of a chain come close together, so one check follows the last.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(resultSuccesses, 1);
    // The wait runs from the last request: 60 frames, one second.
    EXPECT_NEAR(results.front() - lastRequest, 60, 2);

    // One sound and one collision buzz per domino, on its first counted contact.
    EXPECT_EQ(Count(sounds, "Common:domino"), kChainLength);
    EXPECT_EQ(Count(vibrations, 2), kChainLength);
}

TEST_F(DominoChainTest, FallenDominoesFadeAlongTheGradientToNearlyItsEnd) {
    BuildChain();
    const ColorGradient gradient = Unit(chain[0]).m_Gradient;
    ASSERT_GE(gradient.keys.size(), 2u);
    const Color standing = chain[0]->GetComponent<MeshRenderer>()->material().color();
    Launch();
    Watch(6 * 60);

    const Color end = gradient.Evaluate(1.0f);
    for (GameObject* domino : chain) {
        const Color shown = domino->GetComponent<MeshRenderer>()->material().color();
        // The last colour set is for the last frame before the fade's end.
        EXPECT_NEAR(shown.r, end.r, 0.05f);
        EXPECT_NEAR(shown.g, end.g, 0.05f);
        EXPECT_NEAR(shown.b, end.b, 0.05f);
        // Closeness to the end colour alone would also pass if a domino had that colour from the
        // start.
        EXPECT_NE(shown, standing);
    }
}

TEST_F(DominoChainTest, SettledTiltedDominoesAreFrozenForGood) {
    BuildChain();
    Launch();
    Watch(8 * 60);

    std::vector<Vector3> resting;
    for (GameObject* domino : chain) {
        const auto& body = *domino->GetComponent<Rigidbody>();
        EXPECT_TRUE(Unit(domino).IsSettled());
        EXPECT_GT(Unit(domino).TiltDegrees(), DominoUnit::kFreezeTiltDegrees);
        EXPECT_TRUE(body.isKinematic());
        EXPECT_TRUE(body.IsSleeping());
        resting.push_back(domino->transform().position());
    }

    // A later shot into the fallen chain moves none of it.
    Ball({0.0f, 0.5f, -1.5f}, {0.0f, 0.0f, 10.0f});
    Watch(90);
    for (size_t d = 0; d < chain.size(); ++d) {
        EXPECT_LT(glm::distance(chain[d]->transform().position(), resting[d]), 1e-4f) << "domino " << d;
    }
}

TEST_F(DominoChainTest, ADominoKnockedOffALedgeIsFrozenWhereItComesToRestNotInTheAir) {
    // Its fade ends while it is still falling; it must not hang there.
    GameObject& pillar = Object("Pillar", {0.0f, 6.0f, 0.0f}, kDefaultLayer);
    pillar.AddComponent<BoxCollider>(Vector3{1.0f, 12.0f, 1.0f});
    // The pillar is 12 tall around a middle of 6, so its top is at 12 and its edge at z 0.5, just
    // 0.2 ahead of the domino.
    GameObject& domino = Domino({0.0f, 12.0f, 0.3f});
    chain.push_back(&domino);
    timeline.assign(1, Timeline{});
    // Without gravity the ball keeps its height of 12.8 and meets the domino 0.8 above its base.
    Ball({0.0f, 12.8f, -1.0f}, {0.0f, 0.0f, 6.0f}).GetComponent<Rigidbody>()->SetUseGravity(false);
    Watch(6 * 60);

    ASSERT_TRUE(Unit(&domino).IsDown());
    EXPECT_TRUE(Unit(&domino).IsSettled());
    // Below 1 means it came down to the floor; frozen on the pillar or in mid-fall it would be
    // higher.
    EXPECT_LT(domino.transform().position().y, 1.0f);
    EXPECT_TRUE(domino.GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(DominoChainTest, TheLevelsDominoGradientGivesItsDominoesTheirColours) {
    // Added before BuildChain, since the standing colour is expected as soon as the dominoes
    // exist, with no frame run.
    auto& colours = dominoes->AddComponent<DominoGradient>();
    colours.m_Gradient.keys = {{0.0f, Color{1.0f, 1.0f, 0.0f, 1.0f}}, {1.0f, Color{0.0f, 0.0f, 1.0f, 1.0f}}};
    colours.m_StandingColor = OptionalColor{true, Color{1.0f, 0.5f, 0.0f, 1.0f}};
    BuildChain();
    EXPECT_EQ(chain[0]->GetComponent<MeshRenderer>()->material().color(), colours.m_StandingColor.color);
    Launch();
    Watch(6 * 60);

    const Color shown = chain[0]->GetComponent<MeshRenderer>()->material().color();
    // Blue is 0 both in the standing colour and at the gradient's start, so a value near 1 can
    // only come from its end.
    EXPECT_NEAR(shown.b, 1.0f, 0.05f);
    EXPECT_NEAR(shown.r, 0.0f, 0.05f);
}

}  // namespace
}  // namespace tw::game::test
