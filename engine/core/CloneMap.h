#pragma once
#include <unordered_map>

#include "engine/core/Object.h"

namespace tw {

/// Maps originals to their copies while a tree of objects is being copied, so that a
/// component that refers to something inside the copied tree can point its copy at
/// the copied target.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_copies[&original] = &copy; }
    /// The copy of `original`, or `original` itself when it lay outside the copied tree.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto found = m_copies.find(static_cast<const Object*>(original));
        return found == m_copies.end() ? original : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

}  // namespace tw
