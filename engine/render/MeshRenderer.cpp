#include "engine/render/MeshRenderer.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneLists.h"

namespace tw {

MeshRenderer::MeshRenderer(std::string_view meshName, Material material) : m_material(std::move(material)) {
    SetMesh(meshName);
}

void MeshRenderer::SetMesh(std::string_view meshName) {
    if (meshName == m_mesh) return;
    m_mesh = std::string(meshName);
    m_resolved.reset();
    m_resolveFailed = false;
}

const MeshData* MeshRenderer::ResolveMesh(const Vector3& scale) {
    // Only a rounded box depends on the scale, and only on its proportions; a
    // blended pose wobbles the scale in its last digits, which must not cost a
    // lookup every frame.
    const bool scaleMatters = m_mesh == "RoundedBox";
    const auto close = [](const Vector3& a, const Vector3& b) {
        const Vector3 difference = glm::abs(a - b);
        return difference.x <= 1e-4f * std::abs(b.x) && difference.y <= 1e-4f * std::abs(b.y) &&
               difference.z <= 1e-4f * std::abs(b.z);
    };
    if (m_resolved && (!scaleMatters || close(scale, m_resolvedScale))) return m_resolved.get();
    if (m_resolveFailed) return nullptr;
    m_resolved = BuiltInMeshes::Get(m_mesh, scale);
    m_resolvedScale = scale;
    if (!m_resolved) {
        m_resolveFailed = true;
        Log::Warning("MeshRenderer: unknown mesh \"" + m_mesh + "\"");
    }
    return m_resolved.get();
}

void MeshRenderer::OnEnable() {
    m_pose.Reset();
    SceneLists::meshRenderers().Add(this);
}
void MeshRenderer::OnDisable() { SceneLists::meshRenderers().Remove(this); }
MeshRenderer::~MeshRenderer() { SceneLists::meshRenderers().Remove(this); }

}  // namespace tw
