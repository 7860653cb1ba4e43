/*
 * Tests that a Subscription ties a listener to the life of the object holding it. The first tests
 * use a bare Event and end subscriptions by hand, by scope, by reassignment, by moving, or by
 * losing the event. The last test puts one inside a component and removes that component in each
 * way the Ending enum names. In every such case the event is raised again and the count must not
 * change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Listens to an event that outlives it, counting what it hears; optionally throws
/// from Start, once subscribed.
class Listener : public Behaviour {
    TW_COMPONENT(Listener)
    Listener() = default;
    // Takes references but stores pointers, which leaves the class default constructible and lets
    // ListFields offer them as fields.
    Listener(Event<int>& event, int& heard, bool throwOnStart = false)
        : m_event(&event), m_heard(&heard), m_throwOnStart(throwOnStart) {}

    // The subscription is left out: a copy makes its own in Awake, with its own this in the
    // listener.
    template <class Field>
    static void ListFields(Field& field) {
        field("event", &Listener::m_event);
        field("heard", &Listener::m_heard);
    }

    void Awake() override {
        // The listener captures this, so it may not outlast the component. Holding the result in
        // m_listening ends it when the component is destroyed. The event pointer must be set
        // before this hook runs.
        m_listening = m_event->Subscribe([this](int value) { *m_heard += value; });
    }
    void Start() override {
        // Awake has already subscribed by now, so the failure leaves a live listener to clean up.
        if (m_throwOnStart) throw std::runtime_error("a hook that fails");
    }

private:
    Event<int>* m_event = nullptr;
    int* m_heard = nullptr;
    bool m_throwOnStart = false;
    Subscription m_listening;
};

TEST(Subscriptions, ListenersMayEndTheirOwnWhileRaised) {
    Event<int> event;
    std::vector<int> seen;
    // Declared before it is assigned so that the listener can capture it by reference and end it
    // from inside its own call.
    Subscription first;
    first = event.Subscribe([&](int value) {
        seen.push_back(value);
        first.End();
    });
    const Subscription second = event.Subscribe([&](int value) { seen.push_back(value * 10); });
    event.Invoke(1);
    event.Invoke(2);
    // The first raise gives 1 and then 10, as ending the first listener does not skip the second;
    // the next raise reaches the second alone and gives 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(second.active());
}

TEST(Subscriptions, EndWhenDestroyedReassignedOrMovedFrom) {
    Event<int> event;
    int heard = 0;
    {
        const Subscription scoped = event.Subscribe([&](int value) { heard += value; });
        event.Invoke(1);
    }
    event.Invoke(100);
    EXPECT_EQ(heard, 1) << "a subscription that went out of scope";

    Subscription held = event.Subscribe([&](int value) { heard += value; });
    // The new listener adds ten times the value, which tells the two apart: 1 + 10 = 11, where a
    // surviving old one would make it 12.
    held = event.Subscribe([&](int value) { heard += 10 * value; });
    event.Invoke(1);
    EXPECT_EQ(heard, 11) << "reassigning ends the first listener";

    Subscription moved = std::move(held);
    // The listener now belongs to moved, so this call changes nothing and the next raise adds
    // another 10, giving 21.
    held.End();
    event.Invoke(1);
    EXPECT_EQ(heard, 21) << "ending a moved-from subscription leaves the listener alone";
    EXPECT_FALSE(event.empty());
}

TEST(Subscriptions, OutliveTheirEvent) {
    // Lives outside the block so that the event is destroyed first.
    Subscription orphan;
    {
        Event<int> event;
        orphan = event.Subscribe([](int) {});
        EXPECT_TRUE(orphan.active());
    }
    EXPECT_FALSE(orphan.active());
    orphan.End();  // nothing left to end; must not touch the gone event
}

TEST(Subscriptions, ARaiseTidiesUpWhenAListenerThrows) {
    Event<int> event;
    int heard = 0;
    Subscription thrower = event.Subscribe([](int) { throw std::runtime_error("listener failed"); });
    // The exception reaches the caller of Invoke. The steps below show that the event can still
    // drop a listener, take a new one and be raised.
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    thrower.End();
    const Subscription counter = event.Subscribe([&](int value) { heard += value; });
    event.Invoke(5);
    EXPECT_EQ(heard, 5);
}

/// Every way the runtime can end a subscriber; after each, the event is raised again
/// and the gone subscriber must not hear it (ASan reports a listener that ran on
/// freed memory).
TEST(Subscriptions, EndWithTheirOwnerOnEveryPath) {
    enum class Ending { Destroy, DestroyWithDelay, DestroyComponent, SceneUnload, WorldTeardown, HookThrew };
    for (const Ending ending : {Ending::Destroy, Ending::DestroyWithDelay, Ending::DestroyComponent,
                                Ending::SceneUnload, Ending::WorldTeardown, Ending::HookThrew}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // Declared before the runtime, so it is still alive when the runtime and its components
        // go.
        Event<int> event;
        int heard = 0;
        auto runtime = std::make_unique<Runtime>();
        runtime->scenes().Register(0, "Level", [&](World& world) {
            world.CreateObject("Subscriber").AddComponent<Listener>(event, heard, ending == Ending::HookThrew);
        });
        runtime->scenes().Register(1, "Empty", [](World&) {});
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(0));
        // Found before the ending is applied; the pointer is not used again once the object may be
        // gone.
        GameObject* subscriber = runtime->world().Find("Subscriber");
        ASSERT_NE(subscriber, nullptr);

        // Raised before any frame has run: the component listens from Awake on, and in the
        // HookThrew case Start has yet to throw.
        event.Invoke(1);
        ASSERT_EQ(heard, 1) << "listening while alive";

        switch (ending) {
            case Ending::Destroy:
                runtime->Destroy(*subscriber);
                runtime->Frame(kFrame);
                break;
            case Ending::DestroyWithDelay:
                runtime->Destroy(*subscriber, 0.5f);
                // 40 frames of 1/60 s make about 0.67 s, comfortably past the 0.5 s delay.
                for (int frame = 0; frame < 40; ++frame) runtime->Frame(kFrame);
                break;
            case Ending::DestroyComponent:
                runtime->Destroy(*subscriber->GetComponent<Listener>());
                runtime->Frame(kFrame);
                break;
            case Ending::SceneUnload: ASSERT_TRUE(runtime->scenes().LoadSceneNow(1)); break;
            case Ending::WorldTeardown: runtime.reset(); break;
            case Ending::HookThrew:
                // The first frame runs Start, whose exception passes out of Frame; the runtime
                // must then still tear down properly.
                EXPECT_THROW(runtime->Frame(kFrame), std::runtime_error);
                runtime.reset();
                break;
        }
        // Two endings leave no runtime to ask, and DestroyComponent removes the listener but not
        // the object that carried it.
        if (runtime && ending != Ending::DestroyComponent) {
            EXPECT_EQ(runtime->world().Find("Subscriber"), nullptr);
        }
        // 100 cannot be mistaken for the first raise: a listener left behind would bring the count
        // to 101.
        event.Invoke(100);
        EXPECT_EQ(heard, 1) << "a gone subscriber heard the event";
        EXPECT_TRUE(event.empty());
    }
}

}  // namespace
}  // namespace tw::test
