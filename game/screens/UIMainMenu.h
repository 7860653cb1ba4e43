#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::game {

/// The window over the level whenever no level is being played: the level caption
/// (or the logo before the first level starts), the diamond counter and the buttons to
/// the other screens. Play starts with the first touch on the ball while it is open.
class UIMainMenu : public UIWindowBase {
    TW_COMPONENT(UIMainMenu)

public:
    /// The last menu created; empty once it is gone.
    static inline UIMainMenu* Instance = nullptr;
    /// True until the in-game panel first opens: the menu shows the logo instead of the
    /// level caption.
    static inline bool IsShowLogo = true;
    /// Where the skin button goes once the theme button has been put away.
    static constexpr float kSkinButtonX = 64.0f;
    static constexpr float kSkinButtonY = -200.0f;
    /// The level index from which the daily login and the network notice come first.
    static constexpr int kLoginFromLevelIndex = 5;
    /// Keys that open the key chest instead of the menu.
    static constexpr int kKeysForChest = 3;
    /// The caption before the level number.
    static constexpr std::string_view kLevelCaptionId = "2001";

    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<Button> Btn_Skin;
    ComponentRef<Button> Btn_Theme;
    ComponentRef<Button> Btn_GDPRWarning;
    ComponentRef<Image> Im_Logo;
    ComponentRef<Image> Im_SkinHint;
    ComponentRef<Image> Im_ThemeHint;
    ComponentRef<Text> Label_Level;
    Handle<GameObject> Root_LevelIndex;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_PlayerInfo", &UIMainMenu::Root_PlayerInfo);
        field("Btn_Skin", &UIMainMenu::Btn_Skin);
        field("Btn_Theme", &UIMainMenu::Btn_Theme);
        field("Btn_GDPRWarning", &UIMainMenu::Btn_GDPRWarning);
        field("Im_Logo", &UIMainMenu::Im_Logo);
        field("Im_SkinHint", &UIMainMenu::Im_SkinHint);
        field("Im_ThemeHint", &UIMainMenu::Im_ThemeHint);
        field("Label_Level", &UIMainMenu::Label_Level);
        field("Root_LevelIndex", &UIMainMenu::Root_LevelIndex);
    }

    ~UIMainMenu() override;

    void Awake() override;
    /// The first run: hands over to the daily login or the key chest, or shows the menu.
    void Start() override;
    void OnDestroy() override;
    /// The base close, then the cross-promotion view goes away.
    void Close() override;

    void ButtonEvent_Setting();
    void ButtonEvent_Share();
    void ButtonEvent_GameCenter();
    void ButtonEvent_Skin();
    void ButtonEvent_Theme();
    void ButtonEvent_GDPRWarming();
#ifdef TW_DEVELOPER_TOOLS
    /// Wipes every saved key; built only into developer builds.
    void ButtonEvent_GM_ClearData();
#endif

    /// Shows the consent button exactly when a consent-region player refused something.
    void CheckGDPRWarning();
    /// The skin badge: an unowned diamond skin the player can afford.
    void CheckSkinCanBuy();
    /// The theme badge: an unowned theme within the unlocked progress.
    void CheckThemeCanGet();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    void ShowMenu();
    void AddDeveloperTools();
};

}  // namespace tw::game
