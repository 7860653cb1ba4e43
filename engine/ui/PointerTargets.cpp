/*
 * Walks every root object's tree depth first, gathers the pointer receivers whose rectangle holds
 * the point, and returns them in top-first order. What ancestors decide travels down in an
 * Inherited passed by value, so a change made for one branch never reaches its siblings. Each
 * visited object takes a draw number, and TopFirst sorts by canvas order and then by that number.
 * A Search serves one query, since its numbers and candidates are never reset.
 */
#include "engine/ui/PointerTargets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {

/// What the objects above the one being visited decide for it.
struct Inherited {
    Canvas* rootCanvas = nullptr;
    int sortingOrder = 0;
    GroupState groups;
    Vector2 canvasPoint{0.0f};
    /// A RectMask above does not hold the point, so nothing below may take it.
    bool outsideMask = false;
};

struct Candidate {
    int sortingOrder;
    int drawIndex;
    PointerHit hit;
};

class Search {
public:
    explicit Search(const Vector2& windowPoint) : m_windowPoint(windowPoint) {}

    void Visit(const GameObject& object, Inherited inherited) {
        if (!object.activeSelf()) return;
        if (Canvas* canvas = object.GetComponent<Canvas>()) {
            // A switched-off canvas draws nothing, so nothing below it takes the pointer.
            if (!canvas->enabled()) return;
            // Only the outermost canvas converts the window point, so its whole tree is tested in
            // one canvas space. A nested canvas can change just the order: with 5 over a root's 0,
            // its branch beats the root's other widgets.
            if (!inherited.rootCanvas) {
                inherited.rootCanvas = canvas;
                inherited.sortingOrder = canvas->sortingOrder();
                inherited.canvasPoint = canvas->ScreenToCanvas(m_windowPoint);
            } else if (canvas->overrideSorting()) {
                inherited.sortingOrder = canvas->sortingOrder();
            }
        }
        // Folded in before Consider runs, so a group also governs the widgets on its own object.
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            inherited.groups = group->Apply(inherited.groups);
        }
        // Counted even when the object cannot be hit. Parents come before children and earlier
        // siblings before later ones, so a higher number lies on top.
        const int drawIndex = m_nextDrawIndex++;
        if (inherited.rootCanvas && inherited.groups.takesPointer() && !inherited.outsideMask) {
            Consider(object, inherited, drawIndex);
        }
        // Checked after Consider, so the mask's own widgets stay reachable. The flag is never
        // cleared further down, so nested masks must all hold the point.
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled() && inherited.rootCanvas) {
            const RectTransform* rect = object.GetComponent<RectTransform>();
            if (rect && !rect->ContainsCanvasPoint(inherited.canvasPoint)) inherited.outsideMask = true;
        }
        for (const Transform* child : object.transform().children()) Visit(child->gameObject(), inherited);
    }

    std::vector<PointerHit> TopFirst() {
        // Order and number pairs (0,4), (5,2), (0,7) come out as (5,2), (0,7), (0,4). Receivers on
        // one object tie on both, and the stable sort keeps them in component order.
        std::stable_sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            return a.drawIndex > b.drawIndex;
        });
        std::vector<PointerHit> hits;
        hits.reserve(m_candidates.size());
        for (const Candidate& candidate : m_candidates) hits.push_back(candidate.hit);
        return hits;
    }

private:
    void Consider(const GameObject& object, const Inherited& inherited, int drawIndex) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        bool inside = false;
        bool tested = false;
        for (const auto& component : object.components()) {
            auto* receiver = dynamic_cast<PointerReceiver*>(component.get());
            if (!receiver || !component->enabled() || !receiver->IsPointerTarget()) continue;
            // The rectangle is tested once, and only when an eligible receiver turns up; a miss
            // then holds for the whole object.
            if (!tested) {
                inside = rect->ContainsCanvasPoint(inherited.canvasPoint);
                tested = true;
            }
            if (!inside) return;
            m_candidates.push_back({inherited.sortingOrder,
                                    drawIndex,
                                    {component.get(), receiver, inherited.rootCanvas, inherited.canvasPoint}});
        }
    }

    Vector2 m_windowPoint;
    int m_nextDrawIndex = 0;
    std::vector<Candidate> m_candidates;
};

}  // namespace

std::vector<PointerHit> PointerTargets::FindAll(const World& world, const Vector2& windowPoint) {
    Search search(windowPoint);
    for (const GameObject* root : world.roots()) search.Visit(*root, {});
    return search.TopFirst();
}

std::optional<PointerHit> PointerTargets::Find(const World& world, const Vector2& windowPoint) {
    std::vector<PointerHit> hits = FindAll(world, windowPoint);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace tw
