/*
 * Turns the notes of a recipe into one buffer of mono samples by adding together the layers of
 * their instruments. Render first fixes the buffer's size, then calls RenderLayer for each layer
 * of each note. RenderLayer works sample by sample: oscillator or noise, then filter, then
 * envelope, and passes the value to Render's callback, which decides where it lands. SoundingTime
 * serves both the sizing and the rendering, so the two agree on how long a note lasts. Noise,
 * filter memory and phases are local to one RenderLayer call, so layers share nothing but the mix.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tw::soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
/// Shortest release, so that no note ends in a click.
constexpr double kMinimumRelease = 0.002;

/// Falls from 1 at x = 0 to exactly 0 at x = 1, exponentially in between.
double Fall(double x) {
    if (x <= 0.0) return 1.0;
    if (x >= 1.0) return 0.0;
    // The bare exponential would stop at about 0.0067, so that remainder is subtracted and the
    // result rescaled to reach 0 exactly. Halfway, at x = 0.5, the level is already down to about
    // 0.076.
    static const double floor = std::exp(-5.0);
    return (std::exp(-5.0 * x) - floor) / (1.0 - floor);
}

double HeldLevel(const Envelope& envelope, double seconds) {
    // A zero attack never divides, because no time from 0 onwards is below it.
    if (seconds < envelope.attack) return seconds / envelope.attack;
    const double decaying = seconds - envelope.attack - envelope.hold;
    if (decaying <= 0.0) return 1.0;
    if (envelope.decay <= 0.0) return envelope.sustain;
    return envelope.sustain + (1.0 - envelope.sustain) * Fall(decaying / envelope.decay);
}

double Release(const Envelope& envelope) { return std::max(envelope.release, kMinimumRelease); }

/// How long a note of this envelope sounds when released at `noteOff`.
double SoundingTime(const Envelope& envelope, double noteOff) {
    double end = noteOff + Release(envelope);
    // Without sustain a note is silent once its decay is over, released or not.
    if (envelope.sustain <= 0.0) end = std::min(end, envelope.attack + envelope.hold + envelope.decay);
    return std::max(end, 0.0);
}

/// SplitMix64: small, fast and the same everywhere.
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed) {}
    // Unsigned arithmetic wraps on overflow, which the generator relies on; equal seeds give equal
    // sequences.
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53); }
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    uint64_t m_state;
};

/// The usual second-order filter (RBJ cookbook), transposed direct form II.
class Biquad {
public:
    void Set(FilterType type, double cutoff, double q, double rate) {
        // Keeps the cutoff below half the sample rate however far a sweep pushes it: at 44100 Hz
        // the ceiling is 19845 Hz. The sine below then stays positive, and so does alpha for a
        // positive q.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double w0 = kTwoPi * cutoff / rate;
        const double cosine = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1.0 - cosine) / 2.0;
                b1 = 1.0 - cosine;
                b2 = b0;
                break;
            case FilterType::Highpass:
                b0 = (1.0 + cosine) / 2.0;
                b1 = -(1.0 + cosine);
                b2 = b0;
                break;
            case FilterType::Bandpass:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
            case FilterType::None: b0 = 1.0 + alpha; break;
        }
        const double a0 = 1.0 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2.0 * cosine / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    // Memory of past samples. Set leaves it alone, so the coefficients can change in mid-note
    // without restarting the filter.
    double m_z1 = 0, m_z2 = 0;
};

/// Band-limited step correction for the saw and square (polyBLEP).
double Blep(double phase, double increment) {
    // Rounds off a step over one sample on either side of the wrap. With an increment of 0.1,
    // phase 0.05 gives -0.25 and phase 0.95 gives 0.25.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

/// Renders one layer of one note, calling `put(sampleOffset, value)`.
template <class Put>
void RenderLayer(const Layer& layer, const NoteEvent& event, int rate, uint64_t seed, Put put) {
    const double noteOff = std::max(0.0, event.length);
    const int64_t count = static_cast<int64_t>(std::ceil(SoundingTime(layer.envelope, noteOff) * rate));
    // Reached, for example, when sustain, attack, hold and decay are all zero.
    if (count <= 0) return;
    Envelope envelope = layer.envelope;
    // The loop divides by the release, so the copy carries the raised minimum, the same one
    // SoundingTime counted.
    envelope.release = Release(envelope);

    // A fixed frequency ignores the note's pitch and the ratio, but is still detuned; 1200 cents
    // double it.
    const double base = (layer.frequency > 0.0 ? layer.frequency : event.frequency * layer.ratio) *
                        std::pow(2.0, layer.detuneCents / 1200.0);
    const double amplitude = layer.gain * event.gain;
    const bool filtered = layer.filter.type != FilterType::None;
    Noise noise(seed);
    Biquad filter;
    double phase = 0.0;
    double modulatorPhase = 0.0;
    // The level at note-off, where the release starts from.
    const double releaseFrom = HeldLevel(envelope, noteOff);

    for (int64_t index = 0; index < count; ++index) {
        const double t = static_cast<double>(index) / rate;
        // Coefficients are refreshed every 16 samples to spare the trigonometry. Index 0 is
        // included, so they are set before the first sample is filtered.
        if (filtered && index % 16 == 0) {
            filter.Set(layer.filter.type, layer.filter.cutoff * layer.filter.sweep.At(t), layer.filter.q, rate);
        }
        double frequency = base * layer.pitch.At(t);
        if (layer.vibratoCents > 0.0) {
            frequency *= std::pow(2.0, layer.vibratoCents / 1200.0 * std::sin(kTwoPi * layer.vibratoRate * t));
        }
        // Half a cycle per sample is the highest pitch the rate can carry.
        const double increment = std::min(frequency / rate, 0.5);

        double value = 0.0;
        switch (layer.wave) {
            case Wave::Sine: {
                double modulation = 0.0;
                if (layer.fmIndex > 0.0) {
                    const double depth =
                        layer.fmDecay > 0.0 ? layer.fmIndex * std::exp(-t / layer.fmDecay) : layer.fmIndex;
                    modulation = depth * std::sin(kTwoPi * modulatorPhase);
                    modulatorPhase = Wrap(modulatorPhase + increment * layer.fmRatio);
                }
                value = std::sin(kTwoPi * phase + modulation);
                break;
            }
            case Wave::Triangle: value = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Wave::Saw: value = 2.0 * phase - 1.0 - Blep(phase, increment); break;
            case Wave::Square: {
                value = phase < layer.pulseWidth ? 1.0 : -1.0;
                value += Blep(phase, increment);
                // The falling edge sits at pulseWidth, so the phase is shifted to put that edge at
                // the wrap, and the correction is subtracted because the step goes down.
                value -= Blep(Wrap(phase - layer.pulseWidth + 1.0), increment);
                break;
            }
            case Wave::Noise: value = noise.Signed(); break;
            // The chance per sample is density over rate: 40 at 44100 Hz is about 0.0009, or some
            // 40 clicks a second.
            case Wave::Crackle:
                // Sparse clicks of random size and sign: the filter gives them their colour.
                if (noise.Unit() < layer.density / rate) value = noise.Signed() * (0.4 + 0.6 * noise.Unit()) * 4.0;
                break;
        }
        // The phase is accumulated rather than computed from t, so glides and vibrato bend the
        // pitch without jumps in the wave.
        phase = Wrap(phase + increment);
        if (filtered) value = filter.Process(value);

        // Applied after the filter, so the filter's ringing fades with the note too.
        const double level =
            t < noteOff ? HeldLevel(envelope, t) : releaseFrom * Fall((t - noteOff) / envelope.release);
        put(index, value * level * amplitude);
    }
}

}  // namespace

double EnvelopeLevel(const Envelope& envelope, double seconds, double noteOff) {
    if (seconds < noteOff) return HeldLevel(envelope, seconds);
    // A note released during its attack falls from the level reached: halfway up, the release
    // starts at 0.5. RenderLayer computes the same curve inline, so change both together.
    return HeldLevel(envelope, noteOff) * Fall((seconds - noteOff) / Release(envelope));
}

std::vector<float> Render(const Recipe& recipe) {
    const int rate = recipe.sampleRate;
    // A set length is exact (a loop's period, or a cut); otherwise every tail fits.
    int64_t total = static_cast<int64_t>(std::llround(recipe.length * rate));
    if (total <= 0) {
        int64_t end = 0;
        for (const NoteEvent& event : recipe.events) {
            for (const Layer& layer : recipe.instruments.at(event.instrument).layers) {
                const double seconds = event.time + layer.start + SoundingTime(layer.envelope, event.length);
                // The extra sample covers separate rounding. A start of 0.5 samples rounds to 1
                // and a duration of 1.5 to 2, so the note ends at 3, though the sum is only 2.
                end = std::max(end, static_cast<int64_t>(std::ceil(seconds * rate)) + 1);
            }
        }
        total = end;
    }
    // At least one sample, so a recipe without notes yields a single silent one and the modulo
    // below never divides by zero.
    std::vector<double> mix(static_cast<size_t>(std::max<int64_t>(total, 1)), 0.0);
    const int64_t size = static_cast<int64_t>(mix.size());

    // Counts positions in the event list, so inserting a note changes the noise of those after it.
    uint64_t eventIndex = 0;
    for (const NoteEvent& event : recipe.events) {
        const auto& layers = recipe.instruments.at(event.instrument).layers;
        for (size_t layerIndex = 0; layerIndex < layers.size(); ++layerIndex) {
            const Layer& layer = layers[layerIndex];
            const int64_t first = static_cast<int64_t>(std::llround((event.time + layer.start) * rate));
            // Each note's noise has its own seed, so editing one note leaves the others alone.
            const uint64_t seed = recipe.seed * 1000003ULL + eventIndex * 131ULL + layerIndex;
            RenderLayer(layer, event, rate, seed, [&](int64_t offset, double value) {
                int64_t at = first + offset;
                if (recipe.loop) {
                    // With a size of 66150, position 66200 lands on 50. A tail longer than the
                    // loop goes round several times, adding up.
                    at %= size;
                } else if (at >= size) {
                    return;
                }
                mix[static_cast<size_t>(at)] += value;
            });
        }
        ++eventIndex;
    }
    // Summed in double and narrowed once; nothing is clipped, so overlapping notes may exceed 1.
    return std::vector<float>(mix.begin(), mix.end());
}

}  // namespace tw::soundgen
