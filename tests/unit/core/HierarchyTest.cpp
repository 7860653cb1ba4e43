/*
 * Checks how objects are copied and how transforms combine. The Instantiate tests copy a template
 * and a live object, then look at children, layers, tags, components, hooks and handles in the
 * result. The Transform test takes a child out from under a turned parent and puts it back, which
 * separates keeping the world pose from keeping the local one. The number of root objects in the
 * world shows whether something was attached or detached.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "Recorder.h"

namespace tw::test {
namespace {

/// Holds settings, a reference to an object of its own tree and play state.
class Spinner : public Behaviour {
    TW_COMPONENT(Spinner)
    float speed = 0.0f;
    Handle<GameObject> target;
    int awakeCount = 0;  ///< state, not a field: a copy starts again from 0
    void Awake() override { ++awakeCount; }

    template <class Field>
    static void ListFields(Field& field) {
        field("speed", &Spinner::speed);
        field("target", &Spinner::target);
    }
};

TEST(Instantiate, CopiesATemplateWithChildrenAndComponents) {
    Runtime runtime;
    Template prefab("Level");
    GameObject& ballPos = prefab.CreateObject("BallPos");
    ballPos.transform().SetLocalPosition({1, 0, 2});
    GameObject& dominoes = prefab.CreateObject("Domino");
    GameObject& domino = prefab.CreateObject("D1", &dominoes);
    domino.SetLayer(8);
    domino.SetTag("Piece");
    domino.transform().SetLocalPosition({0, 0.5f, 3});
    auto& spinner = prefab.root().AddComponent<Spinner>();
    spinner.speed = 4.0f;
    spinner.target = &ballPos;
    EXPECT_EQ(spinner.awakeCount, 0) << "templates get no hooks";

    GameObject& first = runtime.world().Instantiate(prefab.root());
    // Placed at z = 50 with the identity rotation (w comes first), so everything below the root
    // shifts without turning.
    GameObject& second = runtime.world().Instantiate(prefab.root(), Vector3{0, 0, 50}, Quaternion{1, 0, 0, 0});

    for (GameObject* copy : {&first, &second}) {
        ASSERT_EQ(copy->transform().childCount(), 2);
        Transform* copiedDomino = copy->transform().Find("Domino/D1");
        ASSERT_NE(copiedDomino, nullptr);
        EXPECT_EQ(copiedDomino->gameObject().layer(), 8);
        EXPECT_EQ(copiedDomino->gameObject().tag(), "Piece");
        auto* copiedSpinner = copy->GetComponent<Spinner>();
        ASSERT_NE(copiedSpinner, nullptr);
        EXPECT_EQ(copiedSpinner->speed, 4.0f);
        // Exactly one Awake: the template's own spinner had none, and the copy gets its hook on
        // entering the world.
        EXPECT_EQ(copiedSpinner->awakeCount, 1);
        EXPECT_EQ(copiedSpinner->target.Get(), &copy->transform().Find("BallPos")->gameObject())
            << "references inside the tree point at the copy";
    }
    // D1 sits at local {0, 0.5, 3} under a Domino that was never moved, so the root's offset gives
    // z = 50 + 3 = 53.
    EXPECT_EQ(second.transform().Find("Domino/D1")->position(), (Vector3{0, 0.5f, 53}));
    // Two copies make two roots; the template's root does not count among the world's.
    EXPECT_EQ(runtime.world().roots().size(), 2u);
}

TEST(Instantiate, CopiesALiveObjectUnderAParentKeepingLocalPose) {
    Runtime runtime;
    std::vector<std::string> journal;
    GameObject& original = runtime.world().CreateObject("Ball");
    original.transform().SetLocalPosition({0, 1, 0});
    original.AddComponent<Recorder>(&journal, "ball");
    GameObject& level = runtime.world().CreateObject("Level");
    level.transform().SetPosition({0, 0, 50});
    // Drops the Awake and OnEnable of the original, so that what follows comes from the copy.
    journal.clear();

    GameObject& copy = runtime.world().Instantiate(original, &level.transform());
    EXPECT_EQ(copy.transform().parent(), &level.transform());
    // The local position {0, 1, 0} is kept and read relative to the new parent at {0, 0, 50},
    // which gives {0, 1, 50}.
    EXPECT_EQ(copy.transform().position(), (Vector3{0, 1, 50}));
    EXPECT_EQ(journal, (std::vector<std::string>{"ball.Awake", "ball.OnEnable"}));
}

TEST(Transform, WorldPoseFollowsParentsAndSurvivesReparenting) {
    Runtime runtime;
    GameObject& parent = runtime.world().CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = runtime.world().CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f) << "forward turned 90 degrees about y points along +x";
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // Without a Keep argument the world pose is held: x stays 11 and the parent's 90 degree turn
    // becomes the child's own. The child is now a second root.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(runtime.world().roots().size(), 2u);

    // Keep::LocalPose leaves the local numbers alone instead, and the child leaves the list of
    // roots again.
    child.transform().SetParent(&parent.transform(), Transform::Keep::LocalPose);
    EXPECT_EQ(runtime.world().roots().size(), 1u);
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

}  // namespace
}  // namespace tw::test
