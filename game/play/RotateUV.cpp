#include "game/play/RotateUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ObjectReference.h"
#include "engine/resources/PropertyReader.h"

namespace tw::game {

void RotateUV::Start() {
    if (!m_Renderer && m_RendererObject) m_Renderer = m_RendererObject->GetComponent<MeshRenderer>();
    if (!m_Renderer) m_Renderer = GetComponent<MeshRenderer>();
}

void RotateUV::Update() {
    m_Angle += Time::deltaTime() * Speed;
    if (m_Angle >= 360.0f) m_Angle = 0.0f;
    // The material takes the angle in radians.
    if (MeshRenderer* renderer = m_Renderer.Get()) renderer->material().SetFloat("_Angle", m_Angle * kDegreesToRadians);
}

void RotateUV::Read(const PropertyReader& properties) {
    properties.Read("Speed", Speed);
    properties.ReadObject("m_Renderer", m_RendererObject);
}

void RotateUV::OnCloned(const CloneMap& map) {
    RemapHandle(m_Renderer, map);
    RemapHandle(m_RendererObject, map);
}

}  // namespace tw::game
