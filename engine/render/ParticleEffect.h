#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/DrawOrder.h"

namespace tw {

/// A value over a particle's life (0 at birth, 1 at death), piecewise linear
/// between keys sorted by time; constant past the first and last key.
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float time) const;
};

struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float time) const;
};

enum class ParticleShape { Point, Sphere, Cone, Circle };
enum class ParticleBlend { Alpha, Additive };
/// The sprite a particle is drawn as, made by the shader (no texture needed).
enum class ParticleLook { Soft, Spark, Star, Ring };

/// One stream of particles within an effect.
struct ParticleEmitterSettings {
    std::string name;
    int burstCount = 0;  ///< particles made at once at `burstTime`
    float burstTime = 0.0f;
    float rate = 0.0f;  ///< particles per second while the effect runs
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;
    float sizeMin = 0.2f, sizeMax = 0.2f;                    ///< world units across
    float rotationSpeedMin = 0.0f, rotationSpeedMax = 0.0f;  ///< degrees per second
    FloatCurve sizeOverLife;                                 ///< multiplies the start size; 1 when empty
    ColorGradient colorOverLife;                             ///< multiplies the start colour; white when empty
    std::vector<Color> startColors;                          ///< each particle picks one; white when empty
    float gravity = 0.0f;                                    ///< multiples of 9.81 m/s^2 downwards
    float drag = 0.0f;                                       ///< v <- v / (1 + drag dt) each step
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.0f;      ///< how far from the centre particles start
    float coneAngle = 25.0f;  ///< degrees either side of the object's up axis
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleLook look = ParticleLook::Soft;
    float stretch = 0.0f;                      ///< sparks grow this many sizes long per m/s of speed
    DrawOrder drawOrder = DrawOrder::InScene;  ///< a flash goes on top, or the floor cuts it in half
};

/// A particle effect as written in assets/Particles/<name>.json:
///
///   { "duration": 1.0, "loop": false,
///     "emitters": [ { "name": "sparks", "burst": 20, "rate": 0, "lifetime": [0.4, 0.7],
///                     "speed": [4, 8], "size": [0.1, 0.2], "rotationSpeed": [0, 90],
///                     "sizeOverLife": [[0, 1], [1, 0]],
///                     "colorOverLife": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]],
///                     "startColors": ["#FFE070", [1, 0.5, 0.2]],
///                     "gravity": 1, "drag": 0.5, "shape": "sphere|cone|circle|point",
///                     "radius": 0.2, "coneAngle": 30, "blend": "additive|alpha",
///                     "look": "soft|spark|star|ring", "stretch": 0.05,
///                     "drawOrder": "inScene|onTop" } ] }
///
/// A range may also be a single number. Colours are "#RRGGBB", "#RRGGBBAA" or
/// [r, g, b(, a)] in 0..1.
struct ParticleEffect {
    std::string name;
    float duration = 1.0f;  ///< seconds the effect emits for
    bool loop = false;
    std::vector<ParticleEmitterSettings> emitters;

    /// The effect, or an error naming `sourceName` and the place when the text is not a
    /// valid effect.
    static Result<std::shared_ptr<const ParticleEffect>> Parse(std::string_view jsonText, std::string_view sourceName);
    /// Particles/<name>.json under the assets root, read once and shared.
    static Result<std::shared_ptr<const ParticleEffect>> Load(std::string_view name);
    /// The longest a particle can live.
    float maximumLifetime() const;
};

}  // namespace tw
