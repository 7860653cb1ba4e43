#include "engine/render/SceneLists.h"

namespace tw {

LiveList<Camera>& SceneLists::cameras() {
    static LiveList<Camera> list;
    return list;
}
LiveList<Light>& SceneLists::lights() {
    static LiveList<Light> list;
    return list;
}
LiveList<MeshRenderer>& SceneLists::meshRenderers() {
    static LiveList<MeshRenderer> list;
    return list;
}
LiveList<LineRenderer>& SceneLists::lineRenderers() {
    static LiveList<LineRenderer> list;
    return list;
}
LiveList<TrailRenderer>& SceneLists::trailRenderers() {
    static LiveList<TrailRenderer> list;
    return list;
}
LiveList<ParticleSystem>& SceneLists::particleSystems() {
    static LiveList<ParticleSystem> list;
    return list;
}

}  // namespace tw
