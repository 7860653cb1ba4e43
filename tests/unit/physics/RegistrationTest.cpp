/*
 * Checks that physics components can be built by type name from JSON properties. Registration
 * fills the component registry, Build looks up a factory there and feeds it a property reader, and
 * the tests compare the finished component with the JSON. No scene or physics world is needed, so
 * what is checked is the reading of properties alone.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PropertyReader.h"

namespace tw::test {
namespace {

// Gives null if the type name has no factory. An exception thrown while the properties are read
// passes through to the caller, which the last test relies on.
template <class T>
std::unique_ptr<T> Build(std::string_view type, const nlohmann::ordered_json& properties) {
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(type);
    if (!factory) return nullptr;
    PropertyReader reader(&properties, nullptr, "");
    std::unique_ptr<Component> built = (*factory)(reader);
    return std::unique_ptr<T>(dynamic_cast<T*>(built.release()));
}

TEST(PhysicsRegistration, TemplatesBuildEachComponentFromItsProperties) {
    // Called at the start of both tests, so either can run alone or in any order.
    RegisterPhysicsComponents();
    for (const char* type : {"Rigidbody", "BoxCollider", "SphereCollider", "PlaneCollider"}) {
        EXPECT_TRUE(ComponentRegistry::IsRegistered(type)) << type;
    }

    // The material is a nested object. It names friction and bounceCombine and leaves out
    // frictionCombine, so one build covers both given and default values.
    auto box = Build<BoxCollider>("BoxCollider", {{"size", {0.5, 1, 0.15}},
                                                  {"center", {0, 0.5, 0}},
                                                  {"isTrigger", true},
                                                  {"material", {{"friction", 0.2}, {"bounceCombine", "Maximum"}}}});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), Vector3(0.5f, 1.0f, 0.15f));
    EXPECT_EQ(box->center(), Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->material().friction, 0.2f);
    EXPECT_EQ(box->material().bounceCombine, MaterialCombine::Maximum);
    EXPECT_EQ(box->material().frictionCombine, MaterialCombine::Average) << "absent keys keep the default";

    // The radius is written as a whole number and must still be read as a float.
    auto sphere = Build<SphereCollider>("SphereCollider", {{"radius", 2}, {"material", {{"dynamicFriction", 0.3}}}});
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);
    EXPECT_FLOAT_EQ(sphere->material().friction, 0.3f) << "the older name of friction";

    // angularDrag is left out and has to come back as 0.05. The constraint names form a list whose
    // flags are combined with a bitwise or.
    auto body = Build<Rigidbody>("Rigidbody", {{"mass", 3},
                                               {"drag", 0.5},
                                               {"isKinematic", true},
                                               {"startAsleep", true},
                                               {"constraints", {"FreezeRotation", "FreezePositionY"}}});
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.05f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->startAsleep());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
}

TEST(PhysicsRegistration, UnknownConstraintNameIsAnError) {
    RegisterPhysicsComponents();
    // A misspelt constraint must stop the build; skipping it would leave a body that moves more
    // freely than its template says.
    EXPECT_ANY_THROW(Build<Rigidbody>("Rigidbody", {{"constraints", {"FreezeEverything"}}}));
}

}  // namespace
}  // namespace tw::test
