/*
 * Runs one chest of the key window from its first showing to its reveal. Init resets it to a
 * closed chest, shown at once or after a delay; a tap starts the window's OpenChest routine with
 * this item; Open plays the clip and effect, then swaps the chest for a skin picture or a diamond
 * amount. b_IsOpen blocks taps from the start of Open until the next Init.
 */
#include "game/screens/KeyItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/AwardConfig.h"
#include "game/progress/TUtility.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/UIKey.h"
#include "game/ui/UIManager.h"

namespace tw::game {

namespace {
constexpr const char* kNoKeyTextId = "2037";

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
}  // namespace

void KeyItem::Awake() {
    if (Button* button = Btn_Chest.Get()) m_Clicked = button->OnClick.Subscribe([this] { ButtonEvent_Click(); });
}

void KeyItem::Init(float delay) {
    b_IsOpen = false;
    SetShown(Icon_Chest.Get(), true);
    SetShown(Icon_Skin.Get(), false);
    SetShown(Label_Diamond.Get(), false);
    GameObject* root = Root.Get();
    if (!root) return;
    // Shown at once it stands as authored: a clip started before the window's first
    // frame would hold its first key.
    root->SetActive(delay <= 0.0f);
    if (delay <= 0.0f) return;
    Invoke("Show", delay, [this] { Show(); });
}

void KeyItem::Show() {
    GameObject* root = Root.Get();
    if (!root) return;
    root->SetActive(true);
    if (auto* animation = root->GetComponent<Animation>()) animation->Play(kDealClip);
}

// The award is taken by value, so the coroutine keeps its own copy across the waits.
tw::Routine KeyItem::Open(AwardConfig award) {
    // Set before the first wait, so taps during the animation are ignored.
    b_IsOpen = true;
    // Stays 0 when there is no chest image or animation, so the reveal still goes ahead.
    float clipSeconds = 0.0f;
    if (Image* chest = Icon_Chest.Get()) {
        if (auto* animation = chest->gameObject().GetComponent<Animation>()) {
            animation->Play(kOpenClip);
            clipSeconds = animation->Length(kOpenClip);
        }
    }
    co_await WaitForSeconds{clipSeconds};
    TUtility::CreatParticle(kOpenEffect, &transform());
    co_await WaitForSeconds{kEffectSeconds};

    SetShown(Icon_Chest.Get(), false);
    // Any type other than Skin is shown as an amount: a Value of 50 reads "+50".
    const bool skin = award.AwardType == EAwarType::Skin;
    if (Image* icon = Icon_Skin.Get()) {
        if (skin) icon->SetPicture(award.Skin.Icon);
        SetShown(icon, skin);
    }
    if (Text* label = Label_Diamond.Get()) {
        if (!skin) {
            std::string value = std::to_string(award.Value);
            value.insert(value.begin(), '+');
            label->SetText(value);
        }
        SetShown(label, !skin);
    }
    co_await WaitForSeconds{kRevealSeconds};
}

void KeyItem::ButtonEvent_Click() {
    if (b_IsOpen) return;
    UIKey* window = UIKey::Instance;
    if (!window) return;
    // The count is only checked here, not lowered; with no key left the tap shows a tip and the
    // chest stays closed.
    if (window->NowKeyCount <= 0) {
        if (UIManager* manager = UIManager::Instance)
            manager->CreatFloatingTips(LocalizationSetting::Instance().GetString(kNoKeyTextId));
        return;
    }
    window->StartRoutine(window->OpenChest(*this));
    PlayButtonFeedback();
}

}  // namespace tw::game
