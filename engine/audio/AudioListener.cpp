/*
 * Keeps the global volume and pause in two variables here and, after each change, has the current
 * audio system take both; without one the values simply stay stored.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoicePool.h"

namespace tw {

namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

void AudioListener::Apply() {
    if (AudioSystem* system = AudioSystem::Current()) system->ApplyListener();
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    g_volume = ClampVolume(volume);
    Apply();
}

bool AudioListener::paused() { return g_paused; }

void AudioListener::SetPaused(bool paused) {
    g_paused = paused;
    Apply();
}

}  // namespace tw
