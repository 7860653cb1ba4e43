#pragma once
#include "engine/core/Component.h"

namespace tw {

/// What hears the game. Its volume and pause are global, applied to every sound at
/// once, and hold with or without an audio system (one opened later takes them on).
/// The component itself only marks the hearing object (usually the main camera):
/// the game's sound is not positional, so it has no settings of its own.
class AudioListener final : public Component {
    TW_COMPONENT(AudioListener)

    /// 0..1 (clamped), multiplying every source's volume.
    static float volume();
    static void SetVolume(float volume);

    /// While paused, every sound holds where it is and delayed starts wait. Sources
    /// keep reporting isPlaying, since they go on when the pause ends.
    static bool paused();
    static void SetPaused(bool paused);

private:
    static void Apply();
};

}  // namespace tw
