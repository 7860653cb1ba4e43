#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/KeyItem.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIGamePlay.h"
#include "game/screens/UIKey.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIRevive.h"

namespace tw::game {

void RegisterScreenComponents() {
    ComponentRegistry::Register<UIMainMenu>();
    ComponentRegistry::Register<UIAwardShow>();
    ComponentRegistry::Register<UIRevive>();
    ComponentRegistry::Register<UIGamePlay>();
    ComponentRegistry::Register<UIGameOver>();
    ComponentRegistry::Register<UIKey>();
    ComponentRegistry::Register<KeyItem>();
}

}  // namespace tw::game
