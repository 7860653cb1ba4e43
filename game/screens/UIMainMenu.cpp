/*
 * Decides what the player meets on reaching the menu and keeps its hints current. Start may hand
 * over to the login window or the key chest, in that order of preference, and calls ShowMenu when
 * neither applies. ShowMenu sets up the counter, captions, hints and cross promotion, which Close
 * takes down again. The hints are worked out afresh from saved progress and the managers'
 * ownership data. Button methods mostly open another window that leads back here, and FindHandler
 * makes them reachable by name.
 */
#include "game/screens/UIMainMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinConfig.h"
#include "game/progress/SkinManager.h"
#include "game/progress/SkinSetting.h"
#include "game/progress/ThemeConfig.h"
#include "game/progress/ThemeManager.h"
#include "game/progress/ThemeSetting.h"
#include "game/screens/ScreenHandOver.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"
#include "game/ui/WindowSeams.h"

namespace tw::game {

namespace {
/// The developer controls, instantiated over the menu only in developer builds.
[[maybe_unused]] constexpr const char* kDeveloperToolsTemplate = "UI/Unit/MenuDeveloperTools";
/// The consent window's confirmation page, which names what is off.
constexpr int kConsentWarningPage = 3;

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

/// The number the player sees for the level the controller holds; the furthest
/// unlocked one before any level has been built.
int ShownLevelNumber() {
    const GameManager* manager = GameManager::Instance;
    // Indices count from 0 and the player counts from 1, so index 4 is shown as level 5.
    const int index = manager && manager->HasLevel() ? manager->m_CurrentLevel.Index : GameData::GetLevelIndex();
    return index + 1;
}
}  // namespace

UIMainMenu::~UIMainMenu() {
    // Clears the pointer just as OnDestroy does, so it cannot dangle whichever way the object
    // ends. A newer menu that has taken over Instance is left alone.
    if (Instance == this) Instance = nullptr;
}

void UIMainMenu::Awake() {
    UIWindowBase::Awake();
    // Set in Awake rather than Start, so the menu can be found through Instance even when Start
    // hands over to another window.
    Instance = this;
}

void UIMainMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIMainMenu::Start() {
    UIManager* manager = UIManager::Instance;
    // The consent warning is not evaluated while the GDPRTips window is open.
    if (!manager || !manager->GetOpenWindow(EUIName::GDPRTips)) CheckGDPRWarning();

    const int levelIndex = GameData::GetLevelIndex();
    // A hand-over to a window that is not built yet would leave an empty screen, so
    // the menu shows instead.
    if (levelIndex >= kLoginFromLevelIndex && !GameData::GetLoginAwardGet() && IsWindowAuthored(EUIName::Login)) {
        // Checked before the key chest, so a player due both gets the login window first.
        // Returning here skips ShowMenu, and no counter or cross promotion is set up behind the
        // other window.
        OpenReturningToMenu(EUIName::Login);
        return;
    }
    // Exactly kKeysForChest keys are enough. With fewer keys, or without an authored window, the
    // menu itself shows.
    if (GameData::GetOwnKey() >= kKeysForChest && IsWindowAuthored(EUIName::Key)) {
        OpenReturningToMenu(EUIName::Key);
        return;
    }
    ShowMenu();
}

void UIMainMenu::ShowMenu() {
    // The theme button is put away and the skin button moved to a fixed place, whatever the layout
    // says.
    SetShown(Btn_Theme.component(), false);
    if (Button* skin = Btn_Skin.Get()) {
        if (auto* rect = skin->gameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition(Vector2{kSkinButtonX, kSkinButtonY});
    }

    UIManager* manager = UIManager::Instance;
    // The network is asked about only from the level at which login awards begin; earlier levels
    // get no warning.
    if (manager && GameData::GetLevelIndex() >= kLoginFromLevelIndex && !QXUtils::IsNetworkAvailable()) {
        if (IsWindowAuthored(EUIName::NetWarning))
            manager->OpenWindow(EUIName::NetWarning);
        else
            Log::Warning("Screens: the NetWarning window is not part of this build yet");
    }

    if (RectTransform* root = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(root->transform())) counter->Init();
    }
    // Runs before CheckSkinCanBuy, which reads skin ownership from the same manager.
    if (SkinManager::Instance) SkinManager::Instance->CheckLimitSkin();
    CheckSkinCanBuy();
    CheckThemeCanGet();
    UIManager::ShowCrossAds();

    if (Text* label = Label_Level.Get()) {
        label->SetText(LocalizationSetting::Instance().GetString(kLevelCaptionId) + " " +
                       std::to_string(ShownLevelNumber()));
    }
    // Logo and level caption exclude each other: IsShowLogo shows the first and hides the second,
    // or the reverse.
    SetShown(Im_Logo.component(), IsShowLogo);
    SetShown(Label_Level.component(), !IsShowLogo);
    if (GameObject* strip = Root_LevelIndex.Get()) strip->SetActive(false);
    AddDeveloperTools();
}

void UIMainMenu::Close() {
    UIWindowBase::Close();
    // Counterpart of ShowCrossAds in ShowMenu; without it the promotion could outlast the menu.
    UIManager::CancleCrossAds();
}

void UIMainMenu::ButtonEvent_Setting() {
    OpenReturningToMenu(EUIName::Setting);
    PlayButtonFeedback();
}

void UIMainMenu::ButtonEvent_Share() {
    PlayButtonFeedback();
    UIManager::GameShare();
}

void UIMainMenu::ButtonEvent_GameCenter() {
    PlayButtonFeedback();
    GameServices::ShowLeaderboard();
}

void UIMainMenu::ButtonEvent_Skin() {
    OpenReturningToMenu(EUIName::Skin);
    PlayButtonFeedback();
}

void UIMainMenu::ButtonEvent_Theme() {
    OpenReturningToMenu(EUIName::Theme);
    PlayButtonFeedback();
}

void UIMainMenu::ButtonEvent_GDPRWarming() {
    // For other players the button does nothing, not even the press feedback.
    if (!GameData::GetGDPR_EUUser()) return;
    // The consent window brings the menu back itself once it is answered.
    if (UIManager* manager = UIManager::Instance) {
        // Closes this menu along with the other windows, so the consent window stands alone.
        manager->CloseAllWindow();
        manager->OpenWindow<UIWindowBase>(EUIName::GDPR, [](UIWindowBase& window) {
            // The window is opened through its base type, so the page can be chosen only if it
            // also implements ConsentWindow; otherwise it opens on its own default.
            if (auto* consent = dynamic_cast<ConsentWindow*>(&window)) consent->Open(kConsentWarningPage);
        });
    }
    PlayButtonFeedback();
}

#ifdef TW_DEVELOPER_TOOLS
void UIMainMenu::ButtonEvent_GM_ClearData() {
    // Wipes all saved preferences, not just progress, and writes that out at once without asking.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}
#endif

void UIMainMenu::CheckGDPRWarning() {
    // One refusal is enough: ads allowed and analytics off still counts. The button also needs an
    // EU user, so the same settings show nothing to others.
    const bool refused = !GameData::GetGDPR_ADS() || !GameData::GetGDPR_Analytics();
    SetShown(Btn_GDPRWarning.component(), GameData::GetGDPR_EUUser() && refused);
}

void UIMainMenu::CheckSkinCanBuy() {
    // Hidden first, so a hint from an earlier check goes away when nothing can be bought any more
    // or the manager is missing.
    SetShown(Im_SkinHint.component(), false);
    const SkinManager* skins = SkinManager::Instance;
    if (!skins) return;
    const int coins = GameData::GetCoin();
    for (const SkinConfig& skin : SkinSetting::Instance().Skins()) {
        // A skin counts when it is not owned, is sold for coins and costs no more than the player
        // has; a price of 500 with exactly 500 coins qualifies. One match settles it, so the
        // search stops there.
        if (!skins->CheckOwnSkin(skin) && skin.ShopType == ESkinType::Coin && skin.Price <= coins) {
            SetShown(Im_SkinHint.component(), true);
            return;
        }
    }
}

void UIMainMenu::CheckThemeCanGet() {
    SetShown(Im_ThemeHint.component(), false);
    const ThemeManager* themes = ThemeManager::Instance;
    if (!themes) return;
    const std::vector<ThemeConfig>& catalogue = ThemeSetting::Instance().themes;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // A theme's place in the list is compared with the progress index, so the order of the
        // catalogue matters. With progress 2, an unowned theme at place 2 raises the hint and one
        // at place 3 does not. The cast keeps the comparison signed, so a negative progress
        // matches nothing.
        if (!themes->CheckThemeOwn(catalogue[i].Key) && static_cast<int>(i) <= themes->m_ThemeOwn.ProgressIndex) {
            SetShown(Im_ThemeHint.component(), true);
            return;
        }
    }
}

// Does nothing unless TW_DEVELOPER_TOOLS is defined.
void UIMainMenu::AddDeveloperTools() {
#ifdef TW_DEVELOPER_TOOLS
    const Template* tools = Resources::LoadTemplate(kDeveloperToolsTemplate);
    if (!tools) return;
    // The controls become children of the menu before BindHandlers runs, so their buttons exist
    // when the names are tied to methods.
    tw::Instantiate(tools->root(), &transform());
    if (Result<void> bound = BindHandlers(std::string(kDeveloperToolsTemplate) + ".json"); !bound)
        Log::Error("UIMainMenu: " + bound.error());
#endif
}

std::function<void()> UIMainMenu::FindHandler(std::string_view name) {
    // The developer entry sits under the same condition as its method; elsewhere the table would
    // name a member that does not exist.
    static constexpr WindowHandler<UIMainMenu> kHandlers[] = {
        {"ButtonEvent_Setting", &UIMainMenu::ButtonEvent_Setting},
        {"ButtonEvent_Share", &UIMainMenu::ButtonEvent_Share},
        {"ButtonEvent_GameCenter", &UIMainMenu::ButtonEvent_GameCenter},
        {"ButtonEvent_Skin", &UIMainMenu::ButtonEvent_Skin},
        {"ButtonEvent_Theme", &UIMainMenu::ButtonEvent_Theme},
        {"ButtonEvent_GDPRWarming", &UIMainMenu::ButtonEvent_GDPRWarming},
#ifdef TW_DEVELOPER_TOOLS
        {"ButtonEvent_GM_ClearData", &UIMainMenu::ButtonEvent_GM_ClearData},
#endif
    };
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
