#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/UIGameOver.h"

namespace tw::game {

void RegisterScreenComponents() { ComponentRegistry::Register<UIGameOver>(); }

}  // namespace tw::game
