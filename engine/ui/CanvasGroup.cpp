/*
 * Combines the groups from an object up to its root into one state. Alphas multiply and flags are
 * and-ed, so an inner group can restrict what an outer one allows but not restore it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tw {

GroupState CanvasGroup::Apply(GroupState outer) const {
    if (!enabled()) return outer;
    outer.alpha *= m_alpha;
    outer.interactable = outer.interactable && m_interactable;
    outer.blocksPointer = outer.blocksPointer && m_blocksPointer;
    return outer;
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* each = &object.transform(); each; each = each->parent()) {
        for (const CanvasGroup* group : each->gameObject().GetComponents<CanvasGroup>()) state = group->Apply(state);
    }
    return state;
}

}  // namespace tw
