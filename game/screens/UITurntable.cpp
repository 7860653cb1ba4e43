/*
 * Runs the lucky wheel from filling its slots to presenting the award. Open builds List_Award and
 * gives entry i to slot i; Spin chooses m_AwardIndex, saves that award and starts TurnAnimation,
 * which turns the wheel to the slot, reports the result and calls ShowAward. List_Award and
 * m_AwardIndex must therefore stay unchanged between the draw and the show, or the award presented
 * would differ from the one saved. ShowAward closes this window and arranges for a fresh one to
 * follow.
 */
#include "game/screens/UITurntable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameManager.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinManager.h"
#include "game/progress/TUtility.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/TurntableItem.h"
#include "game/screens/UIAwardShow.h"
#include "game/sound/Common.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
constexpr const char* kTickSound = "Common:turntable";
constexpr const char* kWinSound = "Common:win";
constexpr std::string_view kShowContinue = "ShowButtonContinue";
constexpr std::string_view kLimitedSkinTextId = "2017";
constexpr int kDiamondKind = 1;
constexpr int kSkinKind = 2;

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

/// The awards of the wheel: one skin the player has not got, then diamonds from the
/// start of their list up to six, in shuffled order.
std::vector<AwardConfig> BuildAwards() {
    const AwardSetting& setting = AwardSetting::Instance();
    std::vector<AwardConfig> skins;
    for (const AwardConfig& award : setting.Turntable_Skin) {
        // Without a skin manager every skin counts as not owned and can be drawn for the wheel.
        const bool owned = SkinManager::Instance && SkinManager::Instance->CheckOwnSkin(award.Skin);
        if (!owned) skins.push_back(award);
    }
    std::vector<AwardConfig> awards;
    // The upper bound is exclusive, so the size itself is never drawn as an index. When every skin
    // is owned, the wheel holds diamonds only.
    if (!skins.empty()) awards.push_back(skins[Random::Range(0, static_cast<int>(skins.size()))]);
    // With a skin placed, the first five diamond awards fill up the wheel; without one, the first
    // six do. A shorter list ends the loop early and leaves slots unfilled, which is logged.
    for (size_t i = 0; awards.size() < UITurntable::kSlotCount && i < setting.Turntable_Coin.size(); ++i)
        awards.push_back(setting.Turntable_Coin[i]);
    if (awards.size() < UITurntable::kSlotCount)
        Log::Error("UITurntable: the award lists fill only " + std::to_string(awards.size()) + " slots");

    std::vector<AwardConfig> shuffled;
    for (AwardConfig& award : awards) {
        // Each award goes into a random gap of those already placed. With two placed there are
        // three gaps, so Range(0, 3) gives 0, 1 or 2, and 2 appends at the end. Without the + 1
        // the end could never be drawn and the first call would have an empty range.
        const int at = Random::Range(0, static_cast<int>(shuffled.size()) + 1);
        shuffled.insert(shuffled.begin() + at, std::move(award));
    }
    return shuffled;
}

/// The wheel's z angle in degrees.
float WheelAngle(const RectTransform* wheel) { return wheel ? wheel->transform().localEulerAngles().z : 0.0f; }

void SetWheelAngle(RectTransform* wheel, float degrees) {
    if (wheel) wheel->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, degrees});
}

void StartLevelAfterCurrent() {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        Log::Warning("UITurntable: no level controller to start the next level");
        return;
    }
    manager->StartLevel(LevelSetting::Instance().GetLevelByIndex(manager->m_CurrentLevel.Index + 1));
}
}  // namespace

UITurntable::~UITurntable() {
    if (Instance == this) Instance = nullptr;
}

void UITurntable::Awake() {
    UIWindowBase::Awake();
    Instance = this;
    m_AwardItems.clear();
    if (RectTransform* wheel = Root_Turn.Get()) {
        // The order of the children fixes the slot numbers that Spin turns into angles. A child
        // without a TurntableItem is skipped and takes no number.
        for (Transform* slot : wheel->transform().children()) {
            if (auto* item = slot->gameObject().GetComponent<TurntableItem>()) m_AwardItems.push_back(item);
        }
    }
}

void UITurntable::Close() { UIWindowBase::Close(); }

void UITurntable::Open(bool isSpin) {
    if (RectTransform* root = Root_PlayerInfo.Get()) {
        m_PlayerInfo = UIManager::CreatPlayerInfoItem(root->transform());
        if (m_PlayerInfo) m_PlayerInfo->Init();
    }
    SetShown(Btn_Continue.component(), false);
    SetShown(Btn_Return.component(), false);

    List_Award = BuildAwards();
    // The shorter list sets the limit, so too few awards leave the last slots as they were.
    for (size_t i = 0; i < m_AwardItems.size() && i < List_Award.size(); ++i) m_AwardItems[i]->Init(List_Award[i]);

    if (isSpin) {
        Spin(false);
    } else {
        // The name given here is the one Spin uses to cancel the delayed call.
        Invoke(std::string(kShowContinue), kContinueDelaySeconds, [this] { ShowButtonContinue(); });
    }
}

void UITurntable::Spin(bool onceMore) {
    if (b_IsTurOver || b_IsSpinning) return;
    // Set as the spin begins, not when it ends, so a second call is turned away at once and cannot
    // draw or save another award.
    b_IsTurOver = true;
    b_IsOnceMore = onceMore;

    // Later spins draw by weight. The first one looks for the skin instead; if the wheel has none,
    // m_AwardIndex keeps its value, which is slot 0 in a fresh window.
    if (GameData::GetTurntablePlayed()) {
        m_AwardIndex = TUtility::GetRandomAwardByWeight(List_Award);
    } else {
        const auto skin = std::find_if(List_Award.begin(), List_Award.end(),
                                       [](const AwardConfig& award) { return award.AwardType == EAwarType::Skin; });
        if (skin != List_Award.end()) m_AwardIndex = static_cast<int>(skin - List_Award.begin());
    }
    // An empty award list, or an index outside it, saves nothing; TurnAnimation makes the same
    // test before it shows anything.
    if (m_AwardIndex >= 0 && m_AwardIndex < static_cast<int>(List_Award.size())) SaveAward(List_Award[m_AwardIndex]);

    // A delayed call still pending would bring the continue buttons back while the wheel turns.
    CancelInvoke(kShowContinue);
    SetShown(Btn_Continue.component(), false);
    // The target is an absolute angle, with the full turns subtracted so that the wheel runs
    // towards negative angles. Slot 2 with 12 rounds gives 2 * 60 - 12 * 360 = -4200 degrees,
    // which is the same position as 120.
    StartRoutine(TurnAnimation(TurnDuration, m_AwardIndex * kSlotDegrees - TurnRound * 360));
}

void UITurntable::SaveAward(const AwardConfig& award) {
    if (award.AwardType == EAwarType::Skin) {
        if (SkinManager* skins = SkinManager::Instance) {
            skins->AddSkin(ESkinLimitType::Time, award.Skin.Key, UIAwardShow::kLimitedSkinSeconds,
                           ESkinUnlockTypeBM::Turntable, 0);
        } else {
            Log::Error("UITurntable: no skin manager to grant '" + award.Skin.Key + "'");
        }
        return;
    }
    // Written straight through: the counters learn of it from the award show, so the
    // wheel does not tell the result before it stops.
    saved::WriteInt(GameData::KEY_COIN, saved::ClampedSum(GameData::GetCoin(), award.Value));
}

float UITurntable::EvaluateCurve(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    // The cubic rises fast and flattens out: at half the time it gives 1 - 0.5^3 = 0.875 of the
    // rotation.
    if (m_AnimationCurve.empty()) return 1.0f - std::pow(1.0f - t, 3.0f);
    // Before the first key its value holds, just as the last key's value holds after the end.
    if (t <= m_AnimationCurve.front().x) return m_AnimationCurve.front().y;
    for (size_t i = 1; i < m_AnimationCurve.size(); ++i) {
        const Vector2& from = m_AnimationCurve[i - 1];
        const Vector2& to = m_AnimationCurve[i];
        // The first key at or beyond t closes the segment, so the keys must be in ascending x
        // order. Between (0.2, 0.5) and (0.6, 0.9), t = 0.4 gives 0.5 + 0.4 * 0.2 / 0.4 = 0.7.
        if (t <= to.x) {
            const float span = to.x - from.x;
            return span > 0.0f ? from.y + (to.y - from.y) * (t - from.x) / span : to.y;
        }
    }
    return m_AnimationCurve.back().y;
}

tw::Routine UITurntable::TurnAnimation(float duration, int targetAngle) {
    SetShown(Btn_OnceMore.component(), false);
    SetShown(Btn_Continue.component(), false);
    SetShown(Btn_Return.component(), false);
    b_IsSpinning = true;

    RectTransform* wheel = Root_Turn.Get();
    const float start = WheelAngle(wheel);
    // The target is absolute, so the wheel's present angle is taken off: from 30 degrees to -4200
    // the rotation is -4230.
    const float rotation = static_cast<float>(targetAngle) - start;
    float elapsed = 0.0f;
    float tickAngle = start;
    float previous = start;
    // A duration of zero or less skips the loop, and the wheel goes straight to its target.
    while (elapsed < duration) {
        const float offset = rotation * EvaluateCurve(duration > 0.0f ? elapsed / duration : 1.0f);
        tickAngle += std::fabs(offset - previous);
        SetWheelAngle(wheel, start + offset);
        elapsed += Time::deltaTime();
        // A SoundAngle of zero or less turns the ticking off and keeps fmod from dividing by zero.
        // A frame plays at most one tick, however far the wheel moved, and fmod keeps the rest:
        // 100 degrees at a SoundAngle of 45 leave 10.
        if (SoundAngle > 0.0f && tickAngle >= SoundAngle) {
            Common::PlaySoundEffect(kTickSound);
            tickAngle = std::fmod(tickAngle, SoundAngle);
        }
        previous = offset;
        co_await NextFrame{};
    }
    // The last frame of the loop lies short of the full time, and a curve need not end at 1, so
    // the exact angle is set here to rest on the slot.
    SetWheelAngle(wheel, static_cast<float>(targetAngle));
    b_IsSpinning = false;
    // From now on Spin draws by weight instead of looking for the skin.
    GameData::SetTurntablePlayed(1);

    co_await WaitForSeconds{kResultPauseSeconds};
    // With no valid award the routine ends here: nothing is tracked, and this window stays open.
    if (m_AwardIndex < 0 || m_AwardIndex >= static_cast<int>(List_Award.size())) co_return;
    const AwardConfig award = List_Award[m_AwardIndex];
    const bool skin = award.AwardType == EAwarType::Skin;
    const int diamonds = skin ? 0 : award.Value;
    const std::string key = skin ? award.Skin.Key : "0";
    Log::Debug("UITurntable: spinResult " + std::to_string(skin ? kSkinKind : kDiamondKind) + " " +
               std::to_string(b_IsOnceMore ? 1 : 0) + " " + std::to_string(diamonds) + " " + key);
    OnSpinResultTracked.Invoke(skin ? kSkinKind : kDiamondKind, b_IsOnceMore ? 1 : 0, diamonds, key);
    ShowAward(award);
}

void UITurntable::ShowAward(const AwardConfig& award) {
    UIManager* manager = UIManager::Instance;
    if (!manager) return;
    // What comes next is the award show's to say, not what the opener planned for this window.
    OnCloseOpen = nullptr;
    manager->CloseAllWindow();
    const bool skin = award.AwardType == EAwarType::Skin;
    UIAwardShow* show = manager->OpenWindow<UIAwardShow>(EUIName::AwardShow, [&](UIAwardShow& window) {
        if (skin) {
            // The trial was granted at the draw; the show only presents it.
            window.NowAwardSource = UIAwardShow::AwardSource::TurntableSkin;
            window.Init(award.Skin.Icon, LocalizationSetting::Instance().GetString(kLimitedSkinTextId),
                        UIAwardShow::AwardSource::TurntableSkin);
            Common::PlaySoundEffect(kWinSound);
        } else {
            // SaveAward added these diamonds at the draw, so the show is told not to pay them
            // again.
            window.Open(award.Value, UIAwardShow::AwardSource::TurntableDiamond, false,
                        UIAwardShow::Payment::AlreadySaved);
        }
    });
    // Captures nothing of this window, which is already closed when the award show ends. The new
    // window starts with its own flags, so it can spin once more.
    const auto reopen = [] {
        if (UIManager* next = UIManager::Instance) {
            next->CloseAllWindow();
            next->OpenWindow<UITurntable>(EUIName::Turntable, [](UITurntable& wheel) { wheel.Open(false); });
        }
    };
    if (show) {
        show->OnCloseOpen = reopen;
    } else {
        // If the award show did not open, the wheel comes back at once; otherwise the player would
        // be left without a window.
        reopen();
    }
}

void UITurntable::ShowButtonContinue() {
    SetShown(Btn_Continue.component(), true);
    SetShown(Btn_Return.component(), true);
}

void UITurntable::ButtonEvent_Turn() {
    PlayButtonFeedback();
    AdsManager::ShowRewardAds(ERewardVideoType::TurntableTurnMore, {},
                              [handle = Handle<UITurntable>(this)](bool success) {
                                  UITurntable* window = handle.Get();
                                  if (success && window) window->Spin(true);
                              });
}

void UITurntable::ButtonEvent_Continue() {
    PlayButtonFeedback();
    // The next level is started first, then the main menu replaces the open windows.
    StartLevelAfterCurrent();
    if (UIManager* manager = UIManager::Instance) {
        manager->CloseAllWindow();
        manager->OpenWindow(EUIName::MainMenu);
    }
}

void UITurntable::ButtonEvent_Return() { ButtonEvent_Continue(); }

std::function<void()> UITurntable::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UITurntable> kHandlers[] = {
        {"ButtonEvent_Turn", &UITurntable::ButtonEvent_Turn},
        {"ButtonEvent_Continue", &UITurntable::ButtonEvent_Continue},
        {"ButtonEvent_Return", &UITurntable::ButtonEvent_Return}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
