/*
 * Follows particle effects from JSON to the end of their object's life, with no renderer involved.
 * Effects are parsed from text or loaded by name, given to a ParticleSystem on an object in the
 * runtime's world, and advanced by frames of 1/60 s. Most expectations are set a little before or
 * after a moment in game time, so that they do not depend on the exact frame in which something
 * happens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Effects loaded by name are looked up under this root, so it must be set before a test body
    // names one.
    void SetUp() override { Resources::SetRoot(TW_TEST_ASSETS_DIR); }

    /// Runs whole frames of 1/60 s until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (m_runtime.clock().time() + 1e-9 < seconds) m_runtime.Frame(1.0 / 60.0);
    }

    // GoogleTest builds a new fixture for each test, so no objects or game time carry over from
    // one to the next.
    Runtime m_runtime;
};

// Gives null after recording a failure if the text does not parse. ASSERT_TRUE cannot be used
// here, as it needs a function that returns void.
std::shared_ptr<const ParticleEffect> Effect(const std::string& json) {
    Result<std::shared_ptr<const ParticleEffect>> effect = ParticleEffect::Parse(json, "test.json");
    EXPECT_TRUE(effect) << effect.error();
    return effect ? *effect : nullptr;
}

TEST_F(ParticleTest, ShippedEffectsLoad) {
    for (const char* name : {"boom", "GetDiamond", "yaoshi"}) {
        const Result<std::shared_ptr<const ParticleEffect>> effect = ParticleEffect::Load(name);
        ASSERT_TRUE(effect) << effect.error();
        EXPECT_EQ((*effect)->name, name);
        EXPECT_GT((*effect)->duration, 0.0f) << name;
        EXPECT_FALSE((*effect)->emitters.empty()) << name;
    }
    // Every effect the game ships is well formed.
    for (const auto& file : std::filesystem::directory_iterator(std::string(TW_TEST_ASSETS_DIR) + "/Particles")) {
        // Load() takes the bare name and adds folder and extension itself, so "boom.json" is
        // passed on as "boom".
        if (file.path().extension() != ".json") continue;
        const Result<std::shared_ptr<const ParticleEffect>> effect = ParticleEffect::Load(file.path().stem().string());
        EXPECT_TRUE(effect) << effect.error();
    }
    const std::shared_ptr<const ParticleEffect> boom = *ParticleEffect::Load("boom");
    int additive = 0;
    int alpha = 0;
    // The conditional picks which counter to increment; every blend other than Additive is counted
    // as alpha.
    for (const auto& emitter : boom->emitters) (emitter.blend == ParticleBlend::Additive ? additive : alpha)++;
    EXPECT_GE(alpha, 1) << "smoke";
    EXPECT_GE(additive, 1) << "sparks";
    const Result<std::shared_ptr<const ParticleEffect>> missing = ParticleEffect::Load("NoSuchEffect");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("Particles/NoSuchEffect.json"), std::string::npos) << missing.error();
}

TEST_F(ParticleTest, BadEffectsAreRefusedWithThePlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // A wrong value is reported by its path in the JSON: "/emitters/0/shape" is the shape of the
    // first emitter. Text that is not JSON has no such path, so the last case asks only for the
    // file name.
    for (const Case& bad : {Case{R"({"emitters": [{"shape": "cube"}]})", "/emitters/0/shape"},
                            Case{R"({"emitters": [{"colorOverLife": [[0, "#12"]]}]})", "bad colour"},
                            Case{R"({"emitters": [{"lifetime": "long"}]})", "/emitters/0/lifetime"},
                            Case{R"({"emitters": [{"drawOrder": "above"}]})", "/emitters/0/drawOrder"},
                            Case{R"({"duration": 1})", "emitters"}, Case{"{", "test.json"}}) {
        const Result<std::shared_ptr<const ParticleEffect>> refused = ParticleEffect::Parse(bad.json, "test.json");
        ASSERT_FALSE(refused) << bad.json;
        EXPECT_NE(refused.error().find(bad.mentions), std::string::npos) << refused.error();
        EXPECT_NE(refused.error().find("test.json"), std::string::npos) << refused.error();
    }
}

TEST_F(ParticleTest, CurvesBlendBetweenKeysAndHoldPastTheEnds) {
    // At 0.4 the curve is halfway from key 0.2 to key 0.6, which gives 1 + 0.5 * (3 - 1) = 2.
    // Before the first key and after the last, the value of that key holds.
    FloatCurve curve{{{0.2f, 1.0f}, {0.6f, 3.0f}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    // A curve without keys evaluates to 1.
    EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.5f), 1.0f);
    // The keys are given latest first, so they must be put in order before they can be blended.
    // Halfway, red is (1 + 0) / 2, and alpha is half of 0x80 / 255 = 0.502, which is 0.251.
    const auto effect = Effect(R"({"emitters": [{"colorOverLife": [[1, "#00000000"], [0, "#FF000080"]]}]})");
    const Color middle = effect->emitters[0].colorOverLife.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-3f);
    EXPECT_NEAR(middle.a, 0.251f, 1e-3f);
}

TEST_F(ParticleTest, ObjectIsDestroyedOnceTheEffectHasRunItsCourse) {
    // No renderer exists: timing comes from game time alone.
    const auto effect = Effect(R"({"duration": 0.5, "emitters": [{"burst": 12, "lifetime": 0.3, "speed": 2}]})");
    GameObject& object = m_runtime.world().CreateObject("Boom");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.SetDestroyAfterDuration(true);
    system.SetEffect(effect);  // plays on awake, so it starts now
    EXPECT_TRUE(system.isPlaying());
    // The burst is emitted within SetEffect(); no frame has run yet.
    EXPECT_EQ(system.particles().size(), 12u);
    // The handle turns false when the object is destroyed. `object` and `system` must not be used
    // after that, so later checks test the handle first.
    Handle<GameObject> handle(object);

    RunUntil(0.2);
    ASSERT_TRUE(handle);
    EXPECT_EQ(system.particles().size(), 12u);
    // Between the two limits: the particles died at 0.3 s, but the duration of 0.5 s still keeps
    // the object.
    RunUntil(0.45);
    ASSERT_TRUE(handle) << "destroyed before its duration";
    EXPECT_TRUE(system.particles().empty());
    RunUntil(0.55);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleTest, LastParticlesOutliveTheDurationBeforeDestruction) {
    GameObject& object = m_runtime.world().CreateObject("Boom");
    ParticleSystem& system = object.AddComponent<ParticleSystem>("boom");
    system.SetDestroyAfterDuration(true);
    Handle<GameObject> handle(object);
    // The object waits for whichever is later, the duration or the longest particle life. The
    // margins of 0.05 s are three frames wide.
    const float end = std::max(system.effect()->duration, system.effect()->maximumLifetime());
    RunUntil(end - 0.05);
    EXPECT_TRUE(handle);
    RunUntil(end + 0.05);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleTest, LoopingEffectsKeepEmittingAndStay) {
    const auto effect = Effect(R"({"duration": 0.25, "loop": true,
                                   "emitters": [{"burst": 3, "rate": 20, "lifetime": 0.2}]})");
    GameObject& object = m_runtime.world().CreateObject("Fountain");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.SetDestroyAfterDuration(true);
    system.SetEffect(effect);
    Handle<GameObject> handle(object);
    // Eight rounds of 0.25 s; without looping, the object would have been destroyed long before.
    RunUntil(2.0);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.particles().empty());
    // Stopping ends the emission but not the living particles. They last 0.2 s at most, so by 2.3
    // s the object can go.
    system.Stop();
    RunUntil(2.3);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleTest, StoppedGameTimeStopsTheEffect) {
    GameObject& object = m_runtime.world().CreateObject("Boom");
    ParticleSystem& system = object.AddComponent<ParticleSystem>("boom");
    m_runtime.Frame(1.0 / 60.0);
    const float before = system.time();
    m_runtime.clock().SetTimeScale(0.0f);
    // Counts frames because RunUntil() waits for game time, which stands still here, and would
    // never return.
    for (int frame = 0; frame < 30; ++frame) m_runtime.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(system.time(), before);
}

TEST_F(ParticleTest, EffectsLeaveTheGamesRandomSequenceAlone) {
    Random::Seed(42);
    const float expected = Random::value();
    // The same seed gives the same first value. If the effect drew from Random, the value read at
    // the end would be a later one in the sequence.
    Random::Seed(42);
    GameObject& object = m_runtime.world().CreateObject("Boom");
    object.AddComponent<ParticleSystem>("boom");
    for (int frame = 0; frame < 10; ++frame) m_runtime.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Random::value(), expected);
}

TEST_F(ParticleTest, ParticlesStartAtTheObjectAndFall) {
    const auto effect = Effect(R"({"duration": 1, "emitters": [{"burst": 20, "lifetime": 2, "speed": 0,
                                   "shape": "point", "gravity": 1}]})");
    GameObject& object = m_runtime.world().CreateObject("Drop");
    object.transform().SetPosition({3, 5, -2});
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.SetEffect(effect);
    // Checked before any frame; with a point shape and no speed the position must match exactly.
    for (const auto& particle : system.particles()) EXPECT_EQ(particle.position, Vector3(3, 5, -2));
    RunUntil(0.5);
    // The loop below would pass without checking anything if no particle were left.
    ASSERT_FALSE(system.particles().empty());
    // The fall is 0.5 * 9.81 * 0.25 = 1.23, to y = 3.77. Stepping at 1/60 s shifts this by about
    // 0.04, within the tolerance of 0.1.
    for (const auto& particle : system.particles()) {
        // About g t^2 / 2 lower after half a second (stepped per frame).
        EXPECT_NEAR(particle.position.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
        EXPECT_FLOAT_EQ(particle.position.x, 3.0f);
    }
}

}  // namespace
}  // namespace tw
