/*
 * Shows a row of login awards and hands out the one on offer. Start wraps the saved index into the
 * award list, builds the tiles and reveals the buttons once the tiles have appeared. A button
 * leads to GetAward, directly or after a video, which saves first and then presents a skin, plain
 * diamonds or a chest. The presentations end in AfterAwardShow, which offers the following tile or
 * closes. m_GetAwardCount steers all this: it selects the buttons, turns away late video callbacks
 * and ends the visit after the second award.
 */
#include "game/screens/UILogin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/ads/AdsManager.h"
#include "game/play/GameManager.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinManager.h"
#include "game/screens/ChestPreview.h"
#include "game/screens/LoginItem.h"
#include "game/screens/LoginTexts.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/UIAwardShow.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {

void Show(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

/// "+60": an amount the player gets.
std::string Signed(int amount) {
    std::string text = std::to_string(amount);
    text.insert(text.begin(), '+');
    return text;
}

// Uses the background of the level the manager holds; without a manager, it is looked up from the
// saved level index.
std::string ThemeBackground() {
    if (const GameManager* manager = GameManager::Instance) return manager->m_CurrentLevel.m_ThemeBG;
    return LevelSetting::Instance().GetLevelByIndex(GameData::GetLevelIndex()).m_ThemeBG;
}
}  // namespace

void UILogin::Start() {
    if (Image* backdrop = Im_BG.Get()) {
        const std::string theme = ThemeBackground();
        if (!theme.empty()) backdrop->SetPicture(theme);
    }

    const std::vector<AwardConfig>& awards = AwardSetting::Instance().LoginAward;
    const int count = static_cast<int>(awards.size());
    const int saved = GameData::GetLoginAwardIndex();
    // The saved index keeps growing and is wrapped here: with 7 awards a saved 9 becomes 2, shown
    // as day 3. An empty list skips the division by zero and falls into the check below, which
    // closes the window.
    const int index = count > 0 ? saved % count : saved;
    m_CurrentLoginAwardIndex = index + 1;
    if (index >= count) {
        Log::Warning("UILogin: no login award for day " + std::to_string(index + 1));
        Close();
        return;
    }

    if (RectTransform* anchor = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(anchor->transform())) {
            counter->Init();
            m_Info = Handle<PlayerInfoItem>(counter);
        }
    }
    if (Text* title = Label_Day.Get()) title->SetText(LoginTexts::DayTitle(index + 1));

    // The template and the grid are both needed for tiles. If either is missing, the log names
    // which one and the list stays empty.
    Result<const Template*> tile = Resources::TryLoadTemplate(Obj_Item);
    RectTransform* grid = Root_Grid.Get();
    if (!tile || !grid) {
        Log::Error("UILogin: no day tiles: " + (tile ? std::string("no Root_Grid") : tile.error()));
    } else {
        for (int day = 0; day < count; ++day) {
            GameObject& created = tw::Instantiate((*tile)->root(), &grid->transform());
            auto* item = created.GetComponent<LoginItem>();
            if (!item) {
                Log::Error("UILogin: '" + Obj_Item + "' has no LoginItem on its root");
                tw::Destroy(created);
                // Later tiles would come from the same template and fail alike, so the loop ends
                // at the first failure.
                break;
            }
            // Spreads the tiles over time: day 0 appears at once, day 3 after 0.21 s.
            item->Init(day, awards[static_cast<size_t>(day)], static_cast<float>(day) * kTileShowStepSeconds);
            item->SetCollected(day < index);
            item->SetCurrent(false);
            List_Item.emplace_back(item);
        }
    }
    // The list can be shorter than the award count when tile building failed, so the index is
    // checked against the tiles really made.
    if (index < static_cast<int>(List_Item.size())) {
        if (LoginItem* today = List_Item[static_cast<size_t>(index)].Get()) SetCurrentItem(*today);
    }
    ShowChestArea(false);
    HideAllButtons();
    // Waits until the tiles have had their turn, about 0.49 s for seven, so the buttons do not
    // appear before the award they belong to.
    Invoke("ShowBottomButton", static_cast<float>(count) * kTileShowStepSeconds, [this] { ShowBottomButton(); });
    Track(RewardStep::Opened);
}

void UILogin::Close() {
    if (GameObject* chest = m_Chest.Get()) tw::Destroy(*chest);
    m_Chest = {};
    UIWindowBase::Close();
}

void UILogin::SetCurrentItem(LoginItem& item) {
    // Moving on from a tile means its award was taken, so it is marked collected here. On the
    // first call there is no previous tile.
    if (LoginItem* previous = m_CurrentItem.Get()) {
        previous->SetCurrent(false);
        previous->SetCollected(true);
    }
    m_CurrentItem = Handle<LoginItem>(item);
    item.SetCurrent(true);
    if (item.m_Config.AwardType == EAwarType::Coin) {
        // The label gives the doubled amount, not the gain over the plain one: an award of 30
        // reads "+60".
        if (Text* label = Label_Double.Get()) label->SetText(Signed(item.m_Config.Value * 2));
    }
}

void UILogin::HideAllButtons() {
    Show(Btn_Double.component(), false);
    Show(Btn_Get.component(), false);
    Show(Btn_VideoGet.component(), false);
    Show(Btn_NoThanks.component(), false);
    Show(Btn_GetItSmall.component(), false);
}

// Starts from all buttons hidden, so no button of an earlier offer can remain. Without a current
// tile it stays that way.
void UILogin::ShowBottomButton() {
    HideAllButtons();
    const LoginItem* item = m_CurrentItem.Get();
    if (!item) return;
    // Tested first because one award has already been taken in this window: whatever the next one
    // is, it costs a video.
    if (m_GetAwardCount > 0) {
        Show(Btn_VideoGet.component(), true);
        Show(Btn_NoThanks.component(), true);
    } else if (item->m_Config.AwardType == EAwarType::Skin || item->m_Config.IsChestAward) {
        // Skins and chests have a single button and no doubling. A chest may hold coins, so this
        // branch must come before the coin branch.
        Show(Btn_Get.component(), true);
    } else if (item->m_Config.AwardType == EAwarType::Coin) {
        Show(Btn_Double.component(), true);
        Show(Btn_GetItSmall.component(), true);
    }
}

// Adds the award to the saved data, then chooses how to present it. The callers report
// m_GetTotalDiamond and m_GetSkin right after it returns, so both are filled before any animation
// has ended.
void UILogin::GetAward(bool isDouble) {
    const LoginItem* item = m_CurrentItem.Get();
    if (!item) return;
    const AwardConfig config = item->m_Config;
    // Both results describe a single award, so what an earlier call left must not leak into the
    // next report.
    m_GetTotalDiamond = 0;
    m_GetSkin.clear();
    HideAllButtons();
    // Raised before anything is presented; a video callback arriving from now on sees the new
    // count and gives nothing.
    ++m_GetAwardCount;

    // The award goes into the saved data together with the advanced cycle, in one
    // save: the chest's animation and the award show only show what is already kept.
    PlayerPrefs::SetInt(GameData::KEY_LOGIN_AWARD_INDEX, saved::ClampedSum(GameData::GetLoginAwardIndex(), 1));
    // The main menu reads whether the login award was taken before it opens this window by itself.
    PlayerPrefs::SetInt(GameData::KEY_LOGIN_AWARD_GET, 1);
    if (config.AwardType == EAwarType::Coin) {
        // A chest pays its plain value even if doubling is asked for. An award of 30 outside a
        // chest gives 30, or 60 when doubled.
        m_GetTotalDiamond = config.IsChestAward ? config.Value : config.Value * (isDouble ? 2 : 1);
        PlayerPrefs::SetInt(GameData::KEY_COIN, saved::ClampedSum(GameData::GetCoin(), m_GetTotalDiamond));
    } else if (SkinManager* skins = SkinManager::Instance) {
        // Not reported here: the award show reports the skin as it presents it.
        skins->AddSkin(ESkinLimitType::Own, config.Skin.Key, 0, ESkinUnlockTypeBM::None, 0);
    } else {
        Log::Error("UILogin: no skin manager to grant '" + config.Skin.Key + "'");
    }
    // The calls above set the index, the flag and the coins; this single save follows them all, so
    // it has to stay after the last of them.
    PlayerPrefs::Save();

    // Hidden while the award is presented. AfterAwardShow brings it back when the window goes on
    // to another tile.
    if (PlayerInfoItem* counter = m_Info.Get()) counter->gameObject().SetActive(false);
    if (config.AwardType == EAwarType::Skin) {
        m_GetSkin = config.Skin.Key;
        UIManager* manager = UIManager::Instance;
        auto* show = manager ? manager->OpenWindow<UIAwardShow>(EUIName::AwardShow,
                                                                [&config](UIAwardShow& award) {
                                                                    award.Open(config.Skin, false,
                                                                               UIAwardShow::AwardSource::LoginSkin,
                                                                               ESkinUnlockTypeBM::Login, true);
                                                                })
                             : nullptr;
        if (show) {
            // The award show may close after this window is gone, so the callback holds a handle
            // and not the bare pointer.
            show->OnCloseOpen = [handle = Handle<UILogin>(this)] {
                if (UILogin* window = handle.Get()) window->AfterAwardShow();
            };
        } else {
            // With no award show there is no closing to wait for, so the next step is taken
            // directly.
            AfterAwardShow();
        }
        return;
    }
    if (!config.IsChestAward) {
        ShowDiamondAward(m_GetTotalDiamond);
        return;
    }

    ShowChestArea(true);
    if (!m_Chest) CreateChest();
    // Stays 0 when the chest or its animation is missing; the timer below then moves on without
    // the wait, and the player still reaches the award.
    float length = 0.0f;
    if (GameObject* chest = m_Chest.Get()) {
        if (auto* animation = chest->GetComponentInChildren<Animation>()) {
            animation->Play(kChestOpenClip);
            length = animation->Length(kChestOpenClip);
        }
    }
    const int diamonds = m_GetTotalDiamond;
    // Goes on when the clip has run its length. The timer follows the unscaled clock, so a changed
    // game speed does not stretch the wait.
    Invoke(
        "OpenChest", length,
        [this, diamonds] {
            ShowChestArea(false);
            ShowDiamondAward(diamonds);
        },
        Clock::Unscaled);
}

void UILogin::ShowDiamondAward(int diamonds) {
    UIManager* manager = UIManager::Instance;
    auto* show = manager
                     ? manager->OpenWindow<UIAwardShow>(EUIName::AwardShow,
                                                        [diamonds](UIAwardShow& award) {
                                                            // AlreadySaved tells the award show that GetAward
                                                            // has put these diamonds into the saved data.
                                                            award.Open(diamonds, UIAwardShow::AwardSource::LoginDiamond,
                                                                       true, UIAwardShow::Payment::AlreadySaved);
                                                        })
                     : nullptr;
    if (!show) {
        // Saved already; without the award show the counter catches up here.
        GameData::OnCoinUpdate.Invoke(GameData::GetCoin(), std::nullopt);
        AfterAwardShow();
        return;
    }
    show->OnCloseOpen = [handle = Handle<UILogin>(this)] {
        if (UILogin* window = handle.Get()) window->AfterAwardShow();
    };
}

// The second award ends the visit and closes all windows. After the first, the tile behind the
// current one becomes the offer, which ShowBottomButton then ties to a video.
void UILogin::AfterAwardShow() {
    if (m_GetAwardCount > 1) {
        if (UIManager* manager = UIManager::Instance) manager->CloseAllWindow();
        return;
    }
    if (PlayerInfoItem* counter = m_Info.Get()) counter->gameObject().SetActive(true);
    const LoginItem* current = m_CurrentItem.Get();
    // Tiles are stored in day order, so Index + 1 is the next position. On the last of seven
    // tiles, 6 + 1 = 7 is past the end and the window closes; a missing current tile leads to the
    // same result.
    const size_t next = current ? static_cast<size_t>(current->Index) + 1 : List_Item.size();
    LoginItem* nextItem = next < List_Item.size() ? List_Item[next].Get() : nullptr;
    if (!nextItem) {
        Close();
        return;
    }
    SetCurrentItem(*nextItem);
    ShowBottomButton();
}

void UILogin::CreateChest() { m_Chest = CreateChestPreview(RI_Chest.Get(), "UILogin"); }

void UILogin::ShowChestArea(bool shown) {
    RawImage* image = RI_Chest.Get();
    if (!image) return;
    // Switches the picture's parent, so everything around the chest appears and disappears with
    // it.
    Transform* area = image->gameObject().transform().parent();
    if (area) area->gameObject().SetActive(shown);
}

// The day is the one found in Start and does not move on with the second award.
void UILogin::Track(RewardStep step, int diamonds, const std::string& skin) {
    const int value = static_cast<int>(step);
    Log::Debug("UILogin: dailyReward " + std::to_string(value) + " day " + std::to_string(m_CurrentLoginAwardIndex) +
               " diamonds " + std::to_string(diamonds) + " skin '" + skin + "'");
    OnDailyRewardTracked.Invoke(value, m_CurrentLoginAwardIndex, diamonds, skin);
}

void UILogin::ButtonEvent_Get() {
    PlayButtonFeedback();
    GetAward(false);
    // Has to follow GetAward, which fills in the two values reported here.
    Track(RewardStep::Collected, m_GetTotalDiamond, m_GetSkin);
}

void UILogin::ButtonEvent_Double() {
    PlayButtonFeedback();
    Track(RewardStep::DoubleRequested);
    AdsManager::ShowRewardAds(ERewardVideoType::LoginDouble, {}, [handle = Handle<UILogin>(this)](bool success) {
        UILogin* window = handle.Get();
        // The plain button can be used while the video is still pending. The count is then above 0
        // and the doubled award is dropped, so the day is not paid twice.
        if (!success || !window || window->m_GetAwardCount > 0) return;
        window->GetAward(true);
        window->Track(RewardStep::DoubleCollected, window->m_GetTotalDiamond, window->m_GetSkin);
    });
}

void UILogin::ButtonEvent_VideoGet() {
    PlayButtonFeedback();
    Track(RewardStep::VideoGetRequested);
    // Remembers the count at the time of asking. If it was 1 and another callback has made it 2
    // meanwhile, this video no longer matches the offer and gives nothing.
    const int collected = m_GetAwardCount;
    AdsManager::ShowRewardAds(
        ERewardVideoType::LoginVideoGet, {}, [handle = Handle<UILogin>(this), collected](bool success) {
            UILogin* window = handle.Get();
            if (!success || !window || window->m_GetAwardCount != collected) return;
            window->GetAward(false);
            window->Track(RewardStep::VideoGetCollected, window->m_GetTotalDiamond, window->m_GetSkin);
        });
}

void UILogin::ButtonEvent_NoThanks() {
    PlayButtonFeedback();
    Close();
    Track(RewardStep::Declined);
}

std::function<void()> UILogin::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UILogin> kHandlers[] = {{"ButtonEvent_Get", &UILogin::ButtonEvent_Get},
                                                           {"ButtonEvent_Double", &UILogin::ButtonEvent_Double},
                                                           {"ButtonEvent_VideoGet", &UILogin::ButtonEvent_VideoGet},
                                                           {"ButtonEvent_NoThanks", &UILogin::ButtonEvent_NoThanks}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
