#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPose.h"

namespace tw {

struct MeshData;

/// Draws one of the built-in meshes (see BuiltInMeshes) with a material at its
/// object's transform.
class MeshRenderer : public Component {
    TW_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string_view meshName, Material material = Material{});

    /// The settings; a copy takes these and finds its mesh afresh.
    template <class Field>
    static void ListFields(Field& field) {
        field("mesh", &MeshRenderer::m_mesh);
        field("castShadows", &MeshRenderer::m_castShadows);
        field("receiveShadows", &MeshRenderer::m_receiveShadows);
        field("material", &MeshRenderer::m_material);
        field("drawOrder", &MeshRenderer::m_drawOrder);
    }

    const std::string& mesh() const { return m_mesh; }
    /// A built-in mesh name; an unknown name draws nothing (with one warning).
    void SetMesh(std::string_view meshName);

    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void SetMaterial(const Material& material) { m_material = material; }

    bool castShadows() const { return m_castShadows; }
    void SetCastShadows(bool cast) { m_castShadows = cast; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }
    DrawOrder drawOrder() const { return m_drawOrder; }
    void SetDrawOrder(DrawOrder order) { m_drawOrder = order; }

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

    // Renderer side.
    RenderPose& pose() { return m_pose; }
    /// The mesh for the current name and scale, looked up again only when either changed.
    const MeshData* ResolveMesh(const Vector3& scale);

private:
    std::string m_mesh = "Box";
    Material m_material;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    DrawOrder m_drawOrder = DrawOrder::InScene;
    RenderPose m_pose;
    std::shared_ptr<const MeshData> m_resolved;
    Vector3 m_resolvedScale{0.0f};
    bool m_resolveFailed = false;
};

}  // namespace tw
