#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tw::soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

/// Attack, hold and decay from note-on, then the sustain level until note-off,
/// then the release. Decay and release are exponential and reach silence at their end.
struct Envelope {
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

/// An exponential glide of a multiplier from `from` to `to` over `time` seconds.
struct Glide {
    double from = 1.0;
    double to = 1.0;
    double time = 0.0;
    double At(double seconds) const;
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;
    double q = 0.7071;
    /// The cutoff's multiplier over the note.
    Glide sweep;
};

/// One generator of an instrument: an oscillator or a noise source with its own
/// envelope, pitch and filter.
struct Layer {
    Wave wave = Wave::Sine;
    /// Multiple of the note's frequency, unless `frequency` fixes it.
    double ratio = 1.0;
    double frequency = 0.0;
    double detuneCents = 0.0;
    double gain = 1.0;
    /// Seconds after the note starts.
    double start = 0.0;
    double pulseWidth = 0.5;
    Glide pitch;
    double vibratoRate = 0.0;
    double vibratoCents = 0.0;
    /// Phase modulation by a sine at fmRatio times the pitch; the index decays with
    /// the time constant fmDecay (0: constant).
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmDecay = 0.0;
    /// Clicks per second of a crackle.
    double density = 40.0;
    Envelope envelope;
    Filter filter;
};

struct Instrument {
    std::vector<Layer> layers;
};

/// One note: an instrument started at `time` seconds and released `length` later.
struct NoteEvent {
    std::string instrument;
    double time = 0.0;
    double frequency = 440.0;
    double length = 0.1;
    double gain = 1.0;
};

struct Recipe {
    std::string name;
    int sampleRate = 44100;
    uint64_t seed = 1;
    /// Loudest sample after normalising, in dBFS.
    double peakDb = -3.0;
    /// Seconds; 0 lets the notes decide.
    double length = 0.0;
    /// A loop wraps the tails of its last notes round to its start.
    bool loop = false;
    std::map<std::string, Instrument> instruments;
    std::vector<NoteEvent> events;
};

/// Reads a recipe; throws std::runtime_error naming the file and the faulty key.
Recipe LoadRecipe(const std::filesystem::path& file);

}  // namespace tw::soundgen
