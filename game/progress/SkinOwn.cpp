/*
 * Stores the skin records in a list searched by key, and turns them into the saved text and back.
 * Set replaces a record in place or appends it, so a key occurs once and keeps its first position.
 * m_records is the working list and ownSkins the saved form: ToJson refills ownSkins from
 * m_records, while FromJson fills ownSkins first and then passes its records through Set.
 */
#include "game/progress/SkinOwn.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/progress/SavedJson.h"

namespace tw::game {

// The pointer leads into the vector, so a Set that appends or a Remove may invalidate it.
const SkinData* SkinOwn::Find(std::string_view key) const {
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [&](const SkinData& d) { return d.Key == key; });
    return found == m_records.end() ? nullptr : &*found;
}

SkinData* SkinOwn::Find(std::string_view key) {
    // The cast only takes back the const added on this same line; the object itself is not const
    // here, so writing through the result is allowed.
    return const_cast<SkinData*>(static_cast<const SkinOwn&>(*this).Find(key));
}

void SkinOwn::Set(SkinData record) {
    if (SkinData* existing = Find(record.Key)) {
        *existing = std::move(record);
    } else {
        m_records.push_back(std::move(record));
    }
}

bool SkinOwn::Remove(std::string_view key) {
    return std::erase_if(m_records, [&](const SkinData& d) { return d.Key == key; }) > 0;
}

std::string SkinOwn::ToJson() {
    // Refreshed on each write, so changes made since the last one are included. This assignment
    // keeps the method from being const.
    ownSkins = m_records;
    std::string text = "{\"ownSkins\":[";
    for (size_t i = 0; i < ownSkins.size(); ++i) {
        const SkinData& record = ownSkins[i];
        if (i > 0) text += ',';
        text += "{\"LimitType\":";
        // The type is saved as its number, so renumbering ESkinLimitType would change the meaning
        // of existing saves.
        text += std::to_string(static_cast<int>(record.LimitType));
        text += ",\"Key\":";
        saved_json::AppendString(text, record.Key);
        text += ",\"Value\":";
        text += std::to_string(record.Value);
        text += '}';
    }
    text += "]}";
    return text;
}

std::optional<SkinOwn> SkinOwn::FromJson(std::string_view text) {
    SkinOwn own;
    if (saved_json::IsBlank(text)) return own;
    const nlohmann::json document = saved_json::Parse(text);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto list = document.find("ownSkins");
    if (list != document.end() && !list->is_null()) {
        if (!list->is_array()) return std::nullopt;
        for (const nlohmann::json& element : *list) {
            if (!element.is_object()) return std::nullopt;
            int limitType = 0;
            SkinData record;
            if (!saved_json::ReadInteger(element, "LimitType", limitType) ||
                !saved_json::ReadString(element, "Key", record.Key) ||
                !saved_json::ReadInteger(element, "Value", record.Value)) {
                return std::nullopt;
            }
            // Tested before the cast, so only the two known types get into a record. A record
            // without LimitType is tested as 0.
            if (limitType != static_cast<int>(ESkinLimitType::Own) &&
                limitType != static_cast<int>(ESkinLimitType::Time)) {
                return std::nullopt;
            }
            record.LimitType = static_cast<ESkinLimitType>(limitType);
            own.ownSkins.push_back(std::move(record));
        }
    }
    // Duplicates merge here: keys a, b, a leave m_records with a, holding its last values, and
    // then b. ownSkins still lists all three until the next ToJson.
    for (const SkinData& record : own.ownSkins) own.Set(record);
    return own;
}

}  // namespace tw::game
