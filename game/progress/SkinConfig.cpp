/*
 * Reads the fields of one skin first and then checks them: an empty key or a negative price is
 * reported through the reader's Fail, while a price of 0 passes.
 */
#include "game/progress/SkinConfig.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void SkinConfig::Read(const PropertyReader& properties) {
    properties.Read("Key", Key);
    properties.ReadEnum("ShopType", ShopType, SkinTypeNames());
    properties.Read("Prefab", Prefab);
    properties.Read("Icon", Icon);
    properties.Read("Price", Price);
    if (Key.empty()) properties.Fail("Key", "every skin needs a non-empty key");
    if (Price < 0) properties.Fail("Price", "a price cannot be negative");
}

}  // namespace tw::game
