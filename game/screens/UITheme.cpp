/*
 * Fills the grid with one tile for each catalogue theme when the screen starts, then moves the
 * in-use mark from tile to tile as themes are selected. Start keeps the tile that reports itself
 * in use in m_CurrentItem, and SelectThemeItem needs it there to know which mark to take off. A
 * selection updates the tiles and the large picture first, then the stored key, then the running
 * game.
 */
#include "game/screens/UITheme.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/ThemeSetting.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/ThemeItem.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

UITheme::~UITheme() {
    // A screen started later may have taken over Instance, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void UITheme::Start() {
    Instance = this;
    if (Image* background = Im_BG.Get()) {
        const LevelSetting& levels = LevelSetting::Instance();
        // With no levels there is no index to look up, so the background keeps the picture it has.
        if (levels.Count() > 0) {
            const LevelConfig& level = levels.GetLevelByIndex(GameData::GetLevelIndex());
            if (!level.m_ThemeBG.empty()) background->SetPicture(level.m_ThemeBG);
        }
    }
    GameObject* grid = Root_Grid.Get();
    Result<const Template*> tile = Resources::TryLoadTemplate(Obj_Item);
    if (!grid || !tile) {
        Log::Error("UITheme: no grid or tile template '" + Obj_Item + "'");
        return;
    }
    const std::vector<ThemeConfig>& themes = ThemeSetting::Instance().themes;
    for (std::size_t index = 0; index < themes.size(); ++index) {
        GameObject& made = tw::Instantiate((*tile)->root(), &grid->transform());
        ThemeItem* item = made.GetComponent<ThemeItem>();
        if (!item) continue;
        item->Init(static_cast<int>(index), themes[index]);
        if (item->IsUse()) {
            m_CurrentItem = item;
            if (Image* large = Im_CurrentTheme.Get()) large->SetPicture(themes[index].Icon);
        }
    }
}

void UITheme::SelectThemeItem(ThemeItem& item) {
    // The old mark goes first, so selecting the current tile again still leaves it marked.
    if (ThemeItem* previous = m_CurrentItem.Get()) previous->SetIsUse(false);
    item.SetIsUse(true);
    m_CurrentItem = &item;
    if (Image* large = Im_CurrentTheme.Get()) large->SetPicture(item.m_Config.Icon);
    // UpdateTheme is passed no theme, so the choice is stored before the call.
    GameData::SetThemeUse(item.m_Config.Key);
    if (GameManager* game = GameManager::Instance) game->UpdateTheme();
}

void UITheme::ButtonEvent_Close() {
    Close();
    PlayButtonFeedback();
}

std::function<void()> UITheme::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UITheme> kHandlers[] = {{"ButtonEvent_Close", &UITheme::ButtonEvent_Close}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
