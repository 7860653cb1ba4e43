/*
 * Hands out SDL_mixer channels as voices, each a channel index plus a generation number taken when
 * the sound starts. Start claims a channel through FindFreeChannel; calls that later take the
 * voice check it with Owns and do nothing once it is stale. No callback reports the end of a
 * sound, so ended voices are noticed by asking Mix_Playing. Pausing goes through ApplyPause, which
 * weighs the listener's flag against the channel's own.
 */
#include "engine/audio/VoicePool.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace tw {

namespace {

// Far beyond what a scene plays at once; a runaway loop of PlayOneShot stops here.
constexpr int kMaximumChannels = 512;

// Shared by every pool, so that a voice from a closed mixer never matches a new one.
uint32_t g_nextGeneration = 1;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64. Clamping first matters because Mix_Volume takes a
// negative volume as a query and changes nothing.
int ToMixerVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

}  // namespace

// NaN is tested first because std::clamp compares false both ways and would hand it back.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

VoicePool::VoicePool(int initialChannels) {
    m_channels.resize(static_cast<size_t>(std::max(0, Mix_AllocateChannels(initialChannels))));
}

VoicePool::~VoicePool() { StopAll(); }

// The range check also turns away a default Voice, whose channel is -1. A sound that ends by
// itself leaves `owned` set, so owning does not mean playing.
bool VoicePool::Owns(Voice voice) const {
    if (voice.channel < 0 || voice.channel >= channelCount()) return false;
    const Channel& channel = m_channels[static_cast<size_t>(voice.channel)];
    return channel.owned && channel.generation == voice.generation;
}

int VoicePool::FindFreeChannel() {
    for (int index = 0; index < channelCount(); ++index) {
        // A channel whose voice has ended is free again; its old voice stops matching.
        if (!m_channels[static_cast<size_t>(index)].owned || Mix_Playing(index) == 0) return index;
    }
    // Doubles the channels, from at least 8 up to the maximum: 0 becomes 8, 16 becomes 32, 300
    // becomes 512. At 512 nothing larger is wanted and the search fails.
    const int wanted = std::min(std::max(8, channelCount() * 2), kMaximumChannels);
    if (wanted <= channelCount()) return -1;
    const int first = channelCount();
    const int allocated = Mix_AllocateChannels(wanted);
    if (allocated <= first) return -1;
    m_channels.resize(static_cast<size_t>(allocated));
    return first;
}

Voice VoicePool::Start(Mix_Chunk& samples, Looping looping, float volume) {
    const int index = FindFreeChannel();
    if (index < 0) {
        Log::Debug("Audio: every mixing channel is busy; a sound was skipped");
        return {};
    }
    // Taken only after FindFreeChannel, which may resize the vector and invalidate references into
    // it.
    Channel& channel = m_channels[static_cast<size_t>(index)];
    channel.generation = g_nextGeneration++;
    channel.owned = true;
    channel.pausedBySource = false;

    // Under a listener pause the voice starts paused; it starts at volume 0 so the
    // moment between starting and pausing stays silent.
    Mix_Volume(index, m_listenerPaused ? 0 : ToMixerVolume(volume));
    if (Mix_PlayChannel(index, &samples, looping == Looping::Forever ? -1 : 0) < 0) {
        channel.owned = false;
        Log::Debug(std::string("Audio: the mixer refused a sound: ") + Mix_GetError());
        return {};
    }
    if (m_listenerPaused) {
        Mix_Pause(index);
        Mix_Volume(index, ToMixerVolume(volume));
    }
    return {index, channel.generation};
}

bool VoicePool::IsPlaying(Voice voice) const { return Owns(voice) && Mix_Playing(voice.channel) != 0; }

void VoicePool::Stop(Voice voice) {
    if (!Owns(voice)) return;
    m_channels[static_cast<size_t>(voice.channel)].owned = false;
    Mix_HaltChannel(voice.channel);
}

// The source's wish is recorded even under a listener pause, so the voice stays paused when the
// listener resumes.
void VoicePool::SetPaused(Voice voice, bool paused) {
    if (!Owns(voice)) return;
    m_channels[static_cast<size_t>(voice.channel)].pausedBySource = paused;
    ApplyPause(voice.channel);
}

void VoicePool::SetVolume(Voice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, ToMixerVolume(volume));
}

void VoicePool::SetListenerPaused(bool paused) {
    m_listenerPaused = paused;
    for (int index = 0; index < channelCount(); ++index) {
        if (m_channels[static_cast<size_t>(index)].owned) ApplyPause(index);
    }
}

void VoicePool::ApplyPause(int index) const {
    if (m_listenerPaused || m_channels[static_cast<size_t>(index)].pausedBySource) {
        Mix_Pause(index);
    } else {
        Mix_Resume(index);
    }
}

// Channel -1 means every mixer channel. The listener's pause flag is left as it was.
void VoicePool::StopAll() {
    for (Channel& channel : m_channels) channel.owned = false;
    Mix_HaltChannel(-1);
}

// Paused voices count too, since Mix_Playing ignores pausing.
int VoicePool::playingCount() const {
    int playing = 0;
    for (int index = 0; index < channelCount(); ++index) {
        if (m_channels[static_cast<size_t>(index)].owned && Mix_Playing(index) != 0) ++playing;
    }
    return playing;
}

}  // namespace tw
