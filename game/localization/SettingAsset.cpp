/*
 * Fills the language setting from its configuration asset, by language name.
 */
#include "game/localization/SettingAsset.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void SettingAsset::Read(const PropertyReader& properties) { ReadField(properties, "Language", Language); }

}  // namespace tw::game
