#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {

/// Points a handle that a component copied from its original at the matching object
/// of the copied tree. Copying a template (World::Instantiate, or a template nested in
/// another) copies handle fields as they are, still pointing into the original tree,
/// so every component with a ReadObject field remaps it once the copy is complete:
///
///   void OnCloned(const CloneMap& map) override { RemapHandle(m_target, map); }
///
/// A handle to something outside the copied tree, or an empty one, is left alone.
template <class T>
void RemapHandle(Handle<T>& handle, const CloneMap& map) {
    if (T* original = handle.Get()) handle = Handle<T>(map.Remap(original));
}

}  // namespace tw
