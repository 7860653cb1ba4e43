/*
 * Shows the result of a level and pays what it earned. Open saves a win's diamonds and keys at
 * once, then leaves the visible part, the counting total, the new keys and the Continue button, to
 * timers. A win also shows one offer, whose reward video reports back to a callback that grants
 * the extra and opens the next screen. m_DiamondsPaid and m_RewardTaken keep the level's award and
 * the video's reward from being given twice by one window. The ways out close every window and
 * lead to the main menu, some through another screen first.
 */
#include "game/screens/UIGameOver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/ads/AdsManager.h"
#include "game/bridge/QXUtils.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/TUtility.h"
#include "game/screens/ChestPreview.h"
#include "game/screens/GameOverTracking.h"
#include "game/screens/UITurntable.h"
#include "game/sound/Common.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

// The store's web host is a setting of the build.
#ifndef TW_STORE_HOST
#define TW_STORE_HOST "https://play.google.com"
#endif
#ifndef TW_PACKAGE_ID
#define TW_PACKAGE_ID "com.tumblewick.game"
#endif

namespace tw::game {

namespace {
constexpr std::string_view kButtonSound = "Common:button";
constexpr std::string_view kWinSound = "Common:win";
constexpr std::string_view kFailSound = "Common:fail";
constexpr std::string_view kLevelTextId = "2001";
constexpr std::string_view kWinTitleTextId = "2004";
constexpr std::string_view kNextLevelTextId = "2250";
constexpr std::string_view kRetryTextId = "2251";
/// World units in front of the main camera where a key's sparkle plays.
constexpr float kKeyEffectDepth = 6.0f;
// From this many owned keys, Continue after a win opens the key window. The number of icons in the
// row comes from the template, not from here.
constexpr int kMaxKeys = 3;

// The Show and SetText helpers skip null, so a template may leave out a widget without a check at
// each call.
void Show(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

/// "+20": an amount the player gets.
std::string Signed(int amount) {
    std::string text = std::to_string(amount);
    text.insert(text.begin(), '+');
    return text;
}

std::string Localized(std::string_view id) { return LocalizationSetting::Instance().GetString(id); }

void PressFeedback() {
    Common::PlaySoundEffect(kButtonSound);
    TUtility::Vibrate(1);
}

// Points at the manager's own m_CurrentLevel, not at a copy, so read what you need before another
// level is started.
const LevelConfig* CurrentLevel() {
    GameManager* manager = GameManager::Instance;
    return manager ? &manager->m_CurrentLevel : nullptr;
}

// Asked before opening a window, so that a screen without a template can be passed over instead of
// ending the player's way to the menu.
bool HasWindowTemplate(EUIName name) { return Resources::Exists(TemplateNameOf(name), "json"); }

// Without a level controller this only warns and returns; callers still go on to their next
// window.
void StartLevelAt(int index) {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        Log::Warning("UIGameOver: no level controller to start level " + std::to_string(index));
        return;
    }
    manager->StartLevel(LevelSetting::Instance().GetLevelByIndex(index));
}

void StartNextLevel() {
    const LevelConfig* level = CurrentLevel();
    // Level index 4 leads to 5. The 0 stands for a missing manager, and StartLevelAt then stops at
    // its warning.
    StartLevelAt(level ? level->Index + 1 : 0);
}

void OpenMainMenu() {
    UIManager* manager = UIManager::Instance;
    if (!manager) return;
    if (!HasWindowTemplate(EUIName::MainMenu)) {
        Log::Warning("UIGameOver: there is no main menu yet; the level plays on without a window");
        return;
    }
    manager->OpenWindow(EUIName::MainMenu);
}

/// Every window closes and the main menu opens, as every way out of the result does.
void CloseAllAndOpenMenu() {
    if (UIManager* manager = UIManager::Instance) manager->CloseAllWindow();
    OpenMainMenu();
}

/// Closes every window and opens a screen after which `then` runs (the menu unless
/// told); without its template `then` runs at once.
UIWindowBase* OpenScreen(EUIName name, std::function<void()> then = OpenMainMenu) {
    UIManager* manager = UIManager::Instance;
    // Without a window manager nothing opens and `then` does not run either.
    if (!manager) return nullptr;
    // Has to come before the opening, or the new screen would be closed with the rest. It closes
    // the result window too, so callers should not count on that window afterwards.
    manager->CloseAllWindow();
    if (!HasWindowTemplate(name)) {
        Log::Warning("UIGameOver: the " + std::string(NameOf(name)) +
                     " window does not exist yet; going on without it");
        // The caller gets null although `then` has already run, so on null it must not lead to the
        // next screen a second time.
        then();
        return nullptr;
    }
    // The window keeps its own copy of `then` and does not depend on the result window that asked
    // for it.
    return manager->OpenWindow<UIWindowBase>(name, [then](UIWindowBase& window) { window.OnCloseOpen = then; });
}

/// The chest's diamonds go into the saved total as soon as its video ends, so a game
/// closed while the chest opens keeps them; the award show then only shows them.
void SaveReward(int diamonds) { GameData::SetCoin(diamonds); }

int OfferKind(UIGameOver::WinType type) {
    switch (type) {
        case UIGameOver::WinType::OpenChest: return GameOverTracking::kOfferChest;
        case UIGameOver::WinType::Turntable: return GameOverTracking::kOfferTurntable;
        case UIGameOver::WinType::MoreDiamond: break;
    }
    // MoreDiamond arrives here through its break.
    return GameOverTracking::kOfferMoreDiamond;
}

// Gives the widget's local origin in canvas coordinates, or nothing when the widget or its rect is
// missing.
std::optional<Vector3> CanvasPointOf(const Component* widget) {
    const RectTransform* rect = widget ? widget->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return Vector3{rect->localToCanvas().Apply(Vector2{0.0f}), 0.0f};
}
}  // namespace

// The order matters: the award is saved first, then the counter is built, then everything optional
// is hidden, and after that a win turns on its offer and sets its timers.
void UIGameOver::Open(bool win) {
    b_IsWin = win;
    AdsManager::ShowInsertAds(win ? EInserType::GameSuccess : EInserType::GameFail);

    const LevelConfig* level = CurrentLevel();
    const int levelIndex = level ? level->Index : 0;
    GameManager* manager = GameManager::Instance;
    // Without a manager the level's standard amount is paid and no keys.
    const int diamonds = manager ? manager->CurrentDiamond() : GameManager::kLevelDiamonds;
    const int keys = manager ? manager->CurrentKey() : 0;

    // The award is saved before the counter exists, so it is durable even if the game
    // ends right now; the counter shows the old total and counts up later.
    if (win) PayDiamonds(diamonds);
    if (Transform* anchor = Root_PlayerInfo ? &Root_PlayerInfo->gameObject().transform() : nullptr) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(*anchor)) {
            counter->Init();
            // The save has already happened, so the label is set back: with 100 before and 20 won
            // it shows 100 until ShowPayout counts to 120.
            if (win) SetText(counter->Label_Coin.Get(), std::to_string(m_CoinBeforePayout));
            m_Counter = Handle<PlayerInfoItem>(counter);
        }
    }

    Show(Root_Win.Get(), win);
    Show(m_EffectWin.Get(), win);
    Show(Root_Lose.Get(), !win);
    // Both Continue buttons stay hidden until ShowContinue, and the offers until ShowOffer picks
    // one, so nothing from an earlier opening or the template stays up.
    Show(Btn_ContinueWin.component(), false);
    Show(Btn_ContinueLose.component(), false);
    Show(RI_Chest.component(), false);
    Show(Btn_MoreDiamond.component(), false);
    Show(Btn_MoreDiamond_Bonus.component(), false);
    Show(Btn_OpenChest.component(), false);
    Show(Btn_Turntable.component(), false);
    // Strictly above the limit: at kSkipFromLevelIndex itself the button stays hidden.
    Show(Btn_Skip.component(), GameData::GetLevelIndex() > kSkipFromLevelIndex);
    // Indices start at 0 and the player counts from 1, so index 0 reads as level 1.
    SetText(Label_Level.Get(), Localized(kLevelTextId) + " " + std::to_string(levelIndex + 1));
    SetText(Label_Continue.Get(), Localized(win ? kNextLevelTextId : kRetryTextId));
    Common::PlaySoundEffect(win ? kWinSound : kFailSound);

    // The keys owned before this level. Read before SetOwnKey below, because ShowNewKeys uses it
    // to tell the old keys from the new ones.
    m_PreOwnKey = GameData::GetOwnKey();
    // Emptied first, so opening the window again does not append a second set of slots.
    Im_Key.clear();
    if (GameObject* row = Root_Key.Get()) {
        row->SetActive(true);
        for (Transform* slot : row->transform().children()) {
            // A slot is a frame with its key icon as the first child.
            GameObject& holder = slot->childCount() > 0 ? slot->children().front()->gameObject() : slot->gameObject();
            // Added even when the slot has no Image, so a position in Im_Key stays the slot's
            // number.
            Im_Key.emplace_back(holder.GetComponent<Image>());
        }
    }
    // Lights the old keys: with one owned, slot 0 shows and the others stay dark.
    for (size_t slot = 0; slot < Im_Key.size(); ++slot) {
        Show(Im_Key[slot].component(), static_cast<int>(slot) < m_PreOwnKey);
    }

    if (win) {
        SetText(Label_GetDiamond.Get(), Signed(diamonds));
        // These labels use the same factors that MoreDiamond pays with, so the amount promised and
        // the amount paid change together.
        SetText(Label_MoreDiamond.Get(), Signed(diamonds * kMoreDiamondFactor));
        SetText(Label_MoreDiamond_Bonus.Get(), Signed(diamonds * kBonusDiamondFactor));
        // A level without a title of its own gets the common one.
        const bool hasTitle = level && !level->WinTitle.empty();
        SetText(Label_WinTitle.Get(), Localized(hasTitle ? std::string_view(level->WinTitle) : kWinTitleTextId));
        // Game time: the count waits with the game, the award itself does not.
        Invoke("ShowPayout", kPayoutShowSeconds, [this] { ShowPayout(); });
        // Has to run before the tracking call below, which reports the m_ShownOffer chosen here.
        ShowOffer(diamonds, level && level->IsBonusLevel);
        GameOverTracking::TrackButtonPopup(GameOverTracking::kPopupShown, OfferKind(m_ShownOffer));
        AskOncePerInstallation(levelIndex);
        if (keys > 0) {
            // Saved now and shown later: with one key owned and one won, 2 is stored at once while
            // slot 1 lights up after the delay. Closing the window early loses the animation but
            // not the key.
            GameData::SetOwnKey(m_PreOwnKey + keys);
            Invoke("ShowNewKeys", kKeyShowSeconds, [this] { ShowNewKeys(); });
        }
    } else {
        // A lost level pays neither its keys nor its diamonds.
        Show(Root_GetDiamond.Get(), false);
    }
    Show(Root_Theme.Get(), false);
    StartRoutine(ShowContinue());
}

PlayerInfoItem* UIGameOver::Counter() const { return m_Counter.Get(); }

void UIGameOver::Close() {
    // The preview is destroyed by hand along with the window, and clearing the handle leaves
    // nothing for a second Close to destroy.
    if (GameObject* chest = m_Chest.Get()) tw::Destroy(*chest);
    m_Chest = {};
    UIWindowBase::Close();
}

// Turntable goes back to OpenChest and any other value moves on by one, so the numeric order of
// WinType is the order of the offers. Adding or moving a value there changes the rotation.
void UIGameOver::UpdataCurrentWinType(WinType nowType) {
    NextWinType =
        nowType == WinType::Turntable ? WinType::OpenChest : static_cast<WinType>(static_cast<int>(nowType) + 1);
}

std::string UIGameOver::StorePageAddress() {
    return std::string(TW_STORE_HOST) + "/store/apps/details?id=" + TW_PACKAGE_ID;
}

void UIGameOver::PayDiamonds(int diamonds) {
    // A second Open of the same window neither pays again nor moves m_CoinBeforePayout.
    if (m_DiamondsPaid) return;
    m_DiamondsPaid = true;
    // SetCoin is passed the amount earned, not a sum, so the old total has to be read before it
    // for the counter to start from.
    m_CoinBeforePayout = GameData::GetCoin();
    GameData::SetCoin(diamonds);
    // The total is read back after the save, so the event carries the new one.
    GameOverTracking::TrackGetDiamond(diamonds, GameOverTracking::kLevelDiamondSource, GameData::GetCoin());
}

// Moves the display only. If the counter is gone by now nothing is lost, because the total was
// saved in Open.
void UIGameOver::ShowPayout() {
    // The diamonds fly from the level's amount to the counter, which counts up to the
    // total saved when the window opened.
    if (PlayerInfoItem* counter = m_Counter.Get()) {
        counter->UpdateCoin(GameData::GetCoin(), CanvasPointOf(Label_GetDiamond.component()));
    }
}

void UIGameOver::ShowOffer(int diamonds, bool bonusLevel) {
    // Small awards on ordinary levels, the limit itself included, take turns between chest and
    // turntable. Larger awards and bonus levels offer more diamonds and leave the rotation where
    // it was.
    if (diamonds <= kRotationDiamondLimit && !bonusLevel) {
        // The offer is noted before the rotation moves on, since NextWinType afterwards names the
        // next window's offer. It moves when an offer is shown, whether or not the player takes
        // it.
        m_ShownOffer = NextWinType;
        UpdataCurrentWinType(NextWinType);
        if (m_ShownOffer == WinType::Turntable) {
            Show(Btn_Turntable.component(), true);
        } else {
            Show(Btn_OpenChest.component(), true);
            Show(RI_Chest.component(), true);
            CreateChest();
        }
        return;
    }
    m_ShownOffer = WinType::MoreDiamond;
    // One of the two buttons shows, and each pays by its own factor.
    Show(Btn_MoreDiamond_Bonus.component(), bonusLevel);
    Show(Btn_MoreDiamond.component(), !bonusLevel);
}

// The handle may stay empty; the chest button then does nothing beyond its press feedback.
void UIGameOver::CreateChest() { m_Chest = CreateChestPreview(RI_Chest.Get(), "UIGameOver"); }

void UIGameOver::AskOncePerInstallation(int levelIndex) {
    // The presence of the key counts, not its value. Each question belongs to one level index, so
    // a player who is past that level is not asked later.
    if (levelIndex == kRateLevelIndex && !PlayerPrefs::HasKey(KEY_FIRST_RATE_SHOW)) {
        QXUtils::FirstTimeRating("", "", StorePageAddress());
        PlayerPrefs::SetInt(KEY_FIRST_RATE_SHOW, 1);
        PlayerPrefs::Save();
    } else if (levelIndex == kNotificationLevelIndex && !PlayerPrefs::HasKey(KEY_HAS_REGISTER_NOTIFICATION)) {
        // Saved before asking, so a game closed under the system prompt never asks twice.
        PlayerPrefs::SetInt(KEY_HAS_REGISTER_NOTIFICATION, 1);
        PlayerPrefs::Save();
        QXUtils::RegisterNotification();
    }
}

void UIGameOver::ShowNewKeys() {
    // Read back from the saved data, which already includes the keys this level gave.
    const int owned = GameData::GetOwnKey();
    Camera* camera = Camera::main();
    const Canvas* canvas = m_Canvas.Get();
    // Starts at the first slot left dark in Open. With one key before and two now, slot 1 lights
    // up and slot 2 is skipped; with a full row before, the loop does not run.
    for (size_t slot = static_cast<size_t>(m_PreOwnKey); slot < Im_Key.size(); ++slot) {
        if (static_cast<int>(slot) >= owned) continue;
        Image* icon = Im_Key[slot].Get();
        Show(icon, true);
        GameObject* sparkle = TUtility::CreatParticle(kKeyEffect, nullptr);
        // The icon is already lit at this point, so a missing camera or canvas costs only the
        // placing of the sparkle.
        if (!sparkle || !icon || !camera || !canvas) continue;
        const std::optional<Vector3> point = CanvasPointOf(icon);
        // Window points (y down) to the camera's pixels (y up).
        const ScreenSize& screen = canvas->screen();
        const Vector2 window = canvas->CanvasToScreen(Vector2{*point});
        // From window units to drawable pixels, which differ on dense displays. With a 400 by 800
        // window and an 800 by 1600 drawable, the point (100, 200) becomes (200, 400), and with a
        // camera 1600 pixels high the flip below gives y = 1200.
        const Vector2 pixels = window * screen.drawable / screen.window;
        const float height = static_cast<float>(camera->pixelHeight());
        sparkle->transform().SetPosition(camera->ScreenToWorldPoint({pixels.x, height - pixels.y, kKeyEffectDepth}));
    }
}

// A win holds its button back for kWinContinueSeconds, while a loss shows its own on the next
// frame so the player can retry at once.
tw::Routine UIGameOver::ShowContinue() {
    if (b_IsWin) {
        co_await WaitForSeconds{kWinContinueSeconds};
    } else {
        co_await NextFrame{};
    }
    Show((b_IsWin ? Btn_ContinueWin : Btn_ContinueLose).component(), true);
}

void UIGameOver::ButtonEvent_Continue() {
    PressFeedback();
    if (b_IsWin) {
        // The level is started before the windows change, so it is already set up behind the menu
        // opened below.
        StartNextLevel();
    } else {
        // A loss plays the last level again and does not move on.
        StartLevelAt(GameData::GetLevelLastPlay());
    }
    // A full row of keys leads to the key chest before the menu.
    if (b_IsWin && GameData::GetOwnKey() >= kMaxKeys) {
        // The keys won here were saved in Open and count already: two owned and one won make
        // three. OpenScreen goes on to the menu by itself, hence the return.
        OpenScreen(EUIName::Key);
        return;
    }
    CloseAllAndOpenMenu();
}

void UIGameOver::ButtonEvent_Return() { ButtonEvent_Continue(); }

void UIGameOver::ButtonEvent_Skip() {
    PressFeedback();
    // The video may end after this window is gone, so the callback holds a handle and not this.
    AdsManager::ShowRewardAds(ERewardVideoType::FailSkip, {}, [handle = Handle<UIGameOver>(this)](bool success) {
        UIGameOver* window = handle.Get();
        // Needs a finished video, a living window and no reward so far. Skip and all the offers
        // share m_RewardTaken, so one window gives at most one of them.
        if (!success || !window || window->m_RewardTaken) return;
        window->m_RewardTaken = true;
        if (const LevelConfig* level = CurrentLevel()) {
            // Skipping counts as playing the level. The progress is written before StartNextLevel,
            // because `level` points at the manager's current level, which starting another may
            // replace.
            GameData::AddTotalPlayTimes();
            LevelProgress::SetCurrentLevelIndexToData(*level);
        }
        StartNextLevel();
        CloseAllAndOpenMenu();
    });
}

void UIGameOver::ButtonEvent_MoreDiamond() { MoreDiamond(kMoreDiamondFactor); }

void UIGameOver::ButtonEvent_MoreDiamond_Bonus() { MoreDiamond(kBonusDiamondFactor); }

void UIGameOver::MoreDiamond(int factor) {
    PressFeedback();
    GameOverTracking::TrackButtonPopup(GameOverTracking::kPopupClicked, GameOverTracking::kOfferMoreDiamond);
    GameManager* manager = GameManager::Instance;
    // Worked out at the tap and captured by value, so what was offered is what gets paid, whatever
    // the manager holds once the video ends.
    const int diamonds = (manager ? manager->CurrentDiamond() : GameManager::kLevelDiamonds) * factor;
    AdsManager::ShowRewardAds(
        ERewardVideoType::OverDoubleDiamond, {}, [handle = Handle<UIGameOver>(this), diamonds](bool success) {
            UIGameOver* window = handle.Get();
            if (!success || !window || window->m_RewardTaken) return;
            window->m_RewardTaken = true;
            // The award show saves them as it opens.
            window->ShowAward(diamonds, UIAwardShow::AwardSource::DoubleDiamond, UIAwardShow::Payment::SaveOnOpen);
        });
}

void UIGameOver::ButtonEvent_OpenChest() {
    PressFeedback();
    // Without a chest to open, no video is started.
    if (!m_Chest) return;
    GameOverTracking::TrackButtonPopup(GameOverTracking::kPopupClicked, GameOverTracking::kOfferChest);
    AdsManager::ShowRewardAds(ERewardVideoType::OverOpenChest, {}, [handle = Handle<UIGameOver>(this)](bool success) {
        UIGameOver* window = handle.Get();
        if (!success || !window || window->m_RewardTaken) return;
        window->m_RewardTaken = true;
        SaveReward(kChestDiamonds);
        // Clears the result away so the chest can open without the rest of the window around it.
        Show(window->Root_Win.Get(), false);
        Show(window->Root_Lose.Get(), false);
        Show(window->Root_Top.Get(), false);
        Show(window->Root_Bottom.Get(), false);
        // Stays 0 when the chest or its animation is missing, so the award then follows without a
        // wait for the clip.
        float length = 0.0f;
        if (GameObject* chest = window->m_Chest.Get()) {
            if (auto* animation = chest->GetComponentInChildren<Animation>()) {
                animation->Play(kChestOpenClip);
                length = animation->Length(kChestOpenClip);
            }
        }
        // Unscaled, as the clip itself: the chest opens while a level is stopped.
        window->Invoke(
            "OpenChest", length, [window] { window->OpenChest(); }, Clock::Unscaled);
    });
}

void UIGameOver::OpenChest() {
    // The video's callback has already saved these diamonds; SaveOnOpen would pay them a second
    // time.
    ShowAward(kChestDiamonds, UIAwardShow::AwardSource::ChestDiamond, UIAwardShow::Payment::AlreadySaved);
}

void UIGameOver::ShowAward(int diamonds, UIAwardShow::AwardSource source, UIAwardShow::Payment payment) {
    // OpenScreen closes this result window, so the code after it uses only the parameters. The
    // next level starts when the award show closes, or at once when there is no such window.
    UIWindowBase* show = OpenScreen(EUIName::AwardShow, [] {
        StartNextLevel();
        CloseAllAndOpenMenu();
    });
    // The cast gives null when no award show opened. An award saved earlier then needs nothing
    // more, and one still unsaved is saved below.
    if (auto* award = dynamic_cast<UIAwardShow*>(show)) {
        // Passing false keeps the award show open until one of its buttons is pressed.
        award->Open(diamonds, source, false, payment);
    } else if (payment == UIAwardShow::Payment::SaveOnOpen) {
        // No award show to save them: the diamonds are not lost for want of a window.
        SaveReward(diamonds);
    }
}

void UIGameOver::ButtonEvent_Turntable() {
    PressFeedback();
    GameOverTracking::TrackButtonPopup(GameOverTracking::kPopupClicked, GameOverTracking::kOfferTurntable);
    AdsManager::ShowRewardAds(ERewardVideoType::OverTurntable, {}, [handle = Handle<UIGameOver>(this)](bool success) {
        UIGameOver* window = handle.Get();
        if (!success || !window || window->m_RewardTaken) return;
        window->m_RewardTaken = true;
        // No follow-up is passed, so leaving the wheel just opens the menu. If the wheel could not
        // open, the cast gives null and OpenScreen has already moved on.
        if (auto* wheel = dynamic_cast<UITurntable*>(OpenScreen(EUIName::Turntable))) wheel->Open(true);
    });
}

void UIGameOver::ButtonEvent_Rate() {
    Common::PlaySoundEffect(kButtonSound);
    QXUtils::OpenURL(StorePageAddress());
}

void UIGameOver::ButtonEvent_Share() {
    TUtility::Vibrate(1);
    Common::PlaySoundEffect(kButtonSound);
    UIManager::GameShare();
}

void UIGameOver::ButtonEvent_Rank() { Common::PlaySoundEffect(kButtonSound); }

std::function<void()> UIGameOver::FindHandler(std::string_view name) {
    // The names have to match the handler names in the window's template; a new button method
    // needs its own row.
    static constexpr WindowHandler<UIGameOver> kHandlers[] = {
        {"ButtonEvent_Continue", &UIGameOver::ButtonEvent_Continue},
        {"ButtonEvent_Return", &UIGameOver::ButtonEvent_Return},
        {"ButtonEvent_Skip", &UIGameOver::ButtonEvent_Skip},
        {"ButtonEvent_MoreDiamond", &UIGameOver::ButtonEvent_MoreDiamond},
        {"ButtonEvent_MoreDiamond_Bonus", &UIGameOver::ButtonEvent_MoreDiamond_Bonus},
        {"ButtonEvent_OpenChest", &UIGameOver::ButtonEvent_OpenChest},
        {"ButtonEvent_Turntable", &UIGameOver::ButtonEvent_Turntable},
        {"ButtonEvent_Rate", &UIGameOver::ButtonEvent_Rate},
        {"ButtonEvent_Share", &UIGameOver::ButtonEvent_Share},
        {"ButtonEvent_Rank", &UIGameOver::ButtonEvent_Rank}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
