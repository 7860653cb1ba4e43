/*
 * Pins down when component hooks run and when destroyed objects really go. Most tests attach a
 * Recorder, act on the world or step it with Frame, and compare the journal with the exact
 * sequence expected, clearing it between steps. Awake and OnEnable come at once on an active
 * object, Start waits for a frame, and destruction is put off to the end of a frame. The handle
 * tests watch that delay from outside, through handles that turn empty. Small behaviours at the
 * end cover changes made from inside hooks and the mask of overridden hooks.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "Recorder.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using Journal = std::vector<std::string>;

TEST(HookOrder, CreatedEnabledDisabledDestroyed) {
    Runtime runtime;
    Journal journal;
    GameObject& object = runtime.world().CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    journal.clear();
    runtime.Frame(kFrame);
    // Start comes ahead of the first FixedUpdate, and a frame of 1/60 s yields one fixed step
    // here.
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    journal.clear();
    recorder.SetEnabled(false);
    // A frame while disabled must leave no trace: the journal below goes straight from OnDisable
    // to OnEnable.
    runtime.Frame(kFrame);
    recorder.SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));

    journal.clear();
    runtime.Frame(kFrame);
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"})) << "Start runs only once";

    journal.clear();
    // Switching the object off and on gives the same pair of hooks as the component's own switch,
    // and Awake is not repeated.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));

    journal.clear();
    runtime.Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    runtime.Frame(kFrame);
    // The doomed object still gets its full round of updates in this frame; OnDisable and then
    // OnDestroy follow after LateUpdate.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(HookOrder, InactiveObjectWaitsForActivationBeforeAwake) {
    Runtime runtime;
    Journal journal;
    GameObject& parent = runtime.world().CreateObject("Parent");
    // The child itself stays switched on; the inactive parent alone is enough to hold back its
    // Awake.
    parent.SetActive(false);
    GameObject& child = runtime.world().CreateObject("Child", &parent.transform());
    child.AddComponent<Recorder>(&journal, "c");
    runtime.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Both hooks run inside SetActive, without waiting for a frame. Start is still outstanding and
    // so is missing from the journal.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST(HookOrder, DestroyingAnObjectThatNeverWokeCallsNoDestroyHook) {
    Runtime runtime;
    Journal journal;
    GameObject& object = runtime.world().CreateObject("Sleeper");
    object.SetActive(false);
    object.AddComponent<Recorder>(&journal, "s");
    // Awake never ran on the inactive object, so there is nothing for OnDisable or OnDestroy to
    // pair with.
    runtime.Destroy(object);
    runtime.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
}

TEST(HookOrder, FocusAndPauseReachStartedComponents) {
    Runtime runtime;
    Journal journal;
    runtime.world().CreateObject("A").AddComponent<Recorder>(&journal, "a");
    // One frame is needed first so that the component has had its Start; its hooks are then
    // cleared from the journal.
    runtime.Frame(kFrame);
    journal.clear();
    runtime.SetApplicationFocus(false);
    runtime.SetApplicationPause(true);
    runtime.SetApplicationPause(false);
    runtime.SetApplicationFocus(true);
    EXPECT_EQ(journal, (Journal{"a.Blur", "a.Pause", "a.Resume", "a.Focus"}));
}

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Runtime runtime;
    GameObject& object = runtime.world().CreateObject("Doomed");
    GameObject& child = runtime.world().CreateObject("Child", &object.transform());
    Handle<GameObject> objectHandle(object);
    Handle<GameObject> childHandle(child);
    // A Recorder built without a journal stays silent; it merely serves as a component to point
    // at.
    Handle<Component> componentHandle(&child.AddComponent<Recorder>());

    runtime.Destroy(object);
    EXPECT_TRUE(objectHandle) << "still there until the frame ends";
    EXPECT_EQ(runtime.world().Find("Doomed"), &object);
    runtime.Frame(kFrame);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(runtime.world().Find("Doomed"), nullptr);
    // The child goes with its parent, so no objects remain.
    EXPECT_EQ(runtime.world().objectCount(), 0u);
}

TEST(Handles, DestroyWithDelayFollowsGameTime) {
    Runtime runtime;
    Handle<GameObject> handle(runtime.world().CreateObject("Later"));
    runtime.Destroy(*handle, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the thirtieth frame
    // reaches it.
    for (int frame = 0; frame < 29; ++frame) runtime.Frame(kFrame);
    EXPECT_TRUE(handle);
    runtime.Frame(kFrame);
    EXPECT_FALSE(handle);
}

/// Destroys a sibling from its Update and creates an object from its OnDestroy.
class Meddler : public Behaviour {
    TW_COMPONENT(Meddler)
    Handle<GameObject> victim;
    void Update() override {
        // The handle is empty on the victim's own Meddler and after the victim is gone, so it is
        // tested before being dereferenced.
        if (victim) runtime().Destroy(*victim);
    }
    // Adds to the world while the world is removing objects, the case this hook exists to provoke.
    void OnDestroy() override { runtime().world().CreateObject("Successor"); }
};

TEST(Handles, DestroyFromHooksIsSafe) {
    Runtime runtime;
    GameObject& victim = runtime.world().CreateObject("Victim");
    victim.AddComponent<Meddler>();
    // Both objects carry a Meddler: this one requests the destruction, and the one on the victim
    // creates the Successor as it goes.
    auto& meddler = runtime.world().CreateObject("Meddler").AddComponent<Meddler>();
    meddler.victim = &victim;
    runtime.Frame(kFrame);
    EXPECT_EQ(runtime.world().Find("Victim"), nullptr);
    EXPECT_NE(runtime.world().Find("Successor"), nullptr);
}

/// Overrides only Update; the world must not need the other hooks to reach it.
class UpdateOnly : public Behaviour {
    TW_COMPONENT(UpdateOnly)
    int updates = 0;
    // Starts as true so that a broadcast of false can be told apart from no call.
    bool focused = true;
    void Update() override { ++updates; }
    void OnApplicationFocus(bool now) override { focused = now; }
};

/// Inherits its Update from UpdateOnly.
class Derived : public UpdateOnly {
    TW_COMPONENT(Derived)
};

TEST(HookOrder, OnlyTheHooksATypeOverridesAreCalledAndInheritedOnesCount) {
    // The result is a bit mask. OnApplicationFocus is overridden too but adds no bit, and Derived
    // reports the same mask although it declares no hook itself.
    EXPECT_EQ(UpdateOnly().OverriddenHooks(), unsigned{Component::kUpdate});
    EXPECT_EQ(Derived().OverriddenHooks(), unsigned{Component::kUpdate});
    Runtime runtime;
    auto& derived = runtime.world().CreateObject("D").AddComponent<Derived>();
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_EQ(derived.updates, 2);
    runtime.SetApplicationFocus(false);
    EXPECT_FALSE(derived.focused) << "broadcasts reach components whatever hooks they override";
}

}  // namespace
}  // namespace tw::test
