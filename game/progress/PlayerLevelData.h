#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/progress/LevelData.h"

namespace tw::game {

/// Every level record, saved under "LevelData" as
/// {"List_Data":[{"Key":0,"TotalTimes":3,"FirstClearTimes":2,"IsClear":true}]}
/// (compact, members in this order). Records keep the order in which their keys
/// first appeared, so a text read and written again comes out byte for byte the same.
class PlayerLevelData {
public:
    /// The record of `key`, or nullptr.
    const LevelData* Find(int key) const;
    LevelData* Find(int key);
    /// The record of `key`, created with the key and all else zero when missing.
    LevelData& FindOrAdd(int key);
    /// The records in saved order.
    const std::vector<LevelData>& Records() const { return List_Data; }

    std::string ToJson() const;
    /// Reads a saved text. A blank text, or one without "List_Data", has no records;
    /// a missing member of a record reads as 0 or false; a key listed twice keeps the
    /// later record in the place of the earlier. nullopt when the text is not a
    /// record list in this format.
    static std::optional<PlayerLevelData> FromJson(std::string_view text);

    friend bool operator==(const PlayerLevelData& left, const PlayerLevelData& right) {
        return left.List_Data == right.List_Data;
    }

private:
    /// The records, which are also the saved list.
    std::vector<LevelData> List_Data;
    /// Where each key's record stands in List_Data.
    std::unordered_map<int, size_t> Dic_Data;
};

}  // namespace tw::game
