#pragma once
#include <cstdint>
#include <vector>

namespace tw::soundgen {

struct MasterSettings {
    int sampleRate = 44100;
    /// Loudest sample, in dBFS.
    double peakDb = -3.0;
    /// A loop is treated as periodic: filtering runs round it and nothing is faded.
    bool loop = false;
};

/// Removes any DC offset, fades a one-shot's last milliseconds out (so a cut ends
/// at silence), scales to the peak and rounds to 16-bit samples.
std::vector<int16_t> Master(std::vector<float> samples, const MasterSettings& settings);

}  // namespace tw::soundgen
