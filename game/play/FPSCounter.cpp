/*
 * Counts frames between two marks in real time and writes the rate to a label at the end of each
 * period. Frames count only while the window has focus, and regaining focus starts a fresh period.
 */
#include "game/play/FPSCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tw::game {

FPSCounter::~FPSCounter() {
    if (Instance == this) Instance = nullptr;
}

void FPSCounter::Awake() {
    Instance = this;
    BeginPeriod();
}

void FPSCounter::Start() {
    if (!m_Text) m_Text = WidgetRef<TextLabel>::On(gameObject());
}

void FPSCounter::OnApplicationFocus(bool focused) {
    b_IsFocus = focused;
    if (focused) BeginPeriod();
}

void FPSCounter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FPSCounter::BeginPeriod() {
    m_FpsAccumulator = 0;
    m_FpsNextPeriod = Time::realtimeSinceStartup() + fpsMeasurePeriod;
}

void FPSCounter::Update() {
    if (!b_IsFocus) return;
    ++m_FpsAccumulator;
    if (Time::realtimeSinceStartup() <= m_FpsNextPeriod) return;
    // 30 frames counted over 0.5 s show as 60.
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Steps on from the planned end, not from now, so a frame's lateness does not add up over the
    // periods.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (TextLabel* text = m_Text.Get()) text->SetText(FormatFps(m_CurrentFps));
}

std::string FPSCounter::FormatFps(int framesPerSecond) {
    std::string shown(display);
    shown.replace(shown.find("{0}"), 3, std::to_string(framesPerSecond));
    return shown;
}

}  // namespace tw::game
