#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AlsaQuiet.h"
#include "engine/core/Log.h"

namespace tw {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for taps and clicks to feel immediate.
constexpr int kBufferFrames = 1024;
// Float sums of many voices go past full scale instead of saturating, which leaves
// the peaks for the output limiter to bring down (see MasterLimiter).
constexpr Uint16 kMixFormat = AUDIO_F32SYS;

bool TryOpen(const char* driverOverride, std::string& problem) {
    if (driverOverride) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverOverride, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driverOverride) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        problem = SDL_GetError();
        return false;
    }
    bool opened = false;
    {
        AlsaQuiet quiet;
        opened = Mix_OpenAudio(kFrequency, kMixFormat, kOutputChannels, kBufferFrames) == 0;
    }
    if (!opened) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::string CurrentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

// The mixer marks a paused channel with the tick count of the pause, so a pause
// in SDL's first millisecond would not hold; wait that millisecond out.
void PassFirstTick() {
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
}

}  // namespace

AudioOutput OpenMixer(std::string& driver) {
    driver.clear();
    // OGG support is a decoder library the mixer loads on request; WAV needs none.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Debug(std::string("Audio: no OGG decoder (") + Mix_GetError() + "); only WAV clips will load");
    }

    std::string deviceProblem;
    if (TryOpen(nullptr, deviceProblem)) {
        driver = CurrentDriver();
        PassFirstTick();
        return driver == "dummy" ? AudioOutput::Dummy : AudioOutput::Device;
    }
    std::string dummyProblem;
    if (TryOpen("dummy", dummyProblem)) {
        driver = CurrentDriver();
        PassFirstTick();
        Log::Debug("Audio: no sound device (" + deviceProblem + "); mixing to the dummy driver");
        return AudioOutput::Dummy;
    }
    Log::Warning("Audio is off: no sound device (" + deviceProblem + ") and the dummy driver failed (" + dummyProblem +
                 ")");
    Mix_Quit();
    return AudioOutput::Silent;
}

void CloseMixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Mix_Quit();
}

MixerFormat QueryMixerFormat() {
    MixerFormat format;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&format.frequency, &sampleFormat, &format.channels) == 0) return {};
    format.bytesPerSample = SDL_AUDIO_BITSIZE(sampleFormat) / 8;
    return format;
}

}  // namespace tw
