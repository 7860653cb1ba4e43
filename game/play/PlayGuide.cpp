/*
 * Shows the player how to shoot: a line from the ball through the level's way points, and a hand
 * that repeats the drag gesture. Init passes a level to ShowGuide, which draws the line, finds or
 * makes the hand and starts the HandMotion routine. That routine recomputes the two ends of the
 * gesture through PlaceHandEnds on every frame. HindHand hides only the hand and remembers the
 * level, while HideGuide also clears the line and stops the routine. The static calls do nothing
 * until Awake has set Instance.
 */
#include "game/play/PlayGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "game/play/BallUnit.h"
#include "game/play/PlayGuideHandWidget.h"
#include "game/ui/UIManager.h"

namespace tw::game {

namespace {
constexpr const char* kGuidePointName = "GuidePoint";
constexpr const char* kLineTemplate = "Player/GuideLine";
constexpr const char* kHandTemplate = "Player/GuideHand";

Vector2 ToScreen(const Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return Vector2{screen.x, screen.y};
}

// Line points and hand ends share one height, so the hand's path matches the line on screen.
Vector3 OnFloor(const Vector3& position) { return Vector3{position.x, PlayGuide::kLineHeight, position.z}; }

/// The camera that puts world points on the interface: the window manager's, else the main one.
const Camera* GuideCamera() {
    if (UIManager::Instance) {
        if (const Camera* camera = UIManager::Instance->m_Camera.Get()) return camera;
    }
    return Camera::main();
}
}  // namespace

PlayGuide::~PlayGuide() {
    // Only the current guide clears the pointer; one that a later guide has replaced must leave it
    // alone.
    if (Instance == this) Instance = nullptr;
}

void PlayGuide::Awake() { Instance = this; }

void PlayGuide::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (m_LineObject) tw::Destroy(*m_LineObject);
    if (m_OwnHand) {
        tw::Destroy(*m_OwnHand);
    } else {
        SetHandShown(false);  // the window root's hand outlives the guide
    }
}

void PlayGuide::Init(const Handle<GameObject>& levelObj) {
    if (Instance) Instance->ShowGuide(levelObj.Get());
}

void PlayGuide::HindHand() {
    if (Instance) Instance->HideHand();
}

void PlayGuide::AddLinePoint(std::vector<Vector3>& list, const Vector3& point) {
    if (!list.empty()) {
        const Vector3 last = list.back();
        // About two pieces per unit: a distance of 3.2 gives 6 pieces, so 5 points go in between
        // before the end point. Below one unit only the end point is added.
        const int pieces = static_cast<int>(2.0f * glm::distance(last, point));
        for (int i = 1; i < pieces; ++i) {
            list.push_back(last + (point - last) * (static_cast<float>(i) / static_cast<float>(pieces)));
        }
    }
    list.push_back(point);
}

float PlayGuide::EvaluateCurve(float time) const {
    const float t = Clamp01(time);
    // Without samples an ease-in, ease-out curve is used: time 0.25 gives 0.0625 x 2.5 = 0.15625.
    if (m_Curve.empty()) return t * t * (3.0f - 2.0f * t);
    if (m_Curve.size() == 1) return m_Curve.front();
    const float scaled = t * static_cast<float>(m_Curve.size() - 1);
    // Capped so that index + 1 exists: with 3 samples, time 1 gives scaled 2 and index 1, and
    // within becomes 1, which yields the last sample.
    const size_t index = std::min(static_cast<size_t>(scaled), m_Curve.size() - 2);
    const float within = scaled - static_cast<float>(index);
    return m_Curve[index] + (m_Curve[index + 1] - m_Curve[index]) * within;
}

void PlayGuide::ShowGuide(GameObject* levelObj) {
    Transform* guidePoint = levelObj ? levelObj->transform().Find(kGuidePointName) : nullptr;
    BallUnit* ball = levelObj ? levelObj->GetComponentInChildren<BallUnit>() : nullptr;
    // Without a way point there is no direction to show.
    if (!guidePoint || guidePoint->childCount() == 0 || !ball || ball->IsShotOver()) {
        HideGuide();
        return;
    }
    m_GuidedLevel = levelObj;

    std::vector<Vector3> points;
    points.push_back(OnFloor(ball->transform().position()));
    for (const Transform* wayPoint : guidePoint->children()) points.push_back(OnFloor(wayPoint->position()));
    if (LineRenderer* line = GuideLine()) line->SetPositions(points);

    // The old routine must end before a new one starts, or two would move the same hand.
    StopHand();
    GuideHandView* hand = Hand();
    if (!hand || !GuideCamera()) {
        SetHandShown(false);
        return;
    }
    m_Ball = ball->gameObject();
    // Index 1 is the first way point, after the ball at 0; the child count check above guarantees
    // it exists.
    m_WayPoint = points[1];
    PlaceHandEnds();
    m_HandMotion = StartRoutine(HandMotion());
    // A hand already hidden in this level stays hidden when the guide is shown for it again.
    SetHandShown(!(m_HandHiddenLevel && m_HandHiddenLevel == m_GuidedLevel));
}

void PlayGuide::HideGuide() {
    m_GuidedLevel.Reset();
    StopHand();
    SetHandShown(false);
    if (m_Line) m_Line->SetPositions({});
}

void PlayGuide::HideHand() {
    // The level is remembered only while one is guided. The routine keeps running behind the
    // hidden hand.
    if (m_GuidedLevel) m_HandHiddenLevel = m_GuidedLevel;
    SetHandShown(false);
}

bool PlayGuide::IsHandShown() const {
    const Component* hand = Im_Hand.component();
    return hand && hand->gameObject().activeInHierarchy() && hand->isActiveAndEnabled();
}

void PlayGuide::SetHandShown(bool shown) {
    if (Component* hand = Im_Hand.component()) hand->gameObject().SetActive(shown);
}

LineRenderer* PlayGuide::GuideLine() {
    if (m_Line) return m_Line.Get();
    const Template* line = Resources::LoadTemplate(kLineTemplate);
    if (!line) return nullptr;
    GameObject& made = tw::Instantiate(line->root());
    m_LineObject = made;
    m_Line = made.GetComponentInChildren<LineRenderer>();
    if (!m_Line) Log::Warning(std::string("PlayGuide: '") + kLineTemplate + "' has no LineRenderer");
    return m_Line.Get();
}

GuideHandView* PlayGuide::Hand() {
    if (Im_Hand) return Im_Hand.Get();
    if (UIManager::Instance) {
        const GameObject& root = UIManager::Instance->gameObject();
        // Inactive objects are searched too, because hiding the hand deactivates its object.
        if (auto* widget = root.GetComponentInChildren<GuideHandWidget>(GameObject::Inactive::Include)) {
            Im_Hand = WidgetRef<GuideHandView>(widget);
            return widget;
        }
    }
    const Template* hand = Resources::LoadTemplate(kHandTemplate);
    if (!hand) return nullptr;
    GameObject& made = tw::Instantiate(hand->root());
    m_OwnHand = made;
    Im_Hand = WidgetRef<GuideHandView>(made.GetComponentInChildren<GuideHandView>(GameObject::Inactive::Include));
    if (!Im_Hand) Log::Warning(std::string("PlayGuide: '") + kHandTemplate + "' has no hand view");
    return Im_Hand.Get();
}

void PlayGuide::StopHand() {
    if (m_HandMotion) StopRoutine(m_HandMotion);
    m_HandMotion = {};
}

// The gesture starts at the ball and runs away from the first way point. With the ball at (100,
// 100) and the way point at (100, 300), the direction is (0, -1) and the end is (100, 100 -
// m_MoveDistance).
void PlayGuide::PlaceHandEnds() {
    const GuideHandView* hand = Im_Hand.Get();
    const Camera* camera = GuideCamera();
    if (!hand || !camera || !m_Ball) return;
    const Vector2 start = hand->ScreenToHandSpace(ToScreen(*camera, OnFloor(m_Ball->transform().position())));
    const Vector2 firstWayPoint = hand->ScreenToHandSpace(ToScreen(*camera, m_WayPoint));
    const Vector2 away = start - firstWayPoint;
    // A way point right over the ball gives no direction: the hand then stays put.
    const float length = glm::length(away);
    m_HandStart = start;
    m_HandEnd = length > 1e-4f ? start + away / length * m_MoveDistance : start;
}

// Loops through rest, pull and fade until StopHand ends it. Im_Hand is fetched again after each
// wait, since the hand may be gone by then.
tw::Routine PlayGuide::HandMotion() {
    // Every frame starts from where the ball is on screen now, so the hand stays on
    // it when the window is resized or goes full screen.
    while (true) {
        float scale = kHandStartScale;
        if (GuideHandView* hand = Im_Hand.Get()) {
            hand->SetHandScale(scale);
            hand->SetHandColor(ColorStart);
        }
        // Game time: the hand rests while the level is stopped.
        const double restEnds = Time::time() + kHandRestSeconds;
        // Runs at least once, so each cycle waits a frame even if the other phases have no length.
        // The small tolerance keeps rounding in the clock from adding a frame.
        do {
            PlaceHandEnds();
            if (GuideHandView* hand = Im_Hand.Get()) hand->SetHandPosition(m_HandStart);
            co_await NextFrame{};
        } while (Time::time() + 1e-9 < restEnds);

        for (float t = 0.0f; t < m_MoveDuration; t += Time::deltaTime()) {
            // Each frame closes a share of the remaining gap; the clamp stops a long frame from
            // overshooting the end scale.
            scale += (kHandEndScale - scale) * Clamp01(Time::deltaTime() * m_ScaleSpeed);
            PlaceHandEnds();
            if (GuideHandView* hand = Im_Hand.Get()) {
                const float along = Clamp01(EvaluateCurve(t / m_MoveDuration));
                hand->SetHandPosition(m_HandStart + (m_HandEnd - m_HandStart) * along);
                hand->SetHandScale(scale);
            }
            co_await NextFrame{};
        }

        for (float t = 0.0f; t < kHandFadeSeconds; t += Time::deltaTime()) {
            PlaceHandEnds();
            if (GuideHandView* hand = Im_Hand.Get()) {
                hand->SetHandPosition(m_HandEnd);
                // The factor 2 brings the blend to ColorEnd after half a second.
                hand->SetHandColor(Lerp(ColorStart, ColorEnd, 2.0f * t));
            }
            co_await NextFrame{};
        }
    }
}

}  // namespace tw::game
