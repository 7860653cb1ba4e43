#pragma once

namespace tw::game {

struct LevelConfig;
class LevelSetting;

/// How the saved progress moves after a level is won or skipped; the in-game panel
/// and the result screen's skip call it.
class LevelProgress {
public:
    /// Marks `level` cleared in its record, then moves "LevelIndex" (which only rises)
    /// to the next level and "LevelLastPlay" to it; after the last level of the
    /// catalogue "LevelIndex" becomes the number of levels and "LevelLastPlay" 0, so
    /// play goes on from the first level.
    static void SetCurrentLevelIndexToData(const LevelConfig& level);
    static void SetCurrentLevelIndexToData(const LevelConfig& level, const LevelSetting& catalogue);
};

}  // namespace tw::game
