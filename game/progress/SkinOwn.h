#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/SkinData.h"

namespace tw::game {

/// The player's skin ownership records, saved under "SkinOwn" as
/// {"ownSkins":[{"LimitType":0,"Key":"Skin_01","Value":0}]} (compact, members in
/// this order). Free skins are never recorded.
class SkinOwn {
public:
    /// Where a "SkinOwn" text that cannot be read is kept, so that saving the
    /// defaults does not destroy what the player had.
    static constexpr std::string_view KEY_UNREADABLE = "SkinOwn.unreadable";

    /// The saved form: rebuilt from the working form before saving, and read
    /// into it after loading.
    std::vector<SkinData> ownSkins;

    /// The working form: one record per key, in the order the keys first came.
    const std::vector<SkinData>& Dic_Skin() const { return m_records; }
    const SkinData* Find(std::string_view key) const;
    SkinData* Find(std::string_view key);
    /// Adds the record, or replaces the record with its key where it stands.
    void Set(SkinData record);
    /// False when there was no record with this key.
    bool Remove(std::string_view key);
    int Count() const { return static_cast<int>(m_records.size()); }

    /// Rebuilds `ownSkins` and returns the saved text.
    std::string ToJson();
    /// Reads a saved text. A blank text is an empty record set; a missing member
    /// reads as 0 or ""; of two records with one key the later one counts (in the
    /// place of the first); a member named twice in one record keeps its last value.
    /// nullopt when the text is not a record set in this format.
    static std::optional<SkinOwn> FromJson(std::string_view text);

private:
    std::vector<SkinData> m_records;
};

}  // namespace tw::game
