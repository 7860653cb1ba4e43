#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/play/SceneryWidgets.h"

namespace tw::game {

/// The frame-rate display: counts frames over half-second periods of real time and
/// shows twice the count.
class FPSCounter : public tw::Behaviour {
    TW_COMPONENT(FPSCounter)

public:
    static inline FPSCounter* Instance = nullptr;
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr std::string_view display = "{0} FPS";

    /// The text it writes to; this object's own text widget when unset.
    WidgetRef<TextLabel> m_Text;
    int m_FpsAccumulator = 0;
    /// Real time since start-up at which the running period ends.
    double m_FpsNextPeriod = 0.0;
    int m_CurrentFps = 0;
    /// A window starts focused; focus events keep this up to date.
    bool b_IsFocus = true;

    /// The count and the focus are the running window's, never a copy's.
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Text", &FPSCounter::m_Text);
    }

    ~FPSCounter() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    /// `display` filled in with `framesPerSecond`.
    static std::string FormatFps(int framesPerSecond);

private:
    void BeginPeriod();
};

}  // namespace tw::game
