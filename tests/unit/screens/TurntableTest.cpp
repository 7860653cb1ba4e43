/*
 * Follows the prize wheel from the draw to the award show and back, and checks that a prize is
 * saved exactly once. The draw happens as soon as a spin starts: coins or a skin trial are granted
 * then, and the turning and the award show only present them. Tests therefore compare the balance
 * or expiry before and after the show. The wheel's turn and pauses are passed with Seconds, using
 * the window's own durations. Windows close and reopen along the way, so tests fetch the wheel and
 * the show again after each such step.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/SkinManager.h"
#include "game/progress/ThemeManager.h"
#include "game/screens/TurntableItem.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UITurntable.h"
#include "tests/unit/screens/GameOverTestScene.h"

namespace tw::game::test {
namespace {

// One report as sent by the wheel. A skin prize arrives as kind 2 with 0 diamonds and the skin's
// key; a diamond prize arrives as kind 1 with its amount and the text "0" for the skin.
struct SpinReport {
    int kind;
    // 1 for the extra spin bought with a video on the wheel itself, 0 for the first spin.
    int onceMore;
    int diamonds;
    std::string skin;
};

/// The game scene with the skin keeper, the result screen and the wheel over the
/// shipped templates, and the "spinResult" reports the wheel sends.
class Turntable : public GameOverTestScene {
protected:
    std::vector<SpinReport> spins;
    // Declared after spins, so it is destroyed before the vector its callback writes to.
    Subscription tracking = UITurntable::OnSpinResultTracked.Subscribe(
        [this](int kind, int onceMore, int diamonds, const std::string& skin) {
            spins.push_back({kind, onceMore, diamonds, skin});
        });

    Turntable() {
        GameObject& keeper = runtime.world().CreateObject("Keepers");
        keeper.AddComponent<SkinManager>();
        keeper.AddComponent<ThemeManager>();
        // A known balance, so tests can expect 500 plus the prize. The frame afterwards lets the
        // new keepers start before a window asks for them.
        GameData::SetCoin(500, std::nullopt, false);
        Frames(1);
    }

    UITurntable* OpenWheel(bool spin) {
        // Open runs through the callback while the window is being opened, so the awards are
        // already laid out and, with spin true, the prize is already drawn when this returns.
        return UIManager::Instance->OpenWindow<UITurntable>(EUIName::Turntable,
                                                            [spin](UITurntable& window) { window.Open(spin); });
    }
    static UITurntable* Wheel() { return UIManager::Instance->GetOpenWindow<UITurntable>(EUIName::Turntable); }
    static UIAwardShow* Show() { return UIManager::Instance->GetOpenWindow<UIAwardShow>(EUIName::AwardShow); }
    /// The turn, the rest under the pointer and a frame for the award show.
    void FinishSpin(const UITurntable& wheel) { Seconds(wheel.TurnDuration + UITurntable::kResultPauseSeconds + 0.2); }
    static void Own(const std::vector<AwardConfig>& awards) {
        for (const AwardConfig& award : awards)
            SkinManager::Instance->AddSkin(ESkinLimitType::Own, award.Skin.Key, 0, ESkinUnlockTypeBM::None, 0);
    }
    static void Press(UITurntable& wheel, const ComponentRef<Button>& button) {
        ASSERT_TRUE(button);
        // Finds the handler by the name stored on the button, so a wrong name in the template
        // fails here too. A failed assertion leaves only this helper; the calling test carries on.
        std::function<void()> handler = wheel.FindHandler(button->HandlerName());
        ASSERT_TRUE(handler) << button->HandlerName();
        handler();
    }
};

TEST_F(Turntable, TheFirstSpinLandsOnTheSkinAndGrantsADayAtTheDraw) {
    UITurntable* wheel = OpenWheel(true);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->m_AwardItems.size(), 6u);
    ASSERT_EQ(wheel->List_Award.size(), 6u);
    const auto skins = std::count_if(wheel->List_Award.begin(), wheel->List_Award.end(),
                                     [](const AwardConfig& award) { return award.AwardType == EAwarType::Skin; });
    EXPECT_EQ(skins, 1);
    const AwardConfig& won = wheel->List_Award[wheel->m_AwardIndex];
    ASSERT_EQ(won.AwardType, EAwarType::Skin);
    EXPECT_EQ(wheel->m_AwardItems[wheel->m_AwardIndex]->Label_Num->text(), "Skin");
    // Copied because won refers into the wheel's own list, while the key is still needed after
    // that window has closed and a new one has opened.
    const std::string key = won.Skin.Key;

    // Granted the moment it is drawn, while the wheel still turns.
    Frames(2);
    EXPECT_TRUE(wheel->b_IsSpinning);
    EXPECT_FALSE(Shown(wheel->Btn_OnceMore));
    EXPECT_FALSE(Shown(wheel->Btn_Continue));
    EXPECT_FALSE(GameData::GetTurntablePlayed()) << "an interrupted first spin lands on the skin again";
    const SkinData* trial = SkinManager::Instance->GetSkinData(key);
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->LimitType, ESkinLimitType::Time);
    // A day is 86400 seconds. The five seconds of tolerance cover the time that passes between the
    // draw and this line.
    EXPECT_NEAR(static_cast<double>(trial->Value - WallClock::UnixSeconds()), 86400.0, 5.0);
    EXPECT_EQ(GameData::GetSkinUse(), key);

    // Six slots share the circle, 60 degrees each, and the full turns run the other way. For slot
    // 2 and five turns the target is 120 - 1800 = -1680 degrees.
    const float target = static_cast<float>(wheel->m_AwardIndex * 60 - wheel->TurnRound * 360);
    Seconds(wheel->TurnDuration + 0.1);
    EXPECT_FALSE(wheel->b_IsSpinning);
    // The angle read back may differ from the target by whole turns. The remainder folds the
    // difference into -180 to 180, so 120 against -1680 gives 1800, which folds to 0.
    EXPECT_NEAR(std::remainder(wheel->Root_Turn->transform().localEulerAngles().z - target, 360.0f), 0.0f, 0.5f);
    EXPECT_TRUE(GameData::GetTurntablePlayed());
    // The won slot rests straight above the hub, under the pointer.
    const auto* slot = wheel->m_AwardItems[wheel->m_AwardIndex]->gameObject().GetComponent<RectTransform>();
    // Applying each transform to its own origin puts the hub and the slot in the same canvas
    // space, where they can be compared although the slot turns with the wheel.
    const Vector2 centre = wheel->Root_Turn->localToCanvas().Apply(Vector2{0.0f});
    const Vector2 rest = slot->localToCanvas().Apply(Vector2{0.0f});
    EXPECT_NEAR(rest.x, centre.x, 1.0f);
    EXPECT_GT(rest.y, centre.y + 100.0f);

    Seconds(UITurntable::kResultPauseSeconds + 0.1);
    UIAwardShow* show = Show();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->NowAwardSource, UIAwardShow::AwardSource::TurntableSkin);
    EXPECT_TRUE(Shown(show->Btn_Get));
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].kind, 2);
    EXPECT_EQ(spins[0].onceMore, 0);
    EXPECT_EQ(spins[0].diamonds, 0);
    EXPECT_EQ(spins[0].skin, key);

    // The show only presents the trial: it is not granted a second day.
    const std::int64_t expiry = SkinManager::Instance->GetSkinData(key)->Value;
    show->ButtonEvent_TurntableGet();
    Frames(2);
    EXPECT_EQ(SkinManager::Instance->GetSkinData(key)->Value, expiry);
    UITurntable* again = Wheel();
    ASSERT_NE(again, nullptr);
    // Fetched anew after the show. This wheel has not been turned yet, and its awards were drawn
    // up with the trial skin already held.
    EXPECT_FALSE(again->b_IsTurOver);
    EXPECT_TRUE(std::none_of(again->List_Award.begin(), again->List_Award.end(), [&](const AwardConfig& award) {
        return award.Skin.Key == key;
    })) << "a skin on trial is not offered again";
}

TEST_F(Turntable, DiamondsAreSavedAtTheDrawAndNeverTwice) {
    // Marks the first spin as used, since that one always lands on a skin. With every wheel skin
    // owned as well, only diamonds are left to win.
    GameData::SetTurntablePlayed(1);
    Own(AwardSetting::Instance().Turntable_Skin);
    UITurntable* wheel = OpenWheel(true);
    ASSERT_NE(wheel, nullptr);

    // Every skin owned: the first six diamond awards, shuffled.
    std::vector<int> shown;
    for (const AwardConfig& award : wheel->List_Award) shown.push_back(award.Value);
    std::vector<int> firstSix;
    for (int i = 0; i < 6; ++i) firstSix.push_back(AwardSetting::Instance().Turntable_Coin[i].Value);
    // Both lists are sorted because the wheel shuffles its awards; only the set of amounts is
    // being compared.
    std::sort(shown.begin(), shown.end());
    std::sort(firstSix.begin(), firstSix.end());
    EXPECT_EQ(shown, firstSix);

    const int won = wheel->List_Award[wheel->m_AwardIndex].Value;
    EXPECT_EQ(wheel->m_AwardItems[wheel->m_AwardIndex]->Label_Num->text(), std::to_string(won));
    EXPECT_EQ(GameData::GetCoin(), 500 + won) << "saved before the wheel turns";

    FinishSpin(*wheel);
    UIAwardShow* show = Show();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->NowAwardSource, UIAwardShow::AwardSource::TurntableDiamond);
    Seconds(1.0);
    show->ButtonEvent_TurntableGet();
    Frames(2);
    // The balance is the same as right after the draw, so neither the show nor its button paid the
    // prize again.
    EXPECT_EQ(GameData::GetCoin(), 500 + won);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].kind, 1);
    EXPECT_EQ(spins[0].diamonds, won);
    EXPECT_EQ(spins[0].skin, "0");
}

TEST_F(Turntable, OneMoreSpinTakesAVideoAndSpinsOnce) {
    GameData::SetTurntablePlayed(1);
    platform.rewardVideoReady = true;
    UITurntable* wheel = OpenWheel(false);
    ASSERT_NE(wheel, nullptr);
    Frames(1);
    EXPECT_TRUE(Shown(wheel->Btn_OnceMore));
    EXPECT_FALSE(Shown(wheel->Btn_Continue));
    // The way to go on without a video appears only after a delay, so it is checked both before
    // and after that time.
    Seconds(UITurntable::kContinueDelaySeconds + 0.1);
    EXPECT_TRUE(Shown(wheel->Btn_Continue));
    EXPECT_TRUE(Shown(wheel->Btn_Return));

    // A video closed before its end leaves the window as it was.
    Press(*wheel, wheel->Btn_OnceMore);
    Frames(1);
    // The video starts properly but closes with false and without an earned reward, so no spin and
    // no coins may follow.
    platform.RaiseRewardVideoStarted("TurntableTurnMore", true);
    platform.RaiseRewardVideoClosed("TurntableTurnMore", false);
    Frames(1);
    EXPECT_FALSE(wheel->b_IsTurOver);
    EXPECT_TRUE(Shown(wheel->Btn_OnceMore));
    EXPECT_EQ(GameData::GetCoin(), 500);

    Press(*wheel, wheel->Btn_OnceMore);
    WatchVideo("TurntableTurnMore");
    Frames(1);
    ASSERT_TRUE(wheel->b_IsSpinning);
    EXPECT_TRUE(wheel->b_IsOnceMore);
    EXPECT_FALSE(Shown(wheel->Btn_OnceMore));
    EXPECT_FALSE(Shown(wheel->Btn_Continue));
    EXPECT_FALSE(Shown(wheel->Btn_Return));
    // Taken after the draw, so a diamond prize is already included. Any change from here on could
    // only come from the second Spin call.
    const int coins = GameData::GetCoin();
    const int drawn = wheel->m_AwardIndex;

    // Another spin while this one runs changes nothing.
    wheel->Spin(true);
    EXPECT_EQ(wheel->m_AwardIndex, drawn);
    EXPECT_EQ(GameData::GetCoin(), coins);

    FinishSpin(*wheel);
    // A single report also shows that the ignored call did not queue another spin.
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].onceMore, 1);
    EXPECT_NE(Show(), nullptr);
}

TEST_F(Turntable, FromTheResultScreenVideoToTheNextLevel) {
    platform.rewardVideoReady = true;
    // Chooses the wheel for the next result screen, which would otherwise be free to offer
    // something else.
    UIGameOver::NextWinType = UIGameOver::WinType::Turntable;
    UIGameOver* result = Win(3);
    ASSERT_TRUE(result && Shown(result->Btn_Turntable));
    Click(*result, result->Btn_Turntable);
    WatchVideo("OverTurntable");
    Frames(1);

    UITurntable* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->b_IsSpinning) << "bought with the result screen's video, it turns at once";
    // This spin was paid for on the result screen, so it counts as an ordinary one and not as the
    // wheel's extra spin.
    EXPECT_FALSE(wheel->b_IsOnceMore);
    FinishSpin(*wheel);
    Frames(2);
    UIAwardShow* show = Show();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(UIManager::Instance->GetOpenWindow(EUIName::MainMenu), nullptr) << "the award show stands alone";
    show->ButtonEvent_TurntableGet();
    Frames(2);

    // The award show leads back to a wheel that is open but at rest, so the pointer from before
    // the show is replaced.
    wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->b_IsSpinning) << "reopened without a spin";
    Seconds(UITurntable::kContinueDelaySeconds + 0.1);
    Press(*wheel, wheel->Btn_Continue);
    Frames(2);
    EXPECT_EQ(Wheel(), nullptr);
    EXPECT_NE(UIManager::Instance->GetOpenWindow(EUIName::MainMenu), nullptr);
    // Level 3 was won, so leaving the wheel must show the menu with level 4 as the current one.
    EXPECT_EQ(manager->m_CurrentLevel.Index, 4);
}

}  // namespace
}  // namespace tw::game::test
