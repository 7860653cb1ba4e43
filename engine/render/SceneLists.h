#pragma once
#include <algorithm>
#include <vector>

namespace tw {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

/// The components of one kind that are enabled on active objects, in the order they
/// became so. Components add themselves in OnEnable and leave in OnDisable (and in
/// their destructor, since a world torn down at exit runs no hooks), so drawing and
/// camera lookups never walk the whole world.
template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) m_items.push_back(item);
    }
    void Remove(T* item) { std::erase(m_items, item); }
    const std::vector<T*>& items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

struct SceneLists {
    static LiveList<Camera>& cameras();
    static LiveList<Light>& lights();
    static LiveList<MeshRenderer>& meshRenderers();
    static LiveList<LineRenderer>& lineRenderers();
    static LiveList<TrailRenderer>& trailRenderers();
    static LiveList<ParticleSystem>& particleSystems();
};

}  // namespace tw
