/*
 * Checks that render components keep their settings on the two routes by which they come into
 * being here: copying an object set up in code, and building from JSON properties. The first test
 * fills a template's root with six components, instantiates it into a Runtime's world and compares
 * the copy getter by getter. The others go through Build, which finds the factory registered for a
 * component type and hands it a PropertyReader over literal JSON; they then read the finished
 * component or expect a throw. No renderer is made on either route, so it is component state that
 * is tested, not drawing.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// Half transparent, unlike the other two, so the places that use it also carry an alpha other than
// 1 through the copy.
const Color kBlue{0, 0, 1, 0.5f};

// Settings must reach the copy, while what a component gathered as it ran must stay behind. Paired
// fields get different values, such as 0.3 and 0.05 for the line's two widths or 3 and 9 for the
// fog, so a copy that swaps two fields fails as surely as one that forgets them. A setting added
// to one of these components needs a setter call here and an expectation below, or its loss in a
// copy goes unnoticed.
TEST(RenderFields, ACopyKeepsEverySettingAndNothingItRecorded) {
    Template prefab("Pieces");
    GameObject& root = prefab.root();
    auto& camera = root.AddComponent<Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetReferenceAspect(0.5f);
    camera.SetClipPlanes(0.7f, 90.0f);
    camera.SetBackgroundColor(kGreen);
    camera.SetClearFlags(Camera::ClearFlags::DepthOnly);
    camera.SetDepth(2.0f);
    camera.SetCullingMask(0x5u);
    camera.SetFog(3.0f, 9.0f);
    camera.SetTargetTexture(RenderTexture::Create(8, 4));
    auto& light = root.AddComponent<Light>();
    light.SetColor(kRed);
    light.SetIntensity(0.3f);
    light.SetShadows(Light::Shadows::None);
    light.SetShadowStrength(0.2f);
    light.SetShadowDistance(12.0f);
    light.SetAmbient(kGreen, kBlue);
    auto& mesh = root.AddComponent<MeshRenderer>("Sphere", Material("Unlit"));
    mesh.material().SetColor(kBlue);
    mesh.material().SetMainTexture("Textures/Wood");
    mesh.material().SetMainTextureOffset({0.25f, 0.5f});
    mesh.material().SetMainTextureScale({2.0f, 3.0f});
    mesh.material().SetFloat("_Glossiness", 0.8f);
    mesh.material().SetFloat("_Angle", 1.5f);
    mesh.material().SetFloat("_Wobble", 2.0f);
    mesh.material().SetColor("_Rim", kRed);
    mesh.SetCastShadows(false);
    mesh.SetReceiveShadows(false);
    mesh.SetDrawOrder(DrawOrder::OnTop);
    auto& line = root.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    line.SetUseWorldSpace(false);
    line.SetWidths(0.3f, 0.05f);
    line.SetColors(kRed, kBlue);
    line.SetTexture("Textures/Rope");
    line.SetTextureTileLength(2.0f);
    line.SetOutlineWidth(0.04f);
    line.SetOutlineColor(kGreen);
    line.SetDrawOrder(DrawOrder::OnTop);
    auto& trail = root.AddComponent<TrailRenderer>();
    trail.SetTime(1.5f);
    trail.SetWidths(0.4f, 0.1f);
    trail.SetColors(kGreen, kRed);
    trail.SetMinVertexDistance(0.2f);
    trail.SetTexture("Textures/Streak");
    // Gives the source a history of one point. Without it the empty list expected of the copy
    // would prove nothing. Turning emission off afterwards leaves the point in place, as the size
    // check on the source shows.
    trail.Record({0, 0, 0}, 0.0);
    trail.SetEmitting(false);
    auto& particles = root.AddComponent<ParticleSystem>();
    // Parsed from a literal, so the test needs no asset folder. The assertion has to come before
    // the Result is dereferenced, because a failed parse has an error to report and no effect to
    // give.
    Result<std::shared_ptr<const ParticleEffect>> sparkle =
        ParticleEffect::Parse(R"({"emitters": [{"burst": 3}]})", "Sparkle");
    ASSERT_TRUE(sparkle) << sparkle.error();
    particles.SetEffect(*sparkle);
    particles.SetPlayOnAwake(false);
    particles.SetDestroyAfterDuration(true);
    particles.SetScale(2.0f);

    // No frame is run after Instantiate, so the copy is seen just as copying left it. The template
    // is declared before the runtime and therefore outlives the world that was filled from it.
    Runtime runtime;
    GameObject& copy = runtime.world().Instantiate(root);

    const auto* copiedCamera = copy.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(copiedCamera->fieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(copiedCamera->referenceAspect(), 0.5f);
    EXPECT_FLOAT_EQ(copiedCamera->nearClipPlane(), 0.7f);
    EXPECT_FLOAT_EQ(copiedCamera->farClipPlane(), 90.0f);
    EXPECT_EQ(copiedCamera->backgroundColor(), kGreen);
    EXPECT_EQ(copiedCamera->clearFlags(), Camera::ClearFlags::DepthOnly);
    EXPECT_FLOAT_EQ(copiedCamera->depth(), 2.0f);
    EXPECT_EQ(copiedCamera->cullingMask(), 0x5u);
    EXPECT_FLOAT_EQ(copiedCamera->fogStart(), 3.0f);
    EXPECT_FLOAT_EQ(copiedCamera->fogEnd(), 9.0f);
    EXPECT_EQ(copiedCamera->targetTexture(), camera.targetTexture()) << "the texture code gave is shared";

    const auto* copiedLight = copy.GetComponent<Light>();
    EXPECT_EQ(copiedLight->color(), kRed);
    EXPECT_FLOAT_EQ(copiedLight->intensity(), 0.3f);
    EXPECT_EQ(copiedLight->shadows(), Light::Shadows::None);
    EXPECT_FLOAT_EQ(copiedLight->shadowStrength(), 0.2f);
    EXPECT_FLOAT_EQ(copiedLight->shadowDistance(), 12.0f);
    EXPECT_EQ(copiedLight->ambientSkyColor(), kGreen);
    EXPECT_EQ(copiedLight->ambientGroundColor(), kBlue);

    const auto* copiedMesh = copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(copiedMesh->mesh(), "Sphere");
    EXPECT_FALSE(copiedMesh->castShadows());
    EXPECT_FALSE(copiedMesh->receiveShadows());
    EXPECT_EQ(copiedMesh->drawOrder(), DrawOrder::OnTop);
    const Material& material = copiedMesh->material();
    EXPECT_EQ(material.shaderKind(), ShaderKind::Unlit);
    EXPECT_EQ(material.color(), kBlue);
    EXPECT_EQ(material.mainTexture(), "Textures/Wood");
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(material.mainTextureScale(), Vector2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.8f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Angle"), 1.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Wobble"), 2.0f) << "properties code gave travel with the material";
    EXPECT_EQ(material.GetColor("_Rim"), kRed);

    const auto* copiedLine = copy.GetComponent<LineRenderer>();
    EXPECT_EQ(copiedLine->positions(), line.positions());
    EXPECT_FALSE(copiedLine->useWorldSpace());
    EXPECT_FLOAT_EQ(copiedLine->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(copiedLine->endWidth(), 0.05f);
    EXPECT_EQ(copiedLine->startColor(), kRed);
    EXPECT_EQ(copiedLine->endColor(), kBlue);
    EXPECT_EQ(copiedLine->texture(), "Textures/Rope");
    EXPECT_FLOAT_EQ(copiedLine->textureTileLength(), 2.0f);
    EXPECT_FLOAT_EQ(copiedLine->outlineWidth(), 0.04f);
    EXPECT_EQ(copiedLine->outlineColor(), kGreen);
    EXPECT_EQ(copiedLine->drawOrder(), DrawOrder::OnTop);

    const auto* copiedTrail = copy.GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(copiedTrail->time(), 1.5f);
    EXPECT_FLOAT_EQ(copiedTrail->startWidth(), 0.4f);
    EXPECT_FLOAT_EQ(copiedTrail->endWidth(), 0.1f);
    EXPECT_EQ(copiedTrail->startColor(), kGreen);
    EXPECT_EQ(copiedTrail->endColor(), kRed);
    EXPECT_FLOAT_EQ(copiedTrail->minVertexDistance(), 0.2f);
    EXPECT_FALSE(copiedTrail->emitting());
    EXPECT_EQ(copiedTrail->texture(), "Textures/Streak");
    EXPECT_EQ(trail.points().size(), 1u);
    EXPECT_TRUE(copiedTrail->points().empty()) << "recorded points travelled with the copy";

    const auto* copiedParticles = copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(copiedParticles->effect(), particles.effect()) << "the effect code gave is kept";
    EXPECT_EQ(copiedParticles->effectName(), particles.effectName());
    EXPECT_FALSE(copiedParticles->playOnAwake());
    // With play on awake turned off, instantiating must not have started the effect.
    EXPECT_FALSE(copiedParticles->isPlaying());
    EXPECT_TRUE(copiedParticles->destroyAfterDuration());
    EXPECT_FLOAT_EQ(copiedParticles->scale(), 2.0f);
}

/// Builds a component as a template would, from its properties.
template <class T>
std::unique_ptr<T> Build(const nlohmann::ordered_json& properties) {
    // Registers on first need and skips it once the type is known, so the tests below work in
    // whatever order they run, or alone under a filter.
    if (!ComponentRegistry::IsRegistered(T::kTypeName)) RegisterRenderComponents();
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(T::kTypeName);
    // Null for a type that has no factory even after registration; callers that assert on the
    // result then fail with a message before they use it.
    if (!factory) return nullptr;
    // The reader is given the address of the caller's JSON. That holds even for a temporary made
    // in the call, which lives until the full expression around Build ends, after the factory has
    // returned.
    PropertyReader reader(&properties, nullptr, "");
    std::unique_ptr<Component> built = (*factory)(reader);
    // Ownership passes from the base pointer to one of the concrete type, so the factory found
    // under T's name has to make a T.
    return std::unique_ptr<T>(dynamic_cast<T*>(built.release()));
}

// A shared key such as width sets both ends, and a key for one end then overrides that end alone:
// width 0.3 with endWidth 0.1 leaves the start at 0.3 and the end at 0.1. The rows also pin the
// defaults, since those without a width expect 0.1 at both ends and those without a colour expect
// Color{1.0f}.
TEST(RenderFields, OneKeyGivesBothEndsAndAKeyForAnEndWins) {
    // One row of the table. The name is streamed into each check, as the loop would otherwise not
    // tell which row failed.
    struct Case {
        const char* name;
        nlohmann::ordered_json properties;
        float startWidth, endWidth;
        Color startColor, endColor;
    };
    const Case cases[] = {
        {"both widths", {{"width", 0.3}}, 0.3f, 0.3f, Color{1.0f}, Color{1.0f}},
        {"an end wins", {{"width", 0.3}, {"endWidth", 0.1}}, 0.3f, 0.1f, Color{1.0f}, Color{1.0f}},
        {"both colours", {{"color", "#FF0000"}}, 0.1f, 0.1f, kRed, kRed},
        {"an end colour wins", {{"color", "#FF0000"}, {"startColor", "#00FF00"}}, 0.1f, 0.1f, kGreen, kRed},
    };
    for (const Case& each : cases) {
        auto line = Build<LineRenderer>(each.properties);
        ASSERT_TRUE(line) << each.name;
        EXPECT_FLOAT_EQ(line->startWidth(), each.startWidth) << each.name;
        EXPECT_FLOAT_EQ(line->endWidth(), each.endWidth) << each.name;
        EXPECT_EQ(line->startColor(), each.startColor) << each.name;
        EXPECT_EQ(line->endColor(), each.endColor) << each.name;
    }
    // The trail follows the same rule from the other side: here the start is overridden, 0.8 over
    // the shared 0.6, and the end keeps the shared value.
    auto trail = Build<TrailRenderer>({{"width", 0.6}, {"startWidth", 0.8}});
    EXPECT_FLOAT_EQ(trail->startWidth(), 0.8f);
    EXPECT_FLOAT_EQ(trail->endWidth(), 0.6f);
}

TEST(RenderFields, DrawOrderIsReadByName) {
    auto line = Build<LineRenderer>({{"drawOrder", "OnTop"}, {"outlineWidth", 0.05}});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->drawOrder(), DrawOrder::OnTop);
    EXPECT_FLOAT_EQ(line->outlineWidth(), 0.05f);
    auto mesh = Build<MeshRenderer>({{"mesh", "Sphere"}});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->drawOrder(), DrawOrder::InScene) << "in the scene unless told";
    // An unknown name is an error and does not quietly fall back to InScene.
    EXPECT_ANY_THROW(Build<MeshRenderer>({{"drawOrder", "Above"}}));
}

// The mask is taken bit for bit: -2 in 32-bit two's complement is 0xFFFFFFFE, every layer bit but
// the lowest. The planes 0 and -5 cannot be used as written, so the camera must end up with near
// above 0 and far beyond near. Only that order is checked, which leaves the exact replacement
// values free to change.
TEST(RenderFields, ACameraReadsItsMaskAsWrittenAndKeepsItsPlanesApart) {
    auto camera = Build<Camera>({{"cullingMask", -2}, {"nearClipPlane", 0}, {"farClipPlane", -5}});
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->cullingMask(), 0xFFFFFFFEu);
    EXPECT_GT(camera->nearClipPlane(), 0.0f);
    EXPECT_GT(camera->farClipPlane(), camera->nearClipPlane());
    EXPECT_ANY_THROW(Build<Camera>({{"targetTexture", "Screen"}})) << "only code sets a target texture";
}

}  // namespace
}  // namespace tw
