#pragma once
#include "engine/core/Component.h"
#include "game/play/DominoAuthoringProperties.h"

namespace tw::game {

/// Level authoring: lays the dominoes below it along a straight line. The game only
/// sees the dominoes where they were laid; at run time this keeps its properties and
/// does nothing.
class DominoChain : public Component {
    TW_COMPONENT(DominoChain)

    /// Accepts and keeps every property.
    template <class Field>
    static void ListFields(Field& field) {
        field(kEveryProperty, &DominoChain::m_Properties);
    }
    const DominoAuthoringProperties& properties() const { return m_Properties; }

private:
    DominoAuthoringProperties m_Properties;
};

}  // namespace tw::game
