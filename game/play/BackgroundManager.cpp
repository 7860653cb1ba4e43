/*
 * Shows backdrop pictures on two stacked images. The first SetBackground call binds both images
 * and shows the picture at once; later calls move the upper picture down and start a coroutine
 * that fades the new one in on top.
 */
#include "game/play/BackgroundManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace tw::game {

namespace {
constexpr Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

void SetWidgetEnabled(const WidgetRef<BackgroundImage>& image, bool enabled) {
    if (Component* component = image.component()) component->SetEnabled(enabled);
}
}  // namespace

BackgroundManager::~BackgroundManager() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundManager::Awake() { Instance = this; }

void BackgroundManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundManager::SetBackground(const std::string& sprite) {
    if (showBG && showBG->sprite() == sprite) return;
    if (!showBG || !tweenBg) {
        showBG = m_BG.lower;
        tweenBg = m_BG.upper;
        // Without both images there is nothing to show the picture on.
        if (!showBG || !tweenBg) return;
        // Both images get the picture, because the next fade takes its starting picture from the
        // upper one.
        for (const auto* image : {&showBG, &tweenBg}) {
            image->component()->gameObject().SetActive(true);
            (*image)->SetSprite(sprite);
        }
        tweenBg->SetColor(kOpaqueWhite);
        SetWidgetEnabled(tweenBg, false);
        return;
    }
    SetWidgetEnabled(tweenBg, true);
    // This must come before the upper image gets the new picture, or the old one would be lost.
    showBG->SetSprite(tweenBg->sprite());
    tweenBg->SetSprite(sprite);
    tweenBg->SetColor(cAlpha0);
    // Two running fades would both write the upper image's colour.
    if (m_Fade) StopRoutine(m_Fade);
    m_Fade = StartRoutine(TweenBackground(sprite));
}

bool BackgroundManager::IsFading() const { return m_Fade && runtime().routines().IsRunning(m_Fade); }

// The name is taken by value because the coroutine outlives the caller's string.
tw::Routine BackgroundManager::TweenBackground(std::string sprite) {
    float remaining = kFadeSeconds;
    while (remaining > 0.0f) {
        // With 0.25 of 0.5 seconds remaining, the blend is 1 - 0.5, so alpha is 0.5.
        if (tweenBg) tweenBg->SetColor(Lerp(cAlpha0, kOpaqueWhite, 1.0f - remaining / kFadeSeconds));
        remaining -= Time::deltaTime();
        co_await NextFrame{};
    }
    if (showBG) showBG->SetSprite(sprite);
    SetWidgetEnabled(tweenBg, false);
    m_Fade = {};
}

}  // namespace tw::game
