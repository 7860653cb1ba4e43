#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/play/SceneryWidgets.h"

namespace tw::game {

/// The backdrop's two stacked images.
struct BackdropImages {
    /// Shows the current picture.
    WidgetRef<BackgroundImage> lower;
    /// Fades the next picture in over the lower one.
    WidgetRef<BackgroundImage> upper;

    template <class Field>
    static void ListFields(Field& field) {
        field("lower", &BackdropImages::lower);
        field("upper", &BackdropImages::upper);
    }
};

/// Cross-fades the backdrop between two stacked images: the lower one shows the
/// current picture, the upper one fades the next one in over it.
class BackgroundManager : public tw::Behaviour {
    TW_COMPONENT(BackgroundManager)

public:
    static inline BackgroundManager* Instance = nullptr;
    /// Where a fade starts: white, fully transparent.
    static constexpr Color cAlpha0{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float kFadeSeconds = 0.5f;

    /// Named by the template (or set by the window that builds the backdrop).
    BackdropImages m_BG;
    /// The images in use once the first picture is shown.
    WidgetRef<BackgroundImage> showBG;
    WidgetRef<BackgroundImage> tweenBg;

    /// A copy has shown no picture and runs no fade.
    template <class Field>
    static void ListFields(Field& field) {
        field("m_BG", &BackgroundManager::m_BG);
    }

    ~BackgroundManager() override;

    void Awake() override;
    void OnDestroy() override;

    /// Shows `sprite`: at once the first time, by a half-second fade afterwards.
    void SetBackground(const std::string& sprite);
    bool IsFading() const;

private:
    tw::Routine TweenBackground(std::string sprite);

    RoutineId m_Fade;
};

}  // namespace tw::game
