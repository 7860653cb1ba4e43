/*
 * Loads the shipped piece templates, instantiates them in the test world and checks that the
 * copies have the setup the game code relies on. A parameterized test holds each template against
 * a row of expected layer, tag and collider settings, and makes sure its meshes and effects
 * resolve. A plain test then looks at the unit components, the domino's dimensions and the
 * diamond's link to its own model.
 */
#include "PieceTestScene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/DominoUnit.h"
#include "game/play/KeyUnit.h"

namespace tw::game::test {
namespace {

// The name serves twice, as the resource name under "Pieces/" and as the test's suffix, so it must
// be unique and hold only letters, digits or underscores.
struct PieceCase {
    const char* name;
    int layer;
    const char* tag;
    bool trigger;
    bool body;  ///< moves with a rigidbody
};

class DominoPieceTemplates : public PieceTestScene, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(DominoPieceTemplates, LoadsWithItsLayerTagColliderAndLook) {
    const PieceCase& c = GetParam();
    const Result<const Template*> loaded = Resources::TryLoadTemplate(std::string("Pieces/") + c.name);
    ASSERT_TRUE(loaded) << loaded.error();
    GameObject& piece = runtime.world().Instantiate((*loaded)->root());
    EXPECT_EQ(piece.layer(), c.layer);
    EXPECT_EQ(piece.tag(), c.tag);
    const auto* collider = piece.GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger(), c.trigger);
    // Compared both ways: a moving piece without a body fails, and so does a still piece that has
    // gained one.
    EXPECT_EQ(collider->attachedRigidbody() != nullptr, c.body);
    // A misspelt mesh or effect would only be a warning at run time.
    for (const MeshRenderer* renderer : piece.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_TRUE(BuiltInMeshes::IsKnown(renderer->mesh())) << renderer->mesh();
    }
    for (const ParticleSystem* particles : piece.GetComponentsInChildren<ParticleSystem>()) {
        EXPECT_NE(particles->effect(), nullptr) << particles->effectName();
    }
}

// The rows form three groups: moving pieces are solid with a body, pickups and the finish are
// triggers without one, and walls and floors are solid without one.
INSTANTIATE_TEST_SUITE_P(Pieces, DominoPieceTemplates,
                         ::testing::Values(PieceCase{"Domino", kPiecesLayer, "Untagged", false, true},
                                           PieceCase{"Bomb", kPiecesLayer, "Bomb", false, true},
                                           PieceCase{"Diamond", kPiecesLayer, "Untagged", true, false},
                                           PieceCase{"Key", kPiecesLayer, "Untagged", true, false},
                                           PieceCase{"Wall", kDefaultLayer, "Untagged", false, false},
                                           PieceCase{"Floor", kDefaultLayer, "Untagged", false, false},
                                           PieceCase{"Finish", 2, "Finish", true, false}),
                         [](const ::testing::TestParamInfo<PieceCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PieceTestScene, TheShippedPiecesCarryTheirUnits) {
    // At y 0.5, half its height of 1, the domino stands exactly on y = 0.
    GameObject& domino = Piece("Pieces/Domino", {0.0f, 0.5f, 0.0f});
    const auto* unit = domino.GetComponent<DominoUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->Width(), 0.5f, 1e-5f);
    EXPECT_NEAR(unit->Height(), 1.0f, 1e-5f);
    EXPECT_NEAR(unit->Thickness(), 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(domino.GetComponent<Rigidbody>()->mass(), 1.0f);
    // A domino starts asleep so that it keeps its place until something touches it.
    EXPECT_TRUE(domino.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(domino.GetComponent<MeshRenderer>()->mesh(), "RoundedBox");
    EXPECT_GE(unit->m_Gradient.keys.size(), 2u);

    EXPECT_NE(Piece("Pieces/Bomb", {3.0f, 0.4f, 0.0f}).GetComponent<BombUnit>(), nullptr);
    EXPECT_NE(Piece("Pieces/Key", {6.0f, 0.5f, 0.0f}).GetComponent<KeyUnit>(), nullptr);
    GameObject& diamond = Piece("Pieces/Diamond", {9.0f, 0.5f, 0.0f});
    const auto* gem = diamond.GetComponent<DiamondUnit>();
    ASSERT_NE(gem, nullptr);
    // The copy animates its own model, not the template's.
    ASSERT_NE(gem->m_Animation.model.Get(), nullptr);
    EXPECT_TRUE(gem->m_Animation.model->transform().IsChildOf(diamond.transform()));
    EXPECT_EQ(gem->m_Animation.model->GetComponent<MeshRenderer>()->mesh(), "Gem");
}

}  // namespace
}  // namespace tw::game::test
