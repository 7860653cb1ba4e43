#pragma once
#include <string_view>
#include <vector>

#include "game/progress/LevelConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The level catalogue, the configuration asset "Level Setting": every level in play
/// order. Each level's Index is its position in the list.
class LevelSetting {
public:
    static constexpr std::string_view kResourceName = "Level Setting";

    std::vector<LevelConfig> levels;

    /// The catalogue, loaded on first use and kept for the process. When it cannot be
    /// loaded the error is logged once and an empty catalogue stands in.
    static const LevelSetting& Instance();

    /// The level at `index`, or the first level when `index` is past the last one
    /// (or below the first). An empty catalogue answers a level without a template.
    const LevelConfig& GetLevelByIndex(int index) const;
    int Count() const { return static_cast<int>(levels.size()); }
    /// Kept for callers: the catalogue loads itself on first use.
    void LoadConfig() const {}

    /// A level may leave out its Index; one that gives it must give its position.
    /// Every level needs a template.
    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
