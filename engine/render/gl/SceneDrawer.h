#pragma once
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Camera.h"
#include "engine/render/Ribbon.h"
#include "engine/render/gl/DynamicGeometry.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/ViewInBox.h"
#include "engine/render/gl/TextureCache.h"

namespace tw {
class TrailRenderer;
struct MeshData;
}  // namespace tw

namespace tw::gl {

struct DrawCounters {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int shadowCasters = 0;
};

/// Everything one camera draws in one frame, worked out on the CPU: the view,
/// the instances in batch order and the geometry made for this frame. Drawing a
/// pass changes nothing in it, so the same picture can be drawn again (that is
/// how screenshots are taken).
struct CameraPass {
    struct Batch {
        const GpuMesh* mesh;
        GLuint texture;
        int program;
        size_t first;
        int count;
        float largestRadius;
    };
    struct DynamicDraw {
        size_t first;
        size_t count;
        GLuint texture;
        DynamicGeometry::Blend blend;
    };

    uint64_t generation = 0;  ///< new each time the pass is prepared
    Matrix4 viewProjection{1.0f};
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Color background;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::SolidColor;
    bool opaqueBackground = true;  ///< screen images keep alpha 1
    int width = 0;
    int height = 0;
    Vector2 fogRange{0.0f};
    std::vector<InstanceData> instances;
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    std::vector<DynamicVertex> vertices;
    std::vector<DynamicDraw> lines;      ///< lines and trails, before transparent meshes
    std::vector<DynamicDraw> particles;  ///< after them
    // Drawn last, without the depth test (DrawOrder::OnTop).
    std::vector<DynamicDraw> onTopDynamic;  ///< lines, then particles
    std::vector<Batch> onTopTransparent;    ///< far to near
    std::vector<Batch> onTopOpaque;         ///< far to near
};

/// Draws the scene's render components: gathers them once per frame at their
/// drawn (smoothed) poses, renders the light's shadow map, then prepares and
/// draws each camera: opaque meshes in instanced batches, then lines and trails,
/// transparent meshes back to front, and particles; last what goes on top of
/// the scene (see DrawOrder).
class SceneDrawer {
public:
    SceneDrawer() = default;
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    Result<void> Init(int shadowMapSize);
    /// `interpolation` places bodies between fixed steps; `time` is game time (trails).
    void BeginFrame(float interpolation, double time);
    /// Fits and renders the shadow map for what `viewer` sees.
    void DrawShadows(const Camera* viewer);
    /// Works out what `camera` draws into a `width` x `height` target.
    void PrepareCamera(const Camera& camera, int width, int height, CameraPass& pass);
    /// Draws a prepared pass into the bound target; counts into `counters` if given.
    void ExecutePass(const CameraPass& pass, DrawCounters* counters);

    const DrawCounters& counters() const { return m_counters; }
    DrawCounters& counters() { return m_counters; }

private:
    /// Program variants, built the first time something needs them.
    enum ProgramFlags { kUnlit = 1, kTextured = 2, kShadowed = 4, kProgramVariants = 8 };
    struct MeshProgram {
        GlProgram program;
        GLint viewProjection, shadowMatrix, normalOffset, shadowStrength, toLight, lightColor, skyAmbient,
            groundAmbient, cameraPosition, cameraForward, fogColor, fogRange;
        uint64_t uniformsGeneration = 0;  ///< the pass whose uniforms it holds
    };
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        const GpuMesh* shadowMesh = nullptr;
        GLuint texture = 0;
        int program = 0;  ///< ProgramFlags without kShadowed
        bool transparent = false;
        bool onTop = false;
        bool castShadows = false;
        uint32_t layerBit = 1;
        Vector4 sphere{0.0f};  ///< world bounding sphere
        InstanceData instance;
    };
    /// The light as the shaders see it, fixed for the frame.
    struct LightUniforms {
        Vector3 toLight{0.0f, 1.0f, 0.0f};
        Vector3 color{0.0f};
        Vector3 skyAmbient{1.0f};
        Vector3 groundAmbient{1.0f};
        float shadowStrength = 0.0f;
    };

    const GpuMesh& MeshFor(const MeshData& mesh);
    MeshProgram* ProgramFor(int flags);
    void UseProgram(MeshProgram& program, const CameraPass& pass);
    void UploadInstances(const std::vector<InstanceData>& instances);
    void DrawBatches(const CameraPass& pass, const std::vector<CameraPass::Batch>& batches, bool blended,
                     DrawCounters* counters);
    void DrawDynamic(const CameraPass& pass, const std::vector<CameraPass::DynamicDraw>& draws, DrawCounters* counters);
    void PrepareDynamic(const Camera& camera, const Matrix4& view, CameraPass& pass);
    void PrepareOnTopMeshes(const std::array<Vector4, 6>& planes, uint32_t mask, CameraPass& pass);

    /// Particle quads of one draw order, gathered before they join the pass.
    struct ParticleQuads {
        std::vector<DynamicVertex> additive;  ///< need no order
        std::vector<DynamicVertex> alpha;
        std::vector<std::pair<float, uint32_t>> alphaDepths;  ///< depth, first vertex
        void Clear();
        /// Appends the blended quads far to near, then the additive ones, as draws.
        void MoveInto(CameraPass& pass, std::vector<CameraPass::DynamicDraw>& draws, GLuint texture);
    };

    std::unique_ptr<MeshProgram> m_programs[kProgramVariants];
    bool m_programFailed[kProgramVariants] = {};
    uint64_t m_generation = 0;  ///< counts prepared passes
    GlProgram m_depth;
    GLint m_depthViewProjection = -1;
    GLuint m_instanceBuffer = 0;
    ShadowMap m_shadowMap;
    ShadowFit m_shadowFit;
    WorldBox m_receivers;  ///< around everything lit that takes shadows this frame
    LightUniforms m_light;
    int m_shadowMapSize = 1024;
    TextureCache m_textures;
    DynamicGeometry m_dynamic;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> m_meshes;

    std::vector<DrawItem> m_items;
    std::vector<uint32_t> m_opaqueOrder;  ///< opaque items sorted into batch order
    std::vector<uint32_t> m_transparentOrder;
    std::vector<uint32_t> m_onTopOrder;
    std::vector<InstanceData> m_shadowInstances;
    std::vector<std::pair<const TrailRenderer*, Vector3>> m_trailHeads;
    ParticleQuads m_inSceneParticles;
    ParticleQuads m_onTopParticles;
    std::vector<std::pair<float, uint32_t>> m_depthScratch;
    double m_time = 0.0;
    DrawCounters m_counters;
};

}  // namespace tw::gl
