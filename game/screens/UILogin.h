#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::game {

class LoginItem;
class PlayerInfoItem;

/// The daily login window: the cycle of login awards, today's award once a day (plain
/// or doubled by a video) and then, for another video, the next day's in advance.
/// A collected award is saved together with the advanced cycle before anything is
/// shown, so no animation or closed game can lose one or pay one twice.
class UILogin : public UIWindowBase {
    TW_COMPONENT(UILogin)

public:
    /// Seconds between one tile appearing and the next.
    static constexpr float kTileShowStepSeconds = 0.07f;
    static constexpr std::string_view kChestOpenClip = "Chest_Open";

    /// The "dailyReward" values of the first parameter.
    enum class RewardStep {
        Opened = 0,
        Collected = 1,
        DoubleRequested = 2,
        VideoGetRequested = 3,
        Declined = 4,
        DoubleCollected = 5,
        VideoGetCollected = 6,
    };
    /// "dailyReward": the step, the day (from 1), the diamonds and the skin key.
    static inline tw::Event<int, int, int, const std::string&> OnDailyRewardTracked;

    /// The tile template, by resource name; its root holds a LoginItem.
    std::string Obj_Item;
    ComponentRef<Image> Im_BG;
    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<RectTransform> Root_Grid;
    ComponentRef<Text> Label_Day;
    ComponentRef<Text> Label_Double;
    ComponentRef<Button> Btn_Double;
    ComponentRef<Button> Btn_Get;
    ComponentRef<Button> Btn_VideoGet;
    ComponentRef<Button> Btn_NoThanks;
    ComponentRef<Button> Btn_GetItSmall;
    /// The chest model's picture; its parent shows only while the chest opens.
    ComponentRef<RawImage> RI_Chest;

    std::vector<Handle<LoginItem>> List_Item;
    Handle<LoginItem> m_CurrentItem;
    Handle<PlayerInfoItem> m_Info;
    Handle<GameObject> m_Chest;
    int m_GetAwardCount = 0;
    int m_CurrentLoginAwardIndex = 0;
    int m_GetTotalDiamond = 0;
    std::string m_GetSkin;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Obj_Item", &UILogin::Obj_Item);
        field("Im_BG", &UILogin::Im_BG);
        field("Root_PlayerInfo", &UILogin::Root_PlayerInfo);
        field("Root_Grid", &UILogin::Root_Grid);
        field("Label_Day", &UILogin::Label_Day);
        field("Label_Double", &UILogin::Label_Double);
        field("Btn_Double", &UILogin::Btn_Double);
        field("Btn_Get", &UILogin::Btn_Get);
        field("Btn_VideoGet", &UILogin::Btn_VideoGet);
        field("Btn_NoThanks", &UILogin::Btn_NoThanks);
        field("Btn_GetItSmall", &UILogin::Btn_GetItSmall);
        field("RI_Chest", &UILogin::RI_Chest);
    }

    void Start() override;
    /// Destroys the chest model, then closes as every window does.
    void Close() override;

    /// Makes `item` the tile on offer.
    void SetCurrentItem(LoginItem& item);
    /// Shows the bottom buttons the offer calls for and hides the others.
    void ShowBottomButton();
    /// Collects the award on offer: saved at once, then shown.
    void GetAward(bool isDouble);

    void ButtonEvent_Get();
    void ButtonEvent_Double();
    void ButtonEvent_VideoGet();
    void ButtonEvent_NoThanks();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    void HideAllButtons();
    void CreateChest();
    void ShowChestArea(bool shown);
    /// Opens the award show over this window; when it closes the offer moves on.
    void ShowDiamondAward(int diamonds);
    void AfterAwardShow();
    void Track(RewardStep step, int diamonds = 0, const std::string& skin = {});
};

}  // namespace tw::game
