#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/progress/PlayerLevelData.h"

namespace tw::game {

/// Keeps the level records for the whole run and saves them under "LevelData". One
/// lives on the start-up object for the whole process.
class LevelDataManager : public tw::Behaviour {
    TW_COMPONENT(LevelDataManager)

public:
    /// Where a "LevelData" text that cannot be read is kept, so that saving the
    /// records does not destroy what the player had.
    static constexpr std::string_view KEY_UNREADABLE = "LevelData.unreadable";

    static inline LevelDataManager* Instance = nullptr;

    PlayerLevelData m_Data;

    ~LevelDataManager() override;

    /// Registers the instance, then loads the records.
    void Awake() override;
    void OnDestroy() override;

    /// Reads "LevelData". A text that cannot be read gives no records and is kept
    /// under KEY_UNREADABLE.
    void Load();
    /// Writes the records to "LevelData" and makes them durable.
    void Save();

    /// Counts a start of level `key`, and a start towards its first clear while it is
    /// not cleared; saves.
    void AddPlayTimes(int key);
    /// Marks a started level cleared and saves at once, so a win is kept even when
    /// the game ends before the next level starts. A level never started has no
    /// record and stays so.
    void SetLevelClear(int key);
    /// Starts counted, 0 without a record.
    int GetTotalTimes(int key) const;
    /// Starts the first clear took; 0 while the level is not cleared.
    int GetFirstClearTimes(int key) const;
};

}  // namespace tw::game
