#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace tw {

class AudioSource;
class MasterLimiter;
class VoicePool;

/// Where the game's sound goes.
enum class AudioOutput {
    Device,  ///< a sound card (or the driver SDL_AUDIODRIVER names)
    Dummy,   ///< SDL's dummy driver: mixed in real time, heard by no one
    Silent,  ///< nothing opened; every audio call does nothing
};

/// The game's audio: opens the sound device (falling back to SDL's dummy driver,
/// then to silence) and keeps the mixer's channels for the sources. The mix goes
/// through a limiter, so however many sounds pile up it never clips. One exists at
/// a time; create it before loading clips. As a runtime system it starts delayed
/// sources at the beginning of each frame.
class AudioSystem final : public RuntimeSystem {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    /// The open audio system, or nullptr.
    static AudioSystem* Current();

    AudioOutput output() const { return m_output; }
    bool audible() const { return m_output != AudioOutput::Silent; }
    /// SDL's name for the driver in use ("pulseaudio", "alsa", "dummy"); empty when silent.
    const std::string& driverName() const { return m_driver; }
    /// Mixing channels so far; the pool grows when every one is busy.
    int channelCount() const;
    /// Sounds on the mixer now, paused ones included.
    int playingVoiceCount() const;

    void BeginFrame(Runtime& runtime) override;
    /// Counts delayed starts down by `realSeconds`; BeginFrame does this each frame.
    void Advance(double realSeconds);

private:
    friend class AudioSource;
    friend class AudioListener;
    /// The channels; nullptr when silent.
    VoicePool* voices() { return m_voices.get(); }
    /// Follows AudioListener's volume and pause.
    void ApplyListener();
    void AddWaiting(AudioSource& source);
    void RemoveWaiting(AudioSource& source);

    AudioOutput m_output = AudioOutput::Silent;
    std::string m_driver;
    std::unique_ptr<VoicePool> m_voices;
    std::unique_ptr<MasterLimiter> m_limiter;
    std::vector<AudioSource*> m_waiting;  ///< sources with a delayed start pending
};

}  // namespace tw
