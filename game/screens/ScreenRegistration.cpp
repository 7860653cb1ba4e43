#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIGamePlay.h"

namespace tw::game {

void RegisterScreenComponents() {
    ComponentRegistry::Register<UIGamePlay>();
    ComponentRegistry::Register<UIGameOver>();
}

}  // namespace tw::game
