#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// One row of the sound table: how a sound key is played.
struct SoundTemplate {
    std::string key;
    /// Comma-separated keys; while any of them plays, this sound is not started.
    std::string MutexSoundID;
    /// Comma-separated keys stopped before this sound starts.
    std::string MutexAndStopSoundID;
    /// Colon-separated clip names; one is drawn at random per play.
    std::string Name;
    /// Seconds before the sound starts.
    float Delay = 0.0f;
    bool IsLoop = false;
    /// 0..1.
    float Volume = 1.0f;

    /// The row of `key`, or nullptr. The built-in table is filled on first use.
    static const SoundTemplate* Get(std::string_view key);
    static const std::vector<SoundTemplate>& All();

    /// Puts another table in place of the built-in one (for tests and tools);
    /// RestoreBuiltInTable goes back.
    static void ReplaceTable(std::vector<SoundTemplate> table);
    static void RestoreBuiltInTable();
};

}  // namespace tw::game
