/*
 * Drives the loading screen with two frame routines. Start requests the game scene and sets
 * PreLoad cycling the dots; Close only starts CloseAlpha, which fades the group and then closes
 * the window through the base class.
 */
#include "game/ui/UIPreloading.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/app/GameScenes.h"

namespace tw::game {

void UIPreloading::Start() {
    runtime().scenes().LoadScene(kGameSceneIndex);
    StartRoutine(PreLoad());
}

void UIPreloading::Close() {
    // m_Closing is never reset, so repeated calls cannot start a second fade.
    if (m_Closing) return;
    m_Closing = true;
    StartRoutine(CloseAlpha());
}

tw::Routine UIPreloading::PreLoad() {
    // Counted in double so that six steps of 1/60 s make a whole 0.1 s.
    double remaining = m_Duration;
    int count = 1;
    while (true) {
        remaining -= Time::fixedUnscaledDeltaTime();
        if (remaining <= 0.0f) {
            if (Text* label = Label_Txt.Get()) label->SetText(std::string(static_cast<size_t>(count), '.'));
            if (++count > m_PointMaxNum) count = 1;
            remaining = m_Duration;
        }
        co_await NextFrame{};
    }
}

tw::Routine UIPreloading::CloseAlpha() {
    co_await WaitForEndOfFrame{};
    float remaining = m_CloseDutation;
    while (remaining > 0.0f) {
        remaining -= Time::fixedDeltaTime();
        // The window's own group when the template names none.
        CanvasGroup* group = m_Group ? m_Group.Get() : m_CanvasGroup.Get();
        // Equals the time left clamped to 0 to 1: with 2 s set, opacity stays 1 until less than 1
        // s is left, and is 0.5 at 0.5 s.
        if (group) group->SetAlpha(1.0f - Clamp01(1.0f - remaining));
        co_await NextFrame{};
    }
    // The base version is named because this class's own Close would return at once, m_Closing
    // being set.
    UIWindowBase::Close();
}

}  // namespace tw::game
