#pragma once

namespace tw::game {

/// One level's record: how often it was started and how many starts the first clear
/// took.
struct LevelData {
    /// The level's Index.
    int Key = 0;
    /// Number of starts.
    int TotalTimes = 0;
    /// Starts up to and including the first clear; frozen once the level is cleared.
    int FirstClearTimes = 0;
    /// Cleared at least once.
    bool IsClear = false;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace tw::game
