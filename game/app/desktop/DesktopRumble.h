#pragma once

namespace tw::game::desktop {

/// What became of one request for a haptic tick.
enum class RumbleOutcome {
    Played,
    Ignored,      ///< an intensity of 0 or less asks for nothing
    Unavailable,  ///< SDL's game-controller subsystem could not start
    NoGamepad,
    NoEventLoop,  ///< no window pumps SDL's events, so nothing would end the rumble
    Unsupported,  ///< the gamepad has no rumble motors
};

/// Rumbles the first connected gamepad briefly: 1 is a light tick (buttons, the
/// launch), 2 a knock (collisions), 3 and above a jolt (explosions). Starts SDL's
/// game-controller subsystem on first use, and only that one.
RumbleOutcome PlayRumble(int intensity);

/// Closes the gamepad and stops the subsystem if this module started it.
void ShutdownRumble();

}  // namespace tw::game::desktop
