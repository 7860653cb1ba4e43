#pragma once
#include "engine/core/Behaviour.h"

namespace tw::game {

/// Lives on the start-up scene's application object and moves on to the game scene
/// once everything has woken. The loading screen takes this job over when it exists.
class StartupLoader : public Behaviour {
    TW_COMPONENT(StartupLoader)
    void Start() override;
};

}  // namespace tw::game
