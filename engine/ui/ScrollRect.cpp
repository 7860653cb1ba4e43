#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/PropertyReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPager.h"

namespace tw {

namespace {

/// Edges closer than this count as reached, so rounding never keeps a view moving.
constexpr float kEdgeSlack = 0.001f;
/// Below this speed, in units per second, a glide or a spring-back stops.
constexpr float kStopSpeed = 1.0f;
/// A spring-back this close to its edge lands on it.
constexpr float kSettleDistance = 0.01f;

/// How far a content dragged `overStretch` past an edge shows: less and less the
/// further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float shown = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(shown, overStretch);
}

/// A critically damped spring from `current` towards `target` over about `smoothTime`
/// seconds; `speed` carries over from frame to frame.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * deltaTime;
    speed = (speed - omega * pull) * decay;
    float output = target + (change + pull) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

/// Moves `position` along one axis for a glide of `speed` over `deltaTime`, the speed
/// falling to `rate` of itself each second. Integrated exactly, so the distance does
/// not depend on the frame rate.
void Glide(float& position, float& speed, float rate, float deltaTime) {
    if (rate <= 0.0f) {
        speed = 0.0f;
        return;
    }
    if (rate >= 1.0f) {
        position += speed * deltaTime;
        return;
    }
    const float kept = std::pow(rate, deltaTime);
    position += speed * (kept - 1.0f) / std::log(rate);
    speed *= kept;
    if (std::abs(speed) < kStopSpeed) speed = 0.0f;
}

}  // namespace

void ReadField(const PropertyReader& properties, std::string_view key, ScrollRect::MovementType& type) {
    properties.ReadEnum(key, type, {"Unrestricted", "Elastic", "Clamped"});
}

RectTransform* ScrollRect::content() const {
    const GameObject* object = m_content.Get();
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    if (const GameObject* object = m_viewport.Get()) return object->GetComponent<RectTransform>();
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ReadBounds(Bounds& bounds) const {
    const RectTransform* view = viewport();
    const RectTransform* moved = content();
    if (!view || !moved) return false;
    bounds.view = view->rect();
    Rect inView{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector2& corner : moved->canvasCorners()) {
        const std::optional<Vector2> local = view->localToCanvas().Unapply(corner);
        if (!local) return false;
        inView.min = glm::min(inView.min, *local);
        inView.max = glm::max(inView.max, *local);
    }
    // A content smaller than the view fills it about its pivot, so that it rests where
    // its pivot says rather than against one edge.
    const Vector2 excess = bounds.view.size() - inView.size();
    const Vector2 pivot = moved->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        const float start = inView.min[axis] - excess[axis] * pivot[axis];
        inView.min[axis] = start;
        inView.max[axis] = start + bounds.view.size()[axis];
    }
    bounds.content = inView;
    return true;
}

Vector2 ScrollRect::OffsetPastEdges(const Bounds& bounds, const Vector2& delta) const {
    Vector2 offset{0.0f};
    if (m_movementType == MovementType::Unrestricted) return offset;
    const bool moves[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        const float towardsStart = bounds.view.min[axis] - (bounds.content.min[axis] + delta[axis]);
        const float towardsEnd = bounds.view.max[axis] - (bounds.content.max[axis] + delta[axis]);
        if (towardsStart < -kEdgeSlack) {
            offset[axis] = towardsStart;
        } else if (towardsEnd > kEdgeSlack) {
            offset[axis] = towardsEnd;
        }
    }
    return offset;
}

bool ScrollRect::PointerInView(const PointerEvent& event, Vector2& point) const {
    const RectTransform* view = viewport();
    if (!view) return false;
    const std::optional<Vector2> local = view->localToCanvas().Unapply(event.canvasPosition);
    if (!local) return false;
    point = *local;
    return true;
}

void ScrollRect::MoveContentTo(const Vector2& anchoredPosition) {
    RectTransform* moved = content();
    if (!moved) return;
    Vector2 position = anchoredPosition;
    if (!m_horizontal) position.x = moved->anchoredPosition().x;
    if (!m_vertical) position.y = moved->anchoredPosition().y;
    moved->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    const RectTransform* moved = content();
    if (!moved || !PointerInView(event, m_dragStartPointer)) return;
    m_dragging = true;
    m_velocity = Vector2(0.0f);
    m_dragStartContent = moved->anchoredPosition();
    DragBegan.Invoke(event);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    Vector2 pointer;
    const RectTransform* moved = content();
    Bounds bounds;
    if (!m_dragging || !moved || !PointerInView(event, pointer) || !ReadBounds(bounds)) return;
    Vector2 position = m_dragStartContent + (pointer - m_dragStartPointer);
    const Vector2 offset = OffsetPastEdges(bounds, position - moved->anchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        // Back to the edge, then out again by less than the pointer went: the content
        // resists the further it is pulled.
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], bounds.view.size()[axis]);
        }
    }
    MoveContentTo(position);
    Dragged.Invoke(event);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    m_dragging = false;
    DragEnded.Invoke(event);
}

void ScrollRect::Scroll(const Vector2& notches) {
    const RectTransform* moved = content();
    Bounds bounds;
    if (m_dragging || !moved || !ReadBounds(bounds)) return;
    // How far onwards to go on each axis: to the right, and down (the wheel turned
    // towards the player).
    Vector2 onwards{notches.x, -notches.y};
    // A view that moves one way takes the other wheel too, as a desktop player expects.
    if (m_vertical && !m_horizontal) {
        if (std::abs(onwards.x) > std::abs(onwards.y)) onwards.y = onwards.x;
        onwards.x = 0.0f;
    } else if (m_horizontal && !m_vertical) {
        if (std::abs(onwards.y) > std::abs(onwards.x)) onwards.x = onwards.y;
        onwards.y = 0.0f;
    }
    if (StepPages(m_horizontal ? onwards.x : onwards.y)) return;
    StopMovement();
    // Content moves left to show what lies right, and up to show what lies below.
    const Vector2 delta = Vector2{-onwards.x, onwards.y} * m_scrollSensitivity;
    Vector2 position = moved->anchoredPosition() + delta;
    if (m_movementType != MovementType::Unrestricted) {
        position += OffsetPastEdges(bounds, position - moved->anchoredPosition());
    }
    MoveContentTo(position);
}

bool ScrollRect::StepPages(float onwards) {
    ScrollPager* pager = nullptr;
    for (const auto& component : gameObject().components()) {
        pager = component->enabled() ? dynamic_cast<ScrollPager*>(component.get()) : nullptr;
        if (pager) break;
    }
    if (!pager) return false;
    // A touchpad turns by fractions: a page once they add up to a notch.
    if (onwards * m_pageTurn < 0.0f) m_pageTurn = 0.0f;
    m_pageTurn += onwards;
    const float pages = std::trunc(m_pageTurn);
    m_pageTurn -= pages;
    if (pages != 0.0f) pager->StepPages(static_cast<int>(pages));
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds bounds;
    if (!ReadBounds(bounds)) return Vector2(0.0f);
    Vector2 share{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.content.size()[axis] - bounds.view.size()[axis];
        const float scrolled = bounds.view.min[axis] - bounds.content.min[axis];
        if (hidden <= 0.0f) {
            share[axis] = scrolled > 0.0f ? 1.0f : 0.0f;
        } else {
            share[axis] = scrolled / hidden;
        }
    }
    return share;
}

void ScrollRect::SetNormalizedPosition(const Vector2& share) {
    const RectTransform* moved = content();
    Bounds bounds;
    if (!moved || !ReadBounds(bounds)) return;
    Vector2 position = moved->anchoredPosition();
    const bool moves[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        const float hidden = bounds.content.size()[axis] - bounds.view.size()[axis];
        const float wantedMin = bounds.view.min[axis] - share[axis] * hidden;
        position[axis] += wantedMin - bounds.content.min[axis];
        m_velocity[axis] = 0.0f;
    }
    MoveContentTo(position);
}

void ScrollRect::LateUpdate() {
    const RectTransform* moved = content();
    Bounds bounds;
    if (!moved || !ReadBounds(bounds)) return;
    // Unscaled, so that menus keep moving at time scale 0.
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 offset = OffsetPastEdges(bounds, Vector2(0.0f));
    if (deltaTime > 0.0f && !m_dragging && (offset != Vector2(0.0f) || m_velocity != Vector2(0.0f))) {
        Vector2 position = moved->anchoredPosition();
        const bool moves[2] = {m_horizontal, m_vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!moves[axis]) {
                m_velocity[axis] = 0.0f;
            } else if (m_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // The spring keeps its own speed until it settles on the edge.
                const float edge = position[axis] + offset[axis];
                float speed = m_velocity[axis];
                position[axis] = SmoothDamp(position[axis], edge, speed, m_elasticity, deltaTime);
                if (std::abs(edge - position[axis]) < kSettleDistance) {
                    position[axis] = edge;
                    speed = 0.0f;
                }
                m_velocity[axis] = speed;
            } else if (m_inertia) {
                Glide(position[axis], m_velocity[axis], m_decelerationRate, deltaTime);
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            position += OffsetPastEdges(bounds, position - moved->anchoredPosition());
        }
        MoveContentTo(position);
    }
    if (deltaTime > 0.0f && m_dragging && m_inertia && m_hasPrevious) {
        // The drag's velocity, smoothed over about a tenth of a second whatever the frame rate.
        const Vector2 frameVelocity = (moved->anchoredPosition() - m_previousPosition) / deltaTime;
        m_velocity = glm::mix(m_velocity, frameVelocity, 1.0f - std::exp(-10.0f * deltaTime));
    }
    Bounds now;
    ReadBounds(now);
    const bool changed =
        m_hasPrevious && (moved->anchoredPosition() != m_previousPosition || now.view != m_previousBounds.view ||
                          now.content != m_previousBounds.content);
    m_hasPrevious = true;
    m_previousPosition = moved->anchoredPosition();
    m_previousBounds = now;
    if (changed) ValueChanged.Invoke(normalizedPosition());
}

}  // namespace tw
