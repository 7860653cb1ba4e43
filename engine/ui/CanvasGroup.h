#pragma once
#include "engine/core/Component.h"

namespace tw {

class GameObject;

/// What the groups above a widget allow it, all groups taken together.
struct GroupState {
    float alpha = 1.0f;         ///< every group's alpha multiplied
    bool interactable = true;   ///< false when any group is not interactable
    bool blocksPointer = true;  ///< false when any group lets the pointer through

    /// Whether widgets under these groups may take pointer events.
    bool takesPointer() const { return interactable && blocksPointer; }
};

/// Fades and switches off a whole subtree of widgets at once: its alpha multiplies the
/// drawing of everything below, and a group that is not interactable, or does not
/// block the pointer, keeps every widget below from taking pointer events (they go to
/// whatever lies underneath). A disabled group counts for nothing.
///
///   auto& group = dialog.AddComponent<CanvasGroup>();
///   group.SetAlpha(0.5f);
///   group.SetInteractable(false);              // while the dialog fades out
///   GroupState state = CanvasGroup::StateOf(button);   // alpha 0.5, not interactable
class CanvasGroup : public Component {
    TW_COMPONENT(CanvasGroup)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("alpha", &CanvasGroup::m_alpha);
        field("interactable", &CanvasGroup::m_interactable);
        field("blocksPointer", &CanvasGroup::m_blocksPointer);
    }

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksPointer() const { return m_blocksPointer; }
    void SetBlocksPointer(bool blocks) { m_blocksPointer = blocks; }

    /// `outer` with this group applied.
    GroupState Apply(GroupState outer) const;
    /// The state of an object: the enabled groups on it and on each object above it.
    static GroupState StateOf(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksPointer = true;
};

}  // namespace tw
