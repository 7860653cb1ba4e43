/*
 * Drains the offer's time in Update and, once it has run out, replaces the window with the
 * lost-level result. Declining instead starts the last played level and opens the main menu.
 */
#include "game/screens/UIRevive.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

void UIRevive::Update() {
    if (b_IsClose) return;
    // Tested before the subtraction, so the frame that uses up the time still draws its ring and
    // label; the hand-over comes with the next Update.
    if (m_CountTime <= 0.0f) {
        b_IsClose = true;
        Close();
        if (UIManager* manager = UIManager::Instance) {
            manager->CloseAllWindow();
            manager->OpenWindow<UIGameOver>(EUIName::GameOver, [](UIGameOver& result) { result.Open(false); });
        }
        return;
    }
    m_CountTime -= Time::deltaTime();
    if (Image* ring = Im_CountDown.Get()) ring->SetFillAmount(m_CountTime / kCountSeconds);
    // Floor plus one counts the running second: 9.98 shows 10, 0.4 shows 1, and a final step to
    // -0.01 shows 0.
    if (Text* label = Label_CountTime.Get())
        label->SetText(std::to_string(static_cast<int>(std::floor(m_CountTime)) + 1));
}

void UIRevive::ButtonEvent_Revive() { PlayButtonFeedback(); }

void UIRevive::ButtonEvent_NoThanks() {
    if (GameManager* game = GameManager::Instance)
        game->StartLevel(LevelSetting::Instance().GetLevelByIndex(GameData::GetLevelLastPlay()), ELevelMove::Jump);
    if (UIManager* manager = UIManager::Instance) {
        manager->CloseAllWindow();
        manager->OpenWindow(EUIName::MainMenu);
    }
    PlayButtonFeedback();
}

std::function<void()> UIRevive::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIRevive> kHandlers[] = {{"ButtonEvent_Revive", &UIRevive::ButtonEvent_Revive},
                                                            {"ButtonEvent_NoThanks", &UIRevive::ButtonEvent_NoThanks}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
