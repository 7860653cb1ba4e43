/*
 * Builds a small object tree in a Template, instantiates it into a Runtime's world and checks what
 * the copy holds. Component classes name their copyable members in a static ListFields, which
 * passes names and member pointers to whatever visitor it is given; members left out start from
 * their defaults in the copy. Handles among the fields, also those in a nested struct or a vector,
 * must follow the copy when they point inside the copied tree and stay as they are otherwise. The
 * first copy then serves as the source of another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace tw::test {
namespace {

/// A nested group of fields with a reference of its own.
struct Aim {
    float spread = 0.0f;
    Handle<GameObject> mark;

    template <class Field>
    static void ListFields(Field& field) {
        field("spread", &Aim::spread);
        field("mark", &Aim::mark);
    }
};

/// A base with a field, as colliders have.
class Piece : public Behaviour {
public:
    int weight = 1;

    template <class Field>
    static void ListFields(Field& field) {
        field("weight", &Piece::weight);
    }
};

// Gathers the field shapes a copy has to handle: an inherited value, a plain value, a nested
// struct, a single handle, a vector of handles and a handle that leaves the tree.
class Launcher : public Piece {
    TW_COMPONENT(Launcher)
    float power = 0.0f;
    Aim aim;
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> stops;
    Handle<GameObject> outside;  ///< points outside the copied tree
    int shots = 0;               ///< play state, not a field

    template <class Field>
    static void ListFields(Field& field) {
        // The base list is called by hand because this ListFields hides the one in Piece; without
        // the call weight would not be visited and the copy would hold 1 instead of 7.
        Piece::ListFields(field);
        field("power", &Launcher::power);
        field("aim", &Launcher::aim);
        field("target", &Launcher::target);
        field("stops", &Launcher::stops);
        field("outside", &Launcher::outside);
    }
};

/// Keeps its list private, as a component may.
class Secretive : public Component {
    TW_COMPONENT(Secretive)
    int code = 0;

private:
    template <class Field>
    static void ListFields(Field& field) {
        field("code", &Secretive::code);
    }
};

/// No fields at all: a copy is a default one.
class Marker : public Component {
    TW_COMPONENT(Marker)
    int hits = 0;
};

TEST(Fields, ACopyTakesTheFieldsAndNothingElseAndPointsIntoItsOwnTree) {
    Runtime runtime;
    GameObject& elsewhere = runtime.world().CreateObject("Elsewhere");
    Template prefab("Cannon");
    GameObject& barrel = prefab.CreateObject("Barrel");
    GameObject& sight = prefab.CreateObject("Sight", &barrel);
    GameObject& first = prefab.CreateObject("First");
    GameObject& second = prefab.CreateObject("Second");
    auto& launcher = prefab.root().AddComponent<Launcher>();
    launcher.weight = 7;
    launcher.power = 2.5f;
    launcher.aim = Aim{0.25f, &sight};
    launcher.target = &barrel;
    launcher.stops = {&first, &second};
    launcher.outside = &elsewhere;
    // Moved away from the default of 0 so that a wrongly copied value would show; Marker's hits is
    // set to 3 for the same reason.
    launcher.shots = 9;
    launcher.SetEnabled(false);
    prefab.root().AddComponent<Marker>().hits = 3;
    prefab.root().AddComponent<Secretive>().code = 42;

    GameObject& copy = runtime.world().Instantiate(prefab.root());
    const auto* copied = copy.GetComponent<Launcher>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->weight, 7) << "a base's fields are fields too";
    EXPECT_EQ(copied->power, 2.5f);
    EXPECT_EQ(copied->aim.spread, 0.25f);
    EXPECT_EQ(copied->shots, 0) << "state is not copied";
    EXPECT_FALSE(copied->enabled());
    // Compares addresses, so a handle that still pointed at the prefab's own Barrel would fail
    // here.
    EXPECT_EQ(copied->target.Get(), &copy.transform().Find("Barrel")->gameObject());
    EXPECT_EQ(copied->aim.mark.Get(), &copy.transform().Find("Barrel/Sight")->gameObject()) << "nested handles too";
    ASSERT_EQ(copied->stops.size(), 2u);
    EXPECT_EQ(copied->stops[0].Get(), &copy.transform().Find("First")->gameObject());
    EXPECT_EQ(copied->stops[1].Get(), &copy.transform().Find("Second")->gameObject());
    EXPECT_EQ(copied->outside.Get(), &elsewhere) << "a handle outside the copied tree is left alone";
    EXPECT_EQ(launcher.target.Get(), &barrel) << "the original is untouched";
    EXPECT_EQ(copy.GetComponent<Marker>()->hits, 0);
    EXPECT_EQ(copy.GetComponent<Secretive>()->code, 42) << "a private list is a list";

    // A copy of a live copy remaps again, to its own tree.
    GameObject& again = runtime.world().Instantiate(copy);
    EXPECT_EQ(again.GetComponent<Launcher>()->aim.mark.Get(), &again.transform().Find("Barrel/Sight")->gameObject());
}

}  // namespace
}  // namespace tw::test
