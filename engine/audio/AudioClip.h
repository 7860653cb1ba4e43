#pragma once
#include <string>

struct Mix_Chunk;

namespace tw {

/// A decoded sound, ready to play on any number of sources at once. Clips come
/// from AudioClips::Load and are shared; the samples live as long as the last
/// holder of the clip.
class AudioClip {
public:
    /// Takes ownership of `samples`.
    AudioClip(std::string path, Mix_Chunk* samples, float lengthSeconds);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    /// The resource path it was loaded by ("Audio/Common/button").
    const std::string& path() const { return m_path; }
    /// Playing time in seconds.
    float length() const { return m_length; }

    /// The mixer's copy of the samples; for the audio module itself.
    Mix_Chunk* samples() const { return m_samples; }

private:
    std::string m_path;
    Mix_Chunk* m_samples;
    float m_length;
};

}  // namespace tw
