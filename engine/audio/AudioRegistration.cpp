#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

void ReadField(const PropertyReader& properties, std::string_view key, SourceClip& clip) {
    std::string path = clip.path;
    properties.Read(key, path);
    if (path != clip.path) clip.Name(std::move(path));
}

// Safe to call more than once (the game and each test set-up call it).
void RegisterAudioComponents() {
    if (!ComponentRegistry::IsRegistered(AudioSource::kTypeName)) ComponentRegistry::Register<AudioSource>();
    if (!ComponentRegistry::IsRegistered(AudioListener::kTypeName)) ComponentRegistry::Register<AudioListener>();
}

}  // namespace tw
