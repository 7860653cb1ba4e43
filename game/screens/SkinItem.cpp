/*
 * Drives one skin tile, using the active state of its child images as its state: the Is... methods
 * read back what the Set... methods showed. Init sets up the tile from ownership, the worn skin
 * and any trial record. While the countdown badge is active, LateUpdate refreshes the trial each
 * frame until it runs out. Clicks are passed to the UISkin window, which handles the selection.
 */
#include "game/screens/SkinItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/progress/TUtility.h"
#include "game/screens/UISkin.h"
#include "game/sound/Common.h"

namespace tw::game {

namespace {
void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
bool IsShown(const Component* component) { return component && component->gameObject().activeSelf(); }

/// The countdown badge is the label's parent.
GameObject* Badge(const ComponentRef<Text>& label) {
    // The badge is found through the label, so moving the label under another parent changes which
    // object is shown and hidden.
    Text* text = label.Get();
    if (!text) return nullptr;
    Transform* parent = text->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void SkinItem::Init(const SkinConfig& config) {
    m_Config = config;
    if (Image* icon = Im_Icon.Get()) icon->SetPicture(config.Icon);
    // Hidden first, so a tile that is initialized again shows the badge only if the trial branch
    // below turns it back on.
    if (GameObject* badge = Badge(Label_FreeTime)) badge->SetActive(false);
    SetShown(Im_Unknow.component(), false);
    SetRandomHighlight(false);
    if (Button* button = gameObject().GetComponent<Button>()) button->BindHandler([this] { ButtonEvent_Click(); });

    const SkinManager* skins = SkinManager::Instance;
    // Without a SkinManager the skin counts as not owned. This path returns early, so an unowned
    // tile never starts a countdown.
    if (!skins || !skins->CheckOwnSkin(config)) {
        SetIsUse(false);
        SetIsSelect(false);
        SetShown(Im_Mask.component(), true);
        return;
    }
    // The worn skin also starts out as the selected one.
    const bool worn = config.Key == GameData::GetSkinUse();
    SetIsUse(worn);
    SetIsSelect(worn);
    SetShown(Im_Mask.component(), false);
    const SkinData* record = skins->GetSkinData(config.Key);
    if (record && record->LimitType == ESkinLimitType::Time) {
        if (GameObject* badge = Badge(Label_FreeTime)) badge->SetActive(true);
        // The record's Value is an absolute end time in seconds since the clock's epoch, not a
        // remaining duration.
        m_LimitTime = std::chrono::system_clock::time_point{std::chrono::seconds{record->Value}};
        UpdateTimeLimit();
    }
}

void SkinItem::ButtonEvent_Click() {
    // While this image is shown the tile ignores clicks entirely, without sound or vibration.
    if (IsShown(Im_Unknow.component())) return;
    if (UISkin* window = UISkin::Instance) window->SetSkinSelect(*this);
    Common::PlaySoundEffect("Common:button");
    TUtility::Vibrate(1);
}

void SkinItem::CheckLock() {
    const SkinManager* skins = SkinManager::Instance;
    SetIsLock(!skins || !skins->CheckOwnSkin(m_Config));
}

void SkinItem::UpdateTimeLimit() {
    // The cast drops fractions toward zero, so 0.4 seconds before and 0.4 seconds after the limit
    // both give 0. The count turns negative only a full second past the limit, and the expiry
    // steps below run then.
    m_TimeSpan = std::chrono::duration_cast<std::chrono::seconds>(m_LimitTime - WallClock::Now());
    if (Text* label = Label_FreeTime.Get())
        label->SetText(TUtility::GetTimeLED_Hour(static_cast<int>(m_TimeSpan.count())));
    if (m_TimeSpan.count() >= 0) return;
    // Hiding the badge is what ends the countdown, since LateUpdate calls this method only while
    // the badge is active.
    if (GameObject* badge = Badge(Label_FreeTime)) badge->SetActive(false);
    // This must precede CheckLock, which reads ownership again to decide on the cover.
    if (SkinManager* skins = SkinManager::Instance) skins->CheckLimitSkin();
    CheckLock();
}

void SkinItem::LateUpdate() {
    if (GameObject* badge = Badge(Label_FreeTime); badge && badge->activeSelf()) UpdateTimeLimit();
}

bool SkinItem::IsSelect() const { return IsShown(Im_Select.component()); }
void SkinItem::SetIsSelect(bool shown) { SetShown(Im_Select.component(), shown); }
bool SkinItem::IsUse() const { return IsShown(Im_Use.component()); }
void SkinItem::SetIsUse(bool shown) { SetShown(Im_Use.component(), shown); }
void SkinItem::SetIsLock(bool locked) {
    SetShown(Im_Mask.component(), locked);
    SetShown(Im_Unknow.component(), false);
}
bool SkinItem::IsLocked() const { return IsShown(Im_Mask.component()); }
bool SkinItem::IsRandomHighlighted() const { return IsShown(Im_SelectRandom.component()); }
void SkinItem::SetRandomHighlight(bool shown) { SetShown(Im_SelectRandom.component(), shown); }
bool SkinItem::IsCountdownShown() const {
    const GameObject* badge = Badge(Label_FreeTime);
    return badge && badge->activeSelf();
}

}  // namespace tw::game
