#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace tw

namespace tw::game {

class CenterOnChild;
class ShowSkinControl;
class SkinItem;
class SkinPage;

/// The skin screen: pages of ball skins that snap one at a time, a turning 3D preview
/// of the selected skin, direct and random purchases with diamonds and a video for
/// free diamonds. Purchases are saved before any animation presents them.
class UISkin : public UIWindowBase {
    TW_COMPONENT(UISkin)

public:
    /// Diamonds a finished free-diamonds video gives.
    static constexpr int kVideoDiamonds = 150;
    /// The source number "getDiamond" carries for the video.
    static constexpr int kVideoDiamondSource = 5;
    /// The resource of the 3D preview.
    static constexpr std::string_view kShowSkinResource = "UI/Unit/ShopBallSkin";

    static inline UISkin* Instance = nullptr;

    /// Diamonds spent: the amount, the count, the skin's key and the new total; the
    /// tracking client sends it as "useDiamond".
    static inline tw::Event<int, int, const std::string&, int> OnUseDiamondTracked;
    /// Diamonds won by the video: the amount, the source and the new total ("getDiamond").
    static inline tw::Event<int, int, int> OnGetDiamondTracked;

    ComponentRef<SkinPage> Obj_SkinPage;
    ComponentRef<Image> Obj_PagePoint;
    ComponentRef<Image> Im_BG;
    ComponentRef<Image> Im_TopMask;
    ComponentRef<RectTransform> Root_PagePoint;
    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<ScrollRect> m_ScrollRect;
    ComponentRef<CenterOnChild> m_CenterOnChild;
    ComponentRef<Button> Btn_Using;
    ComponentRef<Button> Btn_Buy;
    ComponentRef<Button> Btn_VideoCoin;
    ComponentRef<Button> Btn_BuyRandom;
    ComponentRef<Text> Label_BtnBuy;
    ComponentRef<Text> Label_TabName;
    /// [0] the current page's dot, [1] every other dot.
    std::vector<std::string> Sp_PagePoint;
    /// The key icons, one per child of Root_Key.
    std::vector<ComponentRef<Image>> Im_Key;
    /// One bar per page kind: [0] Buy, [1] Key; filled from the two bars below.
    std::vector<Handle<GameObject>> Root_BottomType;
    ComponentRef<RectTransform> Root_Key;
    Handle<GameObject> Root_BottomBuy;
    Handle<GameObject> Root_BottomKey;
    /// Where the 3D preview is drawn.
    ComponentRef<RawImage> RI_Skin;
    std::vector<ComponentRef<SkinPage>> List_SkinPage;
    std::vector<ComponentRef<Image>> List_PagePoint;
    int m_NowPage = 0;
    ComponentRef<SkinItem> m_SelectSkinItem;
    ComponentRef<SkinItem> m_UseSkinItem;
    Handle<ShowSkinControl> m_ShowSkinControl;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Obj_SkinPage", &UISkin::Obj_SkinPage);
        field("Obj_PagePoint", &UISkin::Obj_PagePoint);
        field("Im_BG", &UISkin::Im_BG);
        field("Im_TopMask", &UISkin::Im_TopMask);
        field("Root_PagePoint", &UISkin::Root_PagePoint);
        field("Root_PlayerInfo", &UISkin::Root_PlayerInfo);
        field("m_ScrollRect", &UISkin::m_ScrollRect);
        field("m_CenterOnChild", &UISkin::m_CenterOnChild);
        field("Btn_Using", &UISkin::Btn_Using);
        field("Btn_Buy", &UISkin::Btn_Buy);
        field("Btn_VideoCoin", &UISkin::Btn_VideoCoin);
        field("Btn_BuyRandom", &UISkin::Btn_BuyRandom);
        field("Label_BtnBuy", &UISkin::Label_BtnBuy);
        field("Label_TabName", &UISkin::Label_TabName);
        field("Sp_PagePoint", &UISkin::Sp_PagePoint);
        field("Root_Key", &UISkin::Root_Key);
        field("Root_BottomBuy", &UISkin::Root_BottomBuy);
        field("Root_BottomKey", &UISkin::Root_BottomKey);
        field("RI_Skin", &UISkin::RI_Skin);
    }

    void Awake() override;
    /// The first run: the counter, the pages and dots, the starting tile and page.
    void Start() override;
    void OnDestroy() override;

    void SetSkinSelect(SkinItem& item);
    void ShowSkin(std::string_view key);
    void OnCenterEnter(GameObject& page);
    void UpdateBottomButtom();

    void ButtonEvent_Buy();
    void ButtonEvent_BuyRandom();
    void ButtonEvent_VideoCoin();
    void ButtonEvent_Close();
    tw::Routine RandomBuySkin(std::vector<SkinItem*> items, SkinItem* getItem);
    /// The base close, then the preview goes.
    void Close() override;

    SkinPage* CurrentPage() const;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void PlayUnlockEffect(SkinItem& item);
    void SetupPreviewTarget();

    Subscription m_CenterEntered;
};

}  // namespace tw::game
