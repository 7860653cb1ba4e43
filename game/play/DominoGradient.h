#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The domino colours of one level, put on the level's "Domino" object: every
/// DominoUnit below it fades along this gradient instead of its own and, when a
/// standing colour is given, stands in that colour. Level templates place dominoes
/// as copies of one piece template, so this is where a level chooses its colours.
class DominoGradient : public Component {
    TW_COMPONENT(DominoGradient)

    /// Keys "Gradient" (a list of {"time", "color"} keys) and "StandingColor".
    void Read(const PropertyReader& properties);

    ColorGradient m_Gradient;
    bool m_HasStandingColor = false;
    Color m_StandingColor;
};

/// Reads a gradient written as [{"time": 0, "color": "#FFF4E0"}, {"time": 1, ...}]:
/// times within 0..1 and increasing. Absent keeps `gradient` as it is.
void ReadColorGradient(const PropertyReader& properties, std::string_view key, ColorGradient& gradient);

}  // namespace tw::game
