/*
 * Shows one theme tile and handles its two buttons. Init derives the visible parts from ownership
 * and from how far the player's progress has reached, and the click handlers later read those same
 * parts to decide what is allowed. A plain click selects the theme through UITheme, while the
 * video button shows a rewarded ad and then grants the theme, updates the tile and selects it.
 */
#include "game/screens/ThemeItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/TrackingSeam.h"
#include "game/progress/GameData.h"
#include "game/progress/ThemeManager.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/UITheme.h"

namespace tw::game {

namespace {

GameObject* ObjectOf(Component* component) { return component ? &component->gameObject() : nullptr; }

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShown(const GameObject* object) { return object && object->activeSelf(); }

/// The node holding the bar, its track and its label.
GameObject* ProgressGroup(const ComponentRef<Image>& bar) {
    Image* image = bar.Get();
    if (!image) return nullptr;
    Transform* parent = image->gameObject().transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void ThemeItem::Awake() {
    // The subscriptions are kept in members, so they last as long as the tile holds them.
    if (Button* tile = gameObject().GetComponent<Button>())
        m_Clicked = tile->OnClick.Subscribe([this] { ButtonEvent_Click(); });
    if (Image* video = Im_Video.Get()) {
        if (Button* button = video->gameObject().GetComponent<Button>())
            m_VideoClicked = button->OnClick.Subscribe([this] { ButtonEvent_VideoGet(); });
    }
}

bool ThemeItem::IsUse() const { return IsShown(ObjectOf(Im_Use.Get())); }

void ThemeItem::SetIsUse(bool use) {
    SetShown(ObjectOf(Im_Use.Get()), use);
    SetShown(ObjectOf(Im_Tick.Get()), use);
}

// Unlocking hides both the progress group and Im_Unlock. The other direction shows only the
// progress group and leaves Im_Unlock to Init.
void ThemeItem::SetIsUnlock(bool unlock) {
    if (unlock) {
        SetShown(ProgressGroup(Im_Progess), false);
        SetShown(ObjectOf(Im_Unlock.Get()), false);
        return;
    }
    SetShown(ProgressGroup(Im_Progess), true);
    const int value = ThemeManager::Instance ? ThemeManager::Instance->CurrentProgressValue() : 0;
    // Progress is held in percent while the bar takes a fraction: 45 fills it to 0.45 and the
    // label reads "45%". Without a ThemeManager both show zero.
    if (Image* bar = Im_Progess.Get()) bar->SetFillAmount(static_cast<float>(value) / 100.0f);
    if (Text* label = Label_Progress.Get()) label->SetText(std::to_string(value) + "%");
}

void ThemeItem::Init(int index, const ThemeConfig& config) {
    Index = index;
    m_Config = config;
    if (Image* icon = Im_Icon.Get()) icon->SetPicture(config.Icon);
    SetIsUse(config.Key == GameData::GetThemeUse());
    const ThemeManager* themes = ThemeManager::Instance;
    const bool owned = themes && themes->CheckThemeOwn(config.Key);
    SetIsUnlock(owned);
    const int reached = themes ? themes->m_ThemeOwn.ProgressIndex : 0;
    // For themes not owned, with reached at 2: tiles 0 to 2 offer the video, tile 3 shows the
    // progress bar, and tiles from 4 on also show Im_Unlock.
    const bool offersVideo = !owned && index <= reached;
    SetShown(ObjectOf(Im_Video.Get()), offersVideo);
    // SetIsUnlock(false) has just shown the progress group, so this has to come after it; the
    // video takes the bar's place.
    if (offersVideo) SetShown(ProgressGroup(Im_Progess), false);
    SetShown(ObjectOf(Im_Unlock.Get()), index > reached + 1);
}

void ThemeItem::ButtonEvent_Click() {
    // A tile is selectable only when none of these is visible, which leaves an owned theme that is
    // not yet in use. Changing what Init shows therefore also changes what can be clicked.
    if (IsShown(ObjectOf(Im_Video.Get())) || IsShown(ObjectOf(Im_Tick.Get())) || IsShown(ProgressGroup(Im_Progess)) ||
        IsShown(ObjectOf(Im_Unlock.Get())))
        return;
    if (UITheme* screen = UITheme::Instance) screen->SelectThemeItem(*this);
    PlayButtonFeedback();
}

void ThemeItem::ButtonEvent_VideoGet() {
    // The result may arrive after the tile is gone, so the handle is checked before any member is
    // touched through this.
    AdsManager::ShowRewardAds(ERewardVideoType::UIThemeGet, {}, [this, self = Handle<ThemeItem>(this)](bool rewarded) {
        if (!rewarded || !self.Get()) return;
        ThemeManager* themes = ThemeManager::Instance;
        if (!themes) return;
        themes->GetTheme(m_Config.Key);
        // The tile is brought up to date before it is selected. Selection goes straight to the
        // screen rather than through ButtonEvent_Click, which would give the button feedback a
        // second time.
        SetIsUnlock(true);
        SetShown(ObjectOf(Im_Video.Get()), false);
        if (UITheme* screen = UITheme::Instance) screen->SelectThemeItem(*this);
        TrackingSeam::Track("getTheme", {"1", m_Config.Key, std::to_string(themes->GetOwnThemeCount())});
    });
    PlayButtonFeedback();
}

}  // namespace tw::game
