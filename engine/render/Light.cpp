/*
 * Each light puts itself in the shared scene list while enabled, and main() reads the front entry;
 * the destructor removes it too, so that no pointer to a dead light remains.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/SceneLists.h"

namespace tw {

Light* Light::main() {
    const auto& lights = SceneLists::lights().items();
    return lights.empty() ? nullptr : lights.front();
}

void Light::SetAmbient(const Color& sky, const Color& ground) {
    m_ambientSky = sky;
    m_ambientGround = ground;
}

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { SceneLists::lights().Add(this); }
void Light::OnDisable() { SceneLists::lights().Remove(this); }
Light::~Light() { SceneLists::lights().Remove(this); }

}  // namespace tw
