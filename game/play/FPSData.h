#pragma once

namespace tw::game {

/// A frame-rate sample with the ball size it was taken at; kept for tooling, the
/// game neither fills nor reads it.
struct FPSData {
    int FPS = 0;
    float BallSize = 0.0f;
};

}  // namespace tw::game
