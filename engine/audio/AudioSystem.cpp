#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/MixerDevice.h"
#include "engine/audio/VoicePool.h"

namespace tw {

namespace {

AudioSystem* g_current = nullptr;

// Enough for a busy scene's effects; more are allocated when all are in use.
constexpr int kInitialChannels = 16;

}  // namespace

AudioSystem::AudioSystem() {
    assert(!g_current && "only one audio system at a time");
    g_current = this;
    m_output = OpenMixer(m_driver);
    if (m_output == AudioOutput::Silent) return;
    m_voices = std::make_unique<VoicePool>(kInitialChannels);
    m_limiter = std::make_unique<MasterLimiter>();
    ApplyListener();
}

AudioSystem::~AudioSystem() {
    // Sources outlive the system in some teardown orders; leave none waiting on it.
    for (AudioSource* source : std::vector<AudioSource*>(m_waiting)) source->Stop();
    m_waiting.clear();
    if (m_voices) {
        m_voices.reset();
        m_limiter.reset();
        // Cached clips were decoded for this mixer's format.
        AudioClips::Clear();
        CloseMixer();
    }
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

int AudioSystem::channelCount() const { return m_voices ? m_voices->channelCount() : 0; }

int AudioSystem::playingVoiceCount() const { return m_voices ? m_voices->playingCount() : 0; }

void AudioSystem::BeginFrame(Runtime& runtime) { Advance(runtime.clock().unscaledDeltaTime()); }

void AudioSystem::Advance(double realSeconds) {
    if (AudioListener::paused()) return;
    // Starting a source takes it off the list, so walk a copy.
    for (AudioSource* source : std::vector<AudioSource*>(m_waiting)) {
        if (std::find(m_waiting.begin(), m_waiting.end(), source) != m_waiting.end()) {
            source->AdvanceDelay(realSeconds);
        }
    }
}

void AudioSystem::ApplyListener() {
    if (!m_voices) return;
    Mix_MasterVolume(static_cast<int>(std::lround(AudioListener::volume() * MIX_MAX_VOLUME)));
    m_voices->SetListenerPaused(AudioListener::paused());
}

void AudioSystem::AddWaiting(AudioSource& source) {
    if (std::find(m_waiting.begin(), m_waiting.end(), &source) == m_waiting.end()) m_waiting.push_back(&source);
}

void AudioSystem::RemoveWaiting(AudioSource& source) { std::erase(m_waiting, &source); }

}  // namespace tw
