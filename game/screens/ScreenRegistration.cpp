#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIRevive.h"

namespace tw::game {

void RegisterScreenComponents() {
    ComponentRegistry::Register<UIMainMenu>();
    ComponentRegistry::Register<UIAwardShow>();
    ComponentRegistry::Register<UIRevive>();
}

}  // namespace tw::game
