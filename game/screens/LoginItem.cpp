/*
 * Fills one tile of the daily login window from an award and decides when the tile appears. Init
 * settles which award to show and writes the texts and icon from the stored copy. It then shows
 * the content at once or after a delay. SetCollected and SetCurrent switch their overlays
 * independently of Init, which leaves both untouched.
 */
#include "game/screens/LoginItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiResources.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/SkinManager.h"
#include "game/screens/LoginTexts.h"

namespace tw::game {

namespace {
/// Picture sizes for showing an award's icon at its own size.
UiResources& PictureSizes() {
    // One instance is shared by the calls from all tiles and lives until the program ends.
    static UiResources resources;
    return resources;
}

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
}  // namespace

void LoginItem::Init(int index, const AwardConfig& config, float showDelay) {
    Index = index;
    m_Config = config;
    const SkinManager* skins = SkinManager::Instance;
    // From here on m_Config, not config, decides what is shown, so a replaced skin takes the
    // branch of the replacement's own award type. Without a SkinManager the skin is kept.
    if (m_Config.AwardType == EAwarType::Skin && skins && skins->CheckOwnSkin(m_Config.Skin)) {
        m_Config = AwardSetting::Instance().LoginSkinReplace;
    }

    if (Text* day = Label_Day.Get()) day->SetText(LoginTexts::DayTitle(index + 1));
    Text* value = Label_Value.Get();
    Image* icon = Im_Icon.Get();
    if (m_Config.AwardType == EAwarType::Skin) {
        if (value) value->SetText(LocalizationSetting::Instance().GetString(LoginTexts::kNewSkinId));
        if (icon) icon->SetPicture(m_Config.Skin.Icon);
    } else {
        if (value) {
            value->SetText(m_Config.IsChestAward ? LocalizationSetting::Instance().GetString(LoginTexts::kChestId)
                                                 : std::to_string(m_Config.Value));
        }
        if (icon) {
            icon->SetPicture(m_Config.Icon);
            icon->SetNativeSize(PictureSizes());
        }
    }

    GameObject* root = Root.Get();
    if (showDelay > 0.0f) {
        if (root) root->SetActive(false);
        // The callback holds a copy of the handle and resolves it when it fires, so a root
        // destroyed during the delay is simply skipped.
        Invoke("ShowRoot", showDelay, [handle = Root] {
            if (GameObject* shown = handle.Get()) shown->SetActive(true);
        });
    } else if (root) {
        root->SetActive(true);
    }
}

void LoginItem::SetCollected(bool collected) { SetShown(Im_Mask.component(), collected); }

void LoginItem::SetCurrent(bool current) { SetShown(Im_Current.component(), current); }

}  // namespace tw::game
