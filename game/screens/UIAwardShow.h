#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/progress/SkinTypes.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::game {

struct SkinConfig;

/// The window that presents a won award, a number of diamonds or a ball skin, and
/// pays it out. It waits for a button, or closes on a tap and by itself after 5 s.
/// Diamonds are saved the moment the window opens; only the counter's animation
/// waits, so no way of closing the window (or the game) loses them.
class UIAwardShow : public UIWindowBase {
    TW_COMPONENT(UIAwardShow)

public:
    /// Where an award came from; also the source number the "getDiamond" event carries.
    enum class AwardSource {
        GameWinDiamond = 1,
        DoubleDiamond = 2,
        ChestDiamond = 3,
        TurntableDiamond = 4,
        KeyDiamond = 8,
        LoginDiamond = 9,
        TurntableSkin = 900,
        LoginSkin = 901,
        KeySkin = 902,
    };

    /// Game-time seconds from opening until the diamond counter counts the award.
    static constexpr float kPayoutDelaySeconds = 0.5f;
    /// Game-time seconds a window that closes on a tap stays open at most.
    static constexpr float kSelfCloseSeconds = 5.0f;
    /// Seconds a limited skin is granted for.
    static constexpr int kLimitedSkinSeconds = 86400;

    /// A diamond award has been counted: the diamonds, the source's number and the new
    /// total. The tracking client sends it as "getDiamond".
    static inline tw::Event<int, int, int> OnGetDiamondTracked;

    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<Button> Btn_Continue;
    ComponentRef<Button> Btn_Return;
    ComponentRef<Button> Btn_Get;
    /// Covers the whole window; a tap on it closes the window when it is active.
    ComponentRef<Button> Btn_Mask;
    /// The picture of a diamond award, by resource name.
    std::string Sp_Diamond;
    ComponentRef<Image> Im_Icon;
    ComponentRef<Text> Label_Value;
    Handle<GameObject> m_Effect;
    AwardSource NowAwardSource = AwardSource::GameWinDiamond;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_PlayerInfo", &UIAwardShow::Root_PlayerInfo);
        field("Btn_Continue", &UIAwardShow::Btn_Continue);
        field("Btn_Return", &UIAwardShow::Btn_Return);
        field("Btn_Get", &UIAwardShow::Btn_Get);
        field("Btn_Mask", &UIAwardShow::Btn_Mask);
        field("Sp_Diamond", &UIAwardShow::Sp_Diamond);
        field("Im_Icon", &UIAwardShow::Im_Icon);
        field("Label_Value", &UIAwardShow::Label_Value);
        field("m_Effect", &UIAwardShow::m_Effect);
    }

    /// The skin form: grants the skin at once (for a day when `isLimited`) and puts it on.
    void Open(const SkinConfig& config, bool isLimited, AwardSource source, ESkinUnlockTypeBM unlock, bool clickClose);
    /// Whether the diamond form saves its award or shows one its opener already saved.
    enum class Payment { SaveOnOpen, AlreadySaved };
    /// The diamond form: saves `addCoin` more diamonds before it returns (unless the
    /// opener saved them earlier); the counter counts them 0.5 s later.
    void Open(int addCoin, AwardSource source, bool clickClose, Payment payment = Payment::SaveOnOpen);
    /// The common filling: the counter, the picture, the text and the buttons the
    /// source calls for.
    void Init(const std::string& icon, const std::string& text, AwardSource source);
    /// Closing on a tap from now on; the buttons go away.
    void SetClickClose();
    /// Tells the counters about diamonds saved but not yet counted, then the base close.
    void Close() override;

    void ButtonEvent_Continue();
    void ButtonEvent_Return();
    void ButtonEvent_TurntableGet();
    /// The tap anywhere of a window that closes on a tap.
    void ButtonEvent_MaskClose();

    /// Diamonds saved by this window that the counters have not been told about yet.
    bool IsPayoutPending() const { return m_PendingCoins > 0; }

    std::function<void()> FindHandler(std::string_view name) override;

private:
    tw::Routine Payout(bool clickClose);
    tw::Routine CloseLater();
    /// Raises the coin update for the saved award, once; `startPos` is where the
    /// diamonds fly from.
    void AnnouncePayout(std::optional<Vector3> startPos);
    void CloseByButton();

    int m_PendingCoins = 0;
};

}  // namespace tw::game
