#include "engine/render/SceneLists.h"

namespace tw {

namespace {
// Never destroyed. Components leave their list in their destructors, and the
// templates in the resource cache die during static destruction, after lists first
// used later than the cache would already be gone. When a library ends the process
// with exit() in the middle of a frame (Xlib does when the display goes away), those
// lists still hold the live world's components and would be searched, and shifted,
// after they were freed.
template <class T>
LiveList<T>& ProcessLifetimeList() {
    static auto* const list = new LiveList<T>;
    return *list;
}
}  // namespace

LiveList<Camera>& SceneLists::cameras() { return ProcessLifetimeList<Camera>(); }
LiveList<Light>& SceneLists::lights() { return ProcessLifetimeList<Light>(); }
LiveList<MeshRenderer>& SceneLists::meshRenderers() { return ProcessLifetimeList<MeshRenderer>(); }
LiveList<LineRenderer>& SceneLists::lineRenderers() { return ProcessLifetimeList<LineRenderer>(); }
LiveList<TrailRenderer>& SceneLists::trailRenderers() { return ProcessLifetimeList<TrailRenderer>(); }
LiveList<ParticleSystem>& SceneLists::particleSystems() { return ProcessLifetimeList<ParticleSystem>(); }

}  // namespace tw
