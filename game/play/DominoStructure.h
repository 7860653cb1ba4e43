#pragma once
#include "engine/core/Component.h"
#include "game/play/DominoAuthoringProperties.h"

namespace tw::game {

/// Level authoring: stacks the dominoes below it into a structure (a tower, a
/// bridge). The game only sees the dominoes where they were laid; at run time this
/// keeps its properties and does nothing.
class DominoStructure : public Component {
    TW_COMPONENT(DominoStructure)

    /// Accepts and keeps every property.
    template <class Field>
    static void ListFields(Field& field) {
        field(kEveryProperty, &DominoStructure::m_Properties);
    }
    const DominoAuthoringProperties& properties() const { return m_Properties; }

private:
    DominoAuthoringProperties m_Properties;
};

}  // namespace tw::game
