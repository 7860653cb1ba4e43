#pragma once
#include "engine/core/Component.h"

namespace tw {

class GameObject;

/// What the groups above a widget allow it, all groups taken together.
struct GroupState {
    float alpha = 1.0f;         ///< every group's alpha multiplied
    bool interactable = true;   ///< false when any group is not interactable
    bool blocksPointer = true;  ///< false when any group lets the pointer through

    /// Whether widgets under these groups are hit by the pointer. A group that blocks
    /// the pointer but is not interactable still takes the press, so that it does not
    /// fall through to the play area; its widgets hear nothing of it (PointerRouter).
    bool takesPointer() const { return blocksPointer; }
};

/// Fades and switches off a whole subtree of widgets at once: its alpha multiplies the
/// drawing of everything below; a group that does not block the pointer lets it
/// through to whatever lies underneath, and one that is not interactable swallows the
/// presses on its widgets, which hear none of them. A disabled group counts for nothing.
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
