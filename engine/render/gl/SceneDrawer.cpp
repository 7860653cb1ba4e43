/*
 * Draws the scene in stages that hand data on through shared lists. BeginFrame turns the renderers
 * into m_items and sorted index lists, DrawShadows renders the casters from the light and leaves
 * m_shadowFit, PrepareCamera culls and batches for one camera into a CameraPass, and ExecutePass
 * uploads and draws that pass. Init must succeed first, and BeginFrame must precede the rest of a
 * frame because they index m_items. DrawShadows belongs before ExecutePass, which picks shader
 * variants by m_shadowFit. Both refill the same instance buffer, so each uploads its own instances
 * before drawing.
 */
#include "engine/render/gl/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLists.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Shaders.h"

namespace tw::gl {

namespace {

// These units must agree with the sampler values 0 and 1 that ProgramFor stores in each program.
constexpr GLenum kMainTextureUnit = GL_TEXTURE0;
constexpr GLenum kShadowTextureUnit = GL_TEXTURE1;

Vector4 ToVector(const Color& color) { return {color.r, color.g, color.b, color.a}; }
Vector3 ToRgb(const Color& color, float scale = 1.0f) { return Vector3{color.r, color.g, color.b} * scale; }
uint32_t LayerBit(const Component& component) {
    // The mask keeps the shift below 32, where it is defined; layer 33, for example, wraps to
    // layer 1 and gives bit value 2.
    return 1u << static_cast<unsigned>(component.gameObject().layer() & 31);
}

/// The six planes (inward normals) of a clip matrix with -w..w depth.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& clip) {
    // glm stores columns first, so a row is gathered by taking the same index from all four
    // columns.
    const auto row = [&](int index) { return Vector4{clip[0][index], clip[1][index], clip[2][index], clip[3][index]}; };
    // A visible point has -w <= x <= w, and likewise for y and z, so row 3 plus or minus another
    // row is a plane that is non-negative inside.
    std::array<Vector4, 6> planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which SphereVisible compares with a radius.
    for (Vector4& plane : planes) plane /= glm::length(Vector3(plane));
    return planes;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector4& sphere) {
    for (const Vector4& plane : planes) {
        // A sphere goes only when it lies wholly behind one plane: with radius 2, a distance of
        // -1.5 is kept and -2.5 is rejected. Near the frustum's corners a sphere outside can still
        // pass, which costs a draw but loses nothing visible.
        if (glm::dot(Vector3(plane), Vector3(sphere)) + plane.w < -sphere.w) return false;
    }
    return true;
}

void UseBlending(bool blended) {
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly: drawing alpha 0.5 over 0
        // stores 0.5, where the colour factors would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces still test depth but do not write it, so they cannot hide other blended
        // surfaces drawn after them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

/// Appends `item` to the last batch when it can share its draw.
void AddToBatches(std::vector<CameraPass::Batch>& batches, std::vector<InstanceData>& instances, const GpuMesh* mesh,
                  GLuint texture, int program, const InstanceData& instance, float radius) {
    CameraPass::Batch* last = batches.empty() ? nullptr : &batches.back();
    // Several batch lists append to one instance vector, so a batch may grow only while its range
    // ends exactly at the vector's end. A batch with first 4 and count 3 accepts another instance
    // only when the vector holds 7; otherwise its range would take in instances of another batch.
    if (last && last->mesh == mesh && last->texture == texture && last->program == program &&
        last->first + static_cast<size_t>(last->count) == instances.size()) {
        ++last->count;
        last->largestRadius = std::max(last->largestRadius, radius);
    } else {
        // The size before the push below is the index the new instance will get, so the batch must
        // be recorded first.
        batches.push_back({mesh, texture, program, instances.size(), 1, radius});
    }
    instances.push_back(instance);
}

}  // namespace

SceneDrawer::~SceneDrawer() {
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
}

// Stops at the first failure and returns its error, so the instance buffer and shadow map are made
// only once the programs built here are ready.
Result<void> SceneDrawer::Init(int shadowMapSize) {
    if (Result<void> built = m_depth.Build(shaders::kDepthVertex, shaders::kDepthFragment, "depth"); !built) {
        return built;
    }
    if (Result<void> ready = m_dynamic.Init(); !ready) return ready;
    // The shadowed lit program is what nearly every scene uses: build it now, so a
    // broken driver shows at start-up rather than on the first frame.
    if (!ProgramFor(kShadowed)) return Error{"the lit shader could not be built"};
    m_depthViewProjection = m_depth.Uniform("u_viewProjection");
    glGenBuffers(1, &m_instanceBuffer);
    m_shadowMapSize = shadowMapSize;
    m_shadowMap.Ensure(shadowMapSize);
    return {};
}

// Builds one program per flag combination on first use and caches it. A failed build is remembered
// too, so it is logged once rather than retried at every draw; callers must handle the null
// result.
SceneDrawer::MeshProgram* SceneDrawer::ProgramFor(int flags) {
    if (m_programs[flags]) return m_programs[flags].get();
    if (m_programFailed[flags]) return nullptr;
    const bool unlit = (flags & kUnlit) != 0;
    // The defines select the variant: kUnlit with kTextured gives UNLIT and TEXTURED, each on its
    // own line.
    std::string defines = unlit ? "#define UNLIT\n" : "";
    if (flags & kTextured) defines += "#define TEXTURED\n";
    if (flags & kShadowed) defines += "#define SHADOWED\n";
    auto made = std::make_unique<MeshProgram>();
    if (const Result<void> built =
            made->program.Build(shaders::kMeshVertex, unlit ? shaders::kUnlitFragment : shaders::kLitFragment,
                                unlit ? "unlit" : "lit", defines);
        !built) {
        Log::Error("Renderer: " + built.error());
        m_programFailed[flags] = true;
        return nullptr;
    }
    const GlProgram& program = made->program;
    made->viewProjection = program.Uniform("u_viewProjection");
    made->shadowMatrix = program.Uniform("u_shadowMatrix");
    made->normalOffset = program.Uniform("u_normalOffset");
    made->shadowStrength = program.Uniform("u_shadowStrength");
    made->toLight = program.Uniform("u_toLight");
    made->lightColor = program.Uniform("u_lightColor");
    made->skyAmbient = program.Uniform("u_skyAmbient");
    made->groundAmbient = program.Uniform("u_groundAmbient");
    made->cameraPosition = program.Uniform("u_cameraPosition");
    made->cameraForward = program.Uniform("u_cameraForward");
    made->fogColor = program.Uniform("u_fogColor");
    made->fogRange = program.Uniform("u_fogRange");
    program.Use();
    // Sampler units are stored in the program, so setting them once is enough, but the program has
    // to be in use at that moment.
    glUniform1i(program.Uniform("u_mainTexture"), 0);
    glUniform1i(program.Uniform("u_shadowMap"), 1);
    m_programs[flags] = std::move(made);
    return m_programs[flags].get();
}

void SceneDrawer::UseProgram(MeshProgram& mesh, const CameraPass& pass) {
    mesh.program.Use();
    // Uniform values stay with a program, so they are uploaded once per pass and skipped when the
    // program returns later in the same pass. The light and shadow fit must therefore be settled
    // before the pass first draws.
    if (mesh.uniformsGeneration == pass.generation) return;
    mesh.uniformsGeneration = pass.generation;
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform3fv(mesh.cameraPosition, 1, glm::value_ptr(pass.position));
    glUniform3fv(mesh.cameraForward, 1, glm::value_ptr(pass.forward));
    glUniform3f(mesh.fogColor, pass.background.r, pass.background.g, pass.background.b);
    glUniform2fv(mesh.fogRange, 1, glm::value_ptr(pass.fogRange));
    glUniform3fv(mesh.toLight, 1, glm::value_ptr(m_light.toLight));
    glUniform3fv(mesh.lightColor, 1, glm::value_ptr(m_light.color));
    glUniform3fv(mesh.skyAmbient, 1, glm::value_ptr(m_light.skyAmbient));
    glUniform3fv(mesh.groundAmbient, 1, glm::value_ptr(m_light.groundAmbient));
    glUniformMatrix4fv(mesh.shadowMatrix, 1, GL_FALSE, glm::value_ptr(m_shadowFit.textureMatrix));
    // The offset is one and a half shadow texels in world units, so a texel of 0.02 gives 0.03.
    // Without a valid fit both the offset and the strength are zero.
    glUniform1f(mesh.normalOffset, m_shadowFit.valid ? m_shadowFit.texelWorldSize * 1.5f : 0.0f);
    glUniform1f(mesh.shadowStrength, m_shadowFit.valid ? m_light.shadowStrength : 0.0f);
}

const GpuMesh& SceneDrawer::MeshFor(const MeshData& mesh) {
    // Meshes are keyed by address and uploaded on first sight only, so a MeshData must keep its
    // address and contents while it is in use. The GpuMesh sits behind a unique_ptr, which keeps
    // the pointers held by draw items valid when the map grows.
    auto& slot = m_meshes[&mesh];
    if (!slot) slot = std::make_unique<GpuMesh>(mesh);
    return *slot;
}

void SceneDrawer::BeginFrame(float interpolation, double time) {
    m_counters = {};
    m_time = time;
    m_light = {};
    if (const Light* light = Light::main()) {
        // The shader wants the direction towards the light, which is the opposite of the light's
        // own direction.
        m_light.toLight = -light->direction();
        m_light.color = ToRgb(light->color(), light->intensity());
        m_light.skyAmbient = ToRgb(light->ambientSkyColor());
        m_light.groundAmbient = ToRgb(light->ambientGroundColor());
        m_light.shadowStrength = std::clamp(light->shadowStrength(), 0.0f, 1.0f);
    }
    // Without a light, colours show as authored: white ambient, no direct light.

    m_items.clear();
    m_receivers = {};
    for (MeshRenderer* renderer : SceneLists::meshRenderers().items()) {
        const Matrix4 drawn = renderer->pose().DrawMatrix(renderer->transform().localToWorldMatrix(), interpolation);
        // The lengths of the first three columns are the scale along each axis; they serve both to
        // choose the mesh and to size the bounding sphere.
        const Vector3 scale{glm::length(Vector3(drawn[0])), glm::length(Vector3(drawn[1])),
                            glm::length(Vector3(drawn[2]))};
        const MeshData* data = renderer->ResolveMesh(scale);
        if (!data) continue;
        const Material& material = renderer->material();
        DrawItem item;
        item.mesh = &MeshFor(*data);
        // Shadows are drawn with a proxy mesh, so the caster in the shadow map can differ from the
        // mesh the camera sees.
        if (renderer->castShadows()) item.shadowMesh = &MeshFor(*BuiltInMeshes::ShadowProxy(renderer->mesh()));
        item.texture = m_textures.Get(material.mainTexture());
        const bool unlit = material.shaderKind() == ShaderKind::Unlit || material.shaderKind() == ShaderKind::RotateUV;
        // Items that end up with the plain white texture use the variant without TEXTURED. The
        // shadow flag is left out here because the fit is not known yet; DrawBatches adds it.
        item.program = (unlit ? kUnlit : 0) | (item.texture != m_textures.white() ? kTextured : 0);
        item.transparent = material.transparent();
        item.onTop = renderer->drawOrder() == DrawOrder::OnTop;
        item.castShadows = renderer->castShadows() && !item.transparent;
        item.layerBit = LayerBit(*renderer);
        // The radius grows by the largest axis scale so that the sphere still encloses a stretched
        // mesh: radius 1 under scale (1, 3, 2) becomes 3.
        item.sphere = Vector4(Vector3(drawn * Vector4(data->boundsCenter, 1.0f)),
                              data->boundsRadius * std::max({scale.x, scale.y, scale.z}));
        item.instance.model = drawn;
        // This box later trims the view that the shadow map has to cover, so unlit surfaces, which
        // show no shadows, must not widen it.
        if (renderer->receiveShadows() && !unlit) {
            m_receivers.Add(WorldBox::Around(drawn, data->boundsCenter, data->boundsHalfSize));
        }
        item.instance.color = ToVector(material.color());
        item.instance.uvTransform = {material.mainTextureOffset(), material.mainTextureScale()};
        item.instance.params = {material.shaderKind() == ShaderKind::RotateUV ? material.GetFloat("_Angle") : 0.0f,
                                material.GetFloat("_Glossiness"), renderer->receiveShadows() ? 1.0f : 0.0f, 0.0f};
        m_items.push_back(item);
    }
    // These lists hold indices into m_items, so they are rebuilt whenever the items are.
    m_opaqueOrder.clear();
    m_transparentOrder.clear();
    m_onTopOrder.clear();
    for (uint32_t index = 0; index < m_items.size(); ++index) {
        // Being on top takes precedence over being transparent; PrepareOnTopMeshes separates the
        // two kinds again.
        const DrawItem& item = m_items[index];
        (item.onTop ? m_onTopOrder : item.transparent ? m_transparentOrder : m_opaqueOrder).push_back(index);
    }
    // AddToBatches looks only at the last batch, so items that can share a draw must be
    // neighbours. Meshes in the order A, B, A would need three draws, while A, A, B needs two.
    std::stable_sort(m_opaqueOrder.begin(), m_opaqueOrder.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = m_items[a];
        const DrawItem& y = m_items[b];
        return std::tie(x.program, x.texture, x.mesh) < std::tie(y.program, y.texture, y.mesh);
    });
    m_trailHeads.clear();
    for (TrailRenderer* trail : SceneLists::trailRenderers().items()) {
        const Matrix4 drawn = trail->pose().DrawMatrix(trail->transform().localToWorldMatrix(), interpolation);
        // Recording happens once per frame here, not once per camera, and the stored head lets
        // each camera build its strip from the same point.
        trail->Record(Vector3(drawn[3]), time);
        m_trailHeads.emplace_back(trail, Vector3(drawn[3]));
    }
}

void SceneDrawer::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    // Passing null gives the buffer fresh storage, so the driver need not wait for earlier draws
    // that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

void SceneDrawer::DrawShadows(const Camera* viewer) {
    // The fit is cleared before the early returns, so a frame without shadows leaves it invalid
    // and DrawBatches picks the unshadowed variants.
    m_shadowFit = {};
    const Light* light = Light::main();
    if (!light || light->shadows() == Light::Shadows::None || !viewer) return;

    ViewCorners view;
    const float nearPlane = viewer->nearClipPlane();
    // The shadow distance shortens the view so the map's texels are not spread to the far plane,
    // but it stays at least 0.1 beyond the near plane. With near 0.3 and far 1000, a distance of
    // 50 gives 50 and a distance of 0 gives 0.4.
    const float farPlane = std::min(viewer->farClipPlane(), std::max(light->shadowDistance(), nearPlane + 0.1f));
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose the position: 1 picks y, 2 picks x and 4 picks the
        // far plane. Corner 6 is therefore x 1, y 0, far.
        view[static_cast<size_t>(corner)] = viewer->ViewportToWorldPoint(
            {(corner & 2) ? 1.0f : 0.0f, (corner & 1) ? 1.0f : 0.0f, (corner & 4) ? farPlane : nearPlane});
    }
    // Shadows fall only on receivers: the part of the view below the floor or
    // above everything adds nothing but map area.
    const std::vector<Vector3> corners = ViewInBox(view, m_receivers);
    std::vector<Vector4> spheres;
    std::vector<uint32_t> casters;
    for (uint32_t index = 0; index < m_items.size(); ++index) {
        // Casters are not tested against the camera's view, because something outside it can still
        // throw a shadow into it.
        if (!m_items[index].castShadows) continue;
        spheres.push_back(m_items[index].sphere);
        casters.push_back(index);
    }
    // The map must exist at its final size before the fit, which is given that size.
    m_shadowMap.Ensure(m_shadowMapSize);
    m_shadowFit = FitShadow(light->direction(), viewer->transform().forward(), corners, spheres, m_shadowMap.size());
    if (!m_shadowFit.valid) return;

    // Only casters inside the light's view box can darken anything seen.
    const std::array<Vector4, 6> lightPlanes = FrustumPlanes(m_shadowFit.viewProjection);
    std::erase_if(casters, [&](uint32_t index) { return !SphereVisible(lightPlanes, m_items[index].sphere); });
    std::stable_sort(casters.begin(), casters.end(),
                     [&](uint32_t a, uint32_t b) { return m_items[a].shadowMesh < m_items[b].shadowMesh; });
    m_shadowInstances.clear();
    std::vector<CameraPass::Batch> batches;
    for (uint32_t index : casters) {
        const DrawItem& item = m_items[index];
        // Texture and program are passed as 0 because depth drawing ignores them, so only a change
        // of mesh starts a new batch.
        AddToBatches(batches, m_shadowInstances, item.shadowMesh, 0, 0, item.instance, 0.0f);
    }
    UploadInstances(m_shadowInstances);

    m_shadowMap.BindForDrawing();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before the clear or old depths would
    // remain.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset pushes stored depths away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    m_depth.Use();
    glUniformMatrix4fv(m_depthViewProjection, 1, GL_FALSE, glm::value_ptr(m_shadowFit.viewProjection));
    for (const CameraPass::Batch& batch : batches) {
        batch.mesh->Bind(m_instanceBuffer, batch.first * sizeof(InstanceData));
        batch.mesh->DrawInstances(batch.count);
        ++m_counters.drawCalls;
        m_counters.triangles += batch.mesh->triangleCount() * batch.count;
    }
    m_counters.shadowCasters = static_cast<int>(casters.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Colour writing must come back on, or the camera passes that follow would neither clear nor
    // draw any colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

void SceneDrawer::PrepareCamera(const Camera& camera, int width, int height, CameraPass& pass) {
    // The lower bound of 1 avoids dividing by zero when the target has no height.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Matrix4 view = camera.viewMatrix();
    // This projection is left-handed with depth from -w to w, the range FrustumPlanes assumes.
    const Matrix4 projection = glm::perspectiveLH_NO(glm::radians(camera.VerticalFieldOfViewFor(aspect)), aspect,
                                                     camera.nearClipPlane(), camera.farClipPlane());
    // A new number for each prepared pass is what makes UseProgram upload that pass's uniforms.
    pass.generation = ++m_generation;
    pass.viewProjection = projection * view;
    pass.position = camera.transform().position();
    pass.forward = camera.transform().forward();
    pass.background = camera.backgroundColor();
    pass.clearFlags = camera.clearFlags();
    pass.opaqueBackground = camera.targetTexture() == nullptr;
    pass.width = width;
    pass.height = height;
    // Fog is kept as its start and the inverse of its length, so 10 to 60 becomes (10, 0.02). An
    // end at or before the start gives zeros and avoids a division by zero.
    pass.fogRange = camera.fogEnd() > camera.fogStart()
                        ? Vector2{camera.fogStart(), 1.0f / (camera.fogEnd() - camera.fogStart())}
                        : Vector2{0.0f};
    pass.instances.clear();
    pass.opaque.clear();
    pass.transparent.clear();

    const std::array<Vector4, 6> planes = FrustumPlanes(pass.viewProjection);
    const uint32_t mask = camera.cullingMask();
    // Walking the sorted list keeps equal items adjacent for batching. The batches can be
    // reordered afterwards without moving instances, since each one records where its own begin.
    for (uint32_t index : m_opaqueOrder) {
        const DrawItem& item = m_items[index];
        if ((item.layerBit & mask) && SphereVisible(planes, item.sphere)) {
            AddToBatches(pass.opaque, pass.instances, item.mesh, item.texture, item.program, item.instance,
                         item.sphere.w);
        }
    }
    // Big things (floors, walls) last, so that what stands on them hides their
    // pixels from shading by the depth test.
    std::stable_sort(
        pass.opaque.begin(), pass.opaque.end(),
        [](const CameraPass::Batch& a, const CameraPass::Batch& b) { return a.largestRadius < b.largestRadius; });
    // Blending depends on order, so transparent items are sorted from far to near by the distance
    // of their centres along the view direction.
    std::vector<std::pair<float, uint32_t>> transparent;
    for (uint32_t index : m_transparentOrder) {
        const DrawItem& item = m_items[index];
        if ((item.layerBit & mask) && SphereVisible(planes, item.sphere)) {
            transparent.emplace_back(glm::dot(Vector3(item.sphere) - pass.position, pass.forward), index);
        }
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only matching neighbours in depth order are merged, which keeps the order correct at the
    // price of more draws.
    for (const auto& [depth, index] : transparent) {
        const DrawItem& item = m_items[index];
        AddToBatches(pass.transparent, pass.instances, item.mesh, item.texture, item.program, item.instance,
                     item.sphere.w);
    }
    PrepareOnTopMeshes(planes, mask, pass);
    PrepareDynamic(camera, view, pass);
}

void SceneDrawer::PrepareOnTopMeshes(const std::array<Vector4, 6>& planes, uint32_t mask, CameraPass& pass) {
    pass.onTopTransparent.clear();
    pass.onTopOpaque.clear();
    // The two rounds keep transparent and opaque items in separate lists, since ExecutePass draws
    // them with different blend states.
    for (const bool transparent : {true, false}) {
        m_depthScratch.clear();
        for (uint32_t index : m_onTopOrder) {
            const DrawItem& item = m_items[index];
            if (item.transparent == transparent && (item.layerBit & mask) && SphereVisible(planes, item.sphere)) {
                m_depthScratch.emplace_back(glm::dot(Vector3(item.sphere) - pass.position, pass.forward), index);
            }
        }
        // Opaque items are sorted far to near as well: they are drawn without a depth test, so
        // whatever comes last covers the rest.
        std::stable_sort(m_depthScratch.begin(), m_depthScratch.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, index] : m_depthScratch) {
            const DrawItem& item = m_items[index];
            AddToBatches(transparent ? pass.onTopTransparent : pass.onTopOpaque, pass.instances, item.mesh,
                         item.texture, item.program, item.instance, item.sphere.w);
        }
    }
}

void SceneDrawer::ParticleQuads::Clear() {
    additive.clear();
    alpha.clear();
    alphaDepths.clear();
}

// Appends the collected quads to the pass's shared vertices as at most two draws, alpha before
// additive, then empties itself. Only the alpha quads are sorted, because adding colours gives the
// same sum in any order.
void SceneDrawer::ParticleQuads::MoveInto(CameraPass& pass, std::vector<CameraPass::DynamicDraw>& draws,
                                          GLuint texture) {
    const auto addDraw = [&](size_t first, DynamicGeometry::Blend blend) {
        if (pass.vertices.size() > first) draws.push_back({first, pass.vertices.size() - first, texture, blend});
    };
    if (!alphaDepths.empty()) {
        std::stable_sort(alphaDepths.begin(), alphaDepths.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        const size_t first = pass.vertices.size();
        for (const auto& [depth, start] : alphaDepths) {
            // The stored start is the quad's first vertex in `alpha`, and a quad takes six, so the
            // second quad begins at 6.
            pass.vertices.insert(pass.vertices.end(), alpha.begin() + start, alpha.begin() + start + 6);
        }
        addDraw(first, DynamicGeometry::Blend::Alpha);
    }
    const size_t first = pass.vertices.size();
    pass.vertices.insert(pass.vertices.end(), additive.begin(), additive.end());
    addDraw(first, DynamicGeometry::Blend::Additive);
    Clear();
}

void SceneDrawer::PrepareDynamic(const Camera& camera, const Matrix4& view, CameraPass& pass) {
    pass.vertices.clear();
    pass.lines.clear();
    pass.particles.clear();
    pass.onTopDynamic.clear();
    const uint32_t mask = camera.cullingMask();
    const Vector3 eye = pass.position;
    // A draw is the range of vertices added since `first`: growing from 12 to 18 gives first 12
    // and count 6. If nothing was added, no draw is recorded.
    const auto addDraw = [&](std::vector<CameraPass::DynamicDraw>& draws, size_t first, GLuint texture,
                             DynamicGeometry::Blend blend) {
        if (pass.vertices.size() > first) draws.push_back({first, pass.vertices.size() - first, texture, blend});
    };
    for (const LineRenderer* line : SceneLists::lineRenderers().items()) {
        if (!(mask & LayerBit(*line))) continue;
        const size_t first = pass.vertices.size();
        line->Build(eye, pass.vertices);
        addDraw(line->drawOrder() == DrawOrder::OnTop ? pass.onTopDynamic : pass.lines, first,
                m_textures.Get(line->texture()), DynamicGeometry::Blend::Alpha);
    }
    for (const auto& [trail, head] : m_trailHeads) {
        if (!(mask & LayerBit(*trail))) continue;
        const size_t first = pass.vertices.size();
        trail->Build(head, m_time, eye, pass.vertices);
        addDraw(pass.lines, first, m_textures.Get(trail->texture()), DynamicGeometry::Blend::Alpha);
    }

    const Vector3 forward = pass.forward;
    // The upper rows of the view matrix are the camera's axes in world space, so quads built from
    // them face the camera.
    const Vector3 right{view[0][0], view[1][0], view[2][0]};
    const Vector3 up{view[0][1], view[1][1], view[2][1]};
    m_inSceneParticles.Clear();
    m_onTopParticles.Clear();
    for (const ParticleSystem* system : SceneLists::particleSystems().items()) {
        if (!(mask & LayerBit(*system)) || !system->effect()) continue;
        const auto& emitters = system->effect()->emitters;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const ParticleEmitterSettings& settings = emitters[particle.emitter];
            // Life runs from 0 to 1 and indexes the size and colour curves: age 1 of 4 gives 0.25,
            // and a particle past its lifetime stays at 1.
            const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            const float size = particle.size * settings.sizeOverLife.Evaluate(life);
            if (size <= 0.0f) continue;
            const Color tint = settings.colorOverLife.Evaluate(life);
            const Color color{particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
                              particle.color.a * tint.a};
            // Practically invisible particles are dropped before they cost vertices and sorting.
            if (color.a <= 0.002f) continue;
            Vector3 along = right;
            Vector3 across = up;
            float length = size;
            // Taking out the part along the view leaves the motion seen on screen. A particle
            // flying straight at the camera has almost none, and the speed test below then keeps
            // the division from blowing up.
            const Vector3 onScreen = particle.velocity - forward * glm::dot(particle.velocity, forward);
            const float speed = glm::length(onScreen);
            if (settings.stretch > 0.0f && speed > 1e-3f) {
                // Sparks streak along their motion.
                along = onScreen / speed;
                across = glm::normalize(glm::cross(forward, along));
                // The streak's length follows the full speed, not just the part on screen: size
                // 0.1, stretch 0.5 and speed 4 give 0.3.
                length = size * (1.0f + settings.stretch * glm::length(particle.velocity));
            } else if (particle.rotation != 0.0f) {
                const float angle = glm::radians(particle.rotation);
                // Both axes turn by the same angle, so they stay perpendicular and the quad stays
                // square.
                along = right * std::cos(angle) + up * std::sin(angle);
                across = up * std::cos(angle) - right * std::sin(angle);
            }
            const Vector3 a = along * (length * 0.5f);
            const Vector3 b = across * (size * 0.5f);
            const float shape = static_cast<float>(settings.look) + 1.0f;
            const DynamicVertex v0{particle.position - a - b, {0, 0}, color, shape};
            const DynamicVertex v1{particle.position + a - b, {1, 0}, color, shape};
            const DynamicVertex v2{particle.position + a + b, {1, 1}, color, shape};
            const DynamicVertex v3{particle.position - a + b, {0, 1}, color, shape};
            ParticleQuads& quads = settings.drawOrder == DrawOrder::OnTop ? m_onTopParticles : m_inSceneParticles;
            if (settings.blend == ParticleBlend::Additive) {
                // The quad is two triangles sharing the diagonal from v0 to v2, written out in
                // full because these vertices have no index buffer.
                quads.additive.insert(quads.additive.end(), {v0, v1, v2, v0, v2, v3});
            } else {
                // The start index must be taken before the six vertices are inserted, and it lets
                // MoveInto sort quads without moving them here.
                quads.alphaDepths.emplace_back(glm::dot(particle.position - eye, forward),
                                               static_cast<uint32_t>(quads.alpha.size()));
                quads.alpha.insert(quads.alpha.end(), {v0, v1, v2, v0, v2, v3});
            }
        }
    }
    m_inSceneParticles.MoveInto(pass, pass.particles, m_textures.white());
    m_onTopParticles.MoveInto(pass, pass.onTopDynamic, m_textures.white());
}

void SceneDrawer::DrawBatches(const CameraPass& pass, const std::vector<CameraPass::Batch>& batches, bool blended,
                              DrawCounters* counters) {
    UseBlending(blended);
    // No flag combination is negative, so the first batch always selects a program.
    int current = -1;
    MeshProgram* program = nullptr;
    GLuint texture = 0;
    for (const CameraPass::Batch& batch : batches) {
        int flags = batch.program;
        // The shadowed variant is chosen at draw time from the current fit; unlit items never take
        // it.
        if (!(flags & kUnlit) && m_shadowFit.valid) flags |= kShadowed;
        if (flags != current) {
            current = flags;
            program = ProgramFor(flags);
            if (program) UseProgram(*program, pass);
        }
        // A variant that failed to build loses only its own batches; the others are still drawn.
        if (!program) continue;
        // The last texture is remembered only within this call, because other draws in between may
        // bind their own.
        if (batch.texture != texture) {
            texture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        batch.mesh->Bind(m_instanceBuffer, batch.first * sizeof(InstanceData));
        batch.mesh->DrawInstances(batch.count);
        // Passing null for the counters draws the pass without adding it to the statistics.
        if (counters) {
            ++counters->drawCalls;
            counters->instances += batch.count;
            counters->triangles += batch.mesh->triangleCount() * batch.count;
        }
    }
    glBindVertexArray(0);
}

void SceneDrawer::DrawDynamic(const CameraPass& pass, const std::vector<CameraPass::DynamicDraw>& draws,
                              DrawCounters* counters) {
    // Returning early also leaves the GL state alone, as Begin is not reached.
    if (draws.empty()) return;
    m_dynamic.Begin(pass.viewProjection);
    for (const CameraPass::DynamicDraw& draw : draws) {
        m_dynamic.Draw(std::span<const DynamicVertex>(pass.vertices.data() + draw.first, draw.count), draw.texture,
                       draw.blend);
        if (counters) ++counters->drawCalls;
    }
    glBindVertexArray(0);
}

// Replays a prepared pass on whichever framebuffer is bound; it sets the viewport but no target,
// so the caller binds one first, also because DrawShadows ends with the shadow map's still bound.
void SceneDrawer::ExecutePass(const CameraPass& pass, DrawCounters* counters) {
    glViewport(0, 0, pass.width, pass.height);
    switch (pass.clearFlags) {
        case Camera::ClearFlags::SolidColor:
            // Without a target texture the cleared alpha is forced to 1; with one, the camera's
            // own background alpha is kept so the texture can be see-through.
            glClearColor(pass.background.r, pass.background.g, pass.background.b,
                         pass.opaqueBackground ? 1.0f : pass.background.a);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::DepthOnly:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing: break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
    // The main unit must be active again here, because DrawBatches binds its textures to whichever
    // unit is active.
    glActiveTexture(kMainTextureUnit);

    // One upload serves all the mesh batches of the pass, whose first indices count from the start
    // of pass.instances.
    UploadInstances(pass.instances);
    // Opaque meshes go first to fill the depth buffer, which then hides the parts of lines,
    // transparent meshes and particles that lie behind them.
    DrawBatches(pass, pass.opaque, false, counters);
    DrawDynamic(pass, pass.lines, counters);
    if (!pass.transparent.empty()) {
        // Culling is set again so that the meshes do not depend on the state left by the dynamic
        // draws before them.
        glEnable(GL_CULL_FACE);
        DrawBatches(pass, pass.transparent, true, counters);
    }
    DrawDynamic(pass, pass.particles, counters);
    if (!pass.onTopDynamic.empty() || !pass.onTopTransparent.empty() || !pass.onTopOpaque.empty()) {
        // With the depth test off GL does not write depth either, even where UseBlending turns the
        // mask on. Order alone decides what covers what: lines and particles, then transparent
        // meshes, then opaque ones over everything.
        glDisable(GL_DEPTH_TEST);
        DrawDynamic(pass, pass.onTopDynamic, counters);
        glEnable(GL_CULL_FACE);
        DrawBatches(pass, pass.onTopTransparent, true, counters);
        DrawBatches(pass, pass.onTopOpaque, false, counters);
        glEnable(GL_DEPTH_TEST);
    }
    // Leave the state the next camera (or an overlay) expects.
    glDisable(GL_BLEND);
    // The depth mask has to be on again, or a later depth clear outside this function would have
    // no effect.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace tw::gl
