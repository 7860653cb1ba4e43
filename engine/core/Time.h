#pragma once
#include <cstdint>

namespace tw {

/// The current runtime's clocks, for game code. See FrameClock for what each means.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace tw
