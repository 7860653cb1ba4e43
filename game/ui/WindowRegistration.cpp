/*
 * Registers the component types that window templates can name, in one pass that also pulls in the
 * localization and screen registrations. The pass runs on the first call and later calls do
 * nothing, so CreateWindowRoot can call it each time before it looks for a manager.
 */
#include "game/ui/WindowRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/localization/LocalizationRegistration.h"
#include "game/play/PlayGuideHandWidget.h"
#include "game/screens/ScreenRegistration.h"
#include "game/ui/AnimationEventInvoke.h"
#include "game/ui/ButtonClickAnimation.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/SceneryWidgetAdapters.h"
#include "game/ui/UIFloatingTips.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessageBox.h"
#include "game/ui/UIPreloading.h"
#include "game/ui/UIWindowBase.h"

namespace tw::game {

void RegisterWindowComponents() {
    // The initialiser of a local static runs once, and threads that arrive meanwhile wait for it.
    // Nothing called in here may call RegisterWindowComponents again: re-entering a static's
    // initialisation is undefined behaviour.
    static const bool registered = [] {
        // Window templates put their texts on widgets through the localization components.
        RegisterLocalizationComponents();
        ComponentRegistry::Register<UIManager>();
        ComponentRegistry::Register<UIWindowBase>();
        ComponentRegistry::Register<UIPreloading>();
        ComponentRegistry::Register<UIFloatingTips>();
        ComponentRegistry::Register<UIMessageBox>();
        ComponentRegistry::Register<PlayerInfoItem>();
        ComponentRegistry::Register<CoinAnimation>();
        ComponentRegistry::Register<ButtonClickAnimation>();
        ComponentRegistry::Register<AnimationEventInvoke>();
        ComponentRegistry::Register<UiTextLabel>();
        ComponentRegistry::Register<UiRawImageUv>();
        ComponentRegistry::Register<UiBackgroundImage>();
        ComponentRegistry::Register<UiInterfaceRect>();
        ComponentRegistry::Register<GuideHandWidget>();
        RegisterScreenComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace tw::game
