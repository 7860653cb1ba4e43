#include "tools/soundgen/Master.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::soundgen {

namespace {

/// One-pole high-pass at 10 Hz: inaudible, but it takes out the offset a swept
/// thump or a filtered click leaves behind.
void BlockDc(std::vector<float>& samples, int rate, bool loop) {
    const double pole = 1.0 - 2.0 * std::numbers::pi * 10.0 / rate;
    double previousIn = 0.0;
    double previousOut = 0.0;
    // A loop runs through twice and keeps the second pass, which starts from the
    // state its own end leaves: the filtered loop stays seamless.
    const int passes = loop ? 2 : 1;
    std::vector<float> output(samples.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t index = 0; index < samples.size(); ++index) {
            const double in = samples[index];
            previousOut = in - previousIn + pole * previousOut;
            previousIn = in;
            output[index] = static_cast<float>(previousOut);
        }
    }
    samples.swap(output);
    if (!loop) return;
    // A loop has no silent ends to keep, so whatever offset is left goes as well.
    double mean = 0.0;
    for (float sample : samples) mean += sample;
    mean /= static_cast<double>(std::max<size_t>(samples.size(), 1));
    for (float& sample : samples) sample = static_cast<float>(sample - mean);
}

void FadeOut(std::vector<float>& samples, int rate) {
    const size_t length = std::min(samples.size(), static_cast<size_t>(rate / 200));  // 5 ms
    for (size_t index = 0; index < length; ++index) {
        const double gain = static_cast<double>(index) / length;
        samples[samples.size() - 1 - index] = static_cast<float>(samples[samples.size() - 1 - index] * gain);
    }
}

}  // namespace

std::vector<int16_t> Master(std::vector<float> samples, const MasterSettings& settings) {
    BlockDc(samples, settings.sampleRate, settings.loop);
    if (!settings.loop) FadeOut(samples, settings.sampleRate);

    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    const double target = std::pow(10.0, settings.peakDb / 20.0);
    const double scale = peak > 0.0f ? target / peak : 0.0;

    std::vector<int16_t> output(samples.size());
    for (size_t index = 0; index < samples.size(); ++index) {
        const double value = std::round(samples[index] * scale * 32767.0);
        output[index] = static_cast<int16_t>(std::clamp(value, -32767.0, 32767.0));
    }
    return output;
}

}  // namespace tw::soundgen
