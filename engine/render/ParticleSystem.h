#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"

namespace tw {

class PropertyReader;

/// The effect a system plays, with the name it was asked for by.
struct NamedParticleEffect {
    std::string name;
    std::shared_ptr<const ParticleEffect> effect;
};
/// Read as the effect's name, loading it: a missing or bad effect is a load error.
void ReadField(const PropertyReader& properties, std::string_view key, NamedParticleEffect& effect);

/// Plays a particle effect at its object: particles start at the object's
/// position (cones open along its up axis, circles lie in its x-z plane) and then
/// move in world space. Runs on game time in Update, so it needs no renderer:
/// headless runs keep the same timing.
///
/// With `destroyAfterDuration`, the object is destroyed once the effect's duration
/// has passed and its last particle has died.
class ParticleSystem : public Component {
    TW_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        float rotation = 0.0f;       ///< degrees
        float rotationSpeed = 0.0f;  ///< degrees per second
        Color color;
        uint16_t emitter = 0;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(std::string_view effectName);

    /// The settings; a copy takes these, the loaded effect included, and plays afresh.
    template <class Field>
    static void ListFields(Field& field) {
        field("effect", &ParticleSystem::m_effect);
        field("playOnAwake", &ParticleSystem::m_playOnAwake);
        field("destroyAfterDuration", &ParticleSystem::m_destroyAfterDuration);
        field("scale", &ParticleSystem::m_scale);
    }

    /// Loads Particles/<name>.json (a missing or bad file is logged and plays nothing).
    void SetEffect(std::string_view effectName);
    void SetEffect(std::shared_ptr<const ParticleEffect> effect);
    const std::shared_ptr<const ParticleEffect>& effect() const { return m_effect.effect; }
    const std::string& effectName() const { return m_effect.name; }

    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool destroyAfterDuration() const { return m_destroyAfterDuration; }
    void SetDestroyAfterDuration(bool destroy) { m_destroyAfterDuration = destroy; }
    /// Multiplies sizes, speeds and emission radii.
    float scale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }

    /// Starts from the beginning (particles already alive carry on).
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { m_particles.clear(); }
    bool isPlaying() const { return m_playing; }
    /// Playing, or particles still alive.
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    /// Seconds since Play.
    float time() const { return m_time; }
    /// Makes `count` particles of the given emitter now.
    void Emit(int count, int emitterIndex = 0);

    const std::vector<Particle>& particles() const { return m_particles; }
    /// Advances by `seconds`; Update calls it with the frame's game time.
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    void Spawn(const ParticleEmitterSettings& settings, uint16_t emitterIndex);
    float Uniform(float low, float high);
    void SyncEmitterState();
    void PlayIfAwaited();

    NamedParticleEffect m_effect;
    bool m_playOnAwake = true;
    bool m_destroyAfterDuration = false;
    float m_scale = 1.0f;

    bool m_playing = false;
    bool m_destroyRequested = false;
    bool m_playWhenEffectSet = false;
    float m_time = 0.0f;
    std::vector<Particle> m_particles;
    std::vector<float> m_rateCarry;  ///< fractional particles owed per emitter
    std::vector<bool> m_burstDone;
    std::minstd_rand m_random{1u};
};

}  // namespace tw
