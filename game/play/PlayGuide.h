#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/play/PlayGuideHand.h"
#include "game/play/SceneryWidgets.h"

namespace tw {
class Camera;
class GameObject;
class LineRenderer;
}  // namespace tw

namespace tw::game {

/// The tutorial guide of levels whose template has a "GuidePoint": a line on the
/// floor from the ball through the guide's way points, and a hand that slides from
/// the ball away from the first way point, showing which way to pull. The first drag
/// hides the hand for the rest of that level; the line stays until the next level.
class PlayGuide : public tw::Behaviour {
    TW_COMPONENT(PlayGuide)

public:
    static inline PlayGuide* Instance = nullptr;
    /// Height of the guide line above the floor.
    static constexpr float kLineHeight = 0.2f;
    static constexpr float kHandStartScale = 0.8f;
    static constexpr float kHandEndScale = 1.1f;
    static constexpr float kHandRestSeconds = 0.5f;
    static constexpr float kHandFadeSeconds = 0.5f;

    /// The hand, with the space it moves in. When none is set: the window root's hand
    /// widget, or without a window root one made from "Player/GuideHand".
    WidgetRef<GuideHandView> Im_Hand;
    /// Easing of the slide: values at evenly spaced times from 0 to 1, joined by
    /// straight pieces; empty eases in and out smoothly.
    std::vector<float> m_Curve;
    float m_MoveDuration = 2.0f;
    /// Per second.
    float m_ScaleSpeed = 2.0f;
    /// In the hand's space.
    float m_MoveDistance = 50.0f;
    Color ColorStart{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    /// The guide line, made from "Player/GuideLine" on first need and kept.
    Handle<LineRenderer> m_Line;

    /// A copy takes the settings and the hand: no line or running slide.
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Curve", &PlayGuide::m_Curve);
        field("m_MoveDuration", &PlayGuide::m_MoveDuration);
        field("m_ScaleSpeed", &PlayGuide::m_ScaleSpeed);
        field("m_MoveDistance", &PlayGuide::m_MoveDistance);
        field("ColorStart", &PlayGuide::ColorStart);
        field("ColorEnd", &PlayGuide::ColorEnd);
        field("Im_Hand", &PlayGuide::Im_Hand);
    }

    ~PlayGuide() override;

    /// Shows the guide of `levelObj`, or hides it when that level has none or its ball
    /// has been launched. Does nothing when there is no guide in the scene.
    static void Init(const Handle<GameObject>& levelObj);
    /// Hides the hand until the next level (its slide goes on unseen).
    static void HindHand();
    /// Appends `point` after points about half a unit apart from the last one.
    static void AddLinePoint(std::vector<Vector3>& list, const Vector3& point);

    float EvaluateCurve(float time) const;
    bool IsHandShown() const;
    /// Where the current slide starts and ends, in the hand's space, as of the last
    /// frame: both follow the ball on screen through resizes.
    Vector2 handStart() const { return m_HandStart; }
    Vector2 handEnd() const { return m_HandEnd; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowGuide(GameObject* levelObj);
    void HideGuide();
    void HideHand();
    void SetHandShown(bool shown);
    LineRenderer* GuideLine();
    GuideHandView* Hand();
    void StopHand();
    /// Where the slide starts and ends now, from the ball and the first way point.
    void PlaceHandEnds();
    tw::Routine HandMotion();

    RoutineId m_HandMotion;
    /// The level the guide shows, and the level whose hand a drag has hidden.
    Handle<GameObject> m_GuidedLevel;
    Handle<GameObject> m_HandHiddenLevel;
    /// What this guide made itself and removes with itself.
    Handle<GameObject> m_LineObject;
    Handle<GameObject> m_OwnHand;
    /// The ball the hand starts at and the way point it moves away from, on the floor.
    Handle<GameObject> m_Ball;
    Vector3 m_WayPoint{0.0f};
    Vector2 m_HandStart{0.0f};
    Vector2 m_HandEnd{0.0f};
};

}  // namespace tw::game
