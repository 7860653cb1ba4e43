#pragma once
#include "engine/core/Component.h"
#include "game/play/DominoAuthoringProperties.h"

namespace tw::game {

/// Level authoring: lays the dominoes below it along a curve. The game only
/// sees the dominoes where they were laid; at run time this keeps its properties and
/// does nothing.
class DominoCurve : public Component {
    TW_COMPONENT(DominoCurve)

    /// Accepts and keeps every property.
    template <class Field>
    static void ListFields(Field& field) {
        field(kEveryProperty, &DominoCurve::m_Properties);
    }
    const DominoAuthoringProperties& properties() const { return m_Properties; }

private:
    DominoAuthoringProperties m_Properties;
};

}  // namespace tw::game
