/*
 * Fills one wheel slot from an award, keeping a copy in m_Config.
 */
#include "game/screens/TurntableItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSetting.h"

namespace tw::game {

namespace {
constexpr std::string_view kSkinTrialTextId = "2027";
}  // namespace

void TurntableItem::Init(const AwardConfig& config) {
    m_Config = config;
    // The award type picks both icon and text: a skin shows a localized text instead of its Value,
    // while another award with Value 50 shows "50".
    const bool skin = config.AwardType == EAwarType::Skin;
    if (Image* icon = Im_Icon.Get()) icon->SetPicture(skin ? config.Skin.Icon : config.Icon);
    if (Text* label = Label_Num.Get())
        label->SetText(skin ? LocalizationSetting::Instance().GetString(kSkinTrialTextId)
                            : std::to_string(config.Value));
}

}  // namespace tw::game
