/*
 * Runs one particle effect on a game object: it makes particles, moves them and removes them when
 * their lifetime is over. Update passes the frame time to Simulate, which first advances living
 * particles and then, while playing, spawns bursts and a steady stream. Setting an effect sizes
 * the per-emitter state that Simulate indexes, and Play resets that state and the clock. Particles
 * refer to their emitter by index, so they depend on the current effect for their settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SceneLists.h"

namespace tw {

namespace {
/// Each system draws from its own generator, never the game's shared one, so
/// that whether effects are drawn cannot change the game's random sequence.
uint32_t NextSeed() {
    // The step is odd, so the counter runs through all 32-bit values before repeating, and being
    // atomic it may be used from several threads. The first two seeds are 1 and 2654435763.
    static std::atomic<uint32_t> counter{1u};
    return counter.fetch_add(2654435761u) | 1u;
}
// A cap for each system; Spawn quietly drops what goes beyond it.
constexpr size_t kMaximumParticles = 4096;
}  // namespace

ParticleSystem::ParticleSystem(std::string_view effectName) { SetEffect(effectName); }

void ParticleSystem::SetEffect(std::string_view effectName) {
    m_effect.name = std::string(effectName);
    Result<std::shared_ptr<const ParticleEffect>> loaded = ParticleEffect::Load(effectName);
    m_effect.effect = loaded ? *loaded : nullptr;
    if (!loaded) Log::Error("ParticleSystem: " + loaded.error());
    SyncEmitterState();
    PlayIfAwaited();
}

void ParticleSystem::SetEffect(std::shared_ptr<const ParticleEffect> effect) {
    m_effect.effect = std::move(effect);
    m_effect.name = m_effect.effect ? m_effect.effect->name : std::string{};
    SyncEmitterState();
    PlayIfAwaited();
}

void ParticleSystem::PlayIfAwaited() {
    // Awake wanted to play but had nothing to play yet.
    if (m_playWhenEffectSet && m_effect.effect) {
        // Cleared first so that the wait is met once, and a later change of effect does not start
        // playing by itself.
        m_playWhenEffectSet = false;
        Play();
    }
}

// Keeps one entry per emitter in both arrays, and forgets fractions and bursts already made. The
// clock is not touched, so after a change of effect during play, bursts whose time has passed fire
// in the next Simulate.
void ParticleSystem::SyncEmitterState() {
    const size_t count = m_effect.effect ? m_effect.effect->emitters.size() : 0;
    m_rateCarry.assign(count, 0.0f);
    m_burstDone.assign(count, false);
}

// Restarts the clock and the bursts but keeps particles still alive from an earlier run.
void ParticleSystem::Play() {
    m_playing = true;
    m_time = 0.0f;
    m_destroyRequested = false;
    SyncEmitterState();
    Simulate(0.0f);  // bursts at time 0 appear at once
}

// Ends emission only; Simulate goes on moving and ageing the living particles.
void ParticleSystem::Stop() { m_playing = false; }

// A fixed range returns low without drawing from the generator.
float ParticleSystem::Uniform(float low, float high) {
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(m_random);
}

// Works whether or not the system is playing. A missing effect or an index out of range makes
// nothing.
void ParticleSystem::Emit(int count, int emitterIndex) {
    const ParticleEffect* effect = m_effect.effect.get();
    if (!effect || emitterIndex < 0 || static_cast<size_t>(emitterIndex) >= effect->emitters.size()) return;
    const auto& settings = effect->emitters[static_cast<size_t>(emitterIndex)];
    for (int made = 0; made < count; ++made) Spawn(settings, static_cast<uint16_t>(emitterIndex));
}

void ParticleSystem::Spawn(const ParticleEmitterSettings& settings, uint16_t emitterIndex) {
    if (m_particles.size() >= kMaximumParticles) return;
    const Transform& own = transform();
    const Vector3 origin = own.position();
    const Vector3 up = own.up();
    const Vector3 right = own.right();
    const Vector3 forward = own.forward();

    Vector3 direction{0, 1, 0};
    Vector3 offset{0.0f};
    switch (settings.shape) {
        case ParticleShape::Point:
        case ParticleShape::Sphere: {
            // An even height plus an even angle spreads directions evenly over the sphere. For z =
            // 0.6 the ring radius is sqrt(1 - 0.36) = 0.8, so the direction has length 1; the max
            // keeps rounding from putting a negative number under the root.
            const float z = Uniform(-1.0f, 1.0f);
            const float angle = Uniform(0.0f, glm::two_pi<float>());
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vector3{ring * std::cos(angle), z, ring * std::sin(angle)};
            offset = settings.shape == ParticleShape::Sphere ? direction * settings.radius * Uniform(0.0f, 1.0f)
                                                             : Vector3{0.0f};
            break;
        }
        case ParticleShape::Cone: {
            // Tilts away from the object's up axis by at most coneAngle: a spread of 30 degrees
            // gives about 0.87 up and 0.5 sideways. The offset points the same way as the tilt, so
            // particles fan outwards instead of crossing.
            const float spread = glm::radians(Uniform(0.0f, settings.coneAngle));
            const float angle = Uniform(0.0f, glm::two_pi<float>());
            const Vector3 around = right * std::cos(angle) + forward * std::sin(angle);
            direction = up * std::cos(spread) + around * std::sin(spread);
            offset = around * settings.radius * Uniform(0.0f, 1.0f);
            break;
        }
        case ParticleShape::Circle: {
            // Particles start on the rim itself, not inside it, and fly straight outwards in the
            // object's right-forward plane.
            const float angle = Uniform(0.0f, glm::two_pi<float>());
            direction = right * std::cos(angle) + forward * std::sin(angle);
            offset = direction * settings.radius;
            break;
        }
    }
    Particle particle;
    // The scale applies to offset, speed and size, but not to lifetime, nor to the gravity added
    // in Simulate.
    particle.position = origin + offset * m_scale;
    particle.velocity = direction * Uniform(settings.speedMin, settings.speedMax) * m_scale;
    // Keeps the lifetime above zero even when the settings give 0 or less.
    particle.lifetime = std::max(Uniform(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
    particle.size = Uniform(settings.sizeMin, settings.sizeMax) * m_scale;
    particle.rotation = Uniform(0.0f, 360.0f);
    particle.rotationSpeed = Uniform(settings.rotationSpeedMin, settings.rotationSpeedMax);
    // Half of the particles spin the other way, so a range of 0 to 90 gives speeds from -90 to 90.
    if (Uniform(0.0f, 1.0f) < 0.5f) particle.rotationSpeed = -particle.rotationSpeed;
    if (!settings.startColors.empty()) {
        // Truncation makes the index: three colours draw from 0 to 2.999, giving 0, 1 or 2. The
        // min guards the last entry against rounding.
        const auto pick = static_cast<size_t>(Uniform(0.0f, static_cast<float>(settings.startColors.size()) - 1e-3f));
        particle.color = settings.startColors[std::min(pick, settings.startColors.size() - 1)];
    }
    particle.emitter = emitterIndex;
    m_particles.push_back(particle);
}

// Living particles move before new ones are spawned, so a new particle is first shown at its
// starting place with age 0.
void ParticleSystem::Simulate(float seconds) {
    seconds = std::max(seconds, 0.0f);
    // Age and move what is alive.
    if (!m_particles.empty()) {
        const float gravityStep = 9.81f * seconds;
        for (Particle& particle : m_particles) {
            const ParticleEmitterSettings& settings = m_effect.effect->emitters[particle.emitter];
            particle.age += seconds;
            particle.velocity.y -= settings.gravity * gravityStep;
            // Dividing slows a particle without ever reversing it, however long the step: drag 0.5
            // over 0.1 s divides by 1.05.
            if (settings.drag > 0.0f) particle.velocity /= 1.0f + settings.drag * seconds;
            particle.position += particle.velocity * seconds;
            particle.rotation += particle.rotationSpeed * seconds;
        }
        std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    }
    if (!m_playing) return;
    if (!m_effect.effect) {
        m_playing = false;
        return;
    }
    const ParticleEffect& effect = *m_effect.effect;
    const float previous = m_time;
    m_time += seconds;
    for (size_t index = 0; index < effect.emitters.size(); ++index) {
        const ParticleEmitterSettings& settings = effect.emitters[index];
        // The test is >= because a step rarely lands exactly on burstTime; the flag keeps the
        // burst from repeating in later steps.
        if (!m_burstDone[index] && m_time >= settings.burstTime) {
            m_burstDone[index] = true;
            for (int made = 0; made < settings.burstCount; ++made) Spawn(settings, static_cast<uint16_t>(index));
        }
        if (settings.rate > 0.0f && previous < effect.duration) {
            // Counts only the part of the step within the duration: from 0.95 to 1.05 with
            // duration 1, that is 0.05 s. Fractions of a particle are carried over, so a rate of
            // 30 at 60 steps a second adds 0.5 each time and spawns on every second step.
            const float running = std::min(m_time, effect.duration) - previous;
            m_rateCarry[index] += settings.rate * running;
            while (m_rateCarry[index] >= 1.0f) {
                m_rateCarry[index] -= 1.0f;
                Spawn(settings, static_cast<uint16_t>(index));
            }
        }
    }
    if (m_time >= effect.duration) {
        if (effect.loop && effect.duration > 0.0f) {
            // Keeps the overshoot, so 1.05 in a loop of 1 s goes on from 0.05. The check for a
            // duration above 0 matters because fmod by 0 gives NaN.
            m_time = std::fmod(m_time, effect.duration);
            std::fill(m_burstDone.begin(), m_burstDone.end(), false);
        } else {
            m_playing = false;
        }
    }
}

void ParticleSystem::Awake() {
    // Must come before anything plays, since Spawn draws from this generator.
    m_random.seed(NextSeed());
    if (!m_effect.effect && !m_effect.name.empty()) SetEffect(m_effect.name);
    if (m_playOnAwake) {
        if (m_effect.effect) {
            Play();
        } else {
            // PlayIfAwaited picks this up once an effect is set.
            m_playWhenEffectSet = true;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (m_destroyAfterDuration && !isAlive() && !m_destroyRequested) {
        // Stops Destroy from being asked for again on later updates; Play clears it.
        m_destroyRequested = true;
        if (World* world = gameObject().world()) world->Destroy(gameObject());
    }
}

void ParticleSystem::OnEnable() { SceneLists::particleSystems().Add(this); }
void ParticleSystem::OnDisable() { SceneLists::particleSystems().Remove(this); }
// The list is given a plain pointer to this object, so it is taken out here as well as in
// OnDisable.
ParticleSystem::~ParticleSystem() { SceneLists::particleSystems().Remove(this); }

}  // namespace tw
