/*
 * Makes the localization components known to the component registry.
 */
#include "game/localization/LocalizationRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/localization/LocalizationSprite.h"
#include "game/localization/LocalizationText.h"

namespace tw::game {

void RegisterLocalizationComponents() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls register nothing.
    static const bool registered = [] {
        ComponentRegistry::Register<LocalizationText>();
        ComponentRegistry::Register<LocalizationSprite>();
        return true;
    }();
    (void)registered;
}

}  // namespace tw::game
