#pragma once
// One straight chain of dominoes knocked over by a ball, run either on our runtime or
// on Bullet directly, with the same numbers.
#include <time.h>

#include <chrono>
#include <cmath>

namespace tw::bench {

using Clock = std::chrono::steady_clock;

/// This thread's CPU time: unlike the wall clock, it does not count the time the
/// machine gave to other work.
inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

inline double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct ChainScene {
    int dominoes = 1000;
    // A domino is 0.5 wide, 1 high and 0.15 thick; they stand 0.6 apart along +z.
    float width = 0.5f;
    float height = 1.0f;
    float thickness = 0.15f;
    float spacing = 0.6f;
    float mass = 1.0f;
    float friction = 0.6f;
    // The ball starts in front of the first domino and is launched along the row.
    float ballRadius = 0.5f;
    float ballSpeed = 20.0f;
    float ballHeight = 0.8f;
    float ballStart = -1.5f;
    // The game's freezing rule: tilted past this and nearly at rest, a domino becomes
    // kinematic and sleeps for good.
    float freezeTiltDegrees = 10.0f;
    float freezeSpeed = 0.05f;
    float freezeSpin = 0.1f;
    // Both programs run the same number of steps: long enough for the row to fall at the
    // slowest speed seen (2.9 units/s here), plus time to settle. A mean over a fixed
    // span compares like with like; stopping when all are frozen would not, as the
    // last domino rocks on for a while in one run and not in the other.
    float slowestChainSpeed = 2.4f;
    float settleSeconds = 5.0f;
    int steps() const {
        return static_cast<int>((static_cast<float>(dominoes) * spacing / slowestChainSpeed + settleSeconds) * 60.0f);
    }
    float cosFreezeTilt() const { return std::cos(freezeTiltDegrees * 3.14159265f / 180.0f); }
};

/// Times after the loading step. On Bullet a step is stepSimulation plus the freezing
/// loop. On our runtime a step is the FixedUpdate hooks (the freezing component) plus
/// PhysicsWorld::FixedStep, and a frame is the whole Runtime::Frame around it.
struct ChainResult {
    int fallen = 0;
    int frozen = 0;
    int steps = 0;
    double loadMilliseconds = 0.0;  ///< building the bodies and the warm-up step
    double stepMeanMilliseconds = 0.0;
    double stepWorstMilliseconds = 0.0;
    double frameMeanMilliseconds = 0.0;
    double frameWorstMilliseconds = 0.0;
    /// The worst frame in this thread's CPU time, which leaves out time the machine
    /// spent on other work while the frame waited.
    double frameWorstCpuMilliseconds = 0.0;
    double physicsMeanMilliseconds = 0.0;  ///< PhysicsWorld::FixedStep alone
    long peakKilobytes = 0;
};

ChainResult RunChainOnRuntime(const ChainScene& scene);
ChainResult RunChainOnBullet(const ChainScene& scene);

/// VmHWM of this process, in kilobytes.
long PeakMemoryKilobytes();

}  // namespace tw::bench
