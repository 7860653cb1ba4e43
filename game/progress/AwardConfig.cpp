/*
 * Fills one award from its asset properties and checks that they fit together, reporting each
 * broken rule under the property at fault. The skin key is only a local: what the award keeps is
 * the entry found for it.
 */
#include "game/progress/AwardConfig.h"

#include "engine/resources/PropertyReader.h"
#include "game/progress/SkinSetting.h"

namespace tw::game {

void AwardConfig::Read(const PropertyReader& properties) {
    properties.ReadEnum("AwardType", AwardType, AwarTypeNames());
    properties.Read("Weight", Weight);
    properties.Read("Value", Value);
    properties.Read("Icon", Icon);
    properties.Read("IsChestAward", IsChestAward);
    std::string skinKey;
    properties.Read("Skin", skinKey);

    // A negative weight would give scores below those of weight 0 and make the
    // draw's odds meaningless.
    if (Weight < 0) properties.Fail("Weight", "a weight cannot be negative");
    if (Value < 0) properties.Fail("Value", "an amount of diamonds cannot be negative");

    if (AwardType == EAwarType::Skin) {
        if (skinKey.empty()) properties.Fail("Skin", "a Skin award needs the key of a skin of \"Skin Setting\"");
        // Looks the key up while reading, so the skin settings must be available by now. The copy
        // below relies on Fail not returning when nothing is found.
        const SkinConfig* skin = SkinSetting::Instance().GetSkinData(skinKey);
        if (!skin) properties.Fail("Skin", "no skin of \"Skin Setting\" has the key '" + skinKey + "'");
        Skin = *skin;
    } else if (!skinKey.empty()) {
        properties.Fail("Skin", "only a Skin award names a skin");
    }
}

}  // namespace tw::game
