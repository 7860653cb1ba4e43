#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/screens/UIAwardShow.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::game {

class PlayerInfoItem;

/// The window shown when a level ends, won or lost: the payout, the keys and one
/// rewarded-video offer on a win, continue or retry.
class UIGameOver : public UIWindowBase {
    TW_COMPONENT(UIGameOver)

public:
    /// The extra a win offers through a rewarded video.
    enum class WinType { MoreDiamond = 0, OpenChest = 1, Turntable = 2 };

    /// The offer of the next win that qualifies for the rotation; not saved, so every
    /// start of the game begins with the chest.
    static inline WinType NextWinType = WinType::OpenChest;

    /// Above this many diamonds (or on a bonus level) the offer is more diamonds.
    static constexpr int kRotationDiamondLimit = 27;
    static constexpr int kMoreDiamondFactor = 10;
    static constexpr int kBonusDiamondFactor = 5;
    static constexpr int kChestDiamonds = 300;
    /// Game-time seconds before the counter shows the won diamonds arriving.
    static constexpr float kPayoutShowSeconds = 0.5f;
    /// Game-time seconds before the new keys light up.
    static constexpr float kKeyShowSeconds = 1.5f;
    /// Game-time seconds before the continue button shows after a win.
    static constexpr float kWinContinueSeconds = 3.0f;
    /// The levels (0-based) that ask for a rating and for notifications, once each.
    static constexpr int kRateLevelIndex = 3;
    static constexpr int kNotificationLevelIndex = 1;
    /// "LevelIndex" above this shows the skip button.
    static constexpr int kSkipFromLevelIndex = 4;
    static constexpr std::string_view KEY_FIRST_RATE_SHOW = "first_rate_show";
    static constexpr std::string_view KEY_HAS_REGISTER_NOTIFICATION = "hasRegisterNotification";
    static constexpr std::string_view kChestOpenClip = "Chest_Open";
    static constexpr std::string_view kKeyEffect = "yaoshi_ui";

    tw::Handle<tw::GameObject> Root_Win;
    tw::Handle<tw::GameObject> Root_Lose;
    tw::Handle<tw::GameObject> Root_Top;
    tw::Handle<tw::GameObject> Root_Bottom;
    /// The key slots, one icon child each, in order.
    tw::Handle<tw::GameObject> Root_Key;
    tw::Handle<tw::GameObject> Root_Theme;
    /// The row that shows the level's diamonds; hidden after a loss.
    tw::Handle<tw::GameObject> Root_GetDiamond;
    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<Button> Btn_ContinueWin;
    ComponentRef<Button> Btn_ContinueLose;
    ComponentRef<Button> Btn_MoreDiamond;
    ComponentRef<Button> Btn_MoreDiamond_Bonus;
    ComponentRef<Button> Btn_OpenChest;
    ComponentRef<Button> Btn_Turntable;
    ComponentRef<Button> Btn_Skip;
    ComponentRef<RawImage> RI_Chest;
    ComponentRef<Text> Label_WinTitle;
    ComponentRef<Text> Label_Level;
    ComponentRef<Text> Label_GetDiamond;
    ComponentRef<Text> Label_MoreDiamond;
    ComponentRef<Text> Label_MoreDiamond_Bonus;
    /// The continue button's caption: next level after a win, retry after a loss.
    ComponentRef<Text> Label_Continue;
    tw::Handle<tw::GameObject> m_EffectWin;
    /// One icon per key slot, from Root_Key's children when the window opens.
    std::vector<ComponentRef<Image>> Im_Key;

    bool b_IsWin = false;
    tw::Handle<tw::GameObject> m_Chest;
    int m_PreOwnKey = 0;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_Win", &UIGameOver::Root_Win);
        field("Root_Lose", &UIGameOver::Root_Lose);
        field("Root_Top", &UIGameOver::Root_Top);
        field("Root_Bottom", &UIGameOver::Root_Bottom);
        field("Root_Key", &UIGameOver::Root_Key);
        field("Root_Theme", &UIGameOver::Root_Theme);
        field("Root_GetDiamond", &UIGameOver::Root_GetDiamond);
        field("Root_PlayerInfo", &UIGameOver::Root_PlayerInfo);
        field("Btn_ContinueWin", &UIGameOver::Btn_ContinueWin);
        field("Btn_ContinueLose", &UIGameOver::Btn_ContinueLose);
        field("Btn_MoreDiamond", &UIGameOver::Btn_MoreDiamond);
        field("Btn_MoreDiamond_Bonus", &UIGameOver::Btn_MoreDiamond_Bonus);
        field("Btn_OpenChest", &UIGameOver::Btn_OpenChest);
        field("Btn_Turntable", &UIGameOver::Btn_Turntable);
        field("Btn_Skip", &UIGameOver::Btn_Skip);
        field("RI_Chest", &UIGameOver::RI_Chest);
        field("Label_WinTitle", &UIGameOver::Label_WinTitle);
        field("Label_Level", &UIGameOver::Label_Level);
        field("Label_GetDiamond", &UIGameOver::Label_GetDiamond);
        field("Label_MoreDiamond", &UIGameOver::Label_MoreDiamond);
        field("Label_MoreDiamond_Bonus", &UIGameOver::Label_MoreDiamond_Bonus);
        field("Label_Continue", &UIGameOver::Label_Continue);
        field("m_EffectWin", &UIGameOver::m_EffectWin);
    }

    /// Fills and shows the window; called from the opener's open action. A win's
    /// diamonds and keys are saved before this returns; only their display waits.
    void Open(bool win);
    /// Destroys the chest model, then closes as every window does.
    void Close() override;

    /// Moves the rotation on from `nowType`: chest, turntable, chest again.
    static void UpdataCurrentWinType(WinType nowType);
    /// The store page the rating prompt and the rate button lead to.
    static std::string StorePageAddress();

    void ButtonEvent_Continue();
    void ButtonEvent_Return();
    void ButtonEvent_Skip();
    void ButtonEvent_MoreDiamond();
    void ButtonEvent_MoreDiamond_Bonus();
    void ButtonEvent_OpenChest();
    void ButtonEvent_Turntable();
    void ButtonEvent_Rate();
    void ButtonEvent_Share();
    void ButtonEvent_Rank();
    /// The chest offer's second half, once the chest's opening clip has played.
    void OpenChest();

    /// The offer this window shows; MoreDiamond also on a loss, where none shows.
    WinType ShownOffer() const { return m_ShownOffer; }
    /// The diamond counter at the top of the window.
    PlayerInfoItem* Counter() const;

    std::function<void()> FindHandler(std::string_view name) override;

private:
    void ShowOffer(int diamonds, bool bonusLevel);
    void CreateChest();
    void AskOncePerInstallation(int levelIndex);
    void PayDiamonds(int diamonds);
    void ShowPayout();
    void ShowNewKeys();
    void MoreDiamond(int factor);
    /// Every window closes and the award show opens with `diamonds` from `source`, not
    /// closing by itself; the next level and the menu follow.
    void ShowAward(int diamonds, UIAwardShow::AwardSource source, UIAwardShow::Payment payment);
    tw::Routine ShowContinue();

    WinType m_ShownOffer = WinType::MoreDiamond;
    int m_CoinBeforePayout = 0;
    /// The won diamonds are saved once per window, whatever taps follow.
    bool m_DiamondsPaid = false;
    /// A rewarded video's reward is taken once per window.
    bool m_RewardTaken = false;
    Handle<PlayerInfoItem> m_Counter;
};

}  // namespace tw::game
