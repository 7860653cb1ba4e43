#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <utility>

namespace tw {

AudioClip::AudioClip(std::string path, Mix_Chunk* samples, float lengthSeconds)
    : m_path(std::move(path)), m_samples(samples), m_length(lengthSeconds) {}

// Freeing is safe even after the mixer has closed: it then only releases memory.
AudioClip::~AudioClip() { Mix_FreeChunk(m_samples); }

}  // namespace tw
