#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

void AudioSource::Read(const PropertyReader& properties) {
    std::string path = m_clipPath;
    properties.Read("clip", path);
    properties.Read("loop", m_loop);
    float volume = m_volume;
    properties.Read("volume", volume);
    SetVolume(volume);
    properties.Read("mute", m_mute);
    properties.Read("playOnAwake", m_playOnAwake);
    if (path != m_clipPath) SetClipPath(std::move(path));
}

void AudioListener::Read(const PropertyReader&) {}

// Safe to call more than once (the game and each test set-up call it).
void RegisterAudioComponents() {
    if (!ComponentRegistry::IsRegistered(AudioSource::kTypeName)) ComponentRegistry::Register<AudioSource>();
    if (!ComponentRegistry::IsRegistered(AudioListener::kTypeName)) ComponentRegistry::Register<AudioListener>();
}

}  // namespace tw
