/*
 * Loads a whole raw recording into memory, turns each sample into a share of full scale, and
 * reduces those from a given sample on to a peak, an RMS level and a count of nearly clipped
 * samples. Interleaved channels are not told apart: they all feed the same figures.
 */
#include "bench/audio/OutputLevels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tw::bench {

namespace {

// A ratio of 0 has no finite level, so it gets the floor of -200; 1.0 gives 0 dB and 0.5 about
// -6.02 dB.
double Decibels(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0; }

/// One sample as a share of full scale.
double Sample(const char* bytes, SampleFormat format) {
    if (format == SampleFormat::Signed16) {
        int16_t value = 0;
        // Copied rather than cast, as a char buffer promises no alignment for wider types.
        std::memcpy(&value, bytes, sizeof value);
        return value / 32768.0;
    }
    float value = 0.0f;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

OutputLevels MeasureRecording(const std::filesystem::path& file, SampleFormat format, int64_t firstSample) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the recording " + file.string());
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t width = format == SampleFormat::Signed16 ? 2 : 4;

    // A 16-bit sum that saturated reads 32767 or -32768; both are within 0.1 dB.
    const double nearFull = std::pow(10.0, -0.1 / 20.0);
    OutputLevels levels;
    double peak = 0.0;
    double squares = 0.0;
    // A negative start counts as 0, a start past the end measures nothing, and a trailing partial
    // sample is dropped.
    for (size_t offset = static_cast<size_t>(std::max<int64_t>(firstSample, 0)) * width; offset + width <= bytes.size();
         offset += width) {
        const double magnitude = std::abs(Sample(bytes.data() + offset, format));
        peak = std::max(peak, magnitude);
        squares += magnitude * magnitude;
        // The threshold is about 0.98855, so a 16-bit sample counts from a magnitude of 32393.
        if (magnitude >= nearFull) ++levels.nearFullScale;
        ++levels.samples;
    }
    levels.peakDb = Decibels(peak);
    // Without samples the level keeps its default, which avoids dividing by zero.
    if (levels.samples > 0) levels.rmsDb = Decibels(std::sqrt(squares / static_cast<double>(levels.samples)));
    return levels;
}

}  // namespace tw::bench
