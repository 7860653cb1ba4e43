/*
 * Shows the consent reminder for a few seconds, then closes it and has an open main menu refresh
 * its consent button; a tap closes all windows and opens the consent window on its first page.
 */
#include "game/screens/UIGDPRTips.h"

#include "engine/core/Clock.h"
#include "game/screens/UIGDPR.h"
#include "game/screens/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
constexpr int kFirstPage = 0;
}  // namespace

void UIGDPRTips::Start() {
    Invoke(
        "Close", kShowSeconds, [this] { Close(); }, Clock::Unscaled);
}

void UIGDPRTips::Close() {
    // The timer and a caller such as CloseAllWindow can both end the reminder; the first one does
    // the work.
    if (m_Closed) return;
    m_Closed = true;
    // Drops the timer when something else closes the window before it runs out.
    CancelInvoke("Close");
    UIWindowBase::Close();
    UIManager* manager = UIManager::Instance;
    if (!manager) return;
    if (auto* menu = manager->GetOpenWindow<UIMainMenu>(EUIName::MainMenu)) menu->CheckGDPRWarning();
}

void UIGDPRTips::ButtonEvent_Open() {
    UIManager* manager = UIManager::Instance;
    if (!manager) return;
    manager->CloseAllWindow();
    manager->OpenWindow<UIGDPR>(EUIName::GDPR, [](UIGDPR& consent) { consent.Open(kFirstPage); });
}

std::function<void()> UIGDPRTips::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIGDPRTips> kHandlers[] = {{"ButtonEvent_Open", &UIGDPRTips::ButtonEvent_Open}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
