#pragma once
#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace tw {

/// One sound playing on one mixing channel. The generation tells a voice from a
/// later one on the same channel, so a stale voice is simply no longer playing.
struct Voice {
    int channel = -1;
    uint32_t generation = 0;
};

enum class Looping { Once, Forever };

/// A volume brought into 0..1; NaN counts as 0.
float ClampVolume(float volume);

/// The mixer's channels, handed out one voice at a time and grown on demand. Pause
/// has two owners: the source that paused its voice and the listener that paused
/// everything; a channel sounds only while neither holds it.
class VoicePool {
public:
    explicit VoicePool(int initialChannels);
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;
    ~VoicePool();

    /// An empty voice when the mixer refuses or no more channels can be had.
    Voice Start(Mix_Chunk& samples, Looping looping, float volume);
    /// True while the voice plays or is paused; false once it ended or was stopped.
    bool IsPlaying(Voice voice) const;
    void Stop(Voice voice);
    void SetPaused(Voice voice, bool paused);
    /// 0..1.
    void SetVolume(Voice voice, float volume);

    void SetListenerPaused(bool paused);
    void StopAll();

    int channelCount() const { return static_cast<int>(m_channels.size()); }
    int playingCount() const;

private:
    struct Channel {
        uint32_t generation = 0;
        bool owned = false;
        bool pausedBySource = false;
    };
    bool Owns(Voice voice) const;
    int FindFreeChannel();
    void ApplyPause(int channel) const;

    std::vector<Channel> m_channels;
    bool m_listenerPaused = false;
};

}  // namespace tw
