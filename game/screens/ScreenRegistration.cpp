/*
 * Registers the screen component classes with ComponentRegistry, one call per class. The list
 * covers whole windows such as UILogin and UISkin as well as the parts inside them, such as
 * LoginItem, SkinPage and SkinItem. The calls pass nothing to one another.
 */
#include "game/screens/ScreenRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/ThemeItem.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/KeyItem.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIGDPR.h"
#include "game/screens/UIGDPRTips.h"
#include "game/screens/LoginItem.h"
#include "game/screens/UIGamePlay.h"
#include "game/screens/UILogin.h"
#include "game/screens/UIKey.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UINetWarning.h"
#include "game/screens/UIRevive.h"
#include "game/screens/TurntableItem.h"
#include "game/screens/UITurntable.h"
#include "game/screens/UISetting.h"
#include "game/screens/UITheme.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/screens/UISkin.h"

namespace tw::game {

// A new component class needs both its header above and a line here. The parts count as much as
// the windows: SkinPage, for instance, copies a tile object and asks the copy for its SkinItem,
// and a copy that has none gets no Init and never enters the page's list. Registration therefore
// has to come before the templates that use these classes are loaded.
void RegisterScreenComponents() {
    ComponentRegistry::Register<UIMainMenu>();
    ComponentRegistry::Register<UIAwardShow>();
    ComponentRegistry::Register<UIRevive>();
    ComponentRegistry::Register<UIGamePlay>();
    ComponentRegistry::Register<UIGameOver>();
    ComponentRegistry::Register<TurntableItem>();
    ComponentRegistry::Register<UITurntable>();
    ComponentRegistry::Register<UILogin>();
    ComponentRegistry::Register<LoginItem>();
    ComponentRegistry::Register<ButtonOnOff>();
    ComponentRegistry::Register<UISetting>();
    ComponentRegistry::Register<ThemeItem>();
    ComponentRegistry::Register<UITheme>();
    ComponentRegistry::Register<UISkin>();
    ComponentRegistry::Register<SkinPage>();
    ComponentRegistry::Register<SkinItem>();
    ComponentRegistry::Register<ShowSkinControl>();
    ComponentRegistry::Register<UIKey>();
    ComponentRegistry::Register<KeyItem>();
    ComponentRegistry::Register<UIGDPR>();
    ComponentRegistry::Register<UIGDPRTips>();
    ComponentRegistry::Register<UINetWarning>();
}

}  // namespace tw::game
