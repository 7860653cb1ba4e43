#include "engine/ui/PointerRouter.h"

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/PointerTargets.h"

namespace tw {

namespace {

/// The nearest enabled receiver from `pressed`'s object upwards that takes drags; the
/// pressed one itself when none does.
Component* DragTakerFrom(Component& pressed) {
    for (const Transform* each = &pressed.transform(); each; each = each->parent()) {
        for (const auto& component : each->gameObject().components()) {
            const auto* receiver = dynamic_cast<const PointerReceiver*>(component.get());
            if (receiver && component->enabled() && receiver->IsPointerTarget() && receiver->TakesDrags()) {
                return component.get();
            }
        }
    }
    return &pressed;
}

/// The nearest enabled receiver from `hit`'s object upwards that takes scrolling, or nullptr.
PointerReceiver* ScrollTakerFrom(Component& hit) {
    for (const Transform* each = &hit.transform(); each; each = each->parent()) {
        for (const auto& component : each->gameObject().components()) {
            auto* receiver = dynamic_cast<PointerReceiver*>(component.get());
            if (receiver && component->enabled() && receiver->IsPointerTarget() && receiver->TakesScroll()) {
                return receiver;
            }
        }
    }
    return nullptr;
}

}  // namespace

PointerRouter::Owner PointerRouter::Wheel(const World& world, const Vector2& windowPoint, const Vector2& notches) {
    const std::optional<PointerHit> hit = PointerTargets::Find(world, windowPoint);
    if (!hit) return Owner::PlayArea;
    // A window that blocks but is not usable keeps the view behind it still.
    if (!CanvasGroup::StateOf(hit->component->gameObject()).interactable) return Owner::Interface;
    if (PointerReceiver* taker = ScrollTakerFrom(*hit->component)) taker->OnScroll(notches);
    return Owner::Interface;
}

PointerRouter::Owner PointerRouter::Press(const World& world, const Vector2& windowPoint) {
    m_pressed.Reset();
    m_dragged.Reset();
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
    Component* pressed = m_pressed.Get();
    if (!m_dragging && pressed && glm::length(windowPoint - m_pressPoint) >= m_dragThreshold) {
        m_dragging = true;
        m_dragged = DragTakerFrom(*pressed);
        if (PointerReceiver* dragged = DragReceiver()) dragged->OnBeginDrag(EventAt(windowPoint));
    }
    if (m_dragging) {
        if (PointerReceiver* dragged = DragReceiver()) dragged->OnDrag(EventAt(windowPoint));
    }
    m_lastPoint = windowPoint;
}

void PointerRouter::Release(const World& world, const Vector2& windowPoint) {
    PointerReceiver* receiver = Receiver();
    PointerReceiver* dragged = m_dragging ? DragReceiver() : nullptr;
    if (!receiver) {
        if (dragged) dragged->OnEndDrag(EventAt(windowPoint));
        m_pressed.Reset();
        m_dragged.Reset();
        return;
    }
    const PointerEvent event = EventAt(windowPoint);
    if (dragged) dragged->OnEndDrag(event);
    receiver->OnPointerUp(event);
    const std::optional<PointerHit> over = PointerTargets::Find(world, windowPoint);
    // Up may have destroyed or switched off the widget; it hears no click then. Nor
    // does it after a drag handed on to a widget above: that was the other's gesture.
    const bool handedOn = m_dragging && m_dragged.Get() != m_pressed.Get();
    if (!handedOn && over && over->component == m_pressed.Get()) receiver->OnPointerClick(event);
    m_pressed.Reset();
    m_dragged.Reset();
    m_canvas.Reset();
    m_dragging = false;
}

PointerReceiver* PointerRouter::Receiver() const { return dynamic_cast<PointerReceiver*>(m_pressed.Get()); }

PointerReceiver* PointerRouter::DragReceiver() const { return dynamic_cast<PointerReceiver*>(m_dragged.Get()); }

PointerEvent PointerRouter::EventAt(const Vector2& windowPoint) const {
    PointerEvent event;
    event.windowPosition = windowPoint;
    event.pressPosition = m_pressPoint;
    event.delta = windowPoint - m_lastPoint;
    if (const Canvas* canvas = m_canvas.Get()) event.canvasPosition = canvas->ScreenToCanvas(windowPoint);
    return event;
}

}  // namespace tw
