#include "engine/audio/MasterLimiter.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/audio/PeakLimiter.h"
#include "engine/core/Log.h"

namespace tw {

namespace {

// A decibel under full scale leaves room for a driver that resamples; the knee
// starts 3 dB down, so a lone clip mastered a few decibels under full scale passes
// unchanged.
constexpr PeakLimiter::Settings kSettings{.ceilingDb = -1.0f, .kneeDb = 4.0f};

}  // namespace

MasterLimiter::MasterLimiter() {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    if (format != AUDIO_F32SYS) {
        Log::Debug("Audio: the mixer is not in float; its output goes unlimited");
        return;
    }
    auto limiter = std::make_unique<PeakLimiter>(frequency, channels, kSettings);
    // Post-mix effects run on the sum of every channel, after the volumes.
    if (Mix_RegisterEffect(MIX_CHANNEL_POST, &MasterLimiter::Apply, nullptr, limiter.get()) == 0) {
        Log::Debug(std::string("Audio: the output limiter could not be installed: ") + Mix_GetError());
        return;
    }
    m_limiter = std::move(limiter);
}

MasterLimiter::~MasterLimiter() {
    // Taken off under the mixer's lock, so the audio thread is not inside it after.
    if (m_limiter) Mix_UnregisterEffect(MIX_CHANNEL_POST, &MasterLimiter::Apply);
}

void MasterLimiter::Apply(int, void* stream, int length, void* self) {
    auto& limiter = *static_cast<PeakLimiter*>(self);
    const int frames = length / static_cast<int>(sizeof(float)) / std::max(limiter.channels(), 1);
    limiter.Process(static_cast<float*>(stream), frames);
}

}  // namespace tw
