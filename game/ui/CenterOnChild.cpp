/*
 * Makes a horizontal scroll view come to rest on one of its children. Init works out the content x
 * position that centres each child, and it has to run again when the children, the cell size or
 * the view's width change. Releasing a drag, MoveToSelect and StepPages choose a target through
 * FindClosestPos, which also announces the chosen child, and Update slides the content there.
 * While a drag lasts, Update leaves the content alone.
 */
#include "game/ui/CenterOnChild.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tw::game {

namespace {

/// Closer than this to its target, the content counts as centred.
constexpr float kCentredDistance = 0.01f;

}  // namespace

void CenterOnChild::Awake() {
    ScrollRect* scroll = gameObject().GetComponent<ScrollRect>();
    if (!scroll) {
        Log::Error("CenterOnChild: No ScrollRect");
        return;
    }
    m_scrollRect = scroll;
    m_content = scroll->content();
    // Inertia would go on moving the content after release, against the slide in Update.
    scroll->SetInertia(false);
    GridLayoutGroup* grid = m_content ? m_content->gameObject().GetComponent<GridLayoutGroup>() : nullptr;
    if (!grid) {
        Log::Error("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");
        return;
    }
    m_grid = grid;
    // Centring the first or last child can pull the content's edge inside the view, which a
    // bounded movement type would push back.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    m_dragBegan = scroll->DragBegan.Subscribe([this](const PointerEvent& event) { BeginDrag(event); });
    m_dragged = scroll->Dragged.Subscribe([this](const PointerEvent&) { Drag(); });
    m_dragEnded = scroll->DragEnded.Subscribe([this](const PointerEvent& event) { EndDrag(event); });
}

void CenterOnChild::Init() {
    m_childrenPositions.clear();
    const ScrollRect* scroll = m_scrollRect.Get();
    const RectTransform* content = m_content.Get();
    const GridLayoutGroup* grid = m_grid.Get();
    const RectTransform* view = scroll ? scroll->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!content || !grid || !view) return;
    const float cell = grid->cellSize().x;
    const float step = cell + grid->spacing().x;
    // Positions fall as the index rises, since a child further right needs the content further
    // left. With a view 600 wide, cells of 200 and spacing of 20, they are 200, -20 and -240.
    float position = view->rect().width() / 2.0f - cell / 2.0f;
    for (int child = 0; child < content->transform().childCount(); ++child) {
        m_childrenPositions.push_back(position);
        position -= step;
    }
}

void CenterOnChild::MoveToSelect(int index) {
    const GridLayoutGroup* grid = m_grid.Get();
    if (!grid) return;
    const float cell = grid->cellSize().x;
    const float step = cell + grid->spacing().x;
    // Only the target changes here. The enter and exit events fire at once, before the content has
    // arrived.
    m_targetPosition = FindClosestPos(cell - static_cast<float>(index) * step);
}

float CenterOnChild::FindClosestPos(float x) {
    const RectTransform* content = m_content.Get();
    // Without positions the value is returned as it came, so the target is not snapped and no
    // event is raised.
    if (!content || m_childrenPositions.empty()) return x;
    size_t closest = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t index = 0; index < m_childrenPositions.size(); ++index) {
        const float distance = std::abs(x - m_childrenPositions[index]);
        // The strict comparison gives a tie to the earlier child.
        if (distance < nearest) {
            nearest = distance;
            closest = index;
        }
    }
    const int childIndex = static_cast<int>(closest);
    // Children may have been removed since Init; the position is still used, but there is no
    // object to announce.
    if (childIndex >= content->transform().childCount()) return m_childrenPositions[closest];
    GameObject& chosen = content->transform().GetChild(childIndex)->gameObject();
    // Exit comes before enter, and during it m_centerObject is still the old child. Choosing the
    // same child again raises both events, so listeners must cope with repeats.
    if (GameObject* previous = m_centerObject.Get()) OnCenterExit.Invoke(*previous);
    m_centerObject = &chosen;
    OnCenterEnter.Invoke(chosen);
    return m_childrenPositions[closest];
}

void CenterOnChild::StepPages(int pages) {
    if (m_childrenPositions.empty()) return;
    // Steps count from the target, not from where the content is now, so quick steps add up during
    // a slide. With positions 200, -20 and -240 and the target at 200, two steps of 1 lead to -240
    // even if the content has hardly moved.
    const auto nearest = std::min_element(
        m_childrenPositions.begin(), m_childrenPositions.end(),
        [&](float a, float b) { return std::abs(a - m_targetPosition) < std::abs(b - m_targetPosition); });
    const auto last = static_cast<int>(m_childrenPositions.size()) - 1;
    const int from = static_cast<int>(nearest - m_childrenPositions.begin());
    const int to = std::clamp(from + pages, 0, last);
    // At either end a step outwards changes nothing and raises no event.
    if (to == from) return;
    m_targetPosition = FindClosestPos(m_childrenPositions[static_cast<size_t>(to)]);
    m_centering = true;
}

void CenterOnChild::Update() {
    RectTransform* content = m_content.Get();
    if (m_isDragging || !content) return;
    // Worked out afresh from the distance on each frame without a drag, so it also turns true when
    // MoveToSelect has changed only the target.
    m_centering = std::abs(contentX() - m_targetPosition) >= kCentredDistance;
    if (!m_centering) return;
    // Unscaled, so that the pages slide while the game is paused.
    const float share = std::clamp(m_centerSpeed * Time::unscaledDeltaTime(), 0.0f, 1.0f);
    // Each frame covers a share of what is left: with a speed of 10 and frames of 0.02 s it is a
    // fifth, so from 100 away the content moves 20, then 16. The cap of 1 stops a long frame from
    // overshooting.
    const Vector2 position = content->anchoredPosition();
    content->SetAnchoredPosition({position.x + (m_targetPosition - position.x) * share, position.y});
}

void CenterOnChild::BeginDrag(const PointerEvent& event) {
    m_isDragging = true;
    m_dragStartPosition = Vector3(event.canvasPosition, 0.0f);
}

void CenterOnChild::Drag() { m_centering = false; }

void CenterOnChild::EndDrag(const PointerEvent& event) {
    // The offset leans the choice towards the drag's direction, so a short swipe can turn the
    // page. Between 200 and -20 the midpoint is 90: content released at 120 after a leftward drag,
    // with an offset of 40, counts as 80 and goes on to -20. Without net movement the nearest
    // child is taken.
    float offset = 0.0f;
    if (event.canvasPosition.x > m_dragStartPosition.x) {
        offset = m_centerDragOffset;
    } else if (event.canvasPosition.x < m_dragStartPosition.x) {
        offset = -m_centerDragOffset;
    }
    m_centering = true;
    m_isDragging = false;
    m_targetPosition = FindClosestPos(contentX() + offset);
}

float CenterOnChild::contentX() const {
    const RectTransform* content = m_content.Get();
    return content ? content->anchoredPosition().x : 0.0f;
}

}  // namespace tw::game
