/*
 * Records a clear and then moves the saved position on, working from the level's Index and the
 * size of the catalogue. Without a level manager just the clear mark is skipped, since the
 * position is kept through GameData and still moves.
 */
#include "game/progress/LevelProgress.h"

#include "engine/core/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelSetting.h"

namespace tw::game {

void LevelProgress::SetCurrentLevelIndexToData(const LevelConfig& level) {
    SetCurrentLevelIndexToData(level, LevelSetting::Instance());
}

void LevelProgress::SetCurrentLevelIndexToData(const LevelConfig& level, const LevelSetting& catalogue) {
    if (LevelDataManager::Instance) {
        LevelDataManager::Instance->SetLevelClear(level.Index);
    } else {
        Log::Warning("no LevelDataManager: the clear of level " + std::to_string(level.Index) + " is not recorded");
    }
    const int count = catalogue.Count();
    // In a catalogue of 10 levels, Index 8 passes 9 to both setters, while Index 9, the last,
    // passes 10 and 0.
    if (level.Index < count - 1) {
        GameData::SetLevelIndex(catalogue.GetLevelByIndex(level.Index + 1).Index);
        GameData::SetLevelLastPlay(level.Index + 1);
    } else {
        GameData::SetLevelIndex(count);
        GameData::SetLevelLastPlay(0);
    }
}

}  // namespace tw::game
