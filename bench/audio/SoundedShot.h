#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "bench/audio/OutputLevels.h"
#include "game/progress/LevelConfig.h"

namespace tw::bench {

/// One shot played with the game's sound running into a recording.
struct SoundedShot {
    bool decided = false;
    bool won = false;
    /// Game seconds from the launch to the result.
    double seconds = 0.0;
    /// Sounds the level controller and the ball asked for, by key ("Common:domino").
    std::map<std::string, int> sounds;
    int booms = 0;
    int pickups = 0;
    /// The most voices on the mixer in any frame.
    int mostVoices = 0;
    /// Frames that started more than a mixing buffer after their time: the game fell
    /// behind the sound.
    int lateFrames = 0;
    /// Warnings about sound keys or clips: a sound the game asked for did not play.
    int soundWarnings = 0;

    SampleFormat format = SampleFormat::Signed16;
    /// The first sample (every channel's counted) mixed after the release.
    int64_t releaseSample = 0;
};

/// Plays the shot at `degrees` on `level` as the game would, headless, with the sound
/// system open on SDL's disk driver writing the mixer's raw output to `recording`.
/// Frames follow the mixer: each runs once the disk driver has mixed up to its time,
/// so sounds land where they would on a sound card. Runs on for a moment after the
/// result so the last sounds ring out. Throws when the disk driver cannot be opened.
SoundedShot PlayShotWithSound(const game::LevelConfig& level, double degrees, const std::filesystem::path& recording);

}  // namespace tw::bench
