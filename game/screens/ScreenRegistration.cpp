#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIGamePlay.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIRevive.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/screens/UISkin.h"

namespace tw::game {

void RegisterScreenComponents() {
    ComponentRegistry::Register<UIMainMenu>();
    ComponentRegistry::Register<UIAwardShow>();
    ComponentRegistry::Register<UIRevive>();
    ComponentRegistry::Register<UIGamePlay>();
    ComponentRegistry::Register<UIGameOver>();
    ComponentRegistry::Register<UISkin>();
    ComponentRegistry::Register<SkinPage>();
    ComponentRegistry::Register<SkinItem>();
    ComponentRegistry::Register<ShowSkinControl>();
}

}  // namespace tw::game
