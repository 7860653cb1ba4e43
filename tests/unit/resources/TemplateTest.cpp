/*
 * Loads the Level/Board and Pieces/Domino templates from the test data and checks the object trees
 * they build, then copies made of them in a Runtime. SetUp drops loaded resources, so each test
 * reads the files anew; Board() then fetches the template by name. The thread through the tests is
 * where handles point: a reference must lead to an object in its own tree, whether that is the
 * template, a nested copy or an instance in a world.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "TestComponents.h"

namespace tw::test {
namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestData();
        Resources::UnloadAll();
    }

    // Fatal ASSERT macros need a function returning void, so a failed load is recorded with
    // ADD_FAILURE and an empty template stands in to give callers a valid reference.
    static const Template& Board() {
        Result<const Template*> loaded = Resources::TryLoadTemplate("Level/Board");
        if (!loaded) ADD_FAILURE() << loaded.error();
        static Template empty("missing");
        return loaded ? **loaded : empty;
    }
};

// Path parts are child names relative to root, parted by slashes: 'Track/BallPos' is BallPos under
// Track. Tests compare the address of the result with what a handle yields.
GameObject& Find(const GameObject& root, std::string_view path) {
    Transform* found = root.transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A quaternion and its negation describe the same rotation. For unit quaternions the dot product
// is then 1 or -1, so its absolute value is compared with 1.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(TemplateTest, BuildsObjectsComponentsAndEveryPropertyKind) {
    const GameObject& root = Board().root();
    EXPECT_EQ(root.name(), "Board");
    EXPECT_EQ(root.tag(), "Level");
    EXPECT_EQ(root.layer(), 3);
    ExpectNear(root.transform().localPosition(), {1, 2, 3});
    ExpectSameRotation(root.transform().localRotation(), QuaternionFromEuler({0, 90, 0}));
    ExpectNear(root.transform().localScale(), {2, 2, 2});
    // Fatal, because the GetChild calls below need these children to exist.
    ASSERT_EQ(root.transform().childCount(), 3);
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), "Track");
    EXPECT_EQ(root.transform().GetChild(1)->gameObject().name(), "D1");
    EXPECT_EQ(root.transform().GetChild(2)->gameObject().name(), "Second");

    const auto* spinner = root.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 4.5f);
    ExpectNear(spinner->axis, {0, 0, 1});
    // Alpha 128 of 255 is about 0.502 on the 0 to 1 scale of Color.
    EXPECT_EQ(spinner->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(spinner->mode, SpinMode::Bounce);
    // Comparing addresses, not names, proves that the handle reached this very object in the
    // template's own tree.
    EXPECT_EQ(spinner->target.Get(), &Find(root, "Track/BallPos"));
    EXPECT_EQ(spinner->awakeCount, 0) << "templates get no hooks";

    const auto* counter = root.GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->enabled());
    EXPECT_EQ(counter->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counter->labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counter->weights, (std::vector<float>{0.5f, 2.0f}));
    ASSERT_EQ(counter->path.size(), 2u);
    ExpectNear(counter->path[1], {1, 2, 3});
    EXPECT_EQ(counter->palette, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(counter->size, Vector2(4, 5));
    EXPECT_EQ(counter->extra, Vector4(1, 2, 3, 4));
    EXPECT_DOUBLE_EQ(counter->precise, 0.125);
    EXPECT_TRUE(counter->flag);
    EXPECT_EQ(counter->limits.low, -1);
    EXPECT_EQ(counter->limits.high, 7);
    EXPECT_EQ(counter->stops.at, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(counter->names.names, (std::vector<std::string>{"zeta", "alpha"}))
        << "in file order, and all count as read";
    EXPECT_EQ(counter->lookout.Get(), &Find(root, "Second/Face")) << "a reference into a nested copy";

    const GameObject& ballPos = Find(root, "Track/BallPos");
    ExpectNear(ballPos.transform().localPosition(), {0, 0.5f, 4});
    // BallPos carries a Counter too, and here the checks are for the initialisers in the class:
    // enabled, no steps, an upper limit of 100.
    const auto* defaults = ballPos.GetComponent<Counter>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->enabled());
    EXPECT_TRUE(defaults->steps.empty());
    EXPECT_EQ(defaults->limits.high, 100) << "absent keys keep the field's initialiser";
}

TEST_F(TemplateTest, NestedTemplateChildIsACopyWithOverrides) {
    const GameObject& root = Board().root();
    const Template* domino = Resources::LoadTemplate("Pieces/Domino");
    ASSERT_NE(domino, nullptr);
    EXPECT_EQ(domino->root().name(), "Domino") << "the root is named after its file by default";

    // D1 and Second are copies of one template. Layer 9 here against 8 on Second, and inactive
    // against active, show that an override stays with the copy it is written for.
    const GameObject& first = Find(root, "D1");
    EXPECT_EQ(first.tag(), "Piece") << "kept from the nested template";
    EXPECT_EQ(first.layer(), 9) << "overridden";
    EXPECT_FALSE(first.activeSelf());
    ExpectNear(first.transform().localPosition(), {0, 0, 2});
    ExpectSameRotation(first.transform().localRotation(), QuaternionFromEuler({0, 0, 90}));
    // Face is measured from its parent, so moving and turning D1 leaves its local position alone.
    ExpectNear(Find(first, "Face").transform().localPosition(), {0, 1, 0});

    const GameObject& second = Find(root, "Second");
    EXPECT_EQ(second.layer(), 8);
    EXPECT_TRUE(second.activeSelf());

    // Each copy's reference points at its own Face; the nested template is untouched.
    const auto* firstSpinner = first.GetComponent<Spinner>();
    const auto* secondSpinner = second.GetComponent<Spinner>();
    const auto* dominoSpinner = domino->root().GetComponent<Spinner>();
    ASSERT_TRUE(firstSpinner && secondSpinner && dominoSpinner);
    EXPECT_NE(firstSpinner, dominoSpinner);
    EXPECT_FLOAT_EQ(firstSpinner->speed, 2.0f);
    EXPECT_EQ(firstSpinner->target.Get(), &Find(first, "Face"));
    EXPECT_EQ(secondSpinner->target.Get(), &Find(second, "Face"));
    EXPECT_EQ(dominoSpinner->target.Get(), &Find(domino->root(), "Face"));
}

TEST_F(TemplateTest, InstantiateGivesIndependentCopiesWhoseHooksRun) {
    const Template& board = Board();
    Runtime runtime;
    GameObject& a = runtime.world().Instantiate(board.root());
    GameObject& b = runtime.world().Instantiate(board.root());

    // These checks come before the first frame, so Awake and the remapping of references must be
    // finished when Instantiate returns. Pointers are looped over because a braced list cannot
    // hold references.
    for (GameObject* copy : {&a, &b}) {
        auto* spinner = copy->GetComponent<Spinner>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->awakeCount, 1);
        EXPECT_EQ(spinner->target.Get(), &Find(*copy, "Track/BallPos")) << "remapped into this copy";
        EXPECT_EQ(copy->GetComponent<Counter>()->lookout.Get(), &Find(*copy, "Second/Face"));
        EXPECT_FALSE(copy->GetComponent<Counter>()->isActiveAndEnabled());
        EXPECT_EQ(Find(*copy, "Second").GetComponent<Spinner>()->awakeCount, 1);
        EXPECT_EQ(Find(*copy, "D1").GetComponent<Spinner>()->awakeCount, 0) << "D1 is inactive";
        EXPECT_EQ(Find(*copy, "D1").GetComponent<Spinner>()->target.Get(), &Find(*copy, "D1/Face"));
    }
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(a.GetComponent<Spinner>()->awakeCount, 1) << "Awake runs once per copy";
    EXPECT_EQ(board.root().GetComponent<Spinner>()->awakeCount, 0);

    // The template's speed is 4.5; writing to one copy must reach neither the template nor the
    // other copy.
    a.GetComponent<Spinner>()->speed = 99.0f;
    EXPECT_FLOAT_EQ(board.root().GetComponent<Spinner>()->speed, 4.5f);
    EXPECT_FLOAT_EQ(b.GetComponent<Spinner>()->speed, 4.5f);

    // A frame is run before the checks, so a removal that waits for the frame is covered as well.
    runtime.world().Destroy(a);
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(b.GetComponent<Spinner>()->target) << "the other copy's references survive";
    EXPECT_TRUE(board.root().GetComponent<Spinner>()->target);

    // Copies made after the first are as good: the template itself never changed.
    GameObject& c = runtime.world().Instantiate(board.root());
    EXPECT_EQ(c.GetComponent<Spinner>()->target.Get(), &Find(c, "Track/BallPos"));
}

TEST_F(TemplateTest, TemplatesAreLoadedOncePerProcess) {
    const Template* first = Resources::LoadTemplate("Level/Board");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Level/Board"), first);
    EXPECT_EQ(Resources::LoadTemplate("Pieces/Domino"), Resources::LoadTemplate("Pieces/Domino"))
        << "a nested template is cached as it is loaded";
    Resources::UnloadAll();
    // The pointer first is not used from here on, as UnloadAll may have ended what it points to.
    // Nor is again compared with it: a new template could land at the same address.
    const Template* again = Resources::LoadTemplate("Level/Board");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->root().name(), "Board");
}

}  // namespace
}  // namespace tw::test
