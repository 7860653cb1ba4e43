#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/ComponentRef.h"

namespace tw {
class GameObject;
class LineRenderer;
}  // namespace tw

namespace tw::game {

class BallUnit;

/// Turns the player's pull on the play area into a shot: the ball flies opposite
/// to the pull, an aiming line with one predicted bounce shows where, and a release
/// far enough from the ball launches it. Enabled from a level's start to its shot.
class BallController : public tw::Behaviour {
    TW_COMPONENT(BallController)

public:
    static inline BallController* Instance = nullptr;

    /// The drag line's graphic is this long at scale 1.
    static constexpr float kDragLineLength = 1.9f;

    /// The aiming graphics; the level controller's when not given.
    ComponentRef<tw::LineRenderer> m_Line;
    tw::Handle<tw::GameObject> m_DragPoint;
    tw::Handle<tw::GameObject> m_DragLine;

    /// A copy takes the aiming graphics only, never a ball or a pull.
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Line", &BallController::m_Line);
        field("m_DragPoint", &BallController::m_DragPoint);
        field("m_DragLine", &BallController::m_DragLine);
    }

    ~BallController() override;

    tw::Handle<BallUnit> m_Ball;
    std::optional<tw::RaycastHit> hit;
    std::vector<Vector3> LinePoint;
    Vector3 shotDir{0.0f, 0.0f, 1.0f};
    std::optional<Vector3> reflectDir;
    float dragLength = 0.0f;
    bool b_IsDrag = false;
    bool b_IsInit = false;

    /// A level became playable: aim its ball.
    void OnLevelStart(tw::GameObject& levelObject);
    /// Another level is being made: no aiming until it is playable, so a shot can
    /// never go to the ball of the level being left.
    void StopAiming();

    // Play-area pointer events, in screen pixels from the bottom-left corner.
    void OnPointerDown(Vector2 position);
    void OnBeginDrag(Vector2 position);
    void OnDrag(Vector2 position);
    void OnEndDrag(Vector2 position);

    /// Appends `point` after evenly spaced points about half a unit apart.
    void AddLinePoint(const Vector3& point);
    void UpdateDragPoint(Vector2 screenPos, const Vector3& ballPos);
    /// Builds the aiming line for the current pull.
    void UpdateAimLine();

    /// Run by the first touch in place of the in-game panel's start from the menu
    /// (UIGamePlay::StartFromMenu), when set; true when it started play.
    using MenuStart = std::function<bool()>;
    static void SetMenuStart(MenuStart start);

    void Awake() override;
    void Update() override;

private:
    bool Ready() const;
    Vector2 BallOnScreen() const;
    void SetDragGraphicsActive(bool active);
    void ClearLine();
};

}  // namespace tw::game
