/*
 * Hides the cross-promotion view, polls the network each frame and closes once; the latch keeps a
 * repeated Close from showing the view again.
 */
#include "game/screens/UINetWarning.h"

#include "game/bridge/QXUtils.h"
#include "game/ui/UIManager.h"

namespace tw::game {

void UINetWarning::Start() { UIManager::CancleCrossAds(); }

void UINetWarning::Update() {
    if (!m_Closed && QXUtils::IsNetworkAvailable()) Close();
}

void UINetWarning::Close() {
    if (m_Closed) return;
    m_Closed = true;
    UIWindowBase::Close();
    UIManager::ShowCrossAds();
}

}  // namespace tw::game
