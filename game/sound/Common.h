#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/ads/AdsPosition.h"
#include "game/sound/QXSound2D.h"

namespace tw::game {

struct SoundTemplate;

/// Whether a sound gets an id that can be stopped, paused and asked about later.
enum class ESoundShot { Tracked, OneShot };

/// Plays the game's sounds by key ("Common:button") through the sound table: picks
/// one of the key's clips at random, applies its mutual exclusions and hands the clip
/// to the sound manager. Clips are looked for in the language folder first
/// ("Audio/English/"), then in "Audio/". Missing keys and clips are logged and
/// give -1.
class Common {
public:
    static constexpr std::string_view s_default_audio_path = "Audio/";

    /// The effect id, or -1.
    static int PlaySoundEffect(std::string_view soundKey);
    /// The full form; `st` is the key's row, looked up when null.
    static int PlaySoundEffect(std::string_view soundKey, float delay, ESoundLoop isLoop, float volume, ESoundShot shot,
                               const SoundTemplate* st = nullptr);
    static void PlaySoundEffectOneShot(std::string_view soundKey);

    /// Stops the key's last started effect.
    static void StopSoundEffect(std::string_view soundKey);
    static void StopSoundEffect(int soundId);
    /// False for a key never started, and once its effect's source has been reused.
    static bool IsPlaySoundEffect(std::string_view soundKey);
    static bool IsPlaySoundEffect(int soundId);
    static void PauseEffect(std::string_view soundKey);
    static void PauseEffect(int soundId);
    static void ResumeEffect(std::string_view soundKey);
    static void ResumeEffect(int soundId);

    /// Starts the key's music on the background source, unless it already plays.
    static void PlayBackground(std::string_view key);

    static constexpr std::string_view s_default_language = "English";

    /// "Audio/<language>/", fixed at first use.
    static const std::string& LocalizationAudioPath();
    /// The language whose folder is searched first; English until the composition
    /// root or the application's setting asset gives another. Only a setting made
    /// before the first sound counts.
    static void SetLanguage(std::string_view language);

    /// Forgets the ids and the language folder, and goes back to English (for tests).
    static void ResetForTests();

    // Adverts (CommonAds.cpp).

    /// Shows the loaded interstitial; nothing when none is loaded.
    static void ShowInterstitial();
    /// Remembers `adPos` and asks for a centred banner of the service's size there.
    static void ShowBanner(AdsPosition adPos);
    /// Where the last banner was asked for; Bottom before any.
    static AdsPosition GetAdsLastPos();
    /// Whether the platform has a banner on screen.
    static bool IsAdsReallyVisible();
    /// The size of the automatic banner, in window points.
    static Vector2 GetAdsRealSize();
    /// Forgets the last banner position (for tests).
    static void ResetAdsForTests();

private:
    static inline AdsPosition s_lastAdPos = AdsPosition::Bottom;
};

}  // namespace tw::game
