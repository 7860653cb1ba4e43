/*
 * Moves keyboard and gamepad focus among the widgets of one canvas. Step and Move gather the
 * reachable widgets afresh on each call, choose one and hand it to Focus, which takes the focused
 * state off the old widget before giving it to the new one. The only state kept between calls is a
 * handle to the focused widget, so each function that uses it has to allow for null.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tw {

namespace {

// Depth first, parents before children, which gives the order Step follows. An inactive object
// hides its whole subtree. A RectTransform is required because Centre dereferences it unchecked.
void Collect(const GameObject& object, std::vector<Selectable*>& found) {
    if (!object.activeSelf()) return;
    for (Selectable* selectable : object.GetComponents<Selectable>()) {
        if (selectable->IsUsable() && object.GetComponent<RectTransform>()) found.push_back(selectable);
    }
    for (const Transform* child : object.transform().children()) Collect(child->gameObject(), found);
}

// The mean of the four corners, so it holds for a turned rectangle too.
Vector2 Centre(const Selectable& selectable) {
    Vector2 sum{0.0f};
    for (const Vector2& corner : selectable.gameObject().GetComponent<RectTransform>()->canvasCorners()) sum += corner;
    return sum * 0.25f;
}

Vector2 Towards(FocusNavigator::Direction direction) {
    switch (direction) {
        case FocusNavigator::Direction::Left: return {-1.0f, 0.0f};
        case FocusNavigator::Direction::Right: return {1.0f, 0.0f};
        case FocusNavigator::Direction::Up: return {0.0f, 1.0f};
        case FocusNavigator::Direction::Down: return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

std::vector<Selectable*> FocusNavigator::Reachable(const World& world) {
    const Canvas* top = nullptr;
    std::vector<Selectable*> reachable;
    for (const GameObject* root : world.roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!root->activeSelf() || !canvas || !canvas->enabled()) continue;
        // Of one sorting order, the later root is on top, as for the pointer.
        if (top && canvas->sortingOrder() < top->sortingOrder()) continue;
        std::vector<Selectable*> found;
        Collect(*root, found);
        // A canvas with nothing usable is passed over before it can become the top one, so it does
        // not keep the keys from a canvas below it.
        if (found.empty()) continue;
        top = canvas;
        reachable = std::move(found);
    }
    return reachable;
}

// The cast holds because Focus is the only place that fills the handle, and it takes a Selectable.
Selectable* FocusNavigator::focused() const { return static_cast<Selectable*>(m_focused.Get()); }

// Null clears the focus. Giving the widget that already has it skips the first call and only
// brings its highlighted look back.
void FocusNavigator::Focus(Selectable* selectable) {
    Selectable* before = focused();
    if (before && before != selectable) before->SetFocused(false, false);
    m_focused = selectable;
    if (selectable) selectable->SetFocused(true, true);
}

void FocusNavigator::Step(const World& world, Order order) {
    const std::vector<Selectable*> reachable = Reachable(world);
    if (reachable.empty()) return;
    const auto at = std::find(reachable.begin(), reachable.end(), focused());
    const auto count = static_cast<std::ptrdiff_t>(reachable.size());
    std::ptrdiff_t index = 0;
    // Also taken when nothing is focused: Next then starts at the first widget and Previous at the
    // last.
    if (at == reachable.end()) {
        index = order == Order::Next ? 0 : count - 1;
    } else {
        // Going back adds count - 1 rather than subtracting 1, so the remainder is never negative:
        // of 3 widgets, from index 0, (0 + 2) % 3 = 2.
        index = (at - reachable.begin() + (order == Order::Next ? 1 : count - 1)) % count;
    }
    Focus(reachable[static_cast<size_t>(index)]);
}

void FocusNavigator::Move(const World& world, Direction direction) {
    const std::vector<Selectable*> reachable = Reachable(world);
    if (reachable.empty()) return;
    Selectable* current = focused();
    if (std::find(reachable.begin(), reachable.end(), current) == reachable.end()) {
        Focus(reachable.front());
        return;
    }
    const Vector2 from = Centre(*current);
    const Vector2 towards = Towards(direction);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : reachable) {
        if (candidate == current) continue;
        const Vector2 offset = Centre(*candidate) - from;
        const float along = glm::dot(offset, towards);
        // Drops widgets behind or exactly level, and one sharing the same centre, which would make
        // the division below 0 / 0.
        if (along <= 0.0f) continue;
        // Near and straight ahead wins over far or off to the side.
        const float score = along / glm::dot(offset, offset);
        // Of two widgets 100 units away when moving right, offset (100, 0) scores 100 / 10000 =
        // 0.01 and (60, 80) scores 0.006. On a tie the earlier in drawing order stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // Nothing that way: the focus stays, and shows again if the pointer had hidden it.
    Focus(best ? best : current);
}

void FocusNavigator::Submit() {
    if (Selectable* selectable = focused()) {
        selectable->SetFocused(true, true);
        selectable->Activate();
    }
}

void FocusNavigator::HideLook() {
    if (Selectable* selectable = focused()) selectable->SetFocused(true, false);
}

// The widget is told before the handle is emptied, since the handle is the only way to reach it.
void FocusNavigator::Refresh() {
    Selectable* selectable = focused();
    if (selectable && !selectable->IsUsable()) {
        selectable->SetFocused(false, false);
        m_focused.Reset();
    }
}

}  // namespace tw
