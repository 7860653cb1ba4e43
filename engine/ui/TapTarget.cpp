/*
 * Turns an object path into the screen point at its widget's centre, after checking that a pointer
 * there would reach it. The checks run from cheap to final: the object exists, sits on a canvas,
 * takes the pointer and is usable, and then a real pointer search at the point must hit that same
 * object.
 */
#include "engine/ui/TapTarget.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tw {

Result<Vector2> FindTapPoint(const World& world, std::string_view path) {
    std::string quoted(1, '\'');
    quoted.append(path).push_back('\'');
    const GameObject* object = world.Find(path);
    if (!object) return Error{"no active object at " + quoted};
    const RectTransform* rect = object->GetComponent<RectTransform>();
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    if (!rect || !canvas) return Error{quoted + " is no widget on a canvas"};

    bool takesPointer = false;
    for (const auto& component : object->components()) {
        const auto* receiver = dynamic_cast<const PointerReceiver*>(component.get());
        // Disabled receivers and those that are no pointer target are passed over, while one
        // unusable Selectable among the rest fails the whole lookup.
        if (!receiver || !component->enabled() || !receiver->IsPointerTarget()) continue;
        takesPointer = true;
        const auto* selectable = dynamic_cast<const Selectable*>(component.get());
        if (selectable && !selectable->IsUsable()) return Error{quoted + " is not interactable"};
    }
    if (!takesPointer) return Error{quoted + " takes no pointer"};
    // Receivers that are not Selectables have not had their canvas groups checked by the loop.
    if (!CanvasGroup::StateOf(*object).interactable) return Error{quoted + " is not interactable"};

    Vector2 centre{0.0f};
    for (const Vector2& corner : rect->canvasCorners()) centre += corner;
    // A quarter of the corner sum is their average: (0,0), (0,40), (100,40) and (100,0) sum to
    // (200,80), giving (50,20).
    const Vector2 point = canvas->rootCanvas().CanvasToScreen(centre * 0.25f);
    const std::optional<PointerHit> hit = PointerTargets::Find(world, point);
    if (!hit) return Error{quoted + " is not visible under the pointer"};
    if (&hit->component->gameObject() != object) {
        return Error{quoted + " is covered by '" + hit->component->gameObject().name() + "'"};
    }
    return point;
}

}  // namespace tw
