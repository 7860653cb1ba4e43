/*
 * Keeps the sound table, which is either the built-in rows, made at the first request, or a
 * replacement, and searches it row by row for an exact key. Replacing or restoring the table
 * destroys the old rows, so pointers from Get and references from All must not be kept across
 * either call.
 */
#include "game/sound/SoundTemplate.h"

#include <optional>
#include <utility>

namespace tw::game {

namespace {

// The fields not passed keep their defaults: no exclusions, no delay, full volume.
SoundTemplate Row(std::string key, std::string name, bool isLoop) {
    SoundTemplate row;
    row.key = std::move(key);
    row.Name = std::move(name);
    row.IsLoop = isLoop;
    return row;
}

std::vector<SoundTemplate> BuiltInTable() {
    return {
        Row("Common:button", "button", false),
        Row("Common:bg", "bg", true),
        Row("Common:bounce", "bounce", false),
        // Three variants, so a long chain of falling dominoes does not drone.
        Row("Common:domino", "domino:domino1:domino2", false),
        Row("Common:win", "win", false),
        Row("Common:fail", "fail", false),
        Row("Common:boom", "boom", false),
        Row("Common:turntable", "turntable", false),
        Row("Common:coins", "coins", false),
        Row("Common:pickup", "pickup", false),
    };
}

// An empty optional means "not filled yet". A replacement table without rows is a value, so All
// does not put the built-in rows back.
std::optional<std::vector<SoundTemplate>>& Table() {
    static std::optional<std::vector<SoundTemplate>> table;
    return table;
}

}  // namespace

const std::vector<SoundTemplate>& SoundTemplate::All() {
    auto& table = Table();
    if (!table) table = BuiltInTable();
    return *table;
}

const SoundTemplate* SoundTemplate::Get(std::string_view key) {
    for (const SoundTemplate& row : All()) {
        // With duplicate keys the earlier row wins.
        if (row.key == key) return &row;
    }
    return nullptr;
}

void SoundTemplate::ReplaceTable(std::vector<SoundTemplate> table) { Table() = std::move(table); }

void SoundTemplate::RestoreBuiltInTable() { Table().reset(); }

}  // namespace tw::game
