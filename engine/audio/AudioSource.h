#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Component.h"

namespace tw {

class PropertyReader;

/// The clip a source plays, named by its resource path ("Audio/Common/button"). The
/// clip loads when audio is open: at once when named, otherwise at the first Play.
struct SourceClip {
    std::string path;
    std::shared_ptr<AudioClip> clip;

    /// A missing clip is logged once; loading at once puts the warning next to
    /// whatever named it.
    void Name(std::string resourcePath);
    /// Loads the named clip if it has not loaded yet; whether there is one.
    bool Resolve();
};
/// Read as the clip's resource path.
void ReadField(const PropertyReader& properties, std::string_view key, SourceClip& clip);

/// Plays clips from a game object. The main clip is started by Play and friends;
/// PlayOneShot layers extra sounds on top without touching it. Disabling or
/// destroying the source stops everything it plays. Without an audible
/// AudioSystem every call does nothing and the source never reports playing.
class AudioSource final : public Component {
    TW_COMPONENT(AudioSource)

    AudioSource() = default;
    ~AudioSource() override;

    /// The settings; a copy takes these and starts out silent.
    template <class Field>
    static void ListFields(Field& field) {
        field("clip", &AudioSource::m_clip);
        field("loop", &AudioSource::m_loop);
        field("volume", &AudioSource::m_volume);
        field("mute", &AudioSource::m_mute);
        field("playOnAwake", &AudioSource::m_playOnAwake);
    }

    const std::shared_ptr<AudioClip>& clip() const { return m_clip.clip; }
    /// Takes effect at the next Play; a sound already playing goes on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// The resource path of the clip ("Audio/Common/button").
    const std::string& clipPath() const { return m_clip.path; }
    /// Sets the clip by resource path. It loads now when audio is open, otherwise at
    /// the first Play; a missing clip is logged once and the source stays quiet.
    void SetClipPath(std::string resourcePath);

    /// Takes effect at the next Play.
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// 0..1 (clamped, a template's value too); applies at once, to one-shots too.
    float volume() const { return ClampVolume(m_volume); }
    void SetVolume(float volume);
    /// A muted source plays on at volume 0.
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    /// Play when the source becomes enabled on an active object.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    /// Starts the clip from the beginning, cancelling a pending delayed start.
    void Play();
    /// Starts the clip after `seconds` of real (unscaled) time; see AdvanceDelay.
    void PlayDelayed(float seconds);
    /// Stops the clip, one-shots and a pending delayed start.
    void Stop();
    /// Holds the clip, one-shots and a pending delayed start where they are.
    void Pause();
    void UnPause();
    /// Plays `clip` once on top of whatever this source plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// True while the clip or a one-shot sounds, or a delayed start is pending;
    /// false once they have ended, and while paused.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        Voice voice;
        float volumeScale = 1.0f;
        std::shared_ptr<AudioClip> clip;  ///< kept alive while it sounds
    };
    enum class State { Stopped, Waiting, Playing };

    /// The current audio system's channels; nullptr without an audible one.
    static VoicePool* Voices();
    void AdvanceDelay(double seconds);
    void StartMain();
    void StopMain();
    void SetVoicesPaused(bool paused);
    void ApplyVolume();
    float effectiveVolume() const { return m_mute ? 0.0f : volume(); }

    // Settings: the fields.
    SourceClip m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_playOnAwake = true;

    // Playback, not fields.
    State m_state = State::Stopped;
    bool m_paused = false;
    double m_delayRemaining = 0.0;
    Voice m_voice;
    std::shared_ptr<AudioClip> m_voiceClip;  ///< what m_voice plays, kept alive while it sounds
    std::vector<OneShot> m_oneShots;
};

}  // namespace tw
