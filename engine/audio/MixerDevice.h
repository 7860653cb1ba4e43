#pragma once
#include <string>

#include "engine/audio/AudioSystem.h"

namespace tw {

/// Opens SDL's audio and the mixer: the sound device first (or the driver named by
/// SDL_AUDIODRIVER), then SDL's dummy driver, which plays to nowhere in real time.
/// Gives Silent when neither opens; the mixer is then closed and `driver` is empty.
AudioOutput OpenMixer(std::string& driver);
/// Closes what OpenMixer opened; only after an output other than Silent.
void CloseMixer();

/// The mixer's output format, for turning sample counts into seconds.
struct MixerFormat {
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;
};
MixerFormat QueryMixerFormat();

}  // namespace tw
