/*
 * Tests delayed calls, coroutine routines and the frame clock by stepping a Runtime with made-up
 * frame lengths, so no test waits for real time. A Fixture supplies a runtime and a host
 * component; tests schedule work on the host, run some seconds of frames and look at what was
 * called. The parameterised tests repeat this at two frame rates and allow an error of about one
 * frame. Others stop, cancel or nest work from inside callbacks and routines.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace tw::test {
namespace {

/// A behaviour whose tests drive its delayed calls and routines from outside.
class Host : public Behaviour {
    TW_COMPONENT(Host)
    using Behaviour::runtime;
};

// The member order matters: host is created in the runtime's world, so runtime has to be
// constructed first.
struct Fixture {
    Runtime runtime;
    Host& host = runtime.world().CreateObject("Host").AddComponent<Host>();

    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Run(double seconds, double frameSeconds) {
        // Adding 0.5 rounds to the nearest whole frame. For example, 0.95 s at 0.04 s a frame is
        // 23.75, which becomes 24 frames or 0.96 s.
        const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Frame(frameSeconds);
    }
};

class Counter : public Behaviour {
    TW_COMPONENT(Counter)
    int* steps = nullptr;
    // Dereferences steps unchecked, so the test sets the pointer before running any frame.
    void FixedUpdate() override { ++*steps; }
};

// The same one-second call fires on the first frame at or after one second, at
// either frame rate, and never while time is stopped.
class AtFrameRate : public ::testing::TestWithParam<double> {};

TEST_P(AtFrameRate, DelayedCallFiresAfterOneSecondOfGameTime) {
    const double frame = 1.0 / GetParam();
    Fixture f;
    // A negative time stands for "not fired yet", as game time does not go below zero here.
    double firedAt = -1.0;
    f.host.Invoke("Ring", 1.0f, [&] { firedAt = Time::time(); });
    f.Run(0.95, frame);
    EXPECT_LT(firedAt, 0.0);
    EXPECT_TRUE(f.host.IsInvoking("Ring"));
    // At 60 frames a second this runs 6 frames after the first 57, and the call is due on the
    // sixtieth.
    f.Run(0.1, frame);
    EXPECT_NEAR(firedAt, 1.0, frame + 1e-6);
    EXPECT_FALSE(f.host.IsInvoking("Ring"));
}

TEST_P(AtFrameRate, TimeScaleZeroStopsDelayedCallsGameWaitsAndFixedSteps) {
    const double frame = 1.0 / GetParam();
    Fixture f;
    int calls = 0;
    int fixedSteps = 0;
    bool gameWaitDone = false;
    bool realWaitDone = false;
    f.runtime.world().CreateObject("Counter").AddComponent<Counter>().steps = &fixedSteps;
    f.host.InvokeRepeating("Tick", 0.25f, 0.25f, [&] { ++calls; });
    // The lambda captures nothing and takes its data as a parameter. A coroutine lambda's captures
    // live in the lambda object, a temporary that is gone after this statement, while parameters
    // are kept in the coroutine frame. The other routines here follow the same pattern.
    f.host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds{0.5f};
        done = true;
    }(gameWaitDone));
    f.host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        done = true;
    }(realWaitDone));

    // Set after scheduling, so calls and waits already pending must stop as well.
    f.runtime.clock().SetTimeScale(0.0f);
    f.Run(2.0, frame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fixedSteps, 0);
    EXPECT_FALSE(gameWaitDone);
    EXPECT_TRUE(realWaitDone) << "real-time waits run on while time is stopped";

    f.runtime.clock().SetTimeScale(1.0f);
    f.Run(1.0, frame);
    // Due at 0.25, 0.5, 0.75 and 1.0 s of game time. The two stopped seconds add nothing.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(gameWaitDone);
    EXPECT_NEAR(fixedSteps, 60, 1);
}

TEST_P(AtFrameRate, DelayedCallsFollowTheClockTheyName) {
    const double frame = 1.0 / GetParam();
    struct Case {
        Clock clock;
        bool runsAtTimeScaleZero;
        // Divided by the 0.5 s period below, this gives the ticks expected from the stalled frame.
        double afterStall;  ///< how much of a 2 s stall the clock counts
    };
    for (const Case c :
         {Case{Clock::Game, false, 1.0 / 3.0}, Case{Clock::Unscaled, true, 1.0 / 3.0}, Case{Clock::Real, true, 2.0}}) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        Fixture f;
        int rings = 0;
        f.host.Invoke(
            "Countdown", 1.0f, [&] { ++rings; }, c.clock);
        f.runtime.clock().SetTimeScale(0.0f);
        f.Run(1.5, frame);
        // 1.5 s at time scale 0 is enough for the unscaled and real clocks to pass the 1 s delay;
        // the game clock has not moved.
        EXPECT_EQ(rings, c.runsAtTimeScaleZero ? 1 : 0);
        f.runtime.clock().SetTimeScale(1.0f);
        f.Run(1.5, frame);
        EXPECT_EQ(rings, 1) << "every clock brings it due once time runs";

        // One stalled frame: the capped clocks count a third of a second of it.
        int ticks = 0;
        f.host.InvokeRepeating(
            "Tick", 0.5f, 0.5f, [&] { ++ticks; }, c.clock);
        f.runtime.Frame(2.0);
        // The real clock owes 2.0 / 0.5 = 4 ticks and delivers them all in one frame. The capped
        // clocks reach a third of a second, less than one period, so they give 0.
        EXPECT_EQ(ticks, static_cast<int>(c.afterStall / 0.5));
    }
}

TEST_P(AtFrameRate, RoutineWaitsFollowTheirClock) {
    const double frame = 1.0 / GetParam();
    Fixture f;
    std::vector<double> resumedAt;
    f.host.StartRoutine([](std::vector<double>& log) -> Routine {
        log.push_back(Time::time());
        co_await NextFrame{};
        log.push_back(Time::time());
        co_await WaitForSeconds{0.5f};
        log.push_back(Time::time());
    }(resumedAt));
    ASSERT_EQ(resumedAt.size(), 1u) << "a routine runs at once up to its first wait";
    // Equal arguments make Run step exactly one frame, enough for NextFrame to resume.
    f.Run(frame, frame);
    ASSERT_EQ(resumedAt.size(), 2u);
    f.Run(1.0, frame);
    ASSERT_EQ(resumedAt.size(), 3u);
    EXPECT_NEAR(resumedAt[2] - resumedAt[1], 0.5, frame + 1e-6);
}

// The values are frames per second; the tests turn them into frame lengths of 1/60 and 1/25 s.
INSTANTIATE_TEST_SUITE_P(FrameRates, AtFrameRate, ::testing::Values(60.0, 25.0));

TEST(Routines, StopWithTheirOwnerDestroyedOrDeactivated) {
    for (const bool destroy : {true, false}) {
        Fixture f;
        int ticks = 0;
        f.host.StartRoutine([](int& count) -> Routine {
            for (;;) {
                // Counts before waiting, so the first tick happens inside StartRoutine.
                ++count;
                co_await NextFrame{};
            }
        }(ticks));
        f.Run(0.1, 1.0 / 60);
        const int before = ticks;
        if (destroy) {
            f.runtime.Destroy(f.host.gameObject());
        } else {
            f.host.gameObject().SetActive(false);
        }
        f.Run(0.1, 1.0 / 60);
        // Destruction takes effect at the end of a frame, so one more tick is allowed.
        EXPECT_LE(ticks, before + 1) << (destroy ? "destroyed" : "deactivated");
        EXPECT_EQ(f.runtime.routines().runningCount(), 0u);
    }
}

TEST(Routines, WaitUntilEndOfFrameAndNestedRoutines) {
    Fixture f;
    bool open = false;
    std::vector<std::string> log;
    // Started first because the second routine needs its id to wait for it.
    RoutineId inner = f.host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForSeconds{0.1f};
        out.push_back("inner done");
    }(log));
    f.host.StartRoutine([](std::vector<std::string>& out, bool& gate, RoutineId wait) -> Routine {
        co_await WaitForRoutine{wait};
        out.push_back("after inner");
        co_await WaitUntil{[&gate] { return gate; }};
        out.push_back("gate open");
        co_await WaitForEndOfFrame{};
        out.push_back("end of frame");
    }(log, open, inner));
    f.Run(0.5, 1.0 / 60);
    // Half a second is ample for the inner wait of 0.1 s, after which the outer routine is held at
    // the closed gate.
    EXPECT_EQ(log, (std::vector<std::string>{"inner done", "after inner"}));
    open = true;
    // A single frame carries the routine through the gate and on to the end-of-frame wait, which
    // resumes within that same frame.
    f.runtime.Frame(1.0 / 60);
    EXPECT_EQ(log.back(), "end of frame");
}

TEST(Routines, StoppingItselfAndOthersFromInsideIsSafe) {
    Fixture f;
    int afterStop = 0;
    f.host.StartRoutine([](Host& host, int& after) -> Routine {
        co_await NextFrame{};
        // Called from a routine that is itself being stopped. It runs on to its next co_await and
        // must not be resumed after that.
        host.StopAllRoutines();
        co_await NextFrame{};
        ++after;
    }(f.host, afterStop));
    f.host.StartRoutine([](int& after) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++after;
        }
    }(afterStop));
    f.Run(0.2, 1.0 / 60);
    // Allows one count, in case the second routine gets its turn before the first stops
    // everything.
    EXPECT_LE(afterStop, 1);
    EXPECT_EQ(f.runtime.routines().runningCount(), 0u);
}

TEST(DelayedCalls, CallbacksMayStartAndCancelOthers) {
    Fixture f;
    std::vector<std::string> log;
    f.host.Invoke("A", 0.1f, [&] {
        log.push_back("A");
        // B falls due at the same time as A but was scheduled later, so it can still be cancelled
        // from A's callback.
        f.host.CancelInvoke("B");
        // Adds calls while due ones are being worked through. C has no delay and comes before A2,
        // which waits another 0.1 s.
        f.host.Invoke("C", 0.0f, [&] { log.push_back("C"); });
        f.host.Invoke("A2", 0.1f, [&] { log.push_back("A2"); });
    });
    f.host.Invoke("B", 0.1f, [&] { log.push_back("B"); });
    f.Run(0.5, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "A2"}));
}

TEST(DelayedCalls, RescheduleReplacesAndCancelAllStopsEverything) {
    Fixture f;
    std::vector<double> checks;
    f.host.Invoke("Check", 1.0f, [&] { checks.push_back(Time::time()); });
    f.Run(0.5, 1.0 / 60);
    // Had the first call survived, it would have fired at 1.0 s and made a second entry. The new
    // one counts from 0.5 s and fires at about 1.5 s.
    f.host.CancelInvoke("Check");
    f.host.Invoke("Check", 1.0f, [&] { checks.push_back(Time::time()); });
    f.Run(2.0, 1.0 / 60);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_NEAR(checks[0], 1.5, 1.0 / 60 + 1e-6);

    f.host.InvokeRepeating("Banner", 1.0f, 2.0f, [&] { checks.push_back(-1); });
    // With no name given, all of the host's pending calls are dropped, so Banner never adds its
    // -1.
    f.host.CancelInvoke();
    f.Run(3.0, 1.0 / 60);
    EXPECT_EQ(checks.size(), 1u);
}

TEST(FrameClock, CapsLongFramesAndCountsUnscaledAndRealTime) {
    Runtime runtime;
    runtime.clock().SetTimeScale(0.5f);
    // One 2 s frame shows three measures apart: unscaled time is cut to kMaximumFrameTime, game
    // time is half of that through the scale, and real time counts the full 2 s.
    runtime.Frame(2.0);
    EXPECT_FLOAT_EQ(runtime.clock().unscaledDeltaTime(), static_cast<float>(FrameClock::kMaximumFrameTime));
    EXPECT_FLOAT_EQ(runtime.clock().deltaTime(), static_cast<float>(FrameClock::kMaximumFrameTime * 0.5));
    EXPECT_DOUBLE_EQ(runtime.clock().realtimeSinceStartup(), 2.0);
    EXPECT_EQ(runtime.clock().frameCount(), 1u);
}

}  // namespace
}  // namespace tw::test
