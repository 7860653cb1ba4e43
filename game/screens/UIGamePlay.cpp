/*
 * Runs the panel shown during a level, from the first touch on the menu to the level's result.
 * Opening subscribes to the game manager's start and over events; the start fills in the caption
 * and keys, and the over event saves progress on a win, then swaps the panel for the result
 * window. b_IsLevelInit ties these together: it lets one start through, runs the play clock, and
 * has to be cleared before another start can be taken up. Return, replay and skip each record a
 * level end before they ask the manager for a level, because the record reads the manager's
 * current level.
 */
#include "game/screens/UIGamePlay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/TrackingSeam.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinManager.h"
#include "game/progress/TUtility.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/sound/Common.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {

constexpr std::string_view kButtonSound = "Common:button";

void PressFeedback() {
    Common::PlaySoundEffect(kButtonSound);
    TUtility::Vibrate(1);
}

void SetShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

// std::to_string writes six decimals, so 12.500000 becomes "12.5". The decimal point stops the
// trimming, which keeps the zero of 10.000000: it shrinks to "10." and then to "10".
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void ReportLevelStart(int origin) {
    // Without a skin manager the skin counts as not limited. The record holds the opposite flag:
    // "0" for a limited skin, "1" otherwise.
    const bool limited = SkinManager::Instance && SkinManager::Instance->CheckUseSkinIsLimited();
    TrackingSeam::Track("levelStart",
                        {std::to_string(origin), GameData::GetSkinUse(), limited ? "0" : "1", GameData::GetThemeUse()});
}

UIGamePlay::~UIGamePlay() {
    // A newer panel may already have taken Instance, since a closed one lives on until the end of
    // the frame; its pointer must survive this destructor.
    if (Instance == this) Instance = nullptr;
}

void UIGamePlay::Awake() {
    UIWindowBase::Awake();
    Instance = this;
    UIMainMenu::IsShowLogo = false;
    Im_Key.clear();
    if (GameObject* keys = Root_Key.Get()) {
        for (Transform* slot : keys->transform().children()) {
            // Children without an Image are skipped, so an index in Im_Key counts images, not
            // children.
            if (Image* image = slot->gameObject().GetComponent<Image>()) Im_Key.emplace_back(image);
        }
    }
}

void UIGamePlay::Update() {
    if (b_IsLevelInit && !b_IsPlayAds) m_PlayTime += static_cast<float>(Time::deltaTime());
}

void UIGamePlay::Open(bool doStartInit) {
    if (RectTransform* root = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(root->transform())) counter->Init();
    }
    SetShown(Btn_Skip.Get(), false);
    if (GameManager* manager = GameManager::Instance) {
        // Both subscriptions must exist before DoStartInit, which raises the level's start;
        // subscribed later, the panel would miss it and keep its caption, keys and clock unset.
        m_LevelStarted = manager->OnLevelStart.Subscribe([this](GameObject& level) { OnLevelStart(level); });
        m_LevelOver = manager->OnLevelOver.Subscribe([this](bool success) { OnLevelOver(success); });
        if (doStartInit) manager->DoStartInit();
    }
    Invoke("ShowSkip", kShowSkipDelay, [this] { ShowSkip(); });
}

void UIGamePlay::Close() {
    // The callbacks capture this panel, so they end here rather than with the object, which
    // outlives the close by the rest of the frame.
    m_LevelStarted.End();
    m_LevelOver.End();
    UIWindowBase::Close();
}

// The saved level is read when the delay ends, not at opening: 4 keeps the button hidden, 5 shows
// it.
void UIGamePlay::ShowSkip() { SetShown(Btn_Skip.Get(), GameData::GetLevelIndex() > kLastLevelWithoutSkip); }

void UIGamePlay::ActiveReplayButton(bool active) { SetShown(Btn_Replay.Get(), active); }

void UIGamePlay::OnLevelStart(GameObject&) {
    // A repeated start must not count another play of the level or refresh the keys.
    if (b_IsLevelInit) return;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    b_IsLevelInit = true;
    ActiveReplayButton(false);
    if (GameObject* hidden = Root_LevelIndex.Get()) hidden->SetActive(false);
    if (GameObject* keys = Root_Key.Get()) keys->SetActive(true);
    // With 2 keys the first two icons show and the third hides; 5 keys are capped to 3.
    const int owned = std::min(GameData::GetOwnKey(), kKeySlots);
    for (size_t i = 0; i < Im_Key.size(); ++i) SetShown(Im_Key[i].Get(), static_cast<int>(i) < owned);
    const int index = manager->m_CurrentLevel.Index;
    if (Text* title = Label_Title.Get()) {
        title->SetText(LocalizationSetting::Instance().GetString("2001") + " " + std::to_string(index + 1));
    }
    GameData::AddBMBackgroundPlay(false);
    if (LevelDataManager::Instance) LevelDataManager::Instance->AddPlayTimes(index);
}

void UIGamePlay::OnLevelOver(bool success) {
    b_IsLevelInit = false;
    if (success) {
        GameData::AddTotalPlayTimes();
        // Progress is saved before the result window opens, so that window already works with the
        // updated data.
        SetCurrentLevelIndexToData();
    }
    // Closing unsubscribes the panel, so later results of the same level go unheard.
    // The panel itself stays until the end of the frame, long enough for its record.
    if (UIManager* windows = UIManager::Instance) {
        windows->CloseAllWindow();
        windows->OpenWindow<UIGameOver>(EUIName::GameOver, [success](UIGameOver& result) { result.Open(success); });
    }
    ReportLevelEnd(success ? 1 : 0, success);
}

void UIGamePlay::SetCurrentLevelIndexToData() {
    if (GameManager* manager = GameManager::Instance)
        LevelProgress::SetCurrentLevelIndexToData(manager->m_CurrentLevel);
}

void UIGamePlay::ReportLevelEnd(int resultCode, bool success) const {
    const GameManager* manager = GameManager::Instance;
    const int index = manager ? manager->m_CurrentLevel.Index : 0;
    const LevelDataManager* records = LevelDataManager::Instance;
    // A win counts as fully pushed down; any other end takes the manager's ratio, or 0 without a
    // manager. Diamonds and the key are likewise reported for a win alone.
    const float pushed = success ? 1.0f : (manager ? manager->GetPushDownRatio() : 0.0f);
    const int diamonds = success && manager ? manager->CurrentDiamond() : 0;
    const bool withKey = success && manager && manager->CurrentKey() > 0;
    TrackingSeam::Track("levelEnd", {Number(m_PlayTime), std::to_string(resultCode), Number(pushed),
                                     std::to_string(records ? records->GetTotalTimes(index) : 0),
                                     std::to_string(records ? records->GetFirstClearTimes(index) : 0),
                                     std::to_string(diamonds), withKey ? "1" : "0"});
}

void UIGamePlay::ButtonEvent_Return() {
    ReportLevelEnd(4, false);
    if (GameManager* manager = GameManager::Instance) {
        // A copy is passed because StartLevel works on the manager that owns m_CurrentLevel.
        const LevelConfig current = manager->m_CurrentLevel;
        manager->StartLevel(current, ELevelMove::Jump);
    }
    if (UIManager* windows = UIManager::Instance) {
        windows->CloseAllWindow();
        windows->OpenWindow(EUIName::MainMenu);
    }
    AdsManager::ShowInsertAds(EInserType::InGameReturn);
    PressFeedback();
}

void UIGamePlay::ButtonEvent_Replay() {
    // Cleared before StartLevel so that the replayed level's start passes the guard in
    // OnLevelStart.
    b_IsLevelInit = false;
    ReportLevelEnd(2, false);
    AdsManager::ShowInsertAds(EInserType::GameReplay);
    if (GameManager* manager = GameManager::Instance) {
        const LevelConfig current = manager->m_CurrentLevel;
        manager->StartLevel(current, ELevelMove::Jump);
    }
    ReportLevelStart(4);
    PressFeedback();
}

void UIGamePlay::ButtonEvent_Skip() {
    PressFeedback();
    AdsManager::ShowRewardAds(
        ERewardVideoType::InGameSkip,
        [this] {
            b_IsPlayAds = true;
            // Zero time scale freezes the level behind the video; OnSkipVideoClosed has to restore
            // it on every outcome.
            Time::SetTimeScale(0.0f);
        },
        [this](bool watched) { OnSkipVideoClosed(watched); });
}

void UIGamePlay::OnSkipVideoClosed(bool watched) {
    // Time resumes before the watched check, so a video broken off returns the player to the same
    // level with the clock running.
    Time::SetTimeScale(1.0f);
    b_IsPlayAds = false;
    if (!watched) return;
    b_IsLevelInit = false;
    // Saved while m_CurrentLevel is still the skipped level. Progress advances as after a win, yet
    // the end is recorded as code 3 without success, hence with no diamonds or key.
    SetCurrentLevelIndexToData();
    ReportLevelEnd(3, false);
    if (GameManager* manager = GameManager::Instance) {
        const LevelConfig next = LevelSetting::Instance().GetLevelByIndex(manager->m_CurrentLevel.Index + 1);
        manager->StartLevel(next);
    }
    if (UIManager* windows = UIManager::Instance) {
        windows->CloseAllWindow();
        windows->OpenWindow(EUIName::MainMenu);
    }
}

void UIGamePlay::ButtonEvent_GM_LEVEL() {
    // Lets the next level's start through; unlike a skip, this saves no progress and records no
    // level end.
    b_IsLevelInit = false;
    if (GameManager* manager = GameManager::Instance) {
        const LevelConfig next = LevelSetting::Instance().GetLevelByIndex(manager->m_CurrentLevel.Index + 1);
        manager->StartLevel(next);
    }
}

bool UIGamePlay::StartFromMenu() {
    UIManager* windows = UIManager::Instance;
    if (!windows || !windows->GetOpenWindow(EUIName::MainMenu)) return false;
    ReportLevelStart(1);
    // Closing comes first, as it would otherwise take the new panel with it.
    windows->CloseAllWindow();
    windows->OpenWindow<UIGamePlay>(EUIName::GamePlay, [](UIGamePlay& panel) { panel.Open(true); });
    return true;
}

std::function<void()> UIGamePlay::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIGamePlay> kHandlers[] = {
        {"ButtonEvent_Return", &UIGamePlay::ButtonEvent_Return},
        {"ButtonEvent_Replay", &UIGamePlay::ButtonEvent_Replay},
        {"ButtonEvent_Skip", &UIGamePlay::ButtonEvent_Skip},
        {"ButtonEvent_GM_LEVEL", &UIGamePlay::ButtonEvent_GM_LEVEL}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
