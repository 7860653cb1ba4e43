/*
 * Holds the start counts and clear flags of the levels in memory and mirrors them to the saved
 * text. Awake publishes the instance and loads the records; after that each counted start and each
 * newly marked clear changes m_Data and writes the whole list back at once. A start has to be
 * counted before a clear can be marked, because marking a clear never creates a record.
 */
#include "game/progress/LevelDataManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"
#include "game/progress/SavedJson.h"

namespace tw::game {

LevelDataManager::~LevelDataManager() {
    if (Instance == this) Instance = nullptr;
}

void LevelDataManager::Awake() {
    if (Instance && Instance != this) Log::Warning("LevelDataManager: a second instance replaces the first");
    Instance = this;
    Load();
}

void LevelDataManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelDataManager::Load() {
    const std::string text = GameData::GetLevelData();
    if (std::optional<PlayerLevelData> loaded = PlayerLevelData::FromJson(text)) {
        m_Data = std::move(*loaded);
        return;
    }
    // Has to come before the next Save, which writes the reset records over the same key.
    saved_json::KeepUnreadableText(GameData::KEY_LEVEL_DATA, KEY_UNREADABLE, text);
    m_Data = PlayerLevelData();
}

void LevelDataManager::Save() { GameData::SetLevelData(m_Data.ToJson()); }

void LevelDataManager::AddPlayTimes(int key) {
    LevelData& record = m_Data.FindOrAdd(key);
    // A record read from an old or edited save may already sit at the limit.
    record.TotalTimes = saved::ClampedSum(record.TotalTimes, 1);
    // The count freezes at the clear: two lost starts and a winning third leave 3 here, however
    // often the level is replayed.
    if (!record.IsClear) record.FirstClearTimes = saved::ClampedSum(record.FirstClearTimes, 1);
    Save();
}

void LevelDataManager::SetLevelClear(int key) {
    LevelData* record = m_Data.Find(key);
    if (!record || record->IsClear) return;
    record->IsClear = true;
    Save();
}

int LevelDataManager::GetTotalTimes(int key) const {
    const LevelData* record = m_Data.Find(key);
    return record ? record->TotalTimes : 0;
}

int LevelDataManager::GetFirstClearTimes(int key) const {
    const LevelData* record = m_Data.Find(key);
    return record && record->IsClear ? record->FirstClearTimes : 0;
}

}  // namespace tw::game
