#pragma once

namespace tw {

/// Which time a wait or a delayed call follows. Each wait in the game names one, so
/// that what must run while a level is stopped (an advert's countdown, a consent
/// window, a tip) says so.
enum class Clock {
    /// Game time: the frame time times the time scale. Stops at time scale 0.
    Game,
    /// The frame time without the time scale, a frame counting at most 1/3 s. Runs on
    /// at time scale 0; a stall (a debugger stop, a dragged window) counts as 1/3 s.
    Unscaled,
    /// Real time since start-up, as the loop measured it. Runs on at time scale 0 and
    /// counts a stall in full (in headless and scripted runs every frame is 1/60 s).
    Real,
};

}  // namespace tw
