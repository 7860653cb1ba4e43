/*
 * Turns pointer events into an aim and a shot. OnDrag stores the direction and length of the pull,
 * Update rebuilds the aiming line from them by raycasting, and OnEndDrag launches the ball with
 * that direction and the predicted bounce. OnLevelStart has to run first, since it finds the ball,
 * fills in missing graphics and enables the component; a shot or StopAiming disables it until the
 * next level start.
 */
#include "game/play/BallController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/Layers.h"
#include "game/play/BallUnit.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/play/PlayGuide.h"
#include "game/progress/TUtility.h"
#include "game/screens/UIGamePlay.h"

namespace tw::game {

namespace {

BallController::MenuStart g_menuStart;

}  // namespace

BallController::~BallController() {
    // A newer controller may already have taken Instance in its Awake, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void BallController::SetMenuStart(MenuStart start) { g_menuStart = std::move(start); }

void BallController::Awake() {
    Instance = this;
    // Stays off until OnLevelStart supplies a ball.
    SetEnabled(false);
}

void BallController::OnLevelStart(GameObject& levelObject) {
    b_IsInit = true;
    b_IsDrag = false;
    m_Ball = levelObject.GetComponentInChildren<BallUnit>(GameObject::Inactive::Include);
    if (GameManager* manager = GameManager::Instance) {
        // The manager's graphics only fill gaps, so ones set by a template are kept.
        if (!m_Line) m_Line = manager->m_LineRenderer;
        if (!m_DragPoint) m_DragPoint = manager->m_DragPoint;
        if (!m_DragLine) m_DragLine = manager->m_DragLine;
    }
    ClearLine();
    SetDragGraphicsActive(false);
    SetEnabled(true);
}

void BallController::StopAiming() {
    b_IsDrag = false;
    ClearLine();
    SetDragGraphicsActive(false);
    SetEnabled(false);
}

bool BallController::Ready() const { return isActiveAndEnabled() && b_IsInit && m_Ball; }

Vector2 BallController::BallOnScreen() const {
    const Camera* camera = Camera::main();
    if (!camera || !m_Ball) return Vector2{0.0f};
    const Vector3 screen = camera->WorldToScreenPoint(m_Ball->transform().position());
    return {screen.x, screen.y};
}

void BallController::OnPointerDown(Vector2) {
    if (!isActiveAndEnabled()) return;
    // The same touch goes on to aim, so starting play never costs the player a drag.
    if (g_menuStart) {
        g_menuStart();
    } else {
        UIGamePlay::StartFromMenu();
    }
}

void BallController::OnBeginDrag(Vector2 position) {
    if (!isActiveAndEnabled() || !b_IsInit) return;
    ClearLine();
    b_IsDrag = true;
    OnDrag(position);
}

void BallController::OnDrag(Vector2 position) {
    if (!Ready() || !b_IsDrag) return;
    const Vector2 ball = BallOnScreen();
    const Vector2 pull = ball - position;
    const float length = glm::length(pull);
    // Screen up becomes world +z: with the ball at (500, 400) and the finger at (500, 300), the
    // pull is (0, 100) and the shot goes along (0, 0, 1). A pull of almost no length keeps the
    // previous direction, as it cannot be normalised.
    if (length > 1e-4f) shotDir = glm::normalize(Vector3{pull.x, 0.0f, pull.y});
    const float dragFactor = GameSetting::DragFactor();
    // With a drag factor of 200 pixels, a 100-pixel pull gives half the maximum line length, and
    // anything beyond 200 gives all of it. A factor of zero or less skips the division and gives
    // the full length.
    const float share = dragFactor > 0.0f ? Clamp01(length / dragFactor) : 1.0f;
    dragLength = GameSetting::LineMaxLength() * share;

    const Vector2 towardsFinger = length > 1e-4f ? pull / length : Vector2{0.0f};
    // The marker follows the finger only as far as dragFactor pixels from the ball, then stays at
    // that distance in the finger's direction.
    UpdateDragPoint(ball - towardsFinger * std::min(length, dragFactor), m_Ball->transform().position());
    PlayGuide::HindHand();
    if (UIGamePlay* panel = UIGamePlay::Instance) panel->ActiveReplayButton(true);
}

void BallController::UpdateDragPoint(Vector2 screenPos, const Vector3& ballPos) {
    SetDragGraphicsActive(true);
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Transform& view = camera->transform();
    // Depth is measured along the camera's forward axis, so the screen point is unprojected at the
    // ball's distance from the view.
    const float depth = glm::dot(ballPos - view.position(), view.forward());
    const Vector3 world = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
    // Taking the ball's height keeps the marker level with it, whatever y the unprojection gave.
    const Vector3 point{world.x, ballPos.y, world.z};
    if (GameObject* marker = m_DragPoint.Get()) marker->transform().SetPosition(point);
    if (GameObject* line = m_DragLine.Get()) {
        Transform& stretch = line->transform();
        stretch.SetPosition(ballPos);
        const float distance = glm::distance(point, ballPos);
        // A marker 3.8 units away stretches the 1.9-unit graphic to a z scale of 2.
        stretch.SetLocalScale({1.0f, 1.0f, distance / kDragLineLength});
        const Vector3 forward = ballPos - point;
        // With the marker on the ball there is no direction to look in, so the last rotation
        // stays.
        if (glm::length(forward) > 1e-5f) {
            stretch.SetRotation(glm::quatLookAtLH(glm::normalize(forward), Vector3{0.0f, 1.0f, 0.0f}));
        }
    }
}

void BallController::Update() {
    if (!b_IsDrag || !Ready()) return;
    UpdateAimLine();
}

void BallController::UpdateAimLine() {
    LinePoint.clear();
    if (!m_Ball) return;
    const Vector3 origin = m_Ball->transform().position();
    const float maxLength = GameSetting::LineMaxLength();
    LinePoint.push_back(origin);
    Vector3 end = origin + shotDir * dragLength;
    // Cleared on each rebuild, so a bounce from an earlier direction cannot reach the shot.
    reflectDir.reset();
    hit = Physics::Raycast(origin, shotDir, dragLength, kAimMask);
    if (hit) {
        end = hit->point;
        // Only a hit on the default layer bends the line; a hit on another layer in the mask just
        // ends it there.
        if (hit->collider && hit->collider->gameObject().layer() == kDefaultLayer) {
            const float firstLength = hit->distance;
            const Vector3 toHit = hit->point - origin;
            const Vector3 u = glm::length(toHit) > 1e-6f ? glm::normalize(toHit) : shotDir;
            const float radius = m_Ball->transform().localScale().x * 0.5f;
            // The ball's centre turns one radius short of the surface, so the bend is pulled back
            // along the incoming direction. The radius is half the x scale: a scale of 1 gives
            // 0.5.
            const Vector3 contact = hit->point - u * radius;
            AddLinePoint(contact);
            reflectDir = glm::normalize(Reflect(u, hit->normal));
            // The second leg gets what the first leaves of the maximum length, not of the current
            // pull: with a maximum of 10 and a hit at 4, it runs up to 6.
            const float rest = std::max(0.0f, maxLength - firstLength);
            // From here on hit describes the second cast and is empty when the bounce meets
            // nothing.
            hit = Physics::Raycast(contact, *reflectDir, rest, kReflectMask);
            end = hit ? hit->point : contact + *reflectDir * rest;
        }
    }
    AddLinePoint(end);
    if (LineRenderer* line = m_Line.Get()) line->SetPositions(LinePoint);
}

void BallController::AddLinePoint(const Vector3& point) {
    if (!LinePoint.empty()) {
        const Vector3 last = LinePoint.back();
        // A distance of 2.3 gives floor(4.6) = 4 pieces, so three points are added between the
        // ends, 0.575 apart. Below a distance of 1 only the end point is added.
        const int pieces = static_cast<int>(std::floor(2.0f * glm::distance(last, point)));
        for (int i = 1; i < pieces; ++i) {
            LinePoint.push_back(Lerp(last, point, static_cast<float>(i) / static_cast<float>(pieces)));
        }
    }
    LinePoint.push_back(point);
}

void BallController::OnEndDrag(Vector2 position) {
    if (!Ready() || !b_IsDrag) return;
    // The release may have moved the pull since the last frame's line: aim once more
    // so the predicted bounce handed to the ball is the one for this direction.
    UpdateAimLine();
    b_IsDrag = false;
    // This drops the line's points but leaves reflectDir, which Shot still needs.
    ClearLine();
    // Measured in screen pixels. A release within the threshold cancels the shot and leaves the
    // component enabled, so the player can pull again.
    if (glm::distance(BallOnScreen(), position) > GameSetting::DragThreshold()) {
        m_Ball->Shot(shotDir * GameSetting::BallSpeed(), reflectDir);
        // Turning the component off makes Ready false, so no second shot can follow before the
        // next OnLevelStart.
        SetEnabled(false);
        if (GameManager::Instance) GameManager::Instance->SetGameStartState();
    }
    SetDragGraphicsActive(false);
    TUtility::Vibrate(1);
}

void BallController::SetDragGraphicsActive(bool active) {
    if (GameObject* marker = m_DragPoint.Get()) marker->SetActive(active);
    if (GameObject* line = m_DragLine.Get()) line->SetActive(active);
}

void BallController::ClearLine() {
    LinePoint.clear();
    if (LineRenderer* line = m_Line.Get()) line->SetPositions({});
}

}  // namespace tw::game
