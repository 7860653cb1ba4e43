#pragma once

namespace tw {

/// Lets templates name the render components: Camera, Light, MeshRenderer,
/// LineRenderer, TrailRenderer and ParticleSystem. Call once at start-up (headless
/// runs too: the components need no renderer).
void RegisterRenderComponents();

}  // namespace tw
