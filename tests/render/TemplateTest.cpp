/*
 * Loads templates from the test data and checks that their values reach the live render
 * components, and that broken templates are reported usefully. The fixture points the resource
 * system at the test data, with the game's assets as fallback, and the tests load through that
 * setup. One test instantiates a good template in a fresh runtime and reads each component back;
 * the other expects loading itself to fail.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {

// Resource roots and loaded resources are shared by the whole process, so each test starts and
// ends with everything unloaded.
class TemplateTest : public ::testing::Test {
protected:
    // Component types are registered before a template that names them is loaded. Unloading comes
    // before the roots change, so nothing loaded from the old roots is taken for the test data.
    void SetUp() override {
        RegisterRenderComponents();
        Resources::UnloadAll();
        Resources::SetRoot(TW_TEST_DATA_DIR);
        // Particle effects come from the game's assets.
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
    }
    // Leaves the root at the test assets directory for whichever test runs next, rather than at a
    // value saved in SetUp.
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetFallbackRoots({});
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
    }
};

TEST_F(TemplateTest, TemplatesNameEveryRenderComponent) {
    const Result<const Template*> loaded = Resources::TryLoadTemplate("Templates/ToyPieces");
    // The error text is printed on failure, which tells why the template was refused.
    ASSERT_TRUE(loaded) << loaded.error();
    Runtime runtime;
    // Works on a copy of the template in this test's own world. The children are then looked up by
    // name, so the names below must match those in the template.
    GameObject& pieces = runtime.world().Instantiate((*loaded)->root());

    const Camera* camera = pieces.transform().Find("Eye")->gameObject().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(camera->fogEnd(), 60.0f);
    // Colour channels are held as fractions of one: 79 of 255 is about 0.31. The small tolerance
    // absorbs rounding in the conversion.
    EXPECT_NEAR(camera->backgroundColor().g, 79.0f / 255.0f, 1e-5f);
    // The copied camera has to become the main one by being instantiated, as nothing here appoints
    // it.
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(Light::main()->intensity(), 0.8f);

    const MeshRenderer* gem = pieces.transform().Find("Gem")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->mesh(), "Gem");
    EXPECT_FALSE(gem->castShadows());
    EXPECT_EQ(gem->material().shaderKind(), ShaderKind::Transparent);
    EXPECT_FLOAT_EQ(gem->material().color().a, 0.7f);
    EXPECT_FLOAT_EQ(gem->material().GetFloat("_Glossiness"), 0.9f);
    const MeshRenderer* spin = pieces.transform().Find("Spin")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(spin->material().GetFloat("_Angle"), 30.0f);
    // The material keeps the texture's name as written; this checks the stored name and not a
    // loaded picture.
    EXPECT_EQ(spin->material().mainTexture(), "Textures/Missing");

    const LineRenderer* aim = pieces.transform().Find("Aim")->gameObject().GetComponent<LineRenderer>();
    EXPECT_EQ(aim->positionCount(), 2);
    EXPECT_FLOAT_EQ(aim->startWidth(), 0.2f);
    EXPECT_FLOAT_EQ(aim->endColor().a, 0.0f);
    const TrailRenderer* trail = pieces.transform().Find("Ball")->gameObject().GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail->startWidth(), 0.5f);
    EXPECT_FLOAT_EQ(trail->endWidth(), 0.0f);
    const ParticleSystem* pop = pieces.transform().Find("Pop")->gameObject().GetComponent<ParticleSystem>();
    // Checked first because the next line reads the effect's name through this pointer.
    ASSERT_NE(pop->effect(), nullptr);
    EXPECT_EQ(pop->effect()->name, "GetDiamond");
    // No frame has run since the copy was made, so playing must have begun during instantiation.
    EXPECT_TRUE(pop->isPlaying()) << "a copied template plays on awake";
    EXPECT_TRUE(pop->destroyAfterDuration());
}

// An error has to mention both the template's path and the offending word inside it, so that
// someone editing assets can find the fault from the message alone.
TEST_F(TemplateTest, FaultsNameTheFileAndPlace) {
    struct Case {
        const char* name;
        const char* mentions;
    };
    // Covers two kinds of reference, a shader and a particle effect. For instance, loading
    // "Templates/BadShader" must fail with a message containing "Glass" as well as that path.
    for (const Case& bad : {Case{"Templates/BadShader", "Glass"}, Case{"Templates/MissingEffect", "Fireworks"}}) {
        const Result<const Template*> loaded = Resources::TryLoadTemplate(bad.name);
        // Must hold before error() is read below, since a successful result carries a template
        // instead.
        ASSERT_FALSE(loaded) << bad.name;
        EXPECT_NE(loaded.error().find(bad.mentions), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(bad.name), std::string::npos) << loaded.error();
    }
}

}  // namespace
}  // namespace tw
