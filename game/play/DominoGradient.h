#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The colours a domino fades through once it is down, written as
/// [{"time": 0, "color": "#FFF4E0"}, {"time": 1, ...}]: times within 0..1 and increasing.
struct FadeGradient : ColorGradient {};
/// Absent keeps `gradient` as it is.
void ReadField(const PropertyReader& properties, std::string_view key, FadeGradient& gradient);

/// A colour a template may leave out.
struct OptionalColor {
    bool given = false;
    Color color;
};
void ReadField(const PropertyReader& properties, std::string_view key, OptionalColor& value);

/// The domino colours of one level, put on the level's "Domino" object: every
/// DominoUnit below it fades along this gradient instead of its own and, when a
/// standing colour is given, stands in that colour. Level templates place dominoes
/// as copies of one piece template, so this is where a level chooses its colours.
class DominoGradient : public Component {
    TW_COMPONENT(DominoGradient)

    FadeGradient m_Gradient;
    OptionalColor m_StandingColor;

    template <class Field>
    static void ListFields(Field& field) {
        field("Gradient", &DominoGradient::m_Gradient);
        field("StandingColor", &DominoGradient::m_StandingColor);
    }
};

}  // namespace tw::game
