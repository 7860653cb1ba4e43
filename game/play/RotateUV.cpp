/*
 * Adds to an angle every frame and writes it to the material, starting over at 360 degrees.
 */
#include "game/play/RotateUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace tw::game {

void RotateUV::Start() {
    if (!m_Renderer) m_Renderer = GetComponent<MeshRenderer>();
}

void RotateUV::Update() {
    // Scaled by frame time: at Speed 10 a full turn takes 36 seconds.
    m_Angle += Time::deltaTime() * Speed;
    if (m_Angle >= 360.0f) m_Angle = 0.0f;
    // The material takes the angle in radians.
    if (MeshRenderer* renderer = m_Renderer.Get()) renderer->material().SetFloat("_Angle", m_Angle * kDegreesToRadians);
}

}  // namespace tw::game
