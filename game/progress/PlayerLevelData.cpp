/*
 * Keeps the records in a vector, which gives the saved order, and a map from key to vector
 * position for lookup. Reading a save goes through the same FindOrAdd as counting a start, so the
 * two stay in step, and writing walks the vector alone. Reading is all or nothing: one malformed
 * record rejects the whole text.
 */
#include "game/progress/PlayerLevelData.h"

#include <nlohmann/json.hpp>

#include "game/progress/SavedJson.h"

namespace tw::game {

const LevelData* PlayerLevelData::Find(int key) const {
    const auto found = Dic_Data.find(key);
    return found == Dic_Data.end() ? nullptr : &List_Data[found->second];
}

LevelData* PlayerLevelData::Find(int key) {
    const auto found = Dic_Data.find(key);
    return found == Dic_Data.end() ? nullptr : &List_Data[found->second];
}

// The reference points into the vector, so adding another key may invalidate it. Finish with one
// record before asking for the next.
LevelData& PlayerLevelData::FindOrAdd(int key) {
    if (LevelData* found = Find(key)) return *found;
    // The size before the push is the position the new record takes, so this line has to stay
    // ahead of push_back. With two records stored, the third key maps to 2.
    Dic_Data.emplace(key, List_Data.size());
    List_Data.push_back(LevelData{key, 0, 0, false});
    return List_Data.back();
}

std::string PlayerLevelData::ToJson() const {
    // A default nlohmann::json object sorts its members by name and would put FirstClearTimes
    // first; joining the text by hand keeps the saved order.
    std::string text = "{\"List_Data\":[";
    for (size_t i = 0; i < List_Data.size(); ++i) {
        const LevelData& record = List_Data[i];
        if (i > 0) text += ',';
        text += "{\"Key\":" + std::to_string(record.Key) + ",\"TotalTimes\":" + std::to_string(record.TotalTimes) +
                ",\"FirstClearTimes\":" + std::to_string(record.FirstClearTimes) +
                ",\"IsClear\":" + (record.IsClear ? "true" : "false") + "}";
    }
    text += "]}";
    return text;
}

std::optional<PlayerLevelData> PlayerLevelData::FromJson(std::string_view text) {
    PlayerLevelData data;
    if (saved_json::IsBlank(text)) return data;
    const nlohmann::json document = saved_json::Parse(text);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto list = document.find("List_Data");
    if (list == document.end() || list->is_null()) return data;
    if (!list->is_array()) return std::nullopt;
    for (const nlohmann::json& element : *list) {
        if (!element.is_object()) return std::nullopt;
        LevelData record;
        if (!saved_json::ReadInteger(element, "Key", record.Key) ||
            !saved_json::ReadInteger(element, "TotalTimes", record.TotalTimes) ||
            !saved_json::ReadInteger(element, "FirstClearTimes", record.FirstClearTimes)) {
            return std::nullopt;
        }
        const auto clear = element.find("IsClear");
        if (clear != element.end() && !clear->is_null()) {
            if (!clear->is_boolean()) return std::nullopt;
            record.IsClear = clear->get<bool>();
        }
        // Assigning the whole record replaces an earlier one but keeps its position: keys 4, 7, 4
        // give two records, 4 with the last values and then 7.
        data.FindOrAdd(record.Key) = record;
    }
    return data;
}

}  // namespace tw::game
