/*
 * Loads an authored row of dominoes, copies it into the world and checks that the authoring
 * components still hold what was written for them, while the dominoes under them stand as usual.
 * The properties sit in a bag read by key and type, and groups nest as further bags behind shared
 * pointers. The fixture points Resources at the test data and puts the roots back when it goes.
 */
#include "PieceTestScene.h"
#include "game/play/DominoChain.h"
#include "game/play/DominoCurve.h"
#include "game/play/DominoStructure.h"
#include "game/play/DominoUnit.h"
#include "game/play/DominoWall.h"

namespace tw::game::test {
namespace {

/// Level templates written for the authoring tools load, keep what the tools wrote
/// and behave like any other level.
class DominoAuthoringTest : public PieceTestScene {
protected:
    DominoAuthoringTest() {
        Resources::SetRoot(TW_TEST_DATA_DIR);
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
    }
    ~DominoAuthoringTest() override {
        Resources::SetFallbackRoots({});
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
    }
};

TEST_F(DominoAuthoringTest, AuthoringComponentsKeepEveryPropertyThroughLoadingAndCopying) {
    const Template* row = Resources::LoadTemplate("Pieces/AuthoredRow");
    ASSERT_NE(row, nullptr);
    GameObject& copy = runtime.world().Instantiate(row->root());
    GameObject& holder = copy.transform().Find("Domino")->gameObject();

    const auto* chain = holder.GetComponent<DominoChain>();
    ASSERT_NE(chain, nullptr);
    const DominoAuthoringProperties& kept = chain->properties();
    // Numbers are read as double even when whole, so a count of 3 comes back as 3.0.
    ASSERT_NE(kept.Get<double>("Count"), nullptr);
    EXPECT_EQ(*kept.Get<double>("Count"), 3.0);
    // Narrowed to float, so 0.6 passes whether it was stored in single or double precision.
    EXPECT_FLOAT_EQ(static_cast<float>(*kept.Get<double>("Spacing")), 0.6f);
    EXPECT_EQ(*kept.Get<bool>("Closed"), false);
    EXPECT_EQ(*kept.Get<std::string>("Prefab"), "Pieces/Domino");
    EXPECT_EQ(*kept.Get<std::vector<float>>("Start"), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(kept.Get<std::vector<Vector3>>("Path")->back(), (Vector3{0, 0, 1.2f}));
    EXPECT_EQ(kept.Get<std::vector<std::string>>("Tags")->size(), 2u);
    const auto* style = kept.Get<std::shared_ptr<const DominoAuthoringProperties>>("Style");
    ASSERT_NE(style, nullptr);
    // The first star follows the pointer from Get, the second the shared pointer it leads to.
    EXPECT_EQ(*(*style)->Get<std::string>("Tint"), "#FFF3DC");
    const auto* segments = kept.Get<std::vector<std::shared_ptr<const DominoAuthoringProperties>>>("Segments");
    ASSERT_NE(segments, nullptr);
    EXPECT_EQ(*segments->back()->Get<double>("Count"), 1.0);
    // What no typed read takes is still accepted, as nothing.
    EXPECT_TRUE(kept.Has("Mixed"));
    EXPECT_TRUE(kept.Has("Nothing"));
    EXPECT_FALSE(kept.Has("type"));

    const auto* curve = holder.GetComponent<DominoCurve>();
    ASSERT_NE(curve, nullptr);
    EXPECT_FALSE(curve->enabled());
    EXPECT_EQ(*curve->properties().Get<double>("Radius"), 2.5);
    // A wall is a structure.
    const std::vector<DominoStructure*> structures = holder.GetComponents<DominoStructure>();
    // Asking for the base type also finds the wall, so there are two: the wall first, then the
    // tower.
    ASSERT_EQ(structures.size(), 2u);
    EXPECT_NE(dynamic_cast<DominoWall*>(structures[0]), nullptr);
    EXPECT_EQ(*structures[0]->properties().Get<double>("Columns"), 4.0);
    EXPECT_EQ(*structures[1]->properties().Get<std::string>("Kind"), "Tower");

    EXPECT_EQ(holder.GetComponentsInChildren<DominoUnit>().size(), 3u);
    Frames(10);  // they do nothing, and the dominoes stand
    for (DominoUnit* domino : holder.GetComponentsInChildren<DominoUnit>()) {
        EXPECT_LT(domino->TiltDegrees(), 0.1f);
        EXPECT_NEAR(domino->Height(), 1.0f, 1e-5f);
        EXPECT_NEAR(domino->Width(), 0.5f, 1e-5f);
        // Half of the thickness, so each domino is 0.15 thick.
        EXPECT_NEAR(domino->HalfThickness(), 0.075f, 1e-5f);
    }
}

}  // namespace
}  // namespace tw::game::test
