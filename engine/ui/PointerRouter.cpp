#include "engine/ui/PointerRouter.h"

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/PointerTargets.h"

namespace tw {

PointerRouter::Owner PointerRouter::Press(const World& world, const Vector2& windowPoint) {
    m_pressed.Reset();
    m_canvas.Reset();
    m_dragging = false;
    const std::optional<PointerHit> hit = PointerTargets::Find(world, windowPoint);
    if (!hit) return Owner::PlayArea;
    // A group that blocks the pointer but is not interactable takes the gesture for no one.
    if (!CanvasGroup::StateOf(hit->component->gameObject()).interactable) return Owner::Interface;
    m_pressed = hit->component;
    m_canvas = hit->canvas;
    m_pressPoint = windowPoint;
    m_lastPoint = windowPoint;
    hit->receiver->OnPointerDown(EventAt(windowPoint));
    return Owner::Interface;
}

void PointerRouter::Move(const Vector2& windowPoint) {
    PointerReceiver* receiver = Receiver();
    if (!receiver) return;
    if (!m_dragging && glm::length(windowPoint - m_pressPoint) >= m_dragThreshold) {
        m_dragging = true;
        receiver->OnBeginDrag(EventAt(windowPoint));
    }
    if (m_dragging) receiver->OnDrag(EventAt(windowPoint));
    m_lastPoint = windowPoint;
}

void PointerRouter::Release(const World& world, const Vector2& windowPoint) {
    PointerReceiver* receiver = Receiver();
    if (!receiver) {
        m_pressed.Reset();
        return;
    }
    const PointerEvent event = EventAt(windowPoint);
    if (m_dragging) receiver->OnEndDrag(event);
    receiver->OnPointerUp(event);
    const std::optional<PointerHit> over = PointerTargets::Find(world, windowPoint);
    // Up may have destroyed or switched off the widget; it hears no click then.
    if (over && over->component == m_pressed.Get()) receiver->OnPointerClick(event);
    m_pressed.Reset();
    m_canvas.Reset();
    m_dragging = false;
}

PointerReceiver* PointerRouter::Receiver() const { return dynamic_cast<PointerReceiver*>(m_pressed.Get()); }

PointerEvent PointerRouter::EventAt(const Vector2& windowPoint) const {
    PointerEvent event;
    event.windowPosition = windowPoint;
    event.pressPosition = m_pressPoint;
    event.delta = windowPoint - m_lastPoint;
    if (const Canvas* canvas = m_canvas.Get()) event.canvasPosition = canvas->ScreenToCanvas(windowPoint);
    return event;
}

}  // namespace tw
