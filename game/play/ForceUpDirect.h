#pragma once
#include "engine/core/Behaviour.h"

namespace tw::game {

/// Keeps its object upright while its parent rolls (a face on a ball skin).
class ForceUpDirect : public tw::Behaviour {
    TW_COMPONENT(ForceUpDirect)

public:
    void Update() override;
};

}  // namespace tw::game
