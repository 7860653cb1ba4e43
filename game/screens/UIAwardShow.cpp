/*
 * Presents one award and pays it out. Both Open forms note the source and fill the window through
 * Init; the skin form then grants the skin through the skin manager, while the diamond form raises
 * the saved total and leaves the amount in m_PendingCoins. Payout, half a second later, or Close
 * if it comes first, calls AnnouncePayout, which empties m_PendingCoins and tells the counters, so
 * an award is counted once. Saving and counting are separate steps, and Init has to come before
 * the save, because it fills the counter with the total of that moment.
 */
#include "game/screens/UIAwardShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiResources.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"
#include "game/progress/SkinConfig.h"
#include "game/progress/SkinManager.h"
#include "game/screens/ScreenHandOver.h"
#include "game/sound/Common.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
constexpr const char* kWinSound = "Common:win";
constexpr std::string_view kLimitedSkinTextId = "2017";
constexpr std::string_view kPermanentSkinTextId = "2018";

// Switches the component's whole object. Null is skipped, so a widget the template leaves out
// needs no check at the call.
void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

/// Picture sizes for showing an icon at its own size.
UiResources& PictureSizes() {
    static UiResources resources;
    return resources;
}

// Sources 4 and 900 get the turntable's own button; the others get Continue and Return.
bool IsTurntable(UIAwardShow::AwardSource source) {
    return source == UIAwardShow::AwardSource::TurntableSkin || source == UIAwardShow::AwardSource::TurntableDiamond;
}
}  // namespace

void UIAwardShow::Init(const std::string& icon, const std::string& text, AwardSource source) {
    if (RectTransform* root = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(root->transform())) counter->Init();
    }
    if (Image* image = Im_Icon.Get()) {
        image->SetPicture(icon);
        // Has to follow SetPicture, since the size is taken from the picture just set.
        image->SetNativeSize(PictureSizes());
    }
    if (Text* label = Label_Value.Get()) label->SetText(text);
    if (GameObject* effect = m_Effect.Get()) effect->SetActive(true);

    // One set of buttons shows and the other hides: ChestDiamond (3) brings Continue and Return,
    // TurntableDiamond (4) brings Get.
    const bool turntable = IsTurntable(source);
    SetShown(Btn_Get.component(), turntable);
    SetShown(Btn_Continue.component(), !turntable);
    SetShown(Btn_Return.component(), !turntable);
}

void UIAwardShow::Open(const SkinConfig& config, bool isLimited, AwardSource source, ESkinUnlockTypeBM unlock,
                       bool clickClose) {
    NowAwardSource = source;
    Init(config.Icon, LocalizationSetting::Instance().GetString(isLimited ? kLimitedSkinTextId : kPermanentSkinTextId),
         source);
    // Without a skin manager the window still opens and plays its sound, but no skin is granted;
    // the log line tells.
    if (SkinManager* skins = SkinManager::Instance) {
        skins->AddSkin(isLimited ? ESkinLimitType::Time : ESkinLimitType::Own, config.Key,
                       isLimited ? kLimitedSkinSeconds : 0, unlock, 0);
    } else {
        Log::Error("UIAwardShow: no skin manager to grant '" + config.Key + "'");
    }
    Common::PlaySoundEffect(kWinSound);
    if (clickClose) {
        // The mask may work at once here, as a skin has no count to wait for; the diamond form
        // turns it on after its payout.
        SetClickClose();
        StartRoutine(CloseLater());
    }
}

// If the same window is opened again with an amount still pending, that amount is announced first,
// before the new one overwrites it and before the new save changes the total it reports.
void UIAwardShow::Open(int addCoin, AwardSource source, bool clickClose, Payment payment) {
    NowAwardSource = source;
    std::string value = std::to_string(addCoin);
    value.insert(value.begin(), '+');
    Init(Sp_Diamond, value, source);

    // Saved and durable at once: a window closed by its button before the count, or a
    // game killed meanwhile, keeps the award. The counter shown above was filled with
    // the old total and counts up when the payout is announced.
    AnnouncePayout(std::nullopt);
    // With AlreadySaved the opener has added the amount, as the result window does for its chest,
    // and adding it here would pay twice.
    if (payment == Payment::SaveOnOpen)
        saved::WriteInt(GameData::KEY_COIN, saved::ClampedSum(GameData::GetCoin(), addCoin));
    // Set for both kinds of payment, because the counters have to hear of an award the opener
    // saved too.
    m_PendingCoins = addCoin;
    SetShown(Btn_Mask.component(), false);
    StartRoutine(Payout(clickClose));

    Common::PlaySoundEffect(kWinSound);
    // The buttons go now but the mask returns only after the payout, so for the first 0.5 s no
    // control of the window closes it.
    if (clickClose) {
        SetShown(Btn_Get.component(), false);
        SetShown(Btn_Continue.component(), false);
        SetShown(Btn_Return.component(), false);
        StartRoutine(CloseLater());
    }
}

void UIAwardShow::SetClickClose() {
    SetShown(Btn_Mask.component(), true);
    SetShown(Btn_Get.component(), false);
    SetShown(Btn_Continue.component(), false);
    SetShown(Btn_Return.component(), false);
}

// Does nothing without a pending amount, so Payout and Close can both call it in either order.
void UIAwardShow::AnnouncePayout(std::optional<Vector3> startPos) {
    if (m_PendingCoins <= 0) return;
    const int added = m_PendingCoins;
    // Emptied before the events are raised, so a listener that leads back here finds nothing left
    // to announce.
    m_PendingCoins = 0;
    // Read from the saved data, not added up: with 100 saved before and 20 won, the listeners get
    // 120 and the tracking event gets 20, the source and 120.
    const int total = GameData::GetCoin();
    GameData::OnCoinUpdate.Invoke(total, startPos);
    Log::Debug("UIAwardShow: getDiamond " + std::to_string(added) + " from source " +
               std::to_string(static_cast<int>(NowAwardSource)) + ", total " + std::to_string(total));
    OnGetDiamondTracked.Invoke(added, static_cast<int>(NowAwardSource), total);
}

tw::Routine UIAwardShow::Payout(bool clickClose) {
    co_await WaitForSeconds{kPayoutDelaySeconds};
    // Stays empty when the icon or its rect is missing; the payout is announced all the same, just
    // without a start point.
    std::optional<Vector3> from;
    if (Image* icon = Im_Icon.Get()) {
        if (const auto* rect = icon->gameObject().GetComponent<RectTransform>()) {
            // The rect's local origin in canvas coordinates is where the diamonds start.
            const Vector2 point = rect->localToCanvas().Apply(Vector2{0.0f});
            from = Vector3{point.x, point.y, 0.0f};
        }
    }
    AnnouncePayout(from);
    if (clickClose) SetShown(Btn_Mask.component(), true);
}

tw::Routine UIAwardShow::CloseLater() {
    co_await WaitForSeconds{kSelfCloseSeconds};
    Close();
}

void UIAwardShow::Close() {
    // Closed before the count: the diamonds are saved already, the counters only catch up.
    AnnouncePayout(std::nullopt);
    UIWindowBase::Close();
}

// Shared by the three buttons. A tap on the mask calls Close directly and so gives no button
// feedback.
void UIAwardShow::CloseByButton() {
    Close();
    PlayButtonFeedback();
}

void UIAwardShow::ButtonEvent_Continue() { CloseByButton(); }
void UIAwardShow::ButtonEvent_Return() { CloseByButton(); }
void UIAwardShow::ButtonEvent_TurntableGet() { CloseByButton(); }
void UIAwardShow::ButtonEvent_MaskClose() { Close(); }

// The template names its handlers by text; a new button method needs a row in this table to be
// found.
std::function<void()> UIAwardShow::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIAwardShow> kHandlers[] = {
        {"ButtonEvent_Continue", &UIAwardShow::ButtonEvent_Continue},
        {"ButtonEvent_Return", &UIAwardShow::ButtonEvent_Return},
        {"ButtonEvent_TurntableGet", &UIAwardShow::ButtonEvent_TurntableGet},
        {"ButtonEvent_MaskClose", &UIAwardShow::ButtonEvent_MaskClose}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
