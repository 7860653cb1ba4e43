/*
 * Reads one theme from its asset properties and reports an empty key, since lookups and ownership
 * go by key.
 */
#include "game/progress/ThemeConfig.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void ThemeConfig::Read(const PropertyReader& properties) {
    properties.Read("Key", Key);
    properties.Read("Icon", Icon);
    properties.Read("BackgroundColor", BackgroundColor);
    if (Key.empty()) properties.Fail("Key", "every theme needs a non-empty key");
}

}  // namespace tw::game
