#pragma once
#include <string>

#include "engine/core/Math.h"

namespace tw {
class PropertyReader;
class Template;
}  // namespace tw

namespace tw::game {

/// One level of the catalogue: its scene template, colours, domino tuning, win title
/// and whether it is a bonus level.
struct LevelConfig {
    /// The position in the catalogue (from 0); shown to the player plus one, and the
    /// key of the level's record.
    int Index = 0;
    /// Resource name of the level's template: a "BallPos" child, a "Domino" child
    /// holding the dominoes, and any pickups and bombs.
    std::string m_LevelObj;
    /// Camera background while the level is shown.
    tw::Color m_ThemeColor{1.0f, 79.0f / 255.0f, 155.0f / 255.0f, 1.0f};
    /// Resource name of the picture behind the windows opened over this level.
    std::string m_ThemeBG;
    /// Factor applied to a struck domino's angular velocity every physics step until
    /// it counts as fallen.
    float TimeScale = 4.0f;
    /// Fastest spin of the level's dominoes (radians per second).
    float MaxAngleSpeed = 10.0f;
    /// Text id of the title shown after a win; empty for the usual one.
    std::string WinTitle;
    /// Won when at least 95 % of the dominoes fall.
    bool IsBonusLevel = false;

    /// The level's template, loaded on first use and kept; nullptr, with the reason
    /// logged, when there is none.
    const tw::Template* LevelObj() const;

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
