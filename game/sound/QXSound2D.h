#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tw {
class AudioClip;
class AudioSource;
}  // namespace tw

namespace tw::game {

/// Whether a sound starts again when it ends.
enum class ESoundLoop { Once, Loop };

/// The sound manager, a component of the persistent application object: the
/// background-music source, a small pool of effect sources and the player's three
/// saved mute switches. The first one created serves the whole game; the static
/// operations act on it and do nothing without it.
class QXSound2D final : public Behaviour {
    TW_COMPONENT(QXSound2D)

    /// The resource folder of clips named by string.
    static constexpr std::string_view audioClipPathPrefix = "Audio/";
    /// Effect sources kept for reuse; more are made when needed and dropped again.
    static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
    /// An effect source is reusable only this long after its start.
    static constexpr double EFFECT_MIN_PLAY_TIME = 0.1;

    static constexpr std::string_view KEY_MUTE = "isSound2DMute";
    static constexpr std::string_view KEY_MUTE_SOUND_EFFECT = "isSound2DMuteSoundEffect";
    static constexpr std::string_view KEY_MUTE_BACKGROUND = "isSound2DMuteBackground";

    struct PlayingEffectInfo {
        Handle<AudioSource> Source;
        /// Real time since start-up at its last start.
        double StartTime = 0.0;
        /// One of the first sources, kept when idle.
        bool IsInPool = false;
        int KeyEffectId = 0;
        bool IsPause = false;
    };

    /// No editor fields: a copy is a fresh manager, which makes sources of its own
    /// when it wakes.
    template <class Field>
    static void ListFields(Field&) {}

    ~QXSound2D() override;

    /// The serving sound manager, or nullptr.
    static QXSound2D* Instance();

    /// Loads "Audio/<name>" and loops it on the background source; nothing changes
    /// while that name is already the one playing.
    static void PlayBackgroundMusic(std::string_view name, float volume);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
    /// The name of the background clip playing; "" before the first.
    static const std::string& LastPlayingBgMusicName();

    /// Plays `clip` on a free effect source after `delay` real seconds; its id, or
    /// -1 without a sound manager, with effects muted or without a clip.
    static int PlayEffect(const std::shared_ptr<AudioClip>& clip, ESoundLoop loop, float volume, float delay);
    /// Plays `clip` once, without an id.
    static void PlayEffectOneShot(const std::shared_ptr<AudioClip>& clip, float volume);
    /// Stops that effect at once; ids below 0 are ignored.
    static void StopEffect(int id);
    static void StopAllEffect();
    static bool IsPlaying(int id);
    static void PauseEffect(int id);
    static void ResumeEffect(int id);
    /// The source playing effect `id` while the id is valid, or nullptr.
    static AudioSource* EffectSource(int id);
    static AudioSource* BackgroundSource();
    /// Effects in the table (playing or idle).
    static int EffectCount();

    /// Mutes everything through the listener's volume.
    static bool Mute();
    static void SetMute(bool mute);
    static bool MuteSoundEffect();
    static void SetMuteSoundEffect(bool mute);
    /// Mutes the background music at once, leaving it running.
    static bool MuteBackground();
    static void SetMuteBackground(bool mute);
    /// Raised with the new value whenever Mute is set.
    static Event<bool> OnMuteCallback;

    /// Drops idle effect sources beyond the pool once three or more effects exist;
    /// runs every second.
    void CheckEffectAudioSource();

    /// Forgets the cached switches and the background name (for tests).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioSource& AddSource(ESoundLoop loop);
    PlayingEffectInfo TakeReusableEffect();
    PlayingEffectInfo* Find(int id);
    double Now() const;

    Handle<AudioSource> m_bgAudioSource;
    Handle<AudioSource> m_oneShotSource;
    int m_lastEffectId = 0;
    std::map<int, PlayingEffectInfo> m_allEffectDict;
};

}  // namespace tw::game
