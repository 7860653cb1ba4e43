/*
 * Gives windows their shared life: Awake finds the canvas and takes a place in the drawing order,
 * BindHandlers connects widgets to the operations that FindHandler returns, and Close leaves the
 * manager's list, destroys the object and runs OnCloseOpen. Close is virtual, so MoveScaleTo ends
 * in whatever closing the window's own class defines.
 */
#include "game/ui/UIWindowBase.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HandlerSource.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace tw::game {

namespace {
/// Drawing order of the first window, and the step between a window and the one below.
constexpr int kFirstDepth = 50;
constexpr int kDepthStep = 10;

/// The path of `object` from the window's root, "Panel/OK"; the root's own name for it.
std::string PathBelow(const GameObject& root, const GameObject& object) {
    // Built from the object upwards, each parent's name put in front: "OK", then "Panel/OK".
    std::string path;
    for (const Transform* at = &object.transform(); at && &at->gameObject() != &root; at = at->parent()) {
        path = path.empty() ? at->gameObject().name() : at->gameObject().name() + "/" + path;
    }
    return path.empty() ? root.name() : path;
}

// Lists an object's own sources before those of its children, which fixes the order in which
// BindHandlers binds and so which unknown name it meets first.
void CollectSources(GameObject& object, std::vector<std::pair<GameObject*, HandlerSource*>>& sources) {
    for (const auto& component : object.components()) {
        if (auto* source = dynamic_cast<HandlerSource*>(component.get())) sources.emplace_back(&object, source);
    }
    for (Transform* child : object.transform().children()) CollectSources(child->gameObject(), sources);
}
}  // namespace

int UIWindowBase::Depth() const {
    const Canvas* canvas = m_Canvas.Get();
    return canvas ? canvas->sortingOrder() : 0;
}

void UIWindowBase::Awake() {
    if (!m_Canvas || !m_CanvasGroup) BindingInit();
    Canvas* canvas = m_Canvas.Get();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    const int depth = UIManager::Instance ? UIManager::Instance->GetCurrentWindowDepth() : 0;
    // The first window gets 50, the next 60, then 70; a depth of 0 or less counts as no window
    // open.
    if (!m_IsStaticDepth) canvas->SetSortingOrder(depth <= 0 ? kFirstDepth : depth + kDepthStep);
}

void UIWindowBase::Close() {
    if (UIManager::Instance) UIManager::Instance->RemoveWindow(this);
    // Destruction waits for the end of the frame, so the member below can still be read.
    tw::Destroy(gameObject());
    // Taken out first: the action may open a window that sets its own.
    if (std::function<void()> after = std::exchange(OnCloseOpen, nullptr)) after();
}

void UIWindowBase::Active(bool active) {
    if (CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(active ? 1.0f : 0.0f);
}

tw::Routine UIWindowBase::MoveScaleTo(Vector2 pos, Graphic* mask) {
    if (mask) {
        Color clear = mask->color();
        clear.a = 0.0f;
        mask->SetColor(clear);
    }
    // The window is Closed at the end, so this handle outlives every step.
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Vector2 start = rect ? rect->anchoredPosition() : Vector2{transform().position()};
    float remaining = kMoveScaleSeconds;
    while (remaining > 0.0f) {
        // The factor 2 here and in the scale is 1 / kMoveScaleSeconds, so a new length needs both
        // changed. With 0.25 s left the window is halfway to `pos` at half size.
        const float along = 1.0f - 2.0f * remaining;
        const Vector2 at = start + (pos - start) * along;
        if (rect) {
            rect->SetAnchoredPosition(at);
        } else {
            transform().SetPosition(Vector3{at, transform().position().z});
        }
        transform().SetLocalScale(Vector3{2.0f * remaining});
        remaining -= Time::fixedUnscaledDeltaTime();
        co_await NextFrame{};
    }
    Close();
}

void UIWindowBase::BindingInit() {
    m_Canvas = gameObject().GetComponent<Canvas>();
    m_CanvasGroup = gameObject().GetComponent<CanvasGroup>();
}

// An empty result makes BindHandlers fail, so a window whose template names an operation must
// override this.
std::function<void()> UIWindowBase::FindHandler(std::string_view) { return {}; }

Result<void> UIWindowBase::BindHandlers(std::string_view templateFile) {
    std::vector<std::pair<GameObject*, HandlerSource*>> sources;
    CollectSources(gameObject(), sources);
    for (const auto& [object, source] : sources) {
        const std::string& name = source->HandlerName();
        if (name.empty()) continue;
        std::function<void()> handler = FindHandler(name);
        if (!handler) {
            // The first unknown name ends the pass; widgets bound before it keep their handlers.
            return Error{std::string(templateFile) + ": " + PathBelow(gameObject(), *object) + ": " +
                         std::string(TypeName()) + " has no operation '" + name + "'"};
        }
        source->BindHandler(std::move(handler));
    }
    return {};
}

}  // namespace tw::game
