#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/play/SceneryWidgets.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// Cross-fades the backdrop between two stacked images: the lower one shows the
/// current picture, the upper one fades the next one in over it.
class BackgroundManager : public tw::Behaviour {
    TW_COMPONENT(BackgroundManager)

public:
    static inline BackgroundManager* Instance = nullptr;
    /// Where a fade starts: white, fully transparent.
    static constexpr Color cAlpha0{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float kFadeSeconds = 0.5f;

    /// Set in the editor (or by the window that builds the backdrop).
    std::array<WidgetRef<BackgroundImage>, 2> m_BG;
    WidgetRef<BackgroundImage> showBG;
    WidgetRef<BackgroundImage> tweenBg;

    BackgroundManager() = default;
    BackgroundManager(const BackgroundManager& other);
    ~BackgroundManager() override;

    void Awake() override;
    void OnDestroy() override;

    /// Shows `sprite`: at once the first time, by a half-second fade afterwards.
    void SetBackground(const std::string& sprite);
    bool IsFading() const;

    void Read(const PropertyReader& properties);

private:
    tw::Routine TweenBackground(std::string sprite);

    RoutineId m_Fade;
};

}  // namespace tw::game
