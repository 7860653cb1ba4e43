#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/progress/AwardConfig.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class RectTransform;
}  // namespace tw

namespace tw::game {

class PlayerInfoItem;
class TurntableItem;

/// The lucky wheel reached through the result screen's video: six slots, at most one a
/// skin on a day's trial, the rest diamonds. The very first spin of an installation
/// lands on the skin. Each window spins once; the award show reopens a fresh one that
/// offers one more spin for a video. The drawn award is saved the moment it is drawn,
/// so a game closed during the animation keeps it.
class UITurntable : public UIWindowBase {
    TW_COMPONENT(UITurntable)

public:
    /// Degrees between neighbouring slots.
    static constexpr int kSlotDegrees = 60;
    static constexpr int kSlotCount = 6;
    /// Seconds after an opening without a spin until the continue buttons appear.
    static constexpr float kContinueDelaySeconds = 2.0f;
    /// Seconds the result rests under the pointer before the award show.
    static constexpr float kResultPauseSeconds = 1.0f;

    /// "spinResult": the kind (1 diamonds, 2 skin), 1 for a one-more spin, the diamonds
    /// and the skin's key ("0" for diamonds).
    static inline tw::Event<int, int, int, const std::string&> OnSpinResultTracked;

    /// The open turntable.
    static inline UITurntable* Instance = nullptr;

    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<Button> Btn_OnceMore;
    ComponentRef<Button> Btn_Continue;
    ComponentRef<Button> Btn_Return;
    /// The rotating wheel; its slots are the TurntableItem children, in wheel order.
    ComponentRef<RectTransform> Root_Turn;
    /// Keys (spin time fraction, rotation fraction) of the easing, linear between keys;
    /// without keys a cubic ease-out stands in.
    std::vector<Vector2> m_AnimationCurve;
    float TurnDuration = 6.0f;
    int TurnRound = 12;
    float SoundAngle = 45.0f;

    std::vector<TurntableItem*> m_AwardItems;
    std::vector<AwardConfig> List_Award;
    PlayerInfoItem* m_PlayerInfo = nullptr;
    bool b_IsSpinning = false;
    bool b_IsTurOver = false;
    bool b_IsOnceMore = false;
    int m_AwardIndex = 0;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_PlayerInfo", &UITurntable::Root_PlayerInfo);
        field("Btn_OnceMore", &UITurntable::Btn_OnceMore);
        field("Btn_Continue", &UITurntable::Btn_Continue);
        field("Btn_Return", &UITurntable::Btn_Return);
        field("Root_Turn", &UITurntable::Root_Turn);
        field("m_AnimationCurve", &UITurntable::m_AnimationCurve);
        field("TurnDuration", &UITurntable::TurnDuration);
        field("TurnRound", &UITurntable::TurnRound);
        field("SoundAngle", &UITurntable::SoundAngle);
    }

    void Awake() override;
    ~UITurntable() override;
    void Close() override;

    /// Builds the wheel from the award lists; spins at once when `isSpin`.
    void Open(bool isSpin);
    /// Starts this window's one spin; nothing while one runs or after it.
    void Spin(bool onceMore);
    void ShowButtonContinue();

    void ButtonEvent_Turn();
    void ButtonEvent_Continue();
    void ButtonEvent_Return();

    /// The fraction of the rotation done at `fraction` of the spin time.
    float EvaluateCurve(float fraction) const;

    std::function<void()> FindHandler(std::string_view name) override;

private:
    tw::Routine TurnAnimation(float duration, int targetAngle);
    /// Saves the drawn award at once: diamonds into the total, a skin as a day's trial.
    void SaveAward(const AwardConfig& award);
    void ShowAward(const AwardConfig& award);
};

}  // namespace tw::game
